// The fullscreen question and how its answer is read (see the header).
#include "game/FullscreenQuestion.h"

#include "framework/window/KrWindow.h"

#include <cstdio>

namespace {

constexpr unsigned kYesNoQuestion = 36; // Yes/No box with the question icon
constexpr int kAnswerYes = 6;
constexpr int kNotShown = 0; // the box could not be shown

} // namespace

bool AskForFullscreen(KrWindow& window) {
    int answer = window.MsgBox("Do You Want To Run Fullscreen?", "Fullscreen", kYesNoQuestion);
    if (answer == kNotShown) {
        std::fprintf(stderr, "The fullscreen question could not be shown (no message box on this "
                             "desktop): playing in a window.\n");
    }
    return answer == kAnswerYes;
}
