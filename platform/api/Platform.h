// The platform layer's public header: the operating-system services that the
// framework rests on, named after the services the framework calls. The
// framework includes only this header (never a backend's, never SDL's).
#pragma once

#include "platform/api/Clock.h"
#include "platform/api/Dialogs.h"
#include "platform/api/Display.h"
#include "platform/api/Files.h"
#include "platform/api/GLContext.h"
#include "platform/api/Messages.h"
#include "platform/api/Text.h"
#include "platform/api/WinTypes.h"
#include "platform/api/WindowServices.h"
