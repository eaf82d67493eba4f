/*
 * Turns elapsed seconds into a fractional playhead and shows the texture of the frame it falls in.
 * The clock link calls `advance`, which moves, wraps or stops the playhead and reports the end of
 * a run.
 */
#include "platform/scene/frame_clip.h"

#include <algorithm>
#include <cmath>

#include "core/numbers.h"

FrameClip::FrameClip(std::vector<Texture> frames, double framesPerSecond)
    : Image(frames.empty() ? Texture() : frames.front()),
      mFrames(std::move(frames)),
      mFramesPerSecond(framesPerSecond),
      mClock(this, [this](double seconds) { advance(seconds); }) {
    setClock(&AnimationClock::main());
}

void FrameClip::setClock(AnimationClock* clock) {
    mClock.join(clock);
}

void FrameClip::advance(double seconds) {
    if (!mPlaying || mFrames.empty() || !(mFramesPerSecond > 0)) return;
    mPlayhead += seconds * mFramesPerSecond;
    const bool ranOut = mPlayhead + kTimeTolerance >= numFrames();
    if (ranOut) {
        // With 4 frames, a playhead of 4.5 wraps to about 0.5; without looping it rests at 4,
        // which `currentFrame` shows as frame 3 and `play` takes as run out.
        mPlayhead = mLoops ? std::fmod(mPlayhead + kTimeTolerance, numFrames()) : numFrames();
        mPlaying = mLoops;
    }
    setTexture(mFrames[currentFrame()]);
    // Comes last, so that handlers find the new frame and playing state in place.
    if (ranOut) dispatch(Events::kComplete);
}

void FrameClip::play() {
    if (mPlayhead >= numFrames()) setCurrentFrame(0);
    mPlaying = true;
}

void FrameClip::stop() {
    pause();
    setCurrentFrame(0);
}

int FrameClip::currentFrame() const {
    return std::max(0, std::min(cutToInt(mPlayhead + kTimeTolerance), numFrames() - 1));
}

void FrameClip::setCurrentFrame(int frame) {
    if (mFrames.empty()) return;
    mPlayhead = std::clamp(frame, 0, numFrames() - 1);
    setTexture(mFrames[currentFrame()]);
}
