/*
 * Plays one motion of a skeleton and draws its bones as transformed images. A clock feeds
 * `advance`, which moves the time within the motion and places nothing. `localBounds` and `draw`
 * each work the bones out afresh from that time through `placeBones`, so there are no stored
 * placements to keep in step.
 */
#include "platform/animation/armature.h"

#include <algorithm>
#include <cmath>

#include "platform/render/painter.h"

Armature::Armature(std::shared_ptr<const Skeleton> skeleton)
    : mSkeleton(std::move(skeleton)), mClock(this, [this](double seconds) { advance(seconds); }) {
    setClock(&AnimationClock::main());
}

bool Armature::play(std::string_view animation) {
    const auto& motions = mSkeleton->motions;
    const auto found =
        animation.empty() ? motions.begin() : std::ranges::find(motions, animation, &Skeleton::Motion::name);
    if (found == motions.end()) return false;
    mMotion = &*found;
    mTime = 0;
    mPlaying = true;
    markChanged();
    return true;
}

void Armature::resume() {
    if (mMotion && mTime < mMotion->duration) mPlaying = true;
}

void Armature::advance(double seconds) {
    if (!mPlaying) return;
    mTime += seconds * mTimeScale;
    markChanged();
    if (mTime + kTimeTolerance < mMotion->duration) return;
    if (mMotion->loops && mMotion->duration > 0) {
        // With a duration of 2, a time of 2.3 goes on at about 0.3. The added tolerance makes a
        // time just short of the end wrap too.
        mTime = std::fmod(mTime + kTimeTolerance, mMotion->duration);
        return;
    }
    mTime = mMotion->duration;
    // Stopped before the event, so that a listener can start another animation.
    mPlaying = false;
    dispatch(Events::kComplete);
}

std::vector<Armature::Placed> Armature::placeBones() const {
    std::vector<Placed> placed;
    placed.reserve(mSkeleton->bones.size());
    for (const Skeleton::Bone& bone : mSkeleton->bones) {
        Skeleton::Pose pose = mSkeleton->poseAt(static_cast<int>(placed.size()), mMotion, mTime);
        Matrix joint = Matrix::placing(pose.position, pose.scale, pose.rotation);
        if (bone.parent >= 0) {
            // A parent must stand before its children in `bones`, as it is read from those already
            // placed.
            const Placed& parent = placed[bone.parent];
            joint = joint.then(parent.joint);
            pose.alpha *= parent.pose.alpha;
            pose.tint = pose.tint * parent.pose.tint;
        }
        // The pivot shifts only the image, by (-10, -5) for a pivot of (10, 5); children build on
        // the joint alone.
        placed.push_back({joint, Matrix::placing(Point{} - bone.pivot).then(joint), std::move(pose)});
    }
    return placed;
}

Rect Armature::localBounds() const {
    Rect all;
    for (const Placed& bone : placeBones()) {
        all = all.united(bone.imagePlacement.apply(Rect{0, 0, bone.pose.image.width(), bone.pose.image.height()}));
    }
    return all;
}

void Armature::draw(Painter& painter) {
    const std::vector<Placed> placed = placeBones();
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Skeleton::Pose& pose = placed[i].pose;
        if (pose.alpha <= 0) continue;
        // A copy for each bone keeps an additive blend from reaching the next.
        Painter bonePainter = painter;
        if (mSkeleton->bones[i].additive) bonePainter.setBlend(Blend::add());
        bonePainter.drawTransformed(pose.image, placed[i].imagePlacement, pose.tint, pose.alpha);
    }
}
