#pragma once

#include "platform/animation/animation_clock.h"
#include "platform/scene/container.h"

/// The words of a guide step: a speech bubble with its speaker's portrait, or a narration's bare line.
class StoryBubble : public Container {
public:
    /// How long a narration lasts, its fading out included.
    static constexpr double kNarrationSeconds = 4;

    /// The narration that opens the game, which comes late and with comets.
    static bool isOpening(const Value& step);

    StoryBubble(AnimationClock& clock, const Value& step, bool isNarration);

private:
    void addSpeaker(const std::string& code, Point centre, Size bubble);

    AnimationClock& mClock;
};
