// Browser backend: browser key events to virtual keys (see WebKeys.h).
#include "platform/web/WebKeys.h"

#include "platform/api/Messages.h"

#include <charconv>

namespace platform::web {
namespace {

// Turns the two texts of a browser key event into one virtual key by trying three sources in turn:
// the typed character, a table of named positions, then the numbered and lettered position
// patterns. The first source that answers wins, and 0 from one source means "ask the next"; 0 from
// the last means the key has no virtual key. No state is kept between calls, so the result depends
// on the two texts alone.
struct CodeEntry {
    std::string_view code;
    UINT virtualKey;
};

constexpr CodeEntry kCodeTable[] = {
    {"Enter", VK_RETURN},
    {"Escape", VK_ESCAPE},
    {"Backspace", VK_BACK},
    {"Tab", VK_TAB},
    {"Space", VK_SPACE},
    {"ShiftLeft", VK_SHIFT},
    {"ShiftRight", VK_SHIFT},
    {"ControlLeft", VK_CONTROL},
    {"ControlRight", VK_CONTROL},
    {"AltLeft", VK_MENU},
    {"AltRight", VK_MENU},
    {"MetaLeft", VK_LWIN},
    {"MetaRight", VK_RWIN},
    {"ContextMenu", VK_APPS},
    {"CapsLock", VK_CAPITAL},
    {"Pause", VK_PAUSE},
    {"PageUp", VK_PRIOR},
    {"PageDown", VK_NEXT},
    {"End", VK_END},
    {"Home", VK_HOME},
    {"ArrowLeft", VK_LEFT},
    {"ArrowUp", VK_UP},
    {"ArrowRight", VK_RIGHT},
    {"ArrowDown", VK_DOWN},
    {"PrintScreen", VK_SNAPSHOT},
    {"Insert", VK_INSERT},
    {"Delete", VK_DELETE},
    {"NumpadMultiply", VK_MULTIPLY},
    {"NumpadAdd", VK_ADD},
    {"NumpadSubtract", VK_SUBTRACT},
    {"NumpadDecimal", VK_DECIMAL},
    {"NumpadDivide", VK_DIVIDE},
    {"NumpadEnter", VK_RETURN},
    {"NumLock", VK_NUMLOCK},
    {"ScrollLock", VK_SCROLL},
    {"Semicolon", VK_OEM_1},
    {"Equal", VK_OEM_PLUS},
    {"Comma", VK_OEM_COMMA},
    {"Minus", VK_OEM_MINUS},
    {"Period", VK_OEM_PERIOD},
    {"Slash", VK_OEM_2},
    {"Backquote", VK_OEM_3},
    {"BracketLeft", VK_OEM_4},
    {"Backslash", VK_OEM_5},
    {"BracketRight", VK_OEM_6},
    {"Quote", VK_OEM_7},
};

// The letter or digit a one-character key text names, else 0.
UINT byCharacter(std::string_view key) {
    // The size counts bytes: names such as "Shift" and UTF-8 characters beyond ASCII are longer
    // than one, so they are left to the position lookups.
    if (key.size() != 1) {
        return 0;
    }
    char c = key[0];
    if (c >= 'a' && c <= 'z') {
        return static_cast<UINT>('A' + (c - 'a'));
    }
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
        return static_cast<UINT>(c);
    }
    // Shifted digits end here too: "!" gives 0, and its code "Digit1" then yields '1'.
    return 0;
}

// The number after a prefix ("F7" -> 7), or -1.
int numberAfter(std::string_view text, std::string_view prefix) {
    if (text.substr(0, prefix.size()) != prefix || text.size() == prefix.size()) {
        return -1;
    }
    int number = -1;
    auto rest = text.substr(prefix.size());
    auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
    // The digits must fill the whole rest: "NumpadAdd" fails to parse and "F7x" stops early, so
    // both give -1.
    return error == std::errc() && end == rest.data() + rest.size() ? number : -1;
}

// Letters, digits, keypad digits and function keys by their position.
UINT byPosition(std::string_view code) {
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') {
        return static_cast<UINT>(code[3]);
    }
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9') {
        return static_cast<UINT>(code[5]);
    }
    if (int digit = numberAfter(code, "Numpad"); digit >= 0 && digit <= 9) {
        return VK_NUMPAD0 + static_cast<UINT>(digit);
    }
    // "F7" becomes VK_F1 + 6; the range test also turns away the -1 of a failed parse.
    if (int number = numberAfter(code, "F"); number >= 1 && number <= 24) {
        return VK_F1 + static_cast<UINT>(number - 1);
    }
    return 0;
}

} // namespace

UINT virtualKeyOf(std::string_view key, std::string_view code) {
    // The keypad's digits keep their own keys whatever character they type.
    bool keypad = code.substr(0, 6) == "Numpad";
    // Without the keypad test, "Numpad7" typing "7" would become the top row's '7' instead of
    // VK_NUMPAD0 + 7.
    if (UINT letter = keypad ? 0 : byCharacter(key)) {
        return letter;
    }
    for (const CodeEntry& entry : kCodeTable) {
        if (entry.code == code) {
            return entry.virtualKey;
        }
    }
    // A Cyrillic letter typed on "KeyA" reaches this point and becomes 'A'.
    return byPosition(code);
}

} // namespace platform::web
