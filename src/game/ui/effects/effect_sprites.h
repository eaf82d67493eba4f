#pragma once

#include "game/ui/effects/effect.h"
#include "platform/animation/armature.h"
#include "platform/animation/particle_system.h"
#include "platform/scene/frame_clip.h"

// The moving objects that effects are made of. Each takes no touches, starts on its effect's clock when it comes onto
// the stage, and disposes itself when it leaves.

/// The skeletons packed with the program, as `<res>.xml`, its picture and `<res>_skeleton.xml`.
namespace SkeletonFactory {

/// Null when there is no such skeleton. The files are loaded on first use.
std::shared_ptr<const Skeleton> skeletonNamed(std::string_view res, std::string_view name);

}  // namespace SkeletonFactory

/// The armature "effect/" and the id. Without "loop" it ends with its animation.
class SkeletonSprite : public Armature {
public:
    static constexpr std::string_view FOLDER = "effect/";
    static constexpr std::string_view RES = "eff1";

    /// Null when there is no such armature.
    static Ref<SkeletonSprite> build(const Effect& effect);
    SkeletonSprite(std::shared_ptr<const Skeleton> skeleton, const Effect& effect);

protected:
    void onAddedToStage() override;
    void onRemovedFromStage() override { dispose(); }

private:
    bool mIsGlobal;
};

/// The textures that begin with the id. Without "loop" it ends with its run, unless it has only one frame.
class FrameClipSprite : public FrameClip {
public:
    static constexpr double EFFECT_FPS = 15;

    /// Null when there is no such texture.
    static Ref<FrameClipSprite> build(const Effect& effect);
    FrameClipSprite(std::vector<Texture> frames, const Effect& effect);

protected:
    void onAddedToStage() override;
    void onRemovedFromStage() override { dispose(); }

private:
    bool mIsGlobal;
};

/// The particle system "xml" with the texture "id", changed as the effect says. It emits without end.
class ParticleSprite : public ParticleSystem {
public:
    /// Null when there is no such system.
    static Ref<ParticleSprite> build(const Effect& effect);
    ParticleSprite(const XmlNode& xml, const Effect& effect);

    /// Goes on for 0.3 s, then fades out in 0.3 s and is disposed, whatever the battle's speed. Leaving the stage does
    /// the same, and coming back before the fade undoes it.
    void remove();

protected:
    void onAddedToStage() override;
    void onRemovedFromStage() override { remove(); }

private:
    bool mIsGlobal;
    Scope mSwing;
    /// Lasts while it waits for its fade.
    Scope mLingering;
    bool mLeaving = false;
};

/// A still after-image of the effect's mirrored object, standing where that stood.
class MirrorSprite : public Container {
public:
    /// Null for an object without extent.
    static Ref<MirrorSprite> build(const Effect& effect);
    MirrorSprite(DisplayObject& original, const Effect& effect);

protected:
    void onRemovedFromStage() override { dispose(); }
};
