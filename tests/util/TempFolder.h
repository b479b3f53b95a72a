// A fresh temporary folder for one test, removed with everything in it when
// the test ends.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "klinkert-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot make a temporary folder";
        }
        mRoot = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(mRoot, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The path of name inside the folder (the folder itself for "").
    std::string path(const std::string& name = "") const {
        return name.empty() ? mRoot.string() : (mRoot / name).string();
    }

    // Writes bytes, exactly as given, to a file inside the folder.
    std::string write(const std::string& name, const std::string& bytes) const {
        std::ofstream file(path(name), std::ios::binary);
        file << bytes;
        return path(name);
    }

    std::string makeFolder(const std::string& name) const {
        std::filesystem::create_directory(path(name));
        return path(name);
    }

private:
    std::filesystem::path mRoot;
};
