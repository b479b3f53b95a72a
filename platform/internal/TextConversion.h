// The platform's text conversion (internal): UTF-8 to UTF-16 and back, by
// the operating system's own converter. One form per system, chosen by the
// build: core/posix/TextConversion.cpp (iconv) and win32/WinText.cpp (the
// Windows code-page services). core/Text.cpp builds the code-page services
// of api/Text.h on it.
#pragma once

#include <cstddef>
#include <string>

namespace platform::internal {

// Appends the conversion of `bytes` bytes of UTF-8 to out, in UTF-16 units in
// the machine's byte order. Malformed input becomes U+FFFD, so content never
// fails the conversion; false only when the system cannot convert at all.
bool utf8ToUtf16(const char* in, std::size_t bytes, std::u16string& out);

// Appends the conversion of `units` UTF-16 units to out as UTF-8. An unpaired
// surrogate becomes U+FFFD; false only when the system cannot convert at all.
bool utf16ToUtf8(const char16_t* in, std::size_t units, std::string& out);

} // namespace platform::internal
