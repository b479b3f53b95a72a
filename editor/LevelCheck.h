// Level editor: the authors' check of level files, for `klinkert-editor
// --check FILE...`: each file through the game's reader and its bounds
// (LevelStore::Open), then the game's level check (LevelReach).
#pragma once

#include <ostream>
#include <string>
#include <vector>

class LevelCheck {
public:
    LevelCheck() = delete;

    // One line on out per problem, "FILE: what", and nothing for a file
    // that is fine. 0 when every file can be read, is within the bounds
    // and can be finished; 1 otherwise.
    static int Run(const std::vector<std::string>& paths, std::ostream& out);

    // The problem lines of one file (none when it is fine).
    static std::vector<std::string> Problems(const std::string& path);
};
