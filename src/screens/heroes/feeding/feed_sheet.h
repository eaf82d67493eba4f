#pragma once

#include "game/module/avatar.h"
#include "platform/scene/container.h"
#include "platform/scene/image.h"

/// What the feeding screen tells of its hero, laid out over that screen's frame.
class FeedSheet : public Container {
public:
    /// The parchment on which most of it stands.
    static constexpr Rect kBox{40, 210, 560, 400};

    explicit FeedSheet(Avatar hero);

private:
    void addHeading();
    void addLove();
    void addStats();
    void addSkill();

    Avatar mHero;
};

/// A hero's experience within its level, over what the chosen food would make of it.
class FeedBar : public Container {
public:
    FeedBar();

    /// Both are shares of the level.
    void show(double present, double afterFeeding);
    /// Grows by a tenth of the way from nothing to the share; false once that has been reached.
    bool growToward(double share);

private:
    void setPresent(double share);

    Ref<SlicedImage> mGain;
    Ref<SlicedImage> mPresent;
    double mTrack;
    double mShare = 0;
};
