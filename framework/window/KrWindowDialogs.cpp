// KrWindow: message boxes and the open-file dialog.
#include "framework/window/KrWindow.h"

#include "framework/util/KrStrings.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kNumberTextSize = 10;
constexpr unsigned kOpenFileRecordSize = 76;

using WideText = std::unique_ptr<char16_t[]>;
using NarrowText = std::unique_ptr<char[]>;

std::string toNarrow(const char16_t* wide) {
    NarrowText narrow(KrStrings::ConvertWideToChar(wide));
    return narrow.get();
}

char* copyOut(const std::string& text) {
    char* out = new char[text.size() + 1];
    text.copy(out, text.size());
    out[text.size()] = '\0';
    return out;
}

// One chosen file: the buffer holds its path. Several: the folder, then each
// name, each ended by a zero unit, with one more zero after the last; they
// are joined by "|".
std::string joinDialogResult(const char16_t* buffer) {
    std::string joined = toNarrow(buffer);
    const char16_t* part = buffer + KrStrings::widelen(buffer) + 1;
    while (*part != u'\0') {
        joined += '|';
        joined += toNarrow(part);
        part += KrStrings::widelen(part) + 1;
    }
    return joined;
}

} // namespace

int KrWindow::MsgBox(const char* text, const char* caption, unsigned flags) {
    WideText wideText(KrStrings::ConvertCharToWide(text ? text : ""));
    WideText wideCaption(KrStrings::ConvertCharToWide(caption ? caption : mTitle.c_str()));
    return platform::MessageBoxW(mHwnd, wideText.get(), wideCaption.get(), flags);
}

int KrWindow::MsgBox(int number, const char* caption, unsigned flags) {
    char text[kNumberTextSize];
    std::snprintf(text, sizeof text, "%d", number);
    return MsgBox(text, caption, flags);
}

void KrWindow::SetDefaultOpenFileName(platform::OPENFILENAMEW& record) {
    // The filter is a list of description and pattern pairs ended by an empty
    // entry; it lives as long as the program.
    static const char16_t kFilter[] = u"All Files\0*.*\0";
    static char16_t folder[platform::MAX_PATH];
    platform::GetCurrentDirectoryW(platform::MAX_PATH, folder);
    record = platform::OPENFILENAMEW{};
    record.lStructSize = kOpenFileRecordSize;
    record.hwndOwner = nullptr;
    record.lpstrFilter = kFilter;
    record.lpstrCustomFilter = nullptr;
    record.nMaxCustFilter = 0;
    record.nFilterIndex = 0;
    record.lpstrFileTitle = nullptr;
    record.nMaxFileTitle = 0;
    record.lpstrInitialDir = folder;
    record.lpstrTitle = u"Open a file";
    record.Flags = platform::OFN_EXPLORER | platform::OFN_ALLOWMULTISELECT;
}

char* KrWindow::OpenFileDialog(platform::OPENFILENAMEW& record) {
    char16_t result[platform::MAX_PATH + 1] = {};
    record.hInstance = mInstance;
    record.lpstrFile = result;
    record.nMaxFile = platform::MAX_PATH;
    if (!platform::GetOpenFileNameW(&record)) {
        return nullptr;
    }
    return copyOut(joinDialogResult(result));
}

char* KrWindow::OpenFileDialog() {
    platform::OPENFILENAMEW record{};
    SetDefaultOpenFileName(record);
    return OpenFileDialog(record);
}
