#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/xml.h"
#include "platform/animation/tween.h"
#include "platform/render/blend.h"
#include "platform/scene/texture.h"

/// The bones and animations that all armatures of one kind share.
struct Skeleton {
    struct Pose {
        Point position;
        Point scale{1, 1};
        double rotation = 0;
        double alpha = 1;
        Tint tint;
        Texture image;
    };

    struct Bone {
        std::string name;
        /// An earlier bone, or -1.
        int parent = -1;
        Point pivot;
        bool additive = false;
        Pose rest;
    };

    struct Key {
        double time = 0;
        Pose pose;
        /// The way to the next key.
        Ease ease = Ease::linear;
    };

    struct Motion {
        std::string name;
        double duration = 0;
        bool loops = false;
        /// Each bone's keys in time order. A bone without any keeps its rest pose.
        std::vector<std::vector<Key>> tracks;
    };

    /// From an `armature` element; docs/assets.md gives the format.
    static Skeleton fromXml(const XmlNode& armature, const std::function<Texture(const std::string&)>& findImage);

    /// The rest pose when there is no motion.
    Pose poseAt(int bone, const Motion* motion, double time) const;

    std::vector<Bone> bones;
    std::vector<Motion> motions;
};
