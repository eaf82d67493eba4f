#pragma once

#include <functional>
#include <string>
#include <vector>

class Owner;

/// What the start-up loads, and from where. docs/assets.md gives the folders.
namespace AssetLoading {

/// The logos and the loading screen's pictures, which are part of the app itself; not the effects' skeletons.
void loadEmbedded();
/// The effects' skeletons packed with the app, read after the first picture, since the logos show none. An effect shown
/// before then reads its own.
void loadEmbeddedSkeletons();

/// The packs of the loader list, from the edition's asset folder. Gives those that could not be read.
std::vector<std::string> loadPacks();

/// The atlases, a few at each frame. `done` is told the files that could not be read.
void loadTextures(const Owner* owner, std::function<void(double ratio)> progress,
                  std::function<void(const std::vector<std::string>& failed)> done);

/// The bitmap fonts.
void loadFonts(const Owner* owner, std::function<void()> done);

}  // namespace AssetLoading
