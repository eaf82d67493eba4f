#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/owner.h"
#include "platform/scene/texture.h"

/// Pictures, bitmap fonts and XML files by name. docs/assets.md gives the formats.
class AssetStore : public Owner {
public:
    /// The store of the running host.
    static AssetStore& shared();

    /// Relative paths are looked for below each of these folders in turn.
    void setRoots(std::vector<std::filesystem::path> roots);
    /// The first root that has the file; empty when none has.
    std::filesystem::path locate(const std::filesystem::path& relative) const;

    /// Queues a file, or all files of a folder.
    void enqueue(const std::filesystem::path& path);
    /// Loads the queue a little at each frame. `done` is told the files that could not be read.
    void loadQueue(const Owner* owner, std::function<void(double ratio)> progress,
                   std::function<void(const std::vector<std::string>& failed)> done);
    bool isLoading() const;
    /// Loads a file or folder at once; false when any of it could not be read.
    bool load(const std::filesystem::path& path);
    /// Makes a pack's pictures known by name; each is decoded when first used, and kept only while it is in use.
    bool addPack(const std::filesystem::path& folder);

    bool hasTexture(std::string_view name) const;
    /// A missing texture is a logged fault, and comes back empty.
    Texture texture(std::string_view name);
    /// Every texture whose name begins with the prefix, in name order.
    std::vector<Texture> textures(std::string_view prefix);
    void addTexture(std::string name, Texture texture);
    void removeTexture(std::string_view name);
};
