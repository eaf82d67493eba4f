/*
 * Reads bones and motions from an armature's XML and works out the pose of a bone at a given time.
 * Bones are read before motions, because a motion stores its keys under the bone's index.
 * `readMotion` leaves one key list per bone, sorted by time, and `poseAt` depends on both: it
 * indexes the lists unchecked and searches them by bisection.
 */
#include "platform/animation/skeleton.h"

#include <algorithm>

#include "core/log.h"

namespace {

using FindImage = std::function<Texture(const std::string&)>;

/// What the element leaves out stays as it is.
Skeleton::Pose readPose(const XmlNode& node, Skeleton::Pose pose, const FindImage& findImage) {
    pose.position = {node.number("x", pose.position.x), node.number("y", pose.position.y)};
    pose.scale = {node.number("scaleX", pose.scale.x), node.number("scaleY", pose.scale.y)};
    pose.alpha = node.number("alpha", pose.alpha);
    // The data has degrees, but the pose passed in already has radians, so it cannot serve as the
    // default of a number that is then converted.
    if (node.hasAttribute("rotation")) pose.rotation = node.number("rotation") * kPi / 180;
    if (node.hasAttribute("color")) pose.tint = Tint::of(cutToUint(parseLeadingInt(node.attribute("color"), 16)));
    if (node.hasAttribute("image")) pose.image = findImage(node.attribute("image"));
    return pose;
}

// The first of several bones with the same name is the one found.
int boneNamed(const std::vector<Skeleton::Bone>& bones, const std::string& name) {
    const auto found = std::ranges::find(bones, name, &Skeleton::Bone::name);
    if (found != bones.end()) return static_cast<int>(found - bones.begin());
    Log::fault("Unknown bone: ", name);
    return -1;
}

Skeleton::Motion readMotion(const XmlNode& node, const std::vector<Skeleton::Bone>& bones, const FindImage& findImage) {
    Skeleton::Motion motion{node.attribute("name"), node.number("duration"), node.attribute("loop") == "true"};
    // Gives bones without a track an empty list, which `poseAt` reads as the rest pose.
    motion.tracks.resize(bones.size());
    for (const XmlNode* track : node.childrenNamed("track")) {
        const int bone = boneNamed(bones, track->attribute("bone"));
        if (bone < 0) continue;
        std::vector<Skeleton::Key>& keys = motion.tracks[bone];
        // What a key leaves out comes from the rest pose, not from the key before; only the image
        // carries over. If the first key sets x to 10 and an image, and the second sets neither,
        // the second has the resting x and the first key's image.
        Skeleton::Pose unchanged = bones[bone].rest;
        for (const XmlNode* key : track->childrenNamed("key")) {
            keys.push_back(
                {key->number("time"), readPose(*key, unchanged, findImage), easeNamed(key->attribute("easing"))});
            unchanged.image = keys.back().pose.image;
        }
        // Stable, so that keys with equal times stay in document order and the last of them takes
        // over at that time.
        std::ranges::stable_sort(keys, {}, &Skeleton::Key::time);
    }
    return motion;
}

// The share may lie outside 0 to 1, as the back and elastic curves overshoot, hence the clamp on
// alpha. Rotation is mixed as a plain number, so going from 0 to 270 degrees turns three quarters,
// not one quarter back. An image cannot be mixed and stays until the next key is reached.
Skeleton::Pose between(const Skeleton::Pose& from, const Skeleton::Pose& to, double share) {
    const auto mix = [share]<class Number>(Number a, Number b) { return static_cast<Number>(a + (b - a) * share); };
    return {{mix(from.position.x, to.position.x), mix(from.position.y, to.position.y)},
            {mix(from.scale.x, to.scale.x), mix(from.scale.y, to.scale.y)},
            mix(from.rotation, to.rotation),
            std::clamp(mix(from.alpha, to.alpha), 0.0, 1.0),
            {mix(from.tint.red, to.tint.red), mix(from.tint.green, to.tint.green), mix(from.tint.blue, to.tint.blue)},
            from.image};
}

}  // namespace

Skeleton Skeleton::fromXml(const XmlNode& armature, const FindImage& findImage) {
    Skeleton skeleton;
    for (const XmlNode* bone : armature.childrenNamed("bone")) {
        // Searches only the bones read so far, so a parent's index is lower than its child's. An
        // unknown parent logs a fault and leaves the bone without one.
        const int parent = bone->hasAttribute("parent") ? boneNamed(skeleton.bones, bone->attribute("parent")) : -1;
        skeleton.bones.push_back({bone->attribute("name"),
                                  parent,
                                  {bone->number("pivotX"), bone->number("pivotY")},
                                  bone->attribute("blend") == "add",
                                  readPose(*bone, {}, findImage)});
    }
    for (const XmlNode* motion : armature.childrenNamed("animation")) {
        skeleton.motions.push_back(readMotion(*motion, skeleton.bones, findImage));
    }
    return skeleton;
}

// Does not wrap the time for motions that loop: before the first key and after the last, the
// nearest key's pose holds.
Skeleton::Pose Skeleton::poseAt(int bone, const Motion* motion, double time) const {
    if (!motion || motion->tracks[bone].empty()) return bones[bone].rest;
    const std::vector<Key>& keys = motion->tracks[bone];
    // Finds the first key strictly later than `time`. The key before it is therefore at or before
    // `time`, and the difference divided by below is never zero.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) return keys.front().pose;
    if (next == keys.end()) return keys.back().pose;
    const Key& last = *std::prev(next);
    return between(last.pose, next->pose, eased(last.ease, (time - last.time) / (next->time - last.time)));
}
