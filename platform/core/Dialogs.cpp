// Backend-independent platform core: message-box buttons and keys from the
// flags, and the open-file dialog's record read and written back.
#include "platform/api/Dialogs.h"

#include "platform/internal/Core.h"

namespace platform {
namespace {

using Request = native::MessageBoxRequest;

// The answer codes and captions in the order they are listed, which the default-button number in
// the flags indexes. The escape code stands for closing the box without picking a button.
struct ButtonSet {
    std::vector<native::MessageBoxButton> buttons;
    int escapeCode;
};

// Expects only the low four bits of the flags. An unlisted type returns false and leaves the set
// untouched, and the message box then answers 0 without being shown.
bool layoutButtons(UINT type, ButtonSet& set) {
    const native::MessageBoxButton ok{IDOK, "OK"}, cancel{IDCANCEL, "Cancel"},
        abort{IDABORT, "Abort"}, retry{IDRETRY, "Retry"}, ignore{IDIGNORE, "Ignore"},
        yes{IDYES, "Yes"}, no{IDNO, "No"}, tryAgain{IDTRYAGAIN, "Try Again"},
        next{IDCONTINUE, "Continue"};
    switch (type) {
    case MB_OK:
        set = {{ok}, IDOK};
        return true;
    case MB_OKCANCEL:
        set = {{ok, cancel}, IDCANCEL};
        return true;
    case MB_ABORTRETRYIGNORE:
        set = {{abort, retry, ignore}, IDABORT}; // it has no cancel: closing it aborts
        return true;
    case MB_YESNOCANCEL:
        set = {{yes, no, cancel}, IDCANCEL};
        return true;
    case MB_YESNO:
        set = {{yes, no}, IDNO};
        return true;
    case MB_RETRYCANCEL:
        set = {{retry, cancel}, IDCANCEL};
        return true;
    case MB_CANCELTRYCONTINUE:
        set = {{cancel, tryAgain, next}, IDCANCEL};
        return true;
    default:
        return false;
    }
}

// The whole nibble is compared, not single bits, because the values overlap: warning is 0x30,
// which contains both the error bit 0x10 and the question bit 0x20.
Request::Icon iconOf(UINT flags) {
    switch (flags & 0xF0) {
    case MB_ICONERROR:
        return Request::Icon::Error;
    case MB_ICONQUESTION:
        return Request::Icon::Question;
    case MB_ICONWARNING:
        return Request::Icon::Warning;
    case MB_ICONINFORMATION:
        return Request::Icon::Information;
    default:
        return Request::Icon::None;
    }
}

// Pairs of (description, patterns) from a list of zero-ended texts ended by
// an empty one.
std::vector<std::pair<std::u16string, std::u16string>> readFilters(LPCWSTR list) {
    std::vector<std::pair<std::u16string, std::u16string>> filters;
    // A null list gives no filters. The list "Text", "*.txt", "" gives one pair, and the empty
    // text after it stops the loop.
    while (list && list[0] != u'\0') {
        std::u16string description = list;
        // Steps over the text and its zero. The size has to be read here, before the string is
        // moved into the result below.
        list += description.size() + 1;
        if (list[0] == u'\0') {
            break; // a description without patterns ends the list
        }
        std::u16string patterns = list;
        list += patterns.size() + 1;
        filters.emplace_back(std::move(description), std::move(patterns));
    }
    return filters;
}

// Index of the first character after the last slash of either kind, or 0 without one. For
// C:\a\b.txt it is 5; for a path ending in a slash it is the path's length.
std::size_t nameStart(const std::u16string& path) {
    std::size_t slash = path.find_last_of(u"/\\");
    return slash == std::u16string::npos ? 0 : slash + 1;
}

// The answer as the record's buffer holds it: one path, or the folder and
// each name; each ended by a zero, one more zero after the last.
bool composeAnswer(const std::vector<std::u16string>& files, std::u16string& buffer,
                   std::size_t& offset) {
    // Needs at least one file, as the first is read at once. For the single path /d/a.txt the
    // buffer takes 8 characters plus 2 zeros, and the offset is 3.
    if (files.size() == 1) {
        buffer = files[0] + u'\0' + u'\0';
        offset = nameStart(files[0]);
        return true;
    }
    std::size_t start = nameStart(files[0]);
    // Drops the slash after the folder, so /d/a.txt gives /d, but keeps it when it is the first
    // character: /a.txt gives the root / and not an empty folder.
    std::u16string folder = files[0].substr(0, start > 1 ? start - 1 : start);
    buffer = folder + u'\0';
    // The first name begins right after the folder's zero. With /d/a.txt and /d/b.txt the offset
    // is 3 and the finished buffer has 16 characters: 3 for the folder, 6 for each name and 1 for
    // the end.
    offset = buffer.size();
    for (const std::u16string& file : files) {
        std::size_t fileStart = nameStart(file);
        // Compares the folder parts character by character, slash included, so a difference in
        // case or in the kind of slash also counts as another folder.
        if (file.compare(0, fileStart, files[0], 0, start) != 0) {
            return false; // the answer spans folders: the record cannot hold it
        }
        buffer += file.substr(fileStart) + u'\0';
    }
    buffer += u'\0';
    return true;
}

// Index of the character after the last dot, or 0 without an extension. A dot in a folder name
// does not count: in /a.b/c the dot is at 2 and the name starts at 5. For a.txt the result is 2.
WORD extensionOffset(const std::u16string& path) {
    std::size_t start = nameStart(path);
    std::size_t dot = path.find_last_of(u'.');
    return dot == std::u16string::npos || dot < start ? 0 : static_cast<WORD>(dot + 1);
}

} // namespace

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT flags) {
    ButtonSet set;
    if (!layoutButtons(flags & 0x0F, set)) {
        return 0;
    }
    const internal::WindowRecord* ownerWindow = internal::findWindow(owner);
    // The third hex digit of the flags counts from 0 and is capped at the last button: 0x200 asks
    // for index 2, which a Yes/No box with two buttons turns into 1, the No button.
    std::size_t defaultIndex = std::min<std::size_t>((flags >> 8) & 0x0F, set.buttons.size() - 1);
    // An owner handle without a live window record is passed on as no owner. The two empty entries
    // hold the places of the UTF-8 texts, which are filled in from the copied texts afterwards.
    Request request{ownerWindow ? owner : nullptr,
                    ownerWindow ? ownerWindow->native : nullptr,
                    internal::copyText(text),
                    internal::copyText(caption),
                    {},
                    {},
                    flags,
                    iconOf(flags),
                    set.buttons,
                    set.buttons[defaultIndex].code,
                    set.escapeCode};
    request.textUtf8 = internal::toUtf8(request.text);
    request.captionUtf8 = internal::toUtf8(request.caption);
    return native::showMessageBox(request);
}

bool GetOpenFileNameW(OPENFILENAMEW* record) {
    // Room for at least one character is required because the failure path below writes a zero
    // into the buffer.
    if (!record || !record->lpstrFile || record->nMaxFile == 0) {
        return false;
    }
    const internal::WindowRecord* ownerWindow = internal::findWindow(record->hwndOwner);
    native::OpenFileRequest request{ownerWindow ? record->hwndOwner : nullptr,
                                    ownerWindow ? ownerWindow->native : nullptr,
                                    record->lpstrTitle ? record->lpstrTitle : u"Open",
                                    internal::copyText(record->lpstrInitialDir),
                                    readFilters(record->lpstrFilter),
                                    record->nFilterIndex,
                                    (record->Flags & OFN_ALLOWMULTISELECT) != 0,
                                    record->Flags};
    std::optional<std::vector<std::u16string>> files = native::runOpenFileDialog(request);
    std::u16string buffer;
    std::size_t offset = 0;
    // The order matters: the answer must exist and hold a file before it is composed. The buffer's
    // size already counts the closing zeros, so a single path needs its length plus 2, and the
    // offset has to fit the record's 16-bit field.
    if (!files || files->empty() || !composeAnswer(*files, buffer, offset) ||
        buffer.size() > record->nMaxFile || offset > 0xFFFF) {
        // A cancelled dialog and an answer that does not fit end alike: whatever name the caller
        // had put in the buffer is replaced by an empty one.
        record->lpstrFile[0] = u'\0';
        return false;
    }
    // Copying by length carries the zeros between the names across; a copy that stopped at the
    // first zero would deliver only the folder. No terminator is added because the text already
    // contains its own.
    buffer.copy(record->lpstrFile, buffer.size());
    record->nFileOffset = static_cast<WORD>(offset);
    // Several files have no single extension, so the field is 0 then.
    record->nFileExtension = files->size() == 1 ? extensionOffset((*files)[0]) : 0;
    return true;
}

} // namespace platform
