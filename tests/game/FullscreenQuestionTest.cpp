// The fullscreen question on the headless backend: which answers run
// fullscreen, and what a player is told when no box could be shown.
#include "game/FullscreenQuestion.h"

#include "framework/window/KrWindow.h"
#include "platform/headless/HeadlessControl.h"
#include "tests/support/CapturedOutput.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

namespace hl = platform::headless;

struct AnswerCase {
    const char* name;
    int boxAnswer; // what the box returns
    bool fullscreen;
    bool saysWhy; // a line on standard error
};

TEST(FullscreenQuestionTest, OnlyYesRunsFullscreenAndAnUnshownBoxSaysWhy) {
    const AnswerCase cases[] = {
        {"Yes", platform::IDYES, true, false},
        {"No (also Escape and a closed box)", platform::IDNO, false, false},
        {"no box could be shown", 0, false, true},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        hl::reset();
        KrWindow window("Klinkert!", 1024, 768, "main");
        hl::queueMessageBoxAnswer(c.boxAnswer);
        CapturedOutput output;
        EXPECT_EQ(AskForFullscreen(window), c.fullscreen);
        const std::string& said = output.Err();
        if (c.saysWhy) {
            EXPECT_NE(said.find("could not be shown"), std::string::npos) << said;
            EXPECT_NE(said.find("playing in a window"), std::string::npos) << said;
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        } else {
            EXPECT_EQ(said, "");
        }
        ASSERT_EQ(hl::messageBoxes().size(), 1u);
        EXPECT_EQ(hl::messageBoxes()[0].caption, u"Fullscreen");
        EXPECT_EQ(hl::messageBoxes()[0].flags, 36u) << "a Yes/No box with the question icon";
        window.Destroy();
    }
}

} // namespace
