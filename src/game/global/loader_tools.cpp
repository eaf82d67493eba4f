/*
 * Loads a picture or a pack on a later clock step and reports the outcome through callbacks.
 */
#include "game/global/loader_tools.h"

#include "core/log.h"
#include "platform/animation/animation_clock.h"
#include "platform/assets/asset_store.h"

namespace {

LoaderTools::Loaded loadNow(const std::string& address) {
    AssetStore& store = AssetStore::shared();
    // Anything not ending in ".png", in lower case, is taken for a pack and returns no texture.
    if (!address.ends_with(".png")) return {store.addPack(address)};
    const Texture picture = Texture::fromFile(store.locate(address));
    return {static_cast<bool>(picture), picture};
}

}  // namespace

void LoaderTools::loadAssets(const Owner* owner, const std::string& address, std::function<void(const Loaded&)> done,
                             std::function<void(double)> progress) {
    // Captured by value, because the address and callbacks must outlive this call. `progress`
    // fires once, with 1, and only on success; `done` follows in either case and must not be
    // empty.
    AnimationClock::system().after(owner, 0, [=] {
        const Loaded loaded = loadNow(address);
        if (!loaded.ok) Log::warn("Cannot load ", address);
        if (loaded.ok && progress) progress(1);
        done(loaded);
    });
}
