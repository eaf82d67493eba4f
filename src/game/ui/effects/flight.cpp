#include <algorithm>

#include "game/global/game_map_tools.h"
#include "game/ports/battle_stage.h"
#include "game/ui/effects/effect_player.h"
#include "game/ui/effects/effect_sprites.h"

using namespace DisplayTools;

namespace {

enum Path { PATH_NORMAL, PATH_FLASH, PATH_RETURN, PATH_LASER };

constexpr double BULLET_SPEED = 800;
/// The length of a beam at scale 1.
constexpr double FLASH_DIS = 200;
constexpr double FADE_TIME = 0.1;
constexpr double kShortestCheckedSeconds = 0.25;

constexpr double kBodySmallShare = 0.3;
constexpr double kBodyGrowSeconds = 0.02;
constexpr double kTrailSpacingSeconds = 0.1;
/// Below everything that is in the parent.
constexpr int kTrailDepth = 1000;

/// Draws the parts of one flight.
class Flight {
public:
    Flight(const Effect& effect, double distance, double seconds)
        : mEffect(effect), mClock(effect.clock()), mDistance(distance), mSeconds(seconds) {}

    void addBody() const {
        Effect look = part("b");
        formatAttrs(look);
        takeDirection(look);
        DisplayObject* body = addEffectOne(look.from(mEffect.start()).with("loop", true));
        if (!body) return;

        if (dynamic_cast<ParticleSprite*>(body)) {
            body->setAlpha(0);
            mClock.tween(body, FADE_TIME).fadeTo(mEffect.number("a", 1));
        } else {
            const double scale = look.number("sc", 1);
            body->setScale(scale * kBodySmallShare);
            mClock.tween(body, kBodyGrowSeconds).scaleTo(scale);
            mClock.tween(body, FADE_TIME).scaleTo(scale * kBodySmallShare).delay(mSeconds - FADE_TIME);
        }

        Tween& way = mClock.tween(body, mSeconds).moveTo(mEffect.end()).onComplete(body, [body] { clearObject(body); });
        if (const double spin = look.number("r"); spin > 0) {
            way.onUpdate(body, [=] { body->setRotation(body->rotation() + spin); });
        }
    }

    void addTrail() const {
        Effect trail = part("p");
        if (!trail) return;
        if (!trail["i"].exists()) trail.with("i", kTrailDepth);
        takeDirection(trail);
        formatAttrs(trail);
        switch (trail["w"].integer()) {
            case PATH_FLASH: return addBeam(trail);
            case PATH_LASER: return addLaser(trail);
            case PATH_NORMAL: return addPieces(trail, false);
            case PATH_RETURN: return addPieces(trail, true);
            default: return;
        }
    }

    void addEmitter() const {
        Effect look = part("ps");
        if (!look["i"].exists()) look.with("i", 1);
        const Point start = mEffect.start();
        DisplayObject* built = addEffectOne(look.with("ex", start.x).with("ey", start.y));
        if (!built) return;

        Tween& way = mClock.tween(built, mSeconds).onComplete(built, [built] { clearObject(built); });
        if (auto* particles = dynamic_cast<ParticleSprite*>(built)) {
            way.animate(0, 1, [particles, start, end = mEffect.end()](double share) {
                particles->setEmitter(between(start, end, share));
            });
        }
    }

private:
    static Point between(Point start, Point end, double share) {
        return {start.x + (end.x - start.x) * share, start.y + (end.y - start.y) * share};
    }

    Effect part(std::string_view key) const {
        Effect look(mEffect[key]);
        look.par = mEffect.par;
        look.a1 = mEffect.a1;
        look.isg = mEffect.isg;
        return look;
    }

    void takeDirection(Effect& look) const {
        if (look.number("r") >= 0 && mEffect["rota"]) look.with("rota", mEffect["rota"]);
    }

    void addBeam(Effect look) const {
        DisplayObject* beam = addEffectOne(look.from(mEffect.end()));
        if (!beam) return;
        beam->setPivot(0, beam->pivot().y);
        beam->setScaleX(mDistance / FLASH_DIS);
        beam->setRotation(look.number("rota"));
    }

    void addLaser(Effect look) const {
        DisplayObject* laser = addEffectOne(look.from(mEffect.start()).with("loop", true).with("t", mSeconds * 1.5));
        if (!laser) return;
        const double length = laser->localBounds().width;
        laser->setPivot(0, laser->pivot().y);
        laser->setRotation(look.number("rota"));
        laser->setScaleX(0);
        if (length > 0) mClock.tween(laser, mSeconds).scaleXTo(mDistance / length);
        mClock.tween(laser, mSeconds * 0.3).scaleYTo(0).delay(mSeconds * 1.2);
    }

    /// Pieces that return stay, and go again from the last to the first.
    void addPieces(const Effect& look, bool returning) const {
        if (!mEffect.par) return;
        const int count = cutToInt(roundHalfUp(mSeconds / look.number("nt", kTrailSpacingSeconds)));
        for (int i = 0; i < count; ++i) {
            const double share = (i + 1.0) / (count + 1);
            Effect piece = look;
            piece.with("n", 1).from(
                GameMapTools::getRandomPos(between(mEffect.start(), mEffect.end(), share), look["o"].integer()));
            if (returning) piece.with("loop", true).with("t", 2 * mSeconds * (count - i) / count);
            mClock.after(mEffect.par.get(), share * mSeconds, [piece = std::move(piece)] { addEffects(piece); });
        }
    }

    const Effect& mEffect;
    AnimationClock& mClock;
    double mDistance;
    double mSeconds;
};

}  // namespace

double DisplayTools::addBullet(Effect effect) {
    if (!effect || battleStage().isFastest()) return 0;
    formatAttrs(effect);
    const bool hasWay =
        std::ranges::all_of(std::array{"x1", "y1", "x2", "y2"}, [&](auto key) { return effect[key].exists(); });
    const double distance = hasWay ? distanceOf(effect.start(), effect.end()) : 0;
    const double seconds = distance / effect.number("sp", BULLET_SPEED);
    if (effect["check"] || distance == 0) return std::max(kShortestCheckedSeconds, seconds);

    const Flight flight(effect, distance, seconds);
    flight.addBody();
    if (seconds > 0) {
        flight.addTrail();
        flight.addEmitter();
    }
    return seconds;
}
