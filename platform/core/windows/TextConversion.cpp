// Text conversion on Windows: the system's own code-page services for
// UTF-8 (CP_UTF8). See internal/TextConversion.h for what it promises.
// With flags 0 Windows (Vista and later) and Wine replace malformed input by
// U+FFFD themselves, as the core promises; wchar_t is a UTF-16 unit here.
#include "platform/internal/TextConversion.h"

#include <climits>

#include "platform/core/windows/WindowsApi.h"

namespace platform::internal {

bool utf8ToUtf16(const char* in, std::size_t bytes, std::u16string& out) {
    if (bytes > static_cast<std::size_t>(INT_MAX)) {
        return false;
    }
    const int length = static_cast<int>(bytes);
    const int units = ::MultiByteToWideChar(CP_UTF8, 0, in, length, nullptr, 0);
    if (units <= 0) {
        return false;
    }
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(units));
    auto* target = reinterpret_cast<wchar_t*>(out.data() + start);
    return ::MultiByteToWideChar(CP_UTF8, 0, in, length, target, units) == units;
}

bool utf16ToUtf8(const char16_t* in, std::size_t units, std::string& out) {
    if (units > static_cast<std::size_t>(INT_MAX)) {
        return false;
    }
    const int length = static_cast<int>(units);
    const auto* source = reinterpret_cast<const wchar_t*>(in);
    const int bytes =
        ::WideCharToMultiByte(CP_UTF8, 0, source, length, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) {
        return false;
    }
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(bytes));
    return ::WideCharToMultiByte(CP_UTF8, 0, source, length, out.data() + start, bytes, nullptr,
                                 nullptr) == bytes;
}

} // namespace platform::internal
