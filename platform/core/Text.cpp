// Platform text services: the code-page services' calling rules (Text.h)
// over the system's converter (internal/TextConversion.h).
#include "platform/api/Text.h"

#include "platform/internal/TextConversion.h"

#include <climits>
#include <cstring>
#include <string>

namespace platform {
namespace {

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

// Hands a converted result of `units` units of unitBytes bytes to the caller
// under the services' size rules; returns the count of units (0: failure).
int deliver(const void* converted, std::size_t units, std::size_t unitBytes, void* destination,
            int destinationSize) {
    if (units == 0 || units > static_cast<std::size_t>(INT_MAX)) {
        return 0;
    }
    if (destinationSize == 0) {
        return static_cast<int>(units);
    }
    if (units > static_cast<std::size_t>(destinationSize)) {
        return 0;
    }
    std::memcpy(destination, converted, units * unitBytes);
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
    std::u16string converted;
    if (!internal::utf8ToUtf16(source, bytes, converted)) {
        return 0;
    }
    return deliver(converted.data(), converted.size(), sizeof(char16_t), destination,
                   destinationSize);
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
    if (!internal::utf16ToUtf8(source, units, converted)) {
        return 0;
    }
    return deliver(converted.data(), converted.size(), 1, destination, destinationSize);
}

} // namespace platform
