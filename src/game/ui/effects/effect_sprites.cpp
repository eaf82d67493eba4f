#include "game/ui/effects/effect_sprites.h"

#include <cmath>
#include <map>

#include "core/strings.h"
#include "game/global/image_tools.h"
#include "platform/assets/asset_store.h"
#include "platform/scene/one_per_stage.h"

namespace {

constexpr std::string_view kEmbeddedFolder = "assets/embedded/";
constexpr double kLingerSeconds = 0.3;
constexpr double kParticleFadeSeconds = 0.3;

struct ParsedSkeletons : RefCounted {
    std::map<std::string, std::shared_ptr<const Skeleton>> byName;
};

const XmlNode* loadSkeletons(std::string_view res) {
    AssetStore& store = AssetStore::shared();
    const std::string name = concat(res, "_skeleton");
    if (!store.xml(name) && store.load(concat(kEmbeddedFolder, res, ".xml")))
        store.load(concat(kEmbeddedFolder, name, ".xml"));
    return store.xml(name);
}

/// Lets the object circle its position. It counts frames, so the battle's speed does not change it.
void startSwing(DisplayObject* object, const Owner* owner, const Value& swing) {
    if (!swing) return;
    const double step = swing["rs"].numberOr(0);
    const double radius = swing["o"].numberOr(0);
    object->on(Events::kEnterFrame, owner, [=, angle = 0.0]() mutable {
        angle += step;
        object->setPivot(radius * std::sin(angle), radius * std::cos(angle));
    });
}

Blend::Factor blendFactorNumbered(int number) {
    using enum Blend::Factor;
    switch (number) {
        case 0: return zero;
        case 2: return sourceColor;
        case 3: return sourceAlpha;
        case 4: return destinationColor;
        case 5: return destinationAlpha;
        case 12: return oneMinusSourceColor;
        case 13: return oneMinusSourceAlpha;
        case 14: return oneMinusDestinationColor;
        case 15: return oneMinusDestinationAlpha;
        default: return one;
    }
}

void replaceIfDefined(double& setting, const Value& given) {
    setting = given.numberOr(setting);
}

void setParticle(ParticleConfig& config, const Value& ep) {
    using C = ParticleConfig;
    constexpr std::pair<const char*, C::Spread C::*> kSpreads[] = {
        {"life", &C::lifespan},
        {"s1", &C::startSize},
        {"s2", &C::endSize},
        {"ea", &C::emitAngle},
        {"r1", &C::startRotation},
        {"r2", &C::endRotation},
        {"ra", &C::radialAcceleration},
        {"ta", &C::tangentialAcceleration},
        {"maxr", &C::maxRadius},
        {"minr", &C::minRadius},
        {"rps", &C::rotatePerSecond},
        {"s", &C::speed},
    };
    for (const auto& [key, spread] : kSpreads) {
        replaceIfDefined((config.*spread).value, ep[key]);
        replaceIfDefined((config.*spread).variance, ep[concat(key, "v")]);
    }
    replaceIfDefined(config.emitterVariance.x, ep["exv"]);
    replaceIfDefined(config.emitterVariance.y, ep["eyv"]);
    replaceIfDefined(config.gravity.x, ep["gx"]);
    replaceIfDefined(config.gravity.y, ep["gy"]);
    config.maxParticles = ep["maxp"].integerOr(config.maxParticles);
    if (ep["et"].exists()) config.type = ep["et"].integer() == 0 ? C::Type::gravity : C::Type::radial;
    if (ep["bfs"].exists()) config.blendSource = blendFactorNumbered(ep["bfs"].integer());
    if (ep["bfd"].exists()) config.blendDestination = blendFactorNumbered(ep["bfd"].integer());
}

void scaleMotion(ParticleConfig& config, double factor) {
    config.gravity = {config.gravity.x * factor, config.gravity.y * factor};
    for (auto* spread : {&config.speed, &config.radialAcceleration, &config.tangentialAcceleration})
        spread->scale(factor);
}

void setRate(ParticleConfig& config, double rate) {
    scaleMotion(config, rate);
    config.lifespan.scale(1 / rate);
    config.rotatePerSecond.scale(rate);
}

void setEmitterScale(ParticleConfig& config, double scale) {
    scaleMotion(config, scale);
    config.emitterVariance = {config.emitterVariance.x * scale, config.emitterVariance.y * scale};
    for (auto* spread : {&config.startSize, &config.endSize, &config.minRadius, &config.maxRadius})
        spread->scale(scale);
}

void setColor(ParticleConfig& config, const Value& ec) {
    if (ec.isObject()) {
        for (const auto& [key, color] : {std::pair{"co1", &config.startColor},
                                         {"co1v", &config.startColorVariance},
                                         {"co2", &config.endColor},
                                         {"co2v", &config.endColorVariance}}) {
            const Value given = ec[key];
            *color = {given["r"].numberOr(color->r), given["g"].numberOr(color->g), given["b"].numberOr(color->b),
                      given["a"].numberOr(color->a)};
        }
    } else if (ec) {
        const Tint tint = Tint::of(cutToUint(ec.number()));
        config.startColor = {tint.red, tint.green, tint.blue, 1};
        config.endColor = {tint.red, tint.green, tint.blue, 0};
        config.startColorVariance = config.endColorVariance = {};
    }
}

}  // namespace

std::shared_ptr<const Skeleton> SkeletonFactory::skeletonNamed(std::string_view res, std::string_view name) {
    std::shared_ptr<const Skeleton>& skeleton = onePerStage<ParsedSkeletons>().byName[concat(res, ":", name)];
    const XmlNode* all = skeleton ? nullptr : loadSkeletons(res);
    if (!all) return skeleton;
    for (const XmlNode& armature : all->children) {
        if (armature.attribute("name") != name) continue;
        skeleton = std::make_shared<Skeleton>(Skeleton::fromXml(armature, Tools::getTexture));
    }
    return skeleton;
}

Ref<SkeletonSprite> SkeletonSprite::build(const Effect& effect) {
    const auto skeleton = SkeletonFactory::skeletonNamed(RES, concat(FOLDER, effect["id"]));
    return skeleton ? make<SkeletonSprite>(skeleton, effect) : nullptr;
}

SkeletonSprite::SkeletonSprite(std::shared_ptr<const Skeleton> skeleton, const Effect& effect)
    : Armature(std::move(skeleton)), mIsGlobal(effect.isg) {
    setTouchable(false);
    setTimeScale(effect.number("rate", 1));
    if (!effect["loop"]) on(Events::kComplete, this, &SkeletonSprite::dispose);
}

void SkeletonSprite::onAddedToStage() {
    setClock(&DisplayTools::getJuggler(mIsGlobal));
    play();
}

Ref<FrameClipSprite> FrameClipSprite::build(const Effect& effect) {
    std::vector<Texture> frames = AssetStore::shared().textures(effect["id"].text());
    return frames.empty() ? nullptr : make<FrameClipSprite>(std::move(frames), effect);
}

FrameClipSprite::FrameClipSprite(std::vector<Texture> frames, const Effect& effect)
    : FrameClip(std::move(frames), cutToInt(effect.number("rate", 1) * EFFECT_FPS)), mIsGlobal(effect.isg) {
    setTouchable(false);
    centerPivot();
    pause();
    setLoops(effect["loop"].truthy());
    if (!loops()) on(Events::kComplete, this, &FrameClipSprite::dispose);
}

void FrameClipSprite::onAddedToStage() {
    setClock(&DisplayTools::getJuggler(mIsGlobal));
    if (numFrames() > 1) play();
}

Ref<ParticleSprite> ParticleSprite::build(const Effect& effect) {
    const XmlNode* xml = Tools::getXML(effect["xml"].text());
    return xml ? make<ParticleSprite>(*xml, effect) : nullptr;
}

ParticleSprite::ParticleSprite(const XmlNode& xml, const Effect& effect)
    : ParticleSystem(ParticleConfig::fromXml(xml), Tools::getTexture(effect["id"].text())), mIsGlobal(effect.isg) {
    if (effect["ep"]) setParticle(config(), effect["ep"]);
    setEmitter({effect.number("ex"), effect.number("ey")});
    setEmitterScale(config(), effect.number("sc", 1));
    setColor(config(), effect["ec"]);
    setRate(config(), effect.number("rate", 1));
    startSwing(this, &mSwing, effect["sw"]);
}

void ParticleSprite::onAddedToStage() {
    mLingering.reset();
    mLeaving = false;
    setClock(&DisplayTools::getJuggler(mIsGlobal));
    start();
}

void ParticleSprite::remove() {
    if (std::exchange(mLeaving, true)) return;
    mSwing.reset();
    after(&mLingering, kLingerSeconds, [this] { tween(this, kParticleFadeSeconds).fadeTo(0).thenDispose(); });
}

Ref<MirrorSprite> MirrorSprite::build(const Effect& effect) {
    DisplayObject* original = effect.mirrored.get();
    return original && (original->width() != 0 || original->height() != 0) ? make<MirrorSprite>(*original, effect)
                                                                           : nullptr;
}

MirrorSprite::MirrorSprite(DisplayObject& original, const Effect& effect) {
    const Ref<Image> clone = DisplayTreeTools::cloneImage(original);
    setTouchable(false);
    setPivot(clone->pivot().x, clone->pivot().y);
    setPosition(clone->position());
    setScale(clone->scaleX(), clone->scaleY());
    setRotation(clone->rotation());

    Image* picture = add<Image>(clone->texture());
    if (effect["c"]) picture->setColor(cutToUint(effect.number("c")));
    startSwing(picture, picture, effect["sw"]);
}
