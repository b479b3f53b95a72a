// Test support: captures standard output and standard error from
// construction until the first call of Out() or Err(), so a test can check
// the exact lines a call printed.
#pragma once

#include <gtest/gtest.h>

#include <string>

class CapturedOutput {
public:
    CapturedOutput() {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
    }
    ~CapturedOutput() { Stop(); }
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;

    const std::string& Out() {
        Stop();
        return mOut;
    }
    const std::string& Err() {
        Stop();
        return mErr;
    }

private:
    void Stop() {
        if (!mCapturing) {
            return;
        }
        mCapturing = false;
        mOut = testing::internal::GetCapturedStdout();
        mErr = testing::internal::GetCapturedStderr();
    }

    bool mCapturing = true;
    std::string mOut;
    std::string mErr;
};
