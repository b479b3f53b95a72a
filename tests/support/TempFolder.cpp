#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

// The folder is made by create_directory, which fails when the name is
// taken: a name another process made meanwhile is never shared.
TempFolder::TempFolder(const std::string& prefix) {
    constexpr char kCharacters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<int> pick(0, sizeof kCharacters - 2);
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = prefix;
        for (int i = 0; i < 6; ++i) {
            name += kCharacters[pick(random)];
        }
        std::error_code error;
        if (std::filesystem::create_directory(base / name, error)) {
            mPath = (base / name).string();
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder in " + base.string());
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(mPath, ignored);
}

namespace {

// A path given in UTF-8, as the platform's narrow texts are: on Windows a
// narrow std::string path would be read in the ANSI code page instead.
std::filesystem::path utf8Path(const std::string& path) {
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

} // namespace

std::string TempFolder::File(const std::string& name) const {
    return mPath + "/" + name;
}

std::string TempFolder::Write(const std::string& name,
                              const std::vector<unsigned char>& bytes) const {
    const std::string path = File(name);
    std::ofstream out(utf8Path(path), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
    return path;
}

std::string TempFolder::Write(const std::string& name, const std::string& text) const {
    return Write(name, std::vector<unsigned char>(text.begin(), text.end()));
}

std::string TempFolder::MakeFolder(const std::string& name) const {
    const std::string path = File(name);
    std::error_code error;
    if (!std::filesystem::create_directory(utf8Path(path), error)) {
        throw std::runtime_error("cannot make the folder " + path);
    }
    return path;
}
