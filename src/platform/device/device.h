#pragma once

#include <functional>
#include <string>
#include <string_view>

/// What the game knows of the machine that it runs on.
namespace Device {

enum class Platform { desktop, ios, android };

struct Facts {
    Platform platform = Platform::desktop;
    /// In pixels. On the desktop the window is sized by the game instead.
    int screenWidth = 640;
    int screenHeight = 960;
    /// What a phone's SDKs report as its id.
    std::string id;
};

const Facts& facts();
/// A typical device of a platform.
Facts typical(Platform platform);
/// Runs as another device from now on.
void pose(Facts facts);

/// The game's own folders below the XDG data and configuration folders. They need not exist.
std::string dataFolder();
std::string configFolder();
/// Where downloaded assets go.
std::string documentsFolder();
/// Puts all three below this folder instead.
void setHome(std::string folder);

/// True for a well-formed http or https address.
bool isWebAddress(std::string_view url);
/// Opens a web address in the browser, without a shell. Any other address is refused.
bool openUrl(const std::string& url);
/// Takes the browser's place.
void setBrowser(std::function<void(const std::string& url)> browser);

/// Undoes `pose`, `setHome` and `setBrowser`.
void reset();

}  // namespace Device
