#pragma once

#include <map>

#include "battle/scene/fighter_token.h"
#include "game/global/main_event.h"
#include "platform/animation/tween.h"

namespace element {
class ProgressBar;
}

/// A touch that has begun on a token of the line-up, before the fight.
struct TokenGrab {
    MapFighter* avatar;
    const TouchEvent* touch;
};
/// On the global bus.
inline constexpr EventName<EventWith<TokenGrab>> kTokenGrabbed{MainEvent::UPDATE_PVE_DRAG_AVATAR};

/// A fighter on the battle stage: its card with a health bar, a leader's crown, the marks of its buffs and, before the
/// fight, its number in the line-up. It is named "token" and that number, or "fighter" when it has none.
class HeroToken : public FighterToken {
public:
    explicit HeroToken(MapFighter& member);
    ~HeroToken() override;

    EffectAnchor anchor() const override;

    void addToLane(int lane, int index) override;
    void refreshPos(const Spot& spot) override;
    void spreadTo(double offset, bool tween) override;
    void bringToFront() override;
    void setVisible(bool visible) override;
    void shrink(double seconds) override;
    void grow(double seconds, bool overshoot) override;

    void ready() override;
    void hideActionNum() override;
    void showMove(double delay) override;

    void beginAction() override;
    void finishAction(const Spot& spot) override;
    void hideRange() override;
    void snapTo(const Spot& spot) override;
    void walkTo(const Spot& spot, double seconds) override;
    void slideTo(const Spot& spot, double seconds) override;
    void resSwing() override;
    void attackTween(MapFighter* target) override;

    void pulse() override;
    void missTween() override;
    void refreshHp(int hp) override;
    void showBuff(BuffKind kind) override;
    void hideBuff(BuffKind kind) override;
    void blessFade() override;
    void blessCure(int hp) override;
    void deadFast() override;
    void deadFade(MapFighter* knockedFrom) override;
    void resSpeak() override;

private:
    void addActionNum();
    void onTouch(const TouchEvent& touch);

    double restScale() const;
    /// 1 for a fighter that advances down the screen, and -1 for one that advances up.
    int heading() const;
    Tween& smooth(double seconds);
    void stopMoving();
    void resBounce(Point to, double stepSeconds, double allSeconds);
    void flinch();
    void flyOff(Point from);
    void leave();

    MapFighter& mMember;
    /// It has the fighter's place, scale and turn. The body in it makes the short moves that come back by themselves,
    /// so that none of those can leave the token astray.
    Ref<Container> mFightRes;
    Container* mBody;
    element::ProgressBar* mHpBar;
    Container* mBuffLayer;
    Ref<Container> mActionNum;
    std::map<BuffKind, Weak<DisplayObject>> mBuffMarks;
    bool mIsActing = false;
    bool mHasFallen = false;
};
