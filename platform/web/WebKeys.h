// Browser backend (internal): which virtual key a browser key event stands for.
//
// Letters and digits go by the key's character (by the key's position where
// the layout has no Latin one), every other key by its position on a US
// keyboard, as the desktop backend maps them. Pure: no browser needed.
#pragma once

#include "platform/api/WinTypes.h"

#include <string_view>

namespace platform::web {

// key: KeyboardEvent.key ("a", "D", "Shift", " "); code: KeyboardEvent.code
// ("KeyA", "ShiftLeft", "Space"). 0 for a key without a virtual key.
UINT virtualKeyOf(std::string_view key, std::string_view code);

} // namespace platform::web
