// The platform layer's public header: the operating-system services that the
// framework rests on, named after the services the framework calls. The
// framework includes only this header (never a backend's, never SDL's).
#pragma once

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Display.h"
#include "platform/Files.h"
#include "platform/GLContext.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "platform/WinTypes.h"
#include "platform/WindowServices.h"
