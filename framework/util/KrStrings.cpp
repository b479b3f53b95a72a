#include "framework/util/KrStrings.h"

#include "platform/api/Platform.h"

#include <climits>
#include <cstdio>
#include <sstream>

namespace {

// The longest UTF-8 form of one UTF-16 unit: three bytes for a unit of the
// basic plane or a lone surrogate; a surrogate pair takes four for two.
constexpr std::size_t kMaxNarrowBytesPerWideUnit = 3;

// A buffer size as the platform's conversions take it (an int). A larger
// buffer is offered up to that limit; a result that does not fit fails the
// conversion and leaves the zeroed buffer an empty text.
int platformSize(std::size_t size) {
    return size > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(size);
}

} // namespace

char* KrStrings::intToChar(int value) {
    constexpr std::size_t kSize = 10;
    char* text = new char[kSize];
    std::snprintf(text, kSize, "%d", value);
    return text;
}

std::vector<std::string>& KrStrings::split(const std::string& text, char delimiter,
                                           std::vector<std::string>& out) {
    std::istringstream stream(text);
    std::string piece;
    while (std::getline(stream, piece, delimiter)) {
        out.push_back(piece);
    }
    return out;
}

std::vector<std::string> KrStrings::split(const std::string& text, char delimiter) {
    std::vector<std::string> pieces;
    split(text, delimiter, pieces);
    return pieces;
}

void KrStrings::replaceAll(std::string& text, const std::string& from, const std::string& to) {
    std::string result;
    result.reserve(text.length());
    std::size_t scan = 0;
    // An empty from would be found at the same place for ever.
    std::size_t found = from.empty() ? std::string::npos : text.find(from, scan);
    while (found != std::string::npos) {
        result.append(text, scan, found - scan);
        result.append(to);
        scan = found + from.length();
        found = text.find(from, scan);
    }
    result.append(text, scan, std::string::npos);
    text.swap(result);
    if (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
}

int KrStrings::widelen(const char16_t* text) {
    if (text == nullptr) {
        return 0;
    }
    int length = 0;
    while (text[length] != 0) {
        ++length;
    }
    return length;
}

char16_t* KrStrings::ConvertCharToWide(const char* text) {
    // A narrow text of k bytes never needs more than k wide units.
    std::size_t size = std::char_traits<char>::length(text) + 1;
    char16_t* wide = new char16_t[size]();
    platform::MultiByteToWideChar(platform::CP_ACP, 0, text, -1, wide, platformSize(size));
    return wide;
}

char* KrStrings::ConvertWideToChar(const char16_t* text) {
    std::size_t size = static_cast<std::size_t>(widelen(text)) * kMaxNarrowBytesPerWideUnit + 1;
    char* narrow = new char[size]();
    if (text != nullptr) {
        platform::WideCharToMultiByte(platform::CP_ACP, 0, text, -1, narrow, platformSize(size),
                                      nullptr, nullptr);
    }
    return narrow;
}
