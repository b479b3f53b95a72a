// Test support: the GoogleTest fixture of tests that draw. Every test starts
// on the shared GL context with its state put back (GLTestContext::ResetState),
// and the framework's record of the bound state forgotten, since the reset
// binds behind it.
#pragma once

#include "framework/gl/KrGLBindings.h"
#include "tests/support/GLTestContext.h"

#include <gtest/gtest.h>

class GLTest : public ::testing::Test {
protected:
    void SetUp() override {
        gl().ResetState();
        KrGLBindings::Forget();
    }

    static GLTestContext& gl() { return GLTestContext::Shared(); }
};
