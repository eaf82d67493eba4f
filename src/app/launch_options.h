#pragma once

#include <optional>
#include <string>

#include "platform/device/device.h"

/// How the client is started: what the command line says, or what a test asks for.
struct LaunchOptions {
    /// Empty for qoz_ini.xml in the configuration folder, which need not exist.
    std::string overrideFile;
    /// The device to run as; without one, the desktop.
    std::optional<Device::Facts> device;
    /// Empty for the build's own.
    std::string edition;
    /// No window, no input and no sound.
    bool offscreen = false;
    /// Says so on standard output when the first picture has been drawn, and quits.
    bool quitsAtFirstPicture = false;
    /// Each time the process is sent SIGUSR1, says on standard output how many pictures it has presented so far.
    bool countsPictures = false;
};
