// Backend-independent platform core: UTF-16 to UTF-8 and back for the
// native side (titles, dialog texts), through the code-page services.
#include "platform/internal/Core.h"

#include "platform/api/Text.h"

#include <algorithm>

namespace platform::internal {

// Each UTF-16 unit needs at most 3 UTF-8 bytes (a surrogate pair makes 4 from 2 units), so a
// buffer of three times the length takes the result in one call, without a sizing call first.
std::string toUtf8(const std::u16string& text) {
    if (text.empty()) {
        return {};
    }
    int length = static_cast<int>(text.size());
    std::string result(3 * text.size(), '\0');
    int written = WideCharToMultiByte(CP_ACP, 0, text.data(), length, result.data(),
                                      static_cast<int>(result.size()), nullptr, nullptr);
    // A failed conversion reports 0, so the result shrinks to an empty string.
    result.resize(static_cast<std::size_t>(std::max(0, written)));
    return result;
}

std::u16string toUtf16(const std::string& text) {
    if (text.empty()) {
        return {};
    }
    int length = static_cast<int>(text.size());
    // UTF-8 never yields more UTF-16 units than it has bytes: "é" is 2 bytes and 1 unit.
    std::u16string result(text.size(), u'\0');
    int written = MultiByteToWideChar(CP_ACP, 0, text.data(), length, result.data(), length);
    result.resize(static_cast<std::size_t>(std::max(0, written)));
    return result;
}

std::u16string copyText(LPCWSTR text) {
    return text ? std::u16string(text) : std::u16string();
}

} // namespace platform::internal
