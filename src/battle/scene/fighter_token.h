#pragma once

#include <optional>

#include "battle/scene/game_map_config.h"
#include "battle/sim/buff.h"
#include "game/ui/effects/effect.h"

class MapFighter;

/// A fighter's picture on the battle stage, as the controller steers it. Each call comes at the moment at which it is
/// to be seen, while the fighter's numbers may be further on, so whatever has changed is passed in.
///
/// This base shows nothing. `BattleView::makeToken` gives the real one.
class FighterToken {
public:
    virtual ~FighterToken() = default;

    /// Where the token is drawn now, for effects.
    virtual EffectAnchor anchor() const { return {}; }

    // Place

    /// Goes into the layer of a lane: index 0 is the bottom, -1 the top, -2 just below the top.
    virtual void addToLane(int /*lane*/, int /*index*/) {}
    virtual void refreshPos(const Spot&) {}
    /// Slides sideways in 0.8 seconds, or at once.
    virtual void spreadTo(double /*offset*/, bool /*tween*/) {}
    virtual void bringToFront() {}
    virtual void setVisible(bool) {}
    /// Becomes nothing at once, or in that time; and comes back to its own scale.
    virtual void shrink(double /*seconds*/ = 0) {}
    virtual void grow(double /*seconds*/, bool /*overshoot*/ = false) {}

    // A fight's start

    /// Stops moving and looks as it does before the first action: visible, upright, healthy, without buff marks.
    virtual void ready() {}
    virtual void hideActionNum() {}
    /// Steps back toward its own end, and after the delay marches up to its place.
    virtual void showMove(double /*delay*/) {}

    // Its own action

    /// Stops moving, comes to the front and grows to 1.2 times its scale in 0.15 seconds.
    virtual void beginAction() {}
    /// Returns to its scale and to the spot in 0.15 seconds.
    virtual void finishAction(const Spot&) {}
    /// Upright and at its own scale, at once.
    virtual void hideRange() {}
    /// Drops its tweens and stands at the spot.
    virtual void snapTo(const Spot&) {}
    /// Hops there, in steps of 0.2 seconds.
    virtual void walkTo(const Spot&, double /*seconds*/) {}
    virtual void slideTo(const Spot&, double /*seconds*/) {}
    /// Before a skill: 0.36 seconds.
    virtual void resSwing() {}
    /// Lunges at a fighter, or without one to the middle of the lane.
    virtual void attackTween(MapFighter* /*target*/) {}

    // What happens to it

    /// Swells for 0.4 seconds, when another fighter moves it.
    virtual void pulse() {}
    virtual void missTween() {}
    virtual void refreshHp(int /*hp*/) {}
    virtual void showBuff(BuffKind) {}
    virtual void hideBuff(BuffKind) {}
    virtual void blessFade() {}
    /// Comes back with these hit points. The effect and the text are not the token's.
    virtual void blessCure(int /*hp*/) {}
    virtual void deadFast() {}
    /// Flies off away from the fighter that is given, else fades; leaves its drop when `MapFighter::isDrop`.
    virtual void deadFade(MapFighter* /*knockedFrom*/) {}
    /// Bounces while its hero tells a line of the story.
    virtual void resSpeak() {}
};
