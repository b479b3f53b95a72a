// Text conversion on POSIX systems: iconv of the C library (glibc). See
// internal/TextConversion.h for what it promises.
#include "platform/internal/TextConversion.h"

#include <bit>
#include <cerrno>
#include <iconv.h>
#include <string_view>

namespace platform::internal {
namespace {

constexpr const char* kNarrowEncoding = "UTF-8";
constexpr const char* kWideEncoding =
    std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

// U+FFFD, the replacement character, in each form.
constexpr std::string_view kNarrowReplacement = "\xEF\xBF\xBD";
constexpr char16_t kWideReplacement = u'\uFFFD';

// Converts inBytes bytes from one encoding to another, appending the result
// to out. Malformed input becomes the replacement text, one per skipped
// source unit (unitBytes long), so the conversion itself never fails on
// content. Returns false only when iconv cannot convert between the two.
bool convertBytes(const char* toEncoding, const char* fromEncoding, const char* in,
                  std::size_t inBytes, std::size_t unitBytes, std::string_view replacement,
                  std::string& out) {
    iconv_t descriptor = iconv_open(toEncoding, fromEncoding);
    if (descriptor == reinterpret_cast<iconv_t>(-1)) {
        return false;
    }
    char* inPointer = const_cast<char*>(in);
    std::size_t inLeft = inBytes;
    bool ok = true;
    char chunk[512];
    while (inLeft > 0) {
        char* outPointer = chunk;
        std::size_t outLeft = sizeof chunk;
        std::size_t result = iconv(descriptor, &inPointer, &inLeft, &outPointer, &outLeft);
        out.append(chunk, static_cast<std::size_t>(outPointer - chunk));
        if (result != static_cast<std::size_t>(-1) || errno == E2BIG) {
            continue;
        }
        if (errno != EILSEQ && errno != EINVAL) {
            ok = false;
            break;
        }
        // An invalid or truncated sequence: replace one unit and go on.
        std::size_t skip = inLeft < unitBytes ? inLeft : unitBytes;
        out.append(replacement);
        inPointer += skip;
        inLeft -= skip;
    }
    iconv_close(descriptor);
    return ok;
}

} // namespace

bool utf8ToUtf16(const char* in, std::size_t bytes, std::u16string& out) {
    std::string replacement(reinterpret_cast<const char*>(&kWideReplacement),
                            sizeof kWideReplacement);
    std::string converted;
    if (!convertBytes(kWideEncoding, kNarrowEncoding, in, bytes, 1, replacement, converted)) {
        return false;
    }
    out.append(reinterpret_cast<const char16_t*>(converted.data()),
               converted.size() / sizeof(char16_t));
    return true;
}

bool utf16ToUtf8(const char16_t* in, std::size_t units, std::string& out) {
    return convertBytes(kNarrowEncoding, kWideEncoding, reinterpret_cast<const char*>(in),
                        units * sizeof(char16_t), sizeof(char16_t), kNarrowReplacement, out);
}

} // namespace platform::internal
