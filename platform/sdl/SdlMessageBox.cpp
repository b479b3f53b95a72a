// SDL backend: message boxes.
//
// PLATFORM: SDL2 message boxes, which need no started video subsystem.
// LIMITATIONS: SDL knows three icons: the question icon shows as information.
//   The box cannot be shown without a display: the answer is then 0.
// DEPENDENCIES: SDL2 (message boxes).
#include "platform/sdl/SdlState.h"

#include <vector>

namespace platform::native {
namespace {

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
    int chosen = -1;
    if (SDL_ShowMessageBox(&data, &chosen) != 0) {
        // With an owner SDL tries only its own X11 box, which needs the core
        // X fonts; without one it also falls back to the desktop's dialog
        // program. An ownerless box beats no box at all.
        if (data.window == nullptr) {
            return 0;
        }
        data.window = nullptr;
        if (SDL_ShowMessageBox(&data, &chosen) != 0) {
            return 0;
        }
    }
    // Closing the box's window counts as Escape.
    return chosen < 0 ? request.escapeCode : chosen;
}

} // namespace platform::native
