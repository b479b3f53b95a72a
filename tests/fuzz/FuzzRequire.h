// Fuzz target support: the property check every target uses. A broken
// property is reported by name and ends the process with abort(), which
// libFuzzer treats as a crash: it prints the stack, saves the input and
// fails the run. The name goes through the sanitizers' report channel,
// which libFuzzer keeps open when it silences the target's own output
// (-close_fd_mask).
#pragma once

#include <sanitizer/common_interface_defs.h>

#include <cstdlib>
#include <string>

inline void FuzzRequire(bool holds, const char* property) {
    if (!holds) {
        __sanitizer_report_error_summary(
            (std::string("fuzz property broken: ") + property).c_str());
        std::abort();
    }
}
