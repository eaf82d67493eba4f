#pragma once

#include <string>

#include "core/xml.h"

/// The desktop's qoz_ini.xml, which overrides the server, language, version, window and some switches of the build.
class OverrideFile {
public:
    /// Without a path, the file in the configuration folder is read if it is there.
    /// Throws `std::runtime_error` for a named file that is missing, and for one that is malformed.
    explicit OverrideFile(const std::string& path);

    /// Sets what the file names in `MainConfig`.
    void apply() const;

    /// The window is 640 by `height`, times `scale`.
    int height() const;
    /// 0 when the file names none.
    double scale() const;
    /// What the stand-in server told whoever started it to give the simulated stores; empty when it names none.
    std::string storeKey() const;

private:
    XmlNode mRoot;
};
