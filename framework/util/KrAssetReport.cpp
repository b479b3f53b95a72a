/*
 * Finds and prints the reason an asset file is unusable: WhyUnreadable opens the file and checks
 * its size, and Problem prints a reason with the folder searched.
 */
#include "framework/util/KrAssetReport.h"

#include "framework/util/KrFileSystem.h"
#include "platform/api/Platform.h"

#include <cstdio>
#include <filesystem>

void KrAssetReport::Problem(const char* what, const char* path, const std::string& problem) {
    // With an error code passed, a failed lookup of the working directory does not throw, and the
    // line is still printed.
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    // The folder in the system's narrow form (a wide text on Windows).
    const std::string where = error ? std::string("the working directory") : folder.string();
    std::fprintf(stderr, "%s %s (looked for in %s): %s\n", what, path, where.c_str(),
                 problem.c_str());
    std::fflush(stderr);
}

std::string KrAssetReport::WhyUnreadable(const char* path, long long maxBytes) {
    std::string problem;
    std::FILE* file = KrFileSystem::OpenForReading(path, &problem);
    if (file == nullptr) {
        return problem;
    }
    // A negative maxBytes turns the size check off.
    const bool tooLarge = maxBytes >= 0 && platform::OpenFileSize(file) > maxBytes;
    std::fclose(file);
    if (tooLarge) {
        return KrFileSystem::TooLargeProblem(static_cast<std::size_t>(maxBytes));
    }
    return {};
}
