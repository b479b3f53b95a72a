// Platform text services on iconv (glibc). See Text.h for the calling rules.
#include "platform/api/Text.h"

#include <bit>
#include <cerrno>
#include <climits>
#include <cstring>
#include <iconv.h>
#include <string>
#include <string_view>

namespace platform {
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

// The argument checks both services share; true when the call may proceed.
bool validArguments(std::uint32_t codePage, std::uint32_t flags, const void* source,
                    int sourceLength, const void* destination, int destinationSize) {
    return codePage == CP_ACP && flags == 0 && source != nullptr && sourceLength >= -1 &&
           sourceLength != 0 && destinationSize >= 0 &&
           (destination != nullptr || destinationSize == 0);
}

std::size_t wideLength(const char16_t* text) {
    std::size_t length = 0;
    while (text[length] != 0) {
        ++length;
    }
    return length;
}

// Hands a converted result, made of units of unitBytes bytes, to the caller
// under the services' size rules; returns the count of units (0: failure).
int deliver(const std::string& converted, std::size_t unitBytes, void* destination,
            int destinationSize) {
    std::size_t units = converted.size() / unitBytes;
    if (units == 0 || units > static_cast<std::size_t>(INT_MAX)) {
        return 0;
    }
    if (destinationSize == 0) {
        return static_cast<int>(units);
    }
    if (units > static_cast<std::size_t>(destinationSize)) {
        return 0;
    }
    std::memcpy(destination, converted.data(), converted.size());
    return static_cast<int>(units);
}

} // namespace

int MultiByteToWideChar(std::uint32_t codePage, std::uint32_t flags, const char* source,
                        int sourceLength, char16_t* destination, int destinationSize) {
    if (!validArguments(codePage, flags, source, sourceLength, destination, destinationSize)) {
        return 0;
    }
    std::size_t bytes =
        sourceLength == -1 ? std::strlen(source) + 1 : static_cast<std::size_t>(sourceLength);
    std::string replacement(reinterpret_cast<const char*>(&kWideReplacement),
                            sizeof kWideReplacement);
    std::string converted;
    if (!convertBytes(kWideEncoding, kNarrowEncoding, source, bytes, 1, replacement, converted)) {
        return 0;
    }
    return deliver(converted, sizeof(char16_t), destination, destinationSize);
}

int WideCharToMultiByte(std::uint32_t codePage, std::uint32_t flags, const char16_t* source,
                        int sourceLength, char* destination, int destinationSize,
                        const char* defaultChar, bool* usedDefaultChar) {
    if (!validArguments(codePage, flags, source, sourceLength, destination, destinationSize) ||
        defaultChar != nullptr || usedDefaultChar != nullptr) {
        return 0;
    }
    std::size_t units =
        sourceLength == -1 ? wideLength(source) + 1 : static_cast<std::size_t>(sourceLength);
    std::string converted;
    if (!convertBytes(kNarrowEncoding, kWideEncoding, reinterpret_cast<const char*>(source),
                      units * sizeof(char16_t), sizeof(char16_t), kNarrowReplacement, converted)) {
        return 0;
    }
    return deliver(converted, 1, destination, destinationSize);
}

} // namespace platform
