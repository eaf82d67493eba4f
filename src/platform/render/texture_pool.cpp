/*
 * Records a texture's shape when it is made, looks it up when the texture comes back, and matches
 * it when a spare is wanted. One mutex guards the shapes, the spares and their byte total, which
 * must agree. Textures pushed out are returned for the caller to delete.
 */
#include "platform/render/texture_pool.h"

#include <algorithm>

void TexturePool::made(Group group, unsigned name, Shape shape) {
    const std::scoped_lock lock(mMutex);
    mShapes[{group, name}] = shape;
}

std::optional<TexturePool::Spare> TexturePool::take(Group group, Shape shape) {
    const std::scoped_lock lock(mMutex);
    // The one given back last, whose storage is likeliest to be resident still.
    const auto found = std::find_if(mSpares.rbegin(), mSpares.rend(), [&](const auto& kept) {
        return kept.first == group && kept.second.shape == shape;
    });
    if (found == mSpares.rend()) return std::nullopt;
    const Spare spare = found->second;
    // Stepping on once before base() makes it name the found spare rather than the element after
    // it.
    mSpares.erase(std::next(found).base());
    mBytes -= shape.bytes();
    return spare;
}

std::vector<TexturePool::Spare> TexturePool::giveBack(Group group, Spare spare) {
    const std::scoped_lock lock(mMutex);
    const auto shape = mShapes.find({group, spare.name});
    if (shape == mShapes.end()) return {spare};
    spare.shape = shape->second;
    if (spare.shape.bytes() > mBound) {
        mShapes.erase(shape);
        return {spare};
    }
    std::vector<Spare> deleted;
    mSpares.emplace_back(group, spare);
    mBytes += spare.shape.bytes();
    // The newest is at the back and fits alone, so it stays: with a bound of 100, 80 kept and 40
    // added, only older ones go.
    while (mBytes > mBound) {
        auto [oldGroup, old] = mSpares.front();
        mSpares.pop_front();
        mBytes -= old.shape.bytes();
        mShapes.erase({oldGroup, old.name});
        deleted.push_back(old);
    }
    return deleted;
}

std::vector<TexturePool::Spare> TexturePool::drain(Group group) {
    const std::scoped_lock lock(mMutex);
    std::vector<Spare> deleted;
    std::erase_if(mSpares, [&](const auto& kept) {
        if (kept.first != group) return false;
        deleted.push_back(kept.second);
        mBytes -= kept.second.shape.bytes();
        return true;
    });
    // Textures still in use are forgotten too, so giving one back later returns it for deletion.
    std::erase_if(mShapes, [&](const auto& made) { return made.first.first == group; });
    return deleted;
}

std::size_t TexturePool::bytesKept() const {
    const std::scoped_lock lock(mMutex);
    return mBytes;
}

std::size_t TexturePool::sparesKept() const {
    const std::scoped_lock lock(mMutex);
    return mSpares.size();
}
