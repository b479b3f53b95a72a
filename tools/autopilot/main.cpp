// Autopilot: plays Klinkert by itself, in process, with key presses posted
// through the platform's input path, until every level is cleared. See
// PilotOptions::usage() for the options and the exit statuses.
#include "tools/autopilot/Autopilot.h"
#include "tools/autopilot/PilotOptions.h"

#include <cstdio>

int main(int argc, char** argv) {
    const PilotOptions options = PilotOptions::parse(argc - 1, argv + 1);
    if (!options.error.empty()) {
        std::fprintf(stderr, "klinkert_autopilot: %s\n%s", options.error.c_str(),
                     PilotOptions::usage());
        return Autopilot::kBadArguments;
    }
    if (options.help) {
        std::fputs(PilotOptions::usage(), stdout);
        return 0;
    }
    return Autopilot(options).run();
}
