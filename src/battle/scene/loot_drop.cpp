/*
 * Runs one drop as a timed chain: dropLoot puts a looping effect on the stage and springs it up,
 * and after a rest flyToBag carries it to the bag, disposes of it and pulses the bag.
 */
#include "battle/scene/loot_drop.h"

#include "battle/scene/game_map_config.h"
#include "battle/scene/game_map_layer.h"
#include "battle/scene/ui_layer.h"
#include "core/numbers.h"
#include "game/ui/effects/effect_player.h"

namespace {

constexpr double kRise = 30;
constexpr double kRestSeconds = 1.5;
constexpr double kBagX = 40;
/// For a flight as long as the view is high.
constexpr double kFlightSeconds = 0.6;

void flyToBag(DisplayObject* loot) {
    const Point bag{kBagX, GameMapConfig::FIGHT_HEIGHT()};
    // From half a view height away the flight takes 0.3 seconds.
    const double seconds = kFlightSeconds * DisplayTools::distanceOf(loot->position(), bag) / bag.y;
    battleTween(loot, seconds).xTo(bag.x).ease(Ease::inBack);
    battleTween(loot, seconds).yTo(bag.y).onComplete(loot, [loot] {
        loot->dispose();
        GameMapLayer::gl().uiLayer()->pulseBag();
    });
}

}  // namespace

void dropLoot(Point place) {
    GameMapLayer& stage = GameMapLayer::gl();
    stage.delaySound(0, "drop");
    DisplayObject* loot =
        DisplayTools::addEffectOne(Effect::named("e301").with("loop", true).at(place).in(stage.effectLayer()));
    if (!loot) return;
    loot->setName("loot");
    loot->setScale(0.2);
    battleTween(loot, 0.4).scaleTo(1.5).rotateTo(2 * kPi).yTo(place.y - kRise).ease(Ease::out);
    // Done after 1.1 seconds (0.8 + 0.3), before the flight starts at 1.5, so the two do not
    // overlap.
    battleTween(loot, 0.3).scaleTo(1).ease(Ease::in).delay(0.8);
    stage.delayCall(loot, kRestSeconds, [loot] { flyToBag(loot); });
}
