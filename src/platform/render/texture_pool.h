#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

/// Textures that the renderer is done with, kept to be filled again with other pixels of the same size and layout.
///
/// Pages that the store lets go of come back with the same size when a screen asks for them again, and the
/// renderer's screen-sized pictures come and go with the same sizes, so a spare texture is filled again instead of
/// the software renderer's library making and freeing storage of megabytes each time.
///
/// It holds only names and their shapes, and does not talk to the card, so that its rules stand on their own; the
/// caller makes and deletes the textures. Any thread may use it: the decoding threads make textures too.
class TexturePool {
public:
    struct Shape {
        int width = 0;
        int height = 0;
        /// Stored with its bytes in a window's order, blue, green, red, alpha.
        bool inWindowOrder = false;

        bool operator==(const Shape&) const = default;
        std::size_t bytes() const { return std::size_t{4} * width * height; }
    };

    /// A spare texture, with the fence set when it was given back and the context that set it.
    struct Spare {
        unsigned name = 0;
        Shape shape;
        void* fence = nullptr;
        void* givenBackIn = nullptr;
    };

    /// The contexts that share textures are one group, named here by the context that the others share with.
    using Group = void*;

    /// Keeps spares up to `bytes` together.
    explicit TexturePool(std::size_t bytes) : mBound(bytes) {}

    /// Notes the shape of a texture just made.
    void made(Group group, unsigned name, Shape shape);
    /// A spare of the shape, if one is kept; it is taken out of the pool.
    std::optional<Spare> take(Group group, Shape shape);
    /// Keeps a texture that is no longer used, and gives what is to be deleted now: the spares that no longer fit,
    /// those kept longest first, or the texture itself when the pool did not make it or it alone is over the bound.
    std::vector<Spare> giveBack(Group group, Spare spare);
    /// Forgets the group's textures, as its contexts end; gives the spares to delete.
    std::vector<Spare> drain(Group group);

    std::size_t bytesKept() const;
    std::size_t sparesKept() const;

private:
    using Key = std::pair<Group, unsigned>;

    mutable std::mutex mMutex;
    std::size_t mBound;
    std::size_t mBytes = 0;
    /// Every texture made through the pool that has not been deleted, spare or in use.
    std::map<Key, Shape> mShapes;
    /// With the one given back longest ago first.
    std::deque<std::pair<Group, Spare>> mSpares;
};
