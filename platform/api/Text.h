// Platform text services: code-page conversions between narrow and wide text.
//
// Narrow text is UTF-8 on this system; it is the "ANSI code page" (CP_ACP).
// Wide text is UTF-16 in char16_t units in the machine's byte order (never
// wchar_t, which is 32-bit here). The conversions are carried out by iconv.
//
// Both services have the calling shape of their Windows namesakes:
// - a source length of -1 converts through the terminator (which is then part
//   of the result and of the count); a positive length converts exactly that
//   many units and adds no terminator;
// - a destination size of 0 writes nothing and returns the size needed;
// - otherwise the result is the number of units written, or 0 on failure
//   (unknown code page, null source, zero source length, a destination too
//   small for the whole result, whose contents are then undefined).
// With flags 0, malformed input (an invalid UTF-8 sequence, an unpaired
// surrogate) becomes U+FFFD rather than a failure. So a narrow text of k bytes
// never needs more than k wide units, and a wide text of k units never needs
// more than 3 * k bytes.
#pragma once

#include <cstdint>

namespace platform {

// The system's ANSI code page, which is UTF-8 here. No other code page exists.
constexpr std::uint32_t CP_ACP = 0;

int MultiByteToWideChar(std::uint32_t codePage, std::uint32_t flags, const char* source,
                        int sourceLength, char16_t* destination, int destinationSize);

// defaultChar and usedDefaultChar must be null: UTF-8 represents every
// character, so no default character is ever used.
int WideCharToMultiByte(std::uint32_t codePage, std::uint32_t flags, const char16_t* source,
                        int sourceLength, char* destination, int destinationSize,
                        const char* defaultChar, bool* usedDefaultChar);

} // namespace platform
