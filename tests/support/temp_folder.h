#pragma once

#include <filesystem>
#include <string>

#include "core/files.h"

/// A new empty folder, removed with its content at the end of the test.
class TempFolder {
public:
    TempFolder() : mPath(Files::makeTemporaryFolder("test")) {}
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
