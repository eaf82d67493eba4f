/*
 * Answers questions about the machine, its folders and its browser from one shared `State`, whose
 * overrides replace what the system would say. The folder functions build their paths through
 * `xdgFolder`, and `openUrl` checks an address before anything receives it.
 */
#include "platform/device/device.h"

#include <SDL_misc.h>

#include <algorithm>
#include <cstdlib>

#include "core/log.h"

namespace Device {
namespace {

struct State {
    Facts facts;
    std::string home;
    std::function<void(const std::string&)> browser;
};
State state;

// An override from `setHome` wins, then the variable, then HOME, then the current folder.
// `belowHome` is left out when the variable is used: /data gives /data/trilane, while a home of /h
// gives /h/.local/share/trilane.
std::string xdgFolder(const char* variable, std::string_view belowHome) {
    if (!state.home.empty()) return concat(state.home, belowHome, "/trilane");
    // The standard has relative paths ignored.
    if (const char* folder = std::getenv(variable); folder && folder[0] == '/') return concat(folder, "/trilane");
    const char* home = std::getenv("HOME");
    return concat(home ? home : ".", belowHome, "/trilane");
}

}  // namespace

// The reference is to the shared state, so a later `pose` or `reset` shows through it.
const Facts& facts() {
    return state.facts;
}

Facts typical(Platform platform) {
    switch (platform) {
        case Platform::ios: return {platform, 640, 1136, "5E1F0C52-7A3D-4B8E-9C61-2D4F8A90B317"};
        case Platform::android: return {platform, 720, 1280, "3f9a1c07d25be864"};
        case Platform::desktop: break;
    }
    // The desktop gets the defaults of `Facts`, 640 by 960 with no id.
    return {};
}

void pose(Facts facts) {
    state.facts = std::move(facts);
}

std::string dataFolder() {
    return xdgFolder("XDG_DATA_HOME", "/.local/share");
}

std::string configFolder() {
    return xdgFolder("XDG_CONFIG_HOME", "/.config");
}

std::string documentsFolder() {
    return dataFolder() + "/documents";
}

void setHome(std::string folder) {
    state.home = std::move(folder);
}

bool isWebAddress(std::string_view url) {
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) return false;
    const std::string scheme = toLower(url.substr(0, schemeEnd));
    const std::string_view rest = url.substr(schemeEnd + 3);
    return (scheme == "http" || scheme == "https") && !rest.empty() && rest.front() != '/' &&
           std::ranges::none_of(rest, [](unsigned char byte) { return byte <= ' ' || byte == 0x7f; });
}

bool openUrl(const std::string& url) {
    if (!isWebAddress(url)) {
        Log::warn("refused to open something that is no web address");
        return false;
    }
    // A replacement browser reports nothing back, so its calls count as successes.
    if (!state.browser) return SDL_OpenURL(url.c_str()) == 0;
    state.browser(url);
    return true;
}

void setBrowser(std::function<void(const std::string&)> browser) {
    state.browser = std::move(browser);
}

void reset() {
    state = {};
}

}  // namespace Device
