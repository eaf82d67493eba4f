#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

/// A new empty folder, removed with its content at the end of the test.
class TempFolder {
public:
    TempFolder() : mPath((std::filesystem::temp_directory_path() / "trilane-test-XXXXXX").string()) {
        if (!mkdtemp(mPath.data())) throw std::runtime_error("cannot make " + mPath);
    }
    TempFolder(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }

    const std::string& path() const { return mPath; }
    std::string operator/(const std::string& name) const { return mPath + "/" + name; }

private:
    std::string mPath;
};
