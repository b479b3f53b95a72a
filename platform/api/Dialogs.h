// Platform dialog services: modal message boxes and the open-file dialog.
//
// Rules a caller may rely on:
// - MessageBoxW shows the buttons its flags ask for and returns the code of
//   the button chosen (IDOK 1, IDYES 6, IDNO 7, ...), or 0 when the box
//   cannot be shown. Return chooses the default button; Escape chooses
//   Cancel where there is one, No on a Yes/No box, OK on an OK box.
// - GetOpenFileNameW fills the record's buffer the way the framework reads
//   it (one full path, or the folder and then each name, each ended by a
//   zero, one more zero after the last). It returns false when the user
//   cancels, when the answer does not fit the buffer, and when the desktop
//   offers no dialog at all.
// Both wait for the user and deliver no window messages meanwhile.
#pragma once

#include "platform/api/WinTypes.h"

namespace platform {

// Buttons (the low four bits).
constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_OKCANCEL = 0x00000001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x00000002;
constexpr UINT MB_YESNOCANCEL = 0x00000003;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_RETRYCANCEL = 0x00000005;
constexpr UINT MB_CANCELTRYCONTINUE = 0x00000006;
// Icons.
constexpr UINT MB_ICONHAND = 0x00000010;
constexpr UINT MB_ICONERROR = 0x00000010;
constexpr UINT MB_ICONQUESTION = 0x00000020;
constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
constexpr UINT MB_ICONWARNING = 0x00000030;
constexpr UINT MB_ICONASTERISK = 0x00000040;
constexpr UINT MB_ICONINFORMATION = 0x00000040;
// Default button (the one Return chooses).
constexpr UINT MB_DEFBUTTON1 = 0x00000000;
constexpr UINT MB_DEFBUTTON2 = 0x00000100;
constexpr UINT MB_DEFBUTTON3 = 0x00000200;

// Results.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int IDTRYAGAIN = 10;
constexpr int IDCONTINUE = 11;

// Shows a modal box owned by owner (null: no owner); text and caption may be
// null (empty).
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT flags);

// Open-file dialog flags.
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_EXPLORER = 0x00080000;

using LPOFNHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

// The open-file dialog's record. lStructSize is not checked. lpstrFilter is a
// list of pairs (description, pattern), each ended by a zero, with one more
// zero after the last; patterns are separated by ";". Hooks and templates
// are not supported and are ignored.
struct OPENFILENAMEW {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCWSTR lpstrFilter;
    LPWSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;
    LPWSTR lpstrFile; // result buffer
    DWORD nMaxFile;   // its capacity in units, terminators included
    LPWSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCWSTR lpstrInitialDir;
    LPCWSTR lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;    // set on success: where the (first) name starts in lpstrFile
    WORD nFileExtension; // set on success for one file: where its extension starts, or 0
    LPCWSTR lpstrDefExt;
    LPARAM lCustData;
    LPOFNHOOKPROC lpfnHook;
    LPCWSTR lpTemplateName;
};

bool GetOpenFileNameW(OPENFILENAMEW* record);

} // namespace platform
