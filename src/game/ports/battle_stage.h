#pragma once

#include <string_view>

#include "game/ports/port.h"

class AnimationClock;
class DisplayObject;

/// What alerts, effects and the overlay ask of the battle scene.
class BattleStage {
public:
    virtual ~BattleStage() = default;

    /// A battle stands still while an alert is shown.
    virtual void setPlaying(bool /*playing*/) {}
    /// Whether a run of automatic fights is on, and the way to end it.
    virtual bool isAutoFighting() const { return false; }
    virtual void stopAutoFighting() {}

    /// The clock that follows the battle's speed and pauses; null while there is none.
    virtual AnimationClock* clock() { return nullptr; }
    /// Whether the object lies in the battle view.
    virtual bool shows(const DisplayObject* /*object*/) const { return false; }
    /// From the line-up to the results: `GameMap::currentMap` is set.
    virtual bool hasBattle() const { return false; }
    /// From the first round to the end.
    virtual bool isReady() const { return false; }
    /// The top speed level is chosen, in a fight or not.
    virtual bool isFastest() const { return false; }

    /// Shows that the hero of this template is telling a line of the story.
    virtual void showSpeak(std::string_view /*heroId*/, bool /*isOwn*/) {}
    /// For test builds: replaces the screens by the offline fight and its buttons.
    virtual void startTestFight() {}
    /// For those buttons, while there is a battle: clears it, reloads the maps and builds "M_000_0" again.
    virtual void restartTestFight() {}
    virtual void replay() {}
};

inline BattleStage& battleStage() {
    return Port<BattleStage>::get();
}
