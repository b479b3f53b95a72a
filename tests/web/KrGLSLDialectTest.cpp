// The shader text as an OpenGL ES context reads it: only the version line
// changes, a default precision follows it, and the driver's line numbers
// stay those of the file.
#include "framework/gl/KrGLSLDialect.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Two lines stand where the source had one, so the expected texts follow this head with a #line
// directive to bring the numbering back.
constexpr const char* kHead = "#version 300 es\nprecision highp float;\n";

TEST(KrGLSLDialect, DesktopVersionLineBecomesTheEsHead) {
    struct Case {
        const char* source;
        std::string adapted;
    };
    for (const Case& c : {
             Case{"#version 330 core\nvoid main() {}\n",
                  std::string(kHead) + "#line 2\nvoid main() {}\n"},
             Case{"// sprite\n\n#version 330\nin vec4 v;",
                  "// sprite\n\n" + std::string(kHead) + "#line 4\nin vec4 v;"},
             Case{"  #version 410 core\r\nout vec4 c;\r\n",
                  std::string(kHead) + "#line 2\nout vec4 c;\r\n"},
             Case{"#version 330 core", std::string(kHead) + "#line 2\n"},
         }) {
        EXPECT_EQ(KrGLSLDialect::AdaptToES(c.source), c.adapted) << c.source;
    }
}

TEST(KrGLSLDialect, TextsWithoutADesktopVersionStayAsTheyAre) {
    // Left alone are texts with no version, one already in ES form, the older 120, and a word that
    // merely begins like the directive.
    for (const char* source : {"", "void main() {}\n", "#version 300 es\nin vec4 v;\n",
                               "#version 120\nattribute vec4 v;\n", "#versionless\n"}) {
        EXPECT_EQ(KrGLSLDialect::AdaptToES(source), source);
    }
}

TEST(KrGLSLDialect, ShippedShadersKeepTheirBodies) {
    for (const char* name : {"sprite.vs", "sprite.frag", "fragment.vs", "fragment.frag"}) {
        std::ifstream file(std::string(KLINKERT_SOURCE_DIR) + "/assets/shaders/" + name);
        std::stringstream text;
        text << file.rdbuf();
        const std::string source = text.str();
        // Searching backwards from position 0 tests the start of the text only. A file that could
        // not be read gives empty text and stops here, before the body is cut out.
        ASSERT_EQ(source.rfind("#version 330 core\n", 0), 0u) << name;
        const std::string body = source.substr(source.find('\n') + 1);
        EXPECT_EQ(KrGLSLDialect::AdaptToES(source), std::string(kHead) + "#line 2\n" + body)
            << name;
    }
}

} // namespace
