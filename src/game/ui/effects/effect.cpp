#include "game/ui/effects/effect.h"

#include <cmath>

#include "core/numbers.h"
#include "game/global/config_tables.h"
#include "game/global/main_config.h"
#include "game/ports/battle_stage.h"
#include "platform/animation/animation_clock.h"

Effect::Effect(const Value& keys) {
    if (keys.isObject()) mKeys.value = keys.clone();
}

Effect Effect::named(std::string_view id) {
    // The keys are new, so they need no copy of their own.
    Effect effect;
    effect.mKeys.value = Value::object({{"id", id}});
    return effect;
}

double Effect::number(std::string_view key, double fallback) const {
    const double given = (*this)[key].number();
    return given != 0 && std::isfinite(given) ? given : fallback;
}

Effect& Effect::with(std::string_view key, const Value& value) & {
    if (*this) mKeys.value.set(key, value);
    return *this;
}

Effect& Effect::in(Container* parent) & {
    par = parent;
    return *this;
}

AnimationClock& Effect::clock() const {
    return DisplayTools::getJuggler(isg);
}

namespace DisplayTools {

Effect getAttrs(std::string_view id) {
    return MainConfig::$isFightTest ? Effect() : Effect(GlobalData::$mConfig_effect[id]);
}

Effect& formatAttrs(Effect& effect) {
    effect.with("x1", effect["x1"].orElse(effect["x"])).with("y1", effect["y1"].orElse(effect["y"]));
    if (effect.a1 && effect["id"].text() == MIRROR_ID) effect.mirrored = effect.a1->token;
    if (effect.a1 && !effect["x1"] && !effect["y1"]) effect.from(effect.a1->position);
    if (effect.a2 && !effect["x2"] && !effect["y2"]) effect.to(effect.a2->position);

    if (effect.number("r") >= 0 && effect["x2"]) {
        const double direction = directionOf(effect.start(), effect.end());
        effect.with("rota", effect["re"] ? std::fmod(kPi + direction, 2 * kPi) : direction);
    }
    return autoIsGlobal(effect);
}

Effect& autoIsGlobal(Effect& effect) {
    if (effect.par) effect.isg = !battleStage().shows(effect.par.get());
    return effect;
}

AnimationClock& getJuggler(bool isg) {
    AnimationClock* battle = isg ? nullptr : battleStage().clock();
    return battle ? *battle : AnimationClock::main();
}

double directionOf(Point from, Point to) {
    const double angle = std::atan2(to.y - from.y, to.x - from.x);
    return angle < 0 ? angle + 2 * kPi : angle;
}

double distanceOf(Point from, Point to) {
    return std::hypot(to.x - from.x, to.y - from.y);
}

}  // namespace DisplayTools
