// SDL backend: message boxes.
//
// PLATFORM: SDL2 message boxes, which need no started video subsystem. The
//   processes SDL starts to show a box end with the program, also when a
//   signal ends it while the box is up (SdlBoxProcess.cpp).
// LIMITATIONS: SDL knows three icons: the question icon shows as information.
//   The box cannot be shown without a display, nor without the X core fonts
//   where the desktop's dialog program (zenity) is missing: the answer is
//   then 0, with SDL's reason on standard error.
// DEPENDENCIES: SDL2 (message boxes).
#include "platform/sdl/SdlState.h"

#include <cstdio>
#include <vector>

namespace platform::native {
namespace {

// What showWithSdl returns besides a button's code.
constexpr int kNotShown = 0;
constexpr int kClosed = -1; // the box's window closed without a button

Uint32 iconFlag(MessageBoxRequest::Icon icon) {
    switch (icon) {
    case MessageBoxRequest::Icon::Error:
        return SDL_MESSAGEBOX_ERROR;
    case MessageBoxRequest::Icon::Warning:
        return SDL_MESSAGEBOX_WARNING;
    case MessageBoxRequest::Icon::Question:
    case MessageBoxRequest::Icon::Information:
        return SDL_MESSAGEBOX_INFORMATION;
    default:
        return 0;
    }
}

// Shows the box: the code of the button chosen, kClosed, or kNotShown (with
// SDL's reason on standard error).
int showWithSdl(const SDL_MessageBoxData& given) {
    SDL_MessageBoxData data = given;
    int chosen = -1;
    bool shown = SDL_ShowMessageBox(&data, &chosen) == 0;
    if (!shown && data.window != nullptr) {
        // With an owner SDL tries only its own X11 box, which needs the core
        // X fonts; without one it also falls back to the desktop's dialog
        // program. An ownerless box beats no box at all.
        data.window = nullptr;
        shown = SDL_ShowMessageBox(&data, &chosen) == 0;
    }
    if (!shown) {
        std::fprintf(stderr, "platform: cannot show the message box \"%s\": %s\n", data.title,
                     SDL_GetError());
        return kNotShown;
    }
    return chosen < 0 ? kClosed : chosen;
}

} // namespace

int showMessageBox(const MessageBoxRequest& request) {
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (const MessageBoxButton& button : request.buttons) {
        Uint32 keys = 0;
        if (button.code == request.returnCode) {
            keys |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        }
        if (button.code == request.escapeCode) {
            keys |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        }
        buttons.push_back({keys, button.code, button.label});
    }
    SDL_MessageBoxData data{iconFlag(request.icon) | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
                            request.ownerWindow ? request.ownerWindow->sdl : nullptr,
                            request.captionUtf8.c_str(),
                            request.textUtf8.c_str(),
                            static_cast<int>(buttons.size()),
                            buttons.data(),
                            nullptr};
    const int result = sdl::showBoundToProgram(showWithSdl, data);
    return result == kClosed ? request.escapeCode : result; // closing the box counts as Escape
}

} // namespace platform::native
