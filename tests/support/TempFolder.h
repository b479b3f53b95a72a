// Test support: a fresh folder of its own for each test, removed with all
// it holds when the object goes. Tests run in parallel processes, so files
// that a test writes must not share a folder with another test's.
#pragma once

#include <string>
#include <vector>

class TempFolder {
public:
    // The folder's name starts with prefix and ends in six random
    // characters. A prefix with a space in it makes every path built on
    // the folder test the quoting of whoever uses it.
    explicit TempFolder(const std::string& prefix = "klinkert-test-");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return mPath; }

    // The path of a file in the folder.
    std::string File(const std::string& name) const;

    // Writes a file in the folder and returns its path.
    std::string Write(const std::string& name, const std::vector<unsigned char>& bytes) const;
    std::string Write(const std::string& name, const std::string& text) const;

    // Makes a folder in the folder and returns its path.
    std::string MakeFolder(const std::string& name) const;

private:
    std::string mPath;
};
