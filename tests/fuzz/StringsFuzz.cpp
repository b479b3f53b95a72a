// libFuzzer target for the string helpers of KrStrings: split, replaceAll
// and the two code-page conversions. The input is cut into the helpers'
// arguments with FuzzedDataProvider. Besides the sanitizers' checks:
// - split's pieces hold no delimiter and, joined again, give the text (less
//   one trailing delimiter), after whatever the output list held before;
// - replaceAll gives what a plain left-to-right scan gives, less one
//   trailing space;
// - narrow to wide never needs more units than the text has bytes, valid
//   UTF-8 comes back byte for byte, and any input comes back as valid UTF-8;
// - wide to narrow of any units gives valid UTF-8 that converts back to the
//   same units when they were valid UTF-16.
#include "framework/util/KrStrings.h"
#include "tests/fuzz/FuzzRequire.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Strict UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80   ? 1
                           : lead < 0xC2 ? 0
                           : lead < 0xE0 ? 2
                           : lead < 0xF0 ? 3
                           : lead < 0xF5 ? 4
                                         : 0;
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        std::uint32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            point = (point << 6) | (next & 0x3F);
        }
        const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point < 0xE000)) {
            return false;
        }
        i += length;
    }
    return true;
}

// Every high surrogate followed by a low one, and no low one alone.
bool IsValidUtf16(const std::u16string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit < 0xDC00) {
            if (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] >= 0xE000) {
                return false;
            }
            ++i;
        } else if (unit >= 0xDC00 && unit < 0xE000) {
            return false;
        }
    }
    return true;
}

void CheckSplit(const std::string& text, char delimiter, const std::string& before) {
    std::vector<std::string> pieces{before};
    KrStrings::split(text, delimiter, pieces);
    FuzzRequire(!pieces.empty() && pieces[0] == before, "split keeps what the list held");
    std::string joined;
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        FuzzRequire(pieces[i].find(delimiter) == std::string::npos, "a piece has no delimiter");
        joined += (i == 1 ? "" : std::string(1, delimiter)) + pieces[i];
    }
    const bool trailing = !text.empty() && text.back() == delimiter;
    FuzzRequire(joined + (trailing ? std::string(1, delimiter) : "") == text,
                "the pieces joined by the delimiter give the text");
    FuzzRequire(KrStrings::split(text, delimiter).size() == pieces.size() - 1,
                "both forms of split give the same pieces");
}

void CheckReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
    std::string expected;
    for (std::size_t i = 0; i < text.size();) {
        if (!from.empty() && text.compare(i, from.size(), from) == 0) {
            expected += to;
            i += from.size();
        } else {
            expected += text[i++];
        }
    }
    if (!expected.empty() && expected.back() == ' ') {
        expected.pop_back();
    }
    std::string replaced = text;
    KrStrings::replaceAll(replaced, from, to);
    FuzzRequire(replaced == expected, "replaceAll replaces left to right, less a trailing space");
}

void CheckNarrowToWide(const std::string& text) {
    const char* narrow = text.c_str(); // up to the first zero byte
    const std::unique_ptr<char16_t[]> wide(KrStrings::ConvertCharToWide(narrow));
    const int units = KrStrings::widelen(wide.get());
    FuzzRequire(static_cast<std::size_t>(units) <= std::strlen(narrow),
                "a narrow text of k bytes needs at most k wide units");
    const std::unique_ptr<char[]> back(KrStrings::ConvertWideToChar(wide.get()));
    const std::string roundTrip(back.get());
    FuzzRequire(IsValidUtf8(roundTrip), "narrow to wide to narrow gives valid UTF-8");
    FuzzRequire(!IsValidUtf8(narrow) || roundTrip == narrow,
                "valid UTF-8 comes back byte for byte");
}

void CheckWideToNarrow(const std::u16string& text) {
    const std::unique_ptr<char[]> narrow(KrStrings::ConvertWideToChar(text.c_str()));
    const std::string converted(narrow.get());
    FuzzRequire(IsValidUtf8(converted), "any wide text becomes valid UTF-8");
    const std::unique_ptr<char16_t[]> back(KrStrings::ConvertCharToWide(narrow.get()));
    FuzzRequire(!IsValidUtf16(text) || std::u16string(back.get()) == text,
                "valid UTF-16 comes back unit for unit");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The last byte is the delimiter; from the front come from, to and the
    // text, and the bytes left over are wide units, low byte first.
    FuzzedDataProvider input(data, size);
    const char delimiter = input.ConsumeIntegral<char>();
    const std::string from = input.ConsumeRandomLengthString(8);
    const std::string to = input.ConsumeRandomLengthString(8);
    const std::string text = input.ConsumeRandomLengthString();
    const std::vector<std::uint8_t> rest = input.ConsumeRemainingBytes<std::uint8_t>();
    std::u16string wide;
    for (std::size_t i = 0; i + 1 < rest.size() && (rest[i] != 0 || rest[i + 1] != 0); i += 2) {
        wide.push_back(static_cast<char16_t>(rest[i] | (rest[i + 1] << 8)));
    }
    CheckSplit(text, delimiter, from);
    CheckReplaceAll(text, from, to);
    CheckNarrowToWide(text);
    CheckWideToNarrow(wide);
    return 0;
}
