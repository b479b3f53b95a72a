// Text helpers of the framework: number to text, splitting, replacing, and
// the conversions between the framework's narrow texts (UTF-8, the system's
// ANSI code page) and the wide UTF-16 texts the platform services take.
//
// Every character array returned here is allocated with array new and
// belongs to the caller, who releases it with array delete.
#pragma once

#include <string>
#include <vector>

class KrStrings {
public:
    KrStrings() = delete;

    // The decimal text of value in a new array of 10 bytes: at most 9
    // characters, so a longer text is cut to its first 9.
    static char* intToChar(int value);

    // Appends the pieces of text between delimiters to out (which is not
    // cleared) and returns out. Adjacent delimiters give an empty piece, a
    // trailing delimiter gives no empty last piece, an empty text no piece.
    static std::vector<std::string>& split(const std::string& text, char delimiter,
                                           std::vector<std::string>& out);
    static std::vector<std::string> split(const std::string& text, char delimiter);

    // Replaces every occurrence of from by to, left to right, without
    // overlaps and without searching the inserted text again. Afterwards
    // one trailing space, if there is one, is removed, whether or not
    // anything was replaced. An empty from replaces nothing.
    static void replaceAll(std::string& text, const std::string& from, const std::string& to);

    // The number of units before the terminator; 0 for null.
    static int widelen(const char16_t* text);

    // A new wide text converted from a terminated narrow text (not null).
    static char16_t* ConvertCharToWide(const char* text);

    // A new narrow text converted from a terminated wide text; a new empty
    // text for null.
    static char* ConvertWideToChar(const char16_t* text);
};
