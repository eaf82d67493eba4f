#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "battle/scene/fighter_token.h"
#include "game/ports/port.h"

class GameMap;

/// Words or a number over a fighter.
struct FloatingText {
    /// Over a fighter of team 1 it sinks instead.
    enum Motion { rise, riseHigh };

    std::string text;
    std::uint32_t color = 0xFFFFFF;
    int size = 35;
    double time = 0.75;
    /// A texture behind it, or "".
    std::string background;
    Motion motion = rise;
};

/// What the battle controller asks of the battle scene. The controller decides and times everything, and never waits
/// for the view. The view connects itself with `Port<BattleView>::connect`.
class BattleView {
public:
    /// The speed levels are 0 to this.
    static constexpr int kFastestLevel = 3;

    virtual ~BattleView() = default;

    // The battle's clock

    /// Calls after the delay, or before returning when that is 0 or less. Calls that are due together keep their order.
    virtual void delayCall(double delay, std::function<void()> call) {
        if (delay <= 0) call();
    }
    /// Drops every pending call and tween, and empties the effect layer.
    virtual void purge() {}
    /// The chosen speed applies only from the first round to the end.
    virtual void setReady(bool /*fighting*/) {}
    /// The highest level that the player may choose. A higher one that is chosen now drops to it.
    virtual void setSpeedLimit(int /*level*/) {}
    virtual bool isFastest() const { return false; }

    // The stage

    /// Builds the map's lanes, their backgrounds and separators, and the HUD, which stays hidden.
    virtual void show(const GameMap&) {}
    /// Leaves the root only its background, and puts the stage on it.
    virtual void takeOverScreen() {}
    /// Empties the stage and its clock, and gives the root its touches back.
    virtual void clear() {}
    /// Plays the whole door sequence, during which the view replaces the screens and `GameMap::readyTokens` runs.
    virtual void closeDoors() {}
    /// Closes the lanes that are decided, and widens the others.
    virtual void closeLine() {}

    virtual std::unique_ptr<FighterToken> makeToken(MapFighter&) { return std::make_unique<FighterToken>(); }
    /// Takes every token out of its lane without disposing it: a token belongs to its `MapFighter`.
    virtual void clearAvatar() {}
    /// Sorts each lane's tokens by depth.
    virtual void sortAvatar() {}

    /// The parent of effects, and a spot's place in it. Without a layer no effects are played.
    virtual Container* effectLayer() { return nullptr; }
    virtual Point pointOf(const Spot&) const { return {}; }

    // The HUD and the banners

    virtual void showHud() {}
    /// Shows `GameMap::getName`.
    virtual void addName() {}
    /// Counted from 1; 0 before the fight.
    virtual void refreashRound(int /*round*/) {}
    virtual void addStartFight() {}
    virtual void randomIn(const std::string& /*text*/, MapFighter& /*wanderer*/) {}
    virtual void showSkill(const std::string& /*name*/, MapFighter& /*leader*/, const std::string& /*background*/) {}
    /// The banner, and every lane's background fading to that of sudden death 2 seconds later.
    virtual void addDeadMode() {}
    /// The win sign, whose touch leaves the battle; the combat sign; and each lane's result.
    virtual void showResult(int /*winner*/) {}

    virtual void popText(const FloatingText&, MapFighter&) {}
    /// A number that flies away from its source, if it has one.
    virtual void popInjuredForAvatar(const FloatingText&, MapFighter&, MapFighter* /*source*/) {}
};

inline BattleView& battleView() {
    return Port<BattleView>::get();
}
