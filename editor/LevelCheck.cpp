// Level editor: the check of level files (see LevelCheck.h).
#include "editor/LevelCheck.h"

#include "editor/LevelStore.h"
#include "game/LevelReach.h"

// Checks each file in turn through Problems and prints what it returns; a single line is enough to
// turn the status to 1, and later files are still checked.
int LevelCheck::Run(const std::vector<std::string>& paths, std::ostream& out) {
    int status = 0;
    for (const std::string& path : paths) {
        for (const std::string& problem : Problems(path)) {
            out << problem << '\n';
            status = 1;
        }
    }
    out.flush();
    return status;
}

std::vector<std::string> LevelCheck::Problems(const std::string& path) {
    const LevelStore::Opened opened = LevelStore::Open(path);
    // Without a document there are no codes to check, so a refused file yields just this one line.
    if (!opened.document) {
        return {path + ": cannot be used: " + opened.why};
    }
    std::vector<std::string> problems;
    const LevelReach::Result reach = LevelReach::Check(opened.document->Codes());
    for (const LevelReach::Cell& cell : reach.unreachable) {
        // Cells count from 0, people from 1: row 0, column 4 is printed as "row 1, column 5".
        problems.push_back(path + ": row " + std::to_string(cell.row + 1) + ", column " +
                           std::to_string(cell.column + 1) +
                           ": the ball can never reach this brick, so the level can never "
                           "be finished");
    }
    return problems;
}
