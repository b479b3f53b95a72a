// Windows backend: message boxes and the open-file dialog, the system's own.
//
// SUPPORTS: MessageBoxW with the caller's flags (the core's MB_* values are
//   Windows'); GetOpenFileNameW with the filters, the initial folder, one or
//   several files.
// LIMITATIONS: Windows' Yes/No box ignores Escape and has no close box; the
//   core promises that Escape chooses No there, so while such a box is up a
//   hook on the thread turns the box's cancel command into No.
// DEPENDENCIES: user32, comdlg32.
#include "platform/internal/Core.h"

#include <string>
#include <vector>

#include "platform/win32/Win32State.h"

#include <commdlg.h>

namespace platform::win32 {
namespace {

// ---- Escape on boxes without a Cancel button ----

struct EscapeAnswer {
    int code = 0;           // the code Escape chooses, 0: as Windows does
    ::HHOOK hook = nullptr; // the CBT hook, while a box is being made
    ::WNDPROC original = nullptr;
};

EscapeAnswer& escapeAnswer() {
    static EscapeAnswer answer;
    return answer;
}

::LRESULT CALLBACK boxProcedure(::HWND box, ::UINT message, ::WPARAM wParam, ::LPARAM lParam) {
    EscapeAnswer& answer = escapeAnswer();
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL && answer.code != 0) {
        ::EndDialog(box, answer.code);
        return 0;
    }
    return ::CallWindowProcW(answer.original, box, message, wParam, lParam);
}

// Catches the box's window as it is activated and takes over its procedure.
::LRESULT CALLBACK boxHook(int code, ::WPARAM wParam, ::LPARAM lParam) {
    EscapeAnswer& answer = escapeAnswer();
    if (code == HCBT_ACTIVATE && !answer.original) {
        auto box = reinterpret_cast<::HWND>(wParam);
        answer.original = reinterpret_cast<::WNDPROC>(
            ::SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<::LONG_PTR>(boxProcedure)));
    }
    return ::CallNextHookEx(answer.hook, code, wParam, lParam);
}

bool hasButton(const native::MessageBoxRequest& request, int code) {
    for (const native::MessageBoxButton& button : request.buttons) {
        if (button.code == code) {
            return true;
        }
    }
    return false;
}

const wchar_t* wide(const std::u16string& text) {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

// "description\0patterns\0...\0\0", as the dialog takes its filters.
std::wstring filterList(const native::OpenFileRequest& request) {
    std::wstring list;
    for (const auto& [description, patterns] : request.filters) {
        list.append(wide(description)).push_back(L'\0');
        list.append(wide(patterns)).push_back(L'\0');
    }
    list.push_back(L'\0');
    return list;
}

// One file: its full path. Several: the folder, then each name.
std::vector<std::u16string> chosenFiles(const std::wstring& buffer) {
    std::vector<std::wstring> parts;
    for (std::size_t start = 0; start < buffer.size() && buffer[start] != L'\0';) {
        const std::size_t end = buffer.find(L'\0', start);
        parts.push_back(buffer.substr(start, end - start));
        start = end + 1;
    }
    std::vector<std::u16string> files;
    auto asText = [](const std::wstring& text) {
        return std::u16string(reinterpret_cast<const char16_t*>(text.c_str()), text.size());
    };
    if (parts.size() == 1) {
        files.push_back(asText(parts[0]));
    }
    for (std::size_t i = 1; i < parts.size(); ++i) {
        std::wstring folder = parts[0];
        if (!folder.empty() && folder.back() != L'\\') {
            folder.push_back(L'\\');
        }
        files.push_back(asText(folder + parts[i]));
    }
    return files;
}

// Room for many chosen names at once.
constexpr std::size_t kFileBufferUnits = 32768;

} // namespace
} // namespace platform::win32

namespace platform::native {

int showMessageBox(const MessageBoxRequest& request) {
    win32::EscapeAnswer& answer = win32::escapeAnswer();
    const bool takeOverEscape = !win32::hasButton(request, IDCANCEL) && request.escapeCode != 0;
    if (takeOverEscape) {
        answer = {request.escapeCode, nullptr, nullptr};
        answer.hook = ::SetWindowsHookExW(WH_CBT, win32::boxHook, nullptr, ::GetCurrentThreadId());
    }
    ::HWND owner = request.ownerWindow ? request.ownerWindow->hwnd : nullptr;
    const int chosen = ::MessageBoxW(owner, win32::wide(request.text), win32::wide(request.caption),
                                     request.flags);
    if (answer.hook) {
        ::UnhookWindowsHookEx(answer.hook);
    }
    answer = {};
    return chosen;
}

std::optional<std::vector<std::u16string>> runOpenFileDialog(const OpenFileRequest& request) {
    const std::wstring filters = win32::filterList(request);
    std::wstring buffer(win32::kFileBufferUnits, L'\0');
    ::OPENFILENAMEW record{};
    record.lStructSize = sizeof record;
    record.hwndOwner = request.ownerWindow ? request.ownerWindow->hwnd : nullptr;
    record.lpstrFilter = request.filters.empty() ? nullptr : filters.c_str();
    record.nFilterIndex = request.filterIndex == 0 ? 1 : request.filterIndex;
    record.lpstrFile = buffer.data();
    record.nMaxFile = static_cast<::DWORD>(buffer.size());
    record.lpstrInitialDir =
        request.initialFolder.empty() ? nullptr : win32::wide(request.initialFolder);
    record.lpstrTitle = request.title.empty() ? nullptr : win32::wide(request.title);
    // The core's OFN_* values are Windows'; the dialog never moves the
    // program's current folder, which the game's relative paths rest on.
    record.Flags = request.flags | OFN_EXPLORER | OFN_NOCHANGEDIR;
    if (request.multiple) {
        record.Flags |= OFN_ALLOWMULTISELECT;
    }
    if (!::GetOpenFileNameW(&record)) {
        return std::nullopt;
    }
    return win32::chosenFiles(buffer);
}

} // namespace platform::native
