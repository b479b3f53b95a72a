// Test support: the GoogleTest fixture of tests that draw. Every test starts
// on the shared GL context with its state put back (GLTestContext::ResetState).
#pragma once

#include "tests/support/GLTestContext.h"

#include <gtest/gtest.h>

class GLTest : public ::testing::Test {
protected:
    void SetUp() override { gl().ResetState(); }

    static GLTestContext& gl() { return GLTestContext::Shared(); }
};
