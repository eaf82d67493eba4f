#pragma once

#include <functional>
#include <string>

#include "core/owner.h"
#include "platform/scene/texture.h"

namespace LoaderTools {

struct Loaded {
    bool ok = false;
    /// Empty for a pack.
    Texture content;
};

/// Loads a PNG file, or the folder of a pack, whose pictures and XML files are then found by name. The address is
/// absolute or below an asset root. The callbacks come at the next step, after a failure too, unless the owner is gone.
void loadAssets(const Owner* owner, const std::string& address, std::function<void(const Loaded&)> done,
                std::function<void(double ratio)> progress = {});

}  // namespace LoaderTools
