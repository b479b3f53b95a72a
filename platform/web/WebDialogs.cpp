// Browser backend: message boxes as dialogs drawn in the page, and the
// open-file dialog (none).
//
// PLATFORM: the page's document (a dialog element laid over the page) and
//   Asyncify, which pauses the program until a button is chosen.
// LIMITATIONS: icons show as a word before the caption. A page cannot offer
//   the open-file dialog the way the program asks for it (a path in the
//   machine's folders): it reports none, as a desktop without one does.
// DEPENDENCIES: the page (WebPage.h), Emscripten (Asyncify).
#include "platform/web/WebState.h"

#include "platform/web/WebPage.h"

#include <string>
#include <vector>

namespace {

const char* iconWord(platform::native::MessageBoxRequest::Icon icon) {
    using Icon = platform::native::MessageBoxRequest::Icon;
    switch (icon) {
    case Icon::Error:
        return "Error";
    case Icon::Warning:
        return "Warning";
    case Icon::Question:
        return "Question";
    case Icon::Information:
        return "Information";
    default:
        return "";
    }
}

} // namespace

namespace platform::native {

int showMessageBox(const MessageBoxRequest& request) {
    std::vector<int> codes;
    std::string labels;
    for (const MessageBoxButton& button : request.buttons) {
        if (!codes.empty()) {
            labels += '\n';
        }
        codes.push_back(button.code);
        labels += button.label;
    }
    if (codes.empty()) {
        return 0;
    }
    return kr_web_message_box(
        request.captionUtf8.c_str(), request.textUtf8.c_str(), iconWord(request.icon), codes.data(),
        labels.c_str(), static_cast<int>(codes.size()), request.returnCode, request.escapeCode);
}

std::optional<std::vector<std::u16string>> runOpenFileDialog(const OpenFileRequest& request) {
    (void)request;
    return std::nullopt;
}

} // namespace platform::native
