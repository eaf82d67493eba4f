#pragma once

#include <vector>

#include "platform/animation/animation_clock.h"
#include "platform/scene/image.h"

/// An image that shows textures in turn. It plays and loops from the start, on the main clock unless given another.
/// It dispatches `Events::kComplete` at the end of every run.
class FrameClip : public Image {
public:
    /// It has the size of the first frame.
    FrameClip(std::vector<Texture> frames, double framesPerSecond);

    /// Null takes it off any clock; `advance` still moves it.
    void setClock(AnimationClock* clock);
    void advance(double seconds);

    /// A clip that has run to its end starts again.
    void play();
    void pause() { mPlaying = false; }
    /// Pauses on the first frame.
    void stop();
    bool isPlaying() const { return mPlaying; }

    bool loops() const { return mLoops; }
    void setLoops(bool loops) { mLoops = loops; }
    double framesPerSecond() const { return mFramesPerSecond; }
    void setFramesPerSecond(double rate) { mFramesPerSecond = rate; }
    int numFrames() const { return static_cast<int>(mFrames.size()); }
    int currentFrame() const;
    void setCurrentFrame(int frame);

private:
    std::vector<Texture> mFrames;
    double mFramesPerSecond;
    /// In frames, with the fraction.
    double mPlayhead = 0;
    bool mPlaying = true;
    bool mLoops = true;
    ClockLink mClock;
};
