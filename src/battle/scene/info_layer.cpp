/*
 * Draws the passing shows over the battle: each call adds pictures and texts, queues all their
 * tweens at once with delays, and returns. Nothing here reports back to the fight. Most shows are
 * built in one container, whose last tween disposes of it with everything inside, while the signs
 * at the end of a fight stay. The helpers at the top build the parts of the banners, and their
 * delays are fitted to kBannerStep and kBannerSeconds, so a change to either shifts several parts
 * together.
 */
#include "battle/scene/info_layer.h"

#include "battle/scene/game_map_config.h"
#include "battle/scene/game_map_layer.h"
#include "core/numbers.h"
#include "core/random.h"
#include "core/strings.h"
#include "game/global/global_config.h"
#include "game/global/sound_manager.h"
#include "game/ui/effects/display_tools.h"
#include "game/ui/effects/effect_player.h"
#include "game/ui/hero_pictures.h"

using namespace GameMapConfig;
using DisplayTools::newImg;

namespace {

constexpr double kBannerClipRate = 15;
constexpr double kBannerStep = 0.4;
constexpr double kBannerSeconds = 2;
constexpr double kBandTop = 110;
constexpr int kBannerTextSize = 44;

constexpr double kNumberFlight = 100;
constexpr double kNumberHop = 40;
constexpr double kNumberSwell = 1.7;
/// How much wider than its text box a number's room in the view is.
constexpr double kNumberMargin = 1.2;
constexpr double kNumberExtraSeconds = 0.9;

Tween& smooth(DisplayObject* object, double seconds) {
    return battleTween(object, seconds).ease(Ease::inOut);
}

/// Null when the clip's pictures are missing.
FrameClip* addClip(Container* parent, std::string_view name, Point scale, bool once) {
    const Ref<FrameClip> clip = DisplayTools::newMc(name, 0, 0, kBannerClipRate, once);
    if (!clip) return nullptr;
    clip->setScale(scale.x, scale.y);
    // The clip runs on the battle's juggler, so it keeps pace with the tweens around it.
    clip->setClock(&GameMapLayer::gl().juggler());
    return parent->add(clip, {});
}

void addVeil(Container* banner) {
    constexpr double kOverhang = 16;
    // The veil is 1 pixel high, so its vertical scale is its height in pixels. Grown to the view's
    // height plus 32 and centred 16 below the middle, it begins at the view's top edge and reaches
    // 32 past the bottom.
    Quad* veil = banner->add(DisplayTools::centred(make<Quad>(FIGHT_WIDTH(), 1, 0x000000, 0.8)), {0, kOverhang});
    smooth(veil, 0.2).scaleYTo(FIGHT_HEIGHT() + 2 * kOverhang);
}

void addCrossingHero(Container* banner, std::string_view res, int direction) {
    // With direction 1 the hero starts at the left edge, reaches the middle at 0.8 s, waits there
    // until 1.6 s and is gone at the right edge by 2 s, just when the banner starts to fade.
    const double edge = direction * FIGHT_WIDTH() / 2;
    Image* hero = banner->add(GameMapTools::newAvatarImg(res), {-edge, -20});
    hero->setAlpha(0);
    battleTween(hero, kBannerStep).xTo(0).fadeTo(1).ease(Ease::out).delay(kBannerStep);
    battleTween(hero, kBannerStep).xTo(edge).fadeTo(0).ease(Ease::in).delay(kBannerSeconds - kBannerStep);
}

void addBandWithText(Container* banner, std::string_view texture, const std::string& text, Color color) {
    Image* band = banner->add(newImg(texture), {});
    band->setScale(10, 1.2);
    // The image is placed by its centre, so half its height is added to put its upper edge at
    // kBandTop.
    band->setY(kBandTop + band->height() / 2);
    band->setAlpha(0);
    smooth(band, kBannerStep).scaleXTo(3).fadeTo(1);

    const auto label =
        DisplayTools::newTextField(text, {}, kBannerTextSize, color, 0, 0, FIGHT_WIDTH(), band->height());
    // The text waits one view's width to the right at three times its size, and lands on the band
    // between 0.8 s and 1 s, whichever way the hero goes.
    banner->add(label, {FIGHT_WIDTH(), band->y()});
    label->setAutoScale(true);
    label->setScale(3);
    label->setAlpha(0);
    smooth(label, 0.2).xTo(0).scaleTo(1).fadeTo(1).delay(2 * kBannerStep);
}

/// A word of the sudden-death banner rushes in from its side, and comes to rest beside the middle.
void addRushingWord(Container* banner, std::string_view texture, int side) {
    constexpr double kStep = 0.25;
    Image* word = banner->add(newImg(texture), {});
    const double half = word->width() / 2;
    // The word starts just outside the view. Its inner edge comes to 180 pixels from the middle,
    // then to 10, which leaves a gap of 20 between the two words.
    word->setX(side * (FIGHT_WIDTH() / 2 + half));
    battleTween(word, kStep).xTo(side * (half + 180));
    battleTween(word, kStep).xTo(side * (half + 10)).ease(Ease::outBack).delay(kStep);
}

// Ten blasts go off between 2.1 s and 3 s, while the banner leaves and just after. Their places
// and sizes are drawn now, and each closure holds its own copy of the effect, since the loop is
// over by then.
void scatterSuddenDeathBlasts() {
    GameMapLayer& stage = GameMapLayer::gl();
    for (int k = 0; k < 10; ++k) {
        Effect blast = DisplayTools::getAttrs("DEAD_MODE_START_EFF");
        blast.at({FIGHT_WIDTH() * (0.1 + 0.8 * Random::unit()), FIGHT_HEIGHT() * (0.15 + 0.7 * Random::unit())})
            .with("sc", blast.number("sc", 1) * (Random::unit() > 0.5 ? 1.5 : 1))
            .in(stage.effectLayer());
        stage.delayCall(&stage, 2.1 + 0.1 * k, [blast] { DisplayTools::addEffects(blast); });
    }
}

}  // namespace

void InfoLayer::addStartFight() {
    const Point center{FIGHT_WIDTH() / 2, FIGHT_HEIGHT() / 2};
    Image* blade = add(newImg("startFight2"), {-100, center.y - 80});
    blade->setScale(1.3);
    blade->setRotation(0.2);
    blade->setAlpha(0);
    battleTween(blade, 0.2).fadeTo(1).moveTo({center.x, center.y - 50}).ease(Ease::outBack).delay(0.2);

    Image* word = add(newImg("startFight1"), center);
    word->setName("startFight");
    word->setScale(2);
    word->setAlpha(0.4);
    battleTween(word, 0.25).scaleTo(1).fadeTo(1).ease(Ease::inOutBack);

    // Blade and word have separate tweens and no shared container, so each leaves at 1 s and
    // disposes of itself.
    for (Image* piece : {blade, word}) smooth(piece, 0.2).scaleTo(0.6).fadeTo(0).delay(1).thenDispose();
}

void InfoLayer::randomIn(const std::string& text, std::string_view res) {
    addHeroBanner(text, 0xFFD0D0, res, "skill1Bg", -1);
}

void InfoLayer::showSkill(const std::string& text, std::string_view res, std::string_view bgRes) {
    addHeroBanner(text, 0xFFFFD0, res, bgRes, 1);
}

void InfoLayer::addHeroBanner(const std::string& text, Color color, std::string_view res, std::string_view band,
                              int direction) {
    // A negative horizontal scale mirrors the clips for a hero who crosses to the left.
    const Point clipScale{3.0 * direction, 3};
    Container* banner = add(make<Container>(), {FIGHT_WIDTH() / 2, FIGHT_HEIGHT() / 2});
    banner->setName("heroBanner");
    addVeil(banner);
    addClip(banner, "skillLeaderBg", clipScale, true);

    // The hero and the band fade in together through this container, on top of their own fades.
    // The order of adding is the order of drawing: veil, rear clip, hero and band, front clip.
    Container* inner = banner->add<Container>();
    inner->setAlpha(0.2);
    smooth(inner, kBannerStep).fadeTo(1);
    addCrossingHero(inner, res, direction);
    addBandWithText(inner, band, text, color);

    if (FrameClip* streaks = addClip(banner, "skillLeaderFg", clipScale, true))
        streaks->setAlpha(direction < 0 ? 0.6 : 1);
    smooth(banner, kBannerStep).fadeTo(0).delay(kBannerSeconds).thenDispose();
}

void InfoLayer::popInjuredForAvatar(const HitNumber& number, Point place, Point source) {
    // The angle points at the source, and its vector is subtracted. For a source straight to the
    // right the angle is 0, so the number flies 100 pixels to the left.
    const double angle = DisplayTools::directionOf(place, source);
    popInjured(number, place,
               place - Point{std::trunc(kNumberFlight * std::cos(angle)), std::trunc(kNumberFlight * std::sin(angle))});
}

void InfoLayer::popInjured(const HitNumber& number, Point from, Point to) {
    Container* box = add<Container>();
    box->setName("hitNumber");
    if (!number.background.empty()) {
        Image* burst = box->add(newImg(number.background), {});
        // The burst grows with the number: at size 20 it goes from 0.4 to 0.8.
        burst->setScale(number.size / 50.0);
        battleTween(burst, kNumberExtraSeconds / 2).scaleTo(number.size / 25.0).ease(Ease::outBack);
    }
    TextField* label =
        box->add(DisplayTools::newTextField(number.text, GlobalConfig::FONT_LIMIT_1, number.size, number.color), {});
    label->setWordWrap(false);

    // A box wider than the view keeps its middle in the view.
    const double margin = std::min(std::trunc(label->width() * kNumberMargin + 20), FIGHT_WIDTH()) / 2;
    // Start and goal are both brought into the view before any tween uses them. A label 50 wide
    // gets a margin of (50 * 1.2 + 20) / 2 = 40, so in a view 600 wide x stays from 40 to 560. The
    // margin is at most half the view, so the lower bound of the clamp cannot pass the upper one.
    for (Point* point : {&from, &to}) {
        *point = {std::clamp(point->x, margin, FIGHT_WIDTH() - margin), std::clamp(point->y, 0.0, FIGHT_HEIGHT())};
    }
    box->setPosition(from);

    // The default time of 0.4 gives a life of 1.3 s, and all the tweens below are shares of it.
    const double life = number.time + kNumberExtraSeconds;
    battleTween(box, life / 4).scaleTo(kNumberSwell).ease(Ease::outBack);
    battleTween(box, life / 4).scaleTo(1.2).delay(life / 4);
    // This tween ends with the life and takes the whole box away, so none of the others may last
    // longer.
    battleTween(box, life / 2).scaleTo(0).fadeTo(0).ease(Ease::in).delay(life / 2).thenDispose();
    // Across, two thirds of the way is done by two thirds of the life: from 0 to 90, x waits at 60
    // and covers the rest in the last quarter.
    battleTween(box, life * 2 / 3).xTo((from.x + 2 * to.x) / 3).ease(Ease::out);
    battleTween(box, life / 4).xTo(to.x).ease(Ease::in).delay(life * 3 / 4);
    // Upwards, the number reaches 40 above the midpoint of its flight in the first third, hangs
    // there for another, and drops to its goal in the last.
    battleTween(box, life / 3).yTo((from.y + to.y) / 2 - kNumberHop).ease(Ease::out);
    battleTween(box, life / 3).yTo(to.y).ease(Ease::in).delay(life * 2 / 3);
}

void InfoLayer::addDeadMode() {
    Container* banner = add(make<Container>(), {std::trunc(FIGHT_WIDTH() / 2), std::trunc(FIGHT_HEIGHT() * 0.4)});
    banner->setName("suddenDeath");
    if (FrameClip* streaks = addClip(banner, "skillLeaderBg", {4, 1}, false)) {
        battleTween(streaks, 0.5).scaleYTo(3).ease(Ease::out);
    }
    Image* blood = banner->add(newImg("z_blood"), {0, -20});
    blood->setScale(0);
    battleTween(blood, 0.5).scaleTo(1).ease(Ease::outBack).delay(0.25);
    addRushingWord(banner, "z_dead", -1);
    addRushingWord(banner, "z_round", 1);
    // The looping streaks have no end of their own and go with the banner here.
    battleTween(banner, 0.3).scaleTo(0.7).fadeTo(0).ease(Ease::in).delay(kBannerSeconds).thenDispose();

    GameMapLayer::gl().delaySound(0, "skill0");
    GameMapLayer::gl().delayCall(this, 0.1, [] {
        SoundManager::getOnlyExample().setAllMusic(false);
        SoundManager::getOnlyExample().playMusic(SoundManager::SOUND_COMBAT_5);
    });
    scatterSuddenDeathBlasts();
}

void InfoLayer::addCombatSign(int team, Point center, bool isRecord) {
    // A live fight is seen from team 1's side, so a win by anyone else is a defeat. A recorded
    // fight has no side of its own and shows the winner's crest.
    if (!isRecord && team != 1) return addDefeat(center);
    if (isRecord) center.y += FIGHT_HEIGHT() * 0.08;
    addGlows(center);
    addBlades(center, !isRecord);
    if (!isRecord) return stamp("combatSign0000", center)->setName("victory");

    // The crest has finished its stamp at 0.6 s, so it can slide aside just as the word appears on
    // its other side.
    constexpr double kPartDelay = 0.6;
    Image* crest = stamp(team == 1 ? "team_sign_1" : "team_sign_2", center);
    crest->setName(concat("team_sign_", team));
    smooth(crest, 0.3).xTo(center.x - 50).delay(kPartDelay);
    Image* word = add(newImg("team_sign_win"), center);
    word->setScale(0.8);
    word->setAlpha(0);
    smooth(word, 0.3).scaleTo(1.2).fadeTo(1).xTo(center.x + 100).delay(kPartDelay);
}

void InfoLayer::addGlows(Point center) {
    for (const auto& [texture, turn] : {std::pair{"combatGlow1", kPi / 2}, {"combatGlow2", -kPi / 2}}) {
        Image* glow = add(newImg(texture), center);
        battleTween(glow, 1.2).rotateTo(turn).scaleTo(2);
        // The two glows turn opposite ways, a quarter turn in 1.2 s and half a turn more by 4.56
        // s. The fade starts at 3.6 s and disposes of them at 4.8 s, after the turning has ended.
        battleTween(glow, 3.36).rotateTo(3 * turn).delay(1.2);
        battleTween(glow, 1.2).fadeTo(0).scaleTo(0.5).ease(Ease::in).delay(3.6).thenDispose();
    }
}

void InfoLayer::addBlades(Point center, bool mirrorSecond) {
    for (const int side : {-1, 1}) {
        Image* blade = add(newImg("startFight2"), center + Point{side * 190.0, 200});
        // The blades come from below on both sides and cross near the centre, leaning by 0.8
        // radians to either side of upright.
        blade->setRotation(-kPi / 2 - side * 0.8);
        if (side > 0 && mirrorSecond) blade->setScaleY(-1);
        smooth(blade, 0.2).moveTo(center + Point{side * 15.0, 0});
    }
}

// The layer owns the sign; the pointer is for naming it and adding tweens, which should start
// after 0.6 s if they touch the same properties.
Image* InfoLayer::stamp(std::string_view texture, Point center) {
    Image* sign = add(newImg(texture), center);
    sign->setScale(0.8);
    sign->setAlpha(0);
    battleTween(sign, 0.3).scaleTo(1).fadeTo(1).ease(Ease::outBack).delay(0.3);
    return sign;
}

void InfoLayer::addDefeat(Point center) {
    constexpr double kBounceSeconds = 0.12;
    Image* sign = add(newImg("combatSign0001"), center);
    sign->setName("defeat");
    sign->setScale(1.5);
    sign->setAlpha(0);
    double delay = 2 * kBounceSeconds;
    smooth(sign, delay).fadeTo(1).scaleTo(0.9);
    // The swings around full size get smaller and end at exactly 1, 0.72 s after the start. Each
    // tween starts where the previous one ends.
    for (const double scale : {1.1, 0.95, 1.05, 1.0}) {
        smooth(sign, kBounceSeconds).scaleTo(scale).delay(delay);
        delay += kBounceSeconds;
    }
}
