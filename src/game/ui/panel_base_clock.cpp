/*
 * Gives a screen its own animation clock, advanced by the frame events of a container that also
 * holds the clips. The draw screens' torches and gems are built on top of that: each clip is put
 * on the clock and into the container, so discarding the two ends the whole decoration.
 */
#include <cmath>

#include "core/random.h"
#include "game/ui/effects/display_tools.h"
#include "game/ui/panel_base.h"
#include "platform/scene/frame_clip.h"

namespace {

constexpr double kDesignHeight = 960;
constexpr double kClipFramesPerSecond = 10;

struct Torch {
    Point position;
    double scale;
};
constexpr Torch kTorches[] = {{{171, 512}, 2}, {{472, 512}, 2}, {{222, 497}, 1.7}, {{421, 497}, 1.7}};
constexpr Point kLeftGem{108, 499};
constexpr Point kRightGem{532, 499};
constexpr double kGemScale = 2;

}  // namespace

void PanelBase::setClock() {
    // A second call replaces the clock and its box instead of adding another pair.
    delClock();
    mClock = make<AnimationClock>();
    mClockBox = add<Container>();
    mClockBox->setTouchable(false);
    mClockBox->on(Events::kEnterFrame, mClock,
                  [clock = mClock.get()](const FrameEvent& frame) { clock->advance(frame.passedSeconds); });
}

void PanelBase::delClock() {
    discard(mClock);
    discard(mClockBox);
}

void PanelBase::setClock_clipA(const DisplayObject& ruler) {
    setClock();
    // The positions above assume a background centred in a height of 960. With a ruler 800 high at
    // y 0, top is -80, and a torch at 512 lands at 432.
    const double top = ruler.y() - std::trunc((kDesignHeight - ruler.height()) / 2);
    const auto addClip = [&](std::string_view prefix, Point position) {
        const Ref<FrameClip> clip = DisplayTools::newMc(prefix, position.x, top + position.y, kClipFramesPerSecond);
        clip->setClock(mClock);
        mClockBox->addChild(clip);
        return clip;
    };

    for (const Torch& torch : kTorches) {
        const Ref<FrameClip> fire = addClip("UI_frameClip_fire_", torch.position);
        fire->setScale(0);
        // The random mirroring and delay keep the four flames from looking and growing alike.
        const double facing = Random::unit() > 0.5 ? 1 : -1;
        mClock->tween(fire, 0.5)
            .scaleXTo(facing * torch.scale)
            .scaleYTo(torch.scale)
            .ease(Ease::inOutBack)
            .delay(Random::unit() * 0.2);
    }
    addClip("UI_frameClip_gem_", kLeftGem)->setScale(kGemScale);
    // The negative x scale mirrors the right gem, so that it faces the left one.
    addClip("UI_frameClip_gem_", kRightGem)->setScale(-kGemScale, kGemScale);
}
