#include "game/ui/effects/effect_player.h"

#include <algorithm>

#include "core/random.h"
#include "game/global/app_state.h"
#include "game/global/image_tools.h"
#include "game/global/sound_manager.h"
#include "game/ports/battle_stage.h"
#include "game/ui/effects/display_tools.h"
#include "game/ui/effects/effect_sprites.h"
#include "game/ui/game.h"
#include "platform/render/filter.h"

namespace {

constexpr double kLifetimeFadeSeconds = 0.2;
/// As "rota", it mirrors the object in place of turning it.
constexpr double kMirrorRotation = -2147483648.0;

constexpr double kQuakeStepSeconds = 0.08;
constexpr double kQuakeAmplitude = 8;

Ref<DisplayObject> buildByKind(const Effect& effect) {
    const std::string id = effect["id"].text();
    if (effect.mirrored) return MirrorSprite::build(effect);
    if (id.empty()) return nullptr;
    if (effect["xml"]) return ParticleSprite::build(effect);
    if (id.starts_with('e')) return SkeletonSprite::build(effect);
    if (effect["img"]) return DisplayTools::newImg(id);
    return FrameClipSprite::build(effect);
}

ColorMatrix colorMatrixOf(const Value& cmf) {
    ColorMatrix matrix;
    for (int i = 0; cmf["mx"] && i < std::ssize(matrix.values); ++i) {
        matrix.values[i] = static_cast<float>(cmf["mx"][i].numberOr(0));
    }
    return matrix.brightness(cmf["b"].numberOr(0))
        .contrast(cmf["c"].numberOr(0))
        .hue(cmf["h"].numberOr(0))
        .saturation(cmf["s"].numberOr(0));
}

void applyPivotAndScale(DisplayObject& object, const Effect& effect) {
    if (effect["px"].exists()) object.setPivot(object.width() * effect.number("px"), object.pivot().y);
    if (effect["py"].exists()) object.setPivot(object.pivot().x, object.height() * effect.number("py"));
    if (dynamic_cast<ParticleSprite*>(&object)) return;
    object.setScale(effect.number("scx", effect.number("sc", object.scaleX())),
                    effect.number("scy", effect.number("sc", object.scaleY())));
}

void applyLook(DisplayObject& object, const Effect& effect) {
    if (effect["m"]) object.setBlend(Tools::getBlendMode(effect["m"].text()));
    applyPivotAndScale(object, effect);
    object.setPosition(effect.number("x", effect.number("x1", object.x())),
                       effect.number("y", effect.number("y1", object.y())));
    object.setAlpha(effect.number("a", 1));
    if (effect.number("rota") == kMirrorRotation) {
        object.setScaleX(-object.scaleX());
    } else {
        object.setRotation(effect.number("rota", object.rotation()));
    }
    if (effect["cmf"]) object.setFilter(Filter::color(colorMatrixOf(effect["cmf"])));
}

Effect scattered(Effect effect) {
    const int reach = effect["o"].integer();
    for (const char* key : {"x1", "y1"}) {
        if (reach != 0 && effect[key].exists()) effect.with(key, effect.number(key) + (Random::unit() * 2 - 1) * reach);
    }
    return effect;
}

}  // namespace

namespace DisplayTools {

void addEffects(Effect effect) {
    if (!effect["id"] && !effect.mirrored) return addSound(effect["s"]);
    if (battleStage().isFastest() && battleStage().isReady()) return;

    formatAttrs(effect);
    screenQuake(effect.number("q"));
    const Owner* owner = effect.par ? effect.par.get() : Owner::forever();
    const int count = cutToInt(effect.number("n", 1));
    for (int i = 0; i < count; ++i) {
        const double delay = i * effect.number("nt");
        if (delay == 0) {
            addEffectOne(scattered(effect));
        } else {
            effect.clock().after(owner, delay, [one = scattered(effect)] { addEffectOne(one); });
        }
    }
}

DisplayObject* addEffectOne(Effect effect) {
    if (!effect["id"] && !effect.mirrored) return nullptr;
    autoIsGlobal(effect);
    addSound(effect["s"]);
    const Ref<DisplayObject> object = effect.par ? newDisplayObject(effect) : nullptr;
    if (!object) return nullptr;

    if (effect["t"]) {
        effect.clock()
            .tween(object, kLifetimeFadeSeconds)
            .fadeTo(0)
            .ease(Ease::in)
            .delay(effect.number("t") - kLifetimeFadeSeconds)
            .onComplete(object, [object = object.get()] { clearObject(object); });
    }
    addDis(object, effect.par.get(), effect["i"].integer());
    return object;
}

Ref<DisplayObject> newDisplayObject(const Effect& effect) {
    const Ref<DisplayObject> object = buildByKind(effect);
    if (object) applyLook(*object, effect);
    return object;
}

void screenQuake(double seconds, AnimationClock* clock) {
    Game* root = GlobalData::$mGameClassObject;
    if (!root || !(seconds > 0)) return;
    if (!clock) clock = &AnimationClock::main();

    root->setPosition(0, 0);
    const int steps = cutToInt(seconds / kQuakeStepSeconds);
    for (int step = 0; step <= steps; ++step) {
        const double amplitude = step % 2 == 0 && step < steps ? kQuakeAmplitude : 0;
        clock->tween(root, kQuakeStepSeconds)
            .moveTo({(Random::unit() - 0.5) * amplitude, amplitude})
            .ease(step < steps ? Ease::outElastic : Ease::out)
            .delay(step * kQuakeStepSeconds);
    }
}

void addSound(const Value& sound) {
    if (sound["id"]) SoundManager::getOnlyExample().playSound(sound["id"].text(), sound["v"].orElse(1).number());
}

void addDis(DisplayObject* object, Container* parent, int depth) {
    parent->addChildAt(object, parent->numChildren() - std::clamp(depth, 0, parent->numChildren()));
}

void clearObject(DisplayObject* object) {
    if (auto* particles = dynamic_cast<ParticleSprite*>(object)) return particles->remove();
    if (object) object->dispose();
}

}  // namespace DisplayTools
