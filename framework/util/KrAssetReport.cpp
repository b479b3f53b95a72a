#include "framework/util/KrAssetReport.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

void KrAssetReport::Problem(const char* what, const char* path, const std::string& problem) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    // The folder in the system's narrow form (a wide text on Windows).
    const std::string where = error ? std::string("the working directory") : folder.string();
    std::fprintf(stderr, "%s %s (looked for in %s): %s\n", what, path, where.c_str(),
                 problem.c_str());
    std::fflush(stderr);
}

std::string KrAssetReport::WhyUnreadable(const char* path) {
    errno = 0;
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return std::strerror(errno != 0 ? errno : ENOENT);
    }
    std::fclose(file);
    std::error_code error;
    return std::filesystem::is_directory(path, error) ? std::strerror(EISDIR) : std::string();
}
