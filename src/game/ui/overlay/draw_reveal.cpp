/*
 * Stages the result of a hero draw, a star-up or a morph as one timed sequence on the overlay's
 * animation layer. popCasino prepares the layer, and Reveal then creates all the pieces in one go,
 * with mTime as the moment at which the next piece begins. Pieces that are not due yet are held by
 * clock callbacks that add them later. The build steps depend on their order, because each reads
 * the mTime that the earlier ones have moved. The OK button comes with the ending and leads back
 * through rePanel.
 */
#include "game/ui/overlay/draw_reveal.h"

#include <algorithm>
#include <cmath>

#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/awards.h"
#include "game/global/config_tables.h"
#include "game/global/global_config.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/player.h"
#include "game/global/record_keys.h"
#include "game/global/screen_ids.h"
#include "game/global/text_style.h"
#include "game/global/ui_factories.h"
#include "game/global/ui_names.h"
#include "game/ports/guide.h"
#include "game/ui/effects/display_tools.h"
#include "game/ui/effects/effect_player.h"
#include "game/ui/hero_card.h"
#include "game/ui/hero_pictures.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/overlay/share_offer.h"
#include "game/ui/overlay/staging.h"
#include "game/ui/router.h"
#include "game/ui/widgets/animation_sprite.h"
#include "platform/render/filter.h"
#include "rules/player_record.h"

using GlobalLanguageStr::getLanguageStr;
using Kind = DrawResult::Kind;

namespace {

constexpr MessageId kCoins{90671};
constexpr MessageId kScoreEarned{97072};
constexpr MessageId kOk{20465};

/// Every time of the reveal is a multiple of this many seconds.
constexpr double kUnit = 1.2;
constexpr double kVolume = 0.5;
constexpr double kHaloTurnSeconds = 24;
constexpr double kWordDelay = 1.5;
constexpr double kWordSeconds = 3;
constexpr double kShareDelay = 2;

constexpr Point kRingOffset{5, 6};
constexpr double kRingRadius = 200;
constexpr double kMedalBelowPortrait = 200;
constexpr double kCountBelowMedal = 60;
constexpr double kLinesBelowCentre = 270;
constexpr double kButtonAboveBottom = 130;

// The defaults leave the picture's colours and size as they are.
struct HaloLook {
    double brightness = 0, hue = 0, saturation = 0, scale = 1;
};

// Four stars, and any number outside 1 to 6, get the plain halo. One and two stars lose all
// colour.
HaloLook haloLookFor(int stars) {
    switch (stars) {
        case 6: return {0.3, -0.85, 0, 1.2};
        case 5: return {0, 0.35, 0, 1.1};
        case 3: return {-0.05, -0.3, 0, 0.9};
        case 2: return {-0.2, 0, -1, 0.8};
        case 1: return {-0.4, 0, -1, 0.7};
        default: return {};
    }
}

/// The screen that the player goes back to; empty to stay.
std::string_view drawScreenOf(Kind kind) {
    switch (kind) {
        case Kind::scorePaid: return GlobalConstUIName::CENTER_CASINO_A;
        case Kind::coinPaid: return GlobalConstUIName::CENTER_CASINO_B;
        case Kind::vip: return GlobalConstUIName::CENTER_CASINO_VIP;
        case Kind::scoreFree:
        case Kind::coinFree: return GlobalConstUIName::CENTER_SHOPANDVIP;
        // A star-up or a morph ends up here, and popCasino then leaves the stored screen name
        // untouched.
        default: return {};
    }
}

AwardView awardViewOf(const DrawResult::Item& item) {
    // Souls show their count under the hero's id; a whole hero counts as one.
    return GlobalFunction::getAwardByType(item.souls ? GlobalConfig::ATT_AVATAR_SOUL : GlobalConfig::ATT_AVATAR,
                                          Value::object({{item.hero.avatarData().id, item.souls.value_or(1)}}));
}

void rePanel() {
    // The layer goes first, so that the next guide step and the listeners of the event meet the
    // screen below and not the reveal. The router is tested because there may be none.
    overlay().clearAnimationLayer();
    if (router()) router()->uncoverHub();
    guide().nextGuideStep();
    GlobalData::$mEventDispatcher->dispatch(MainEvent::UPDATE_AVATAR_STARUP);
}

/// Builds the whole reveal on the animation layer and schedules it. Nothing refers to this object afterwards.
class Reveal {
public:
    Reveal(const DrawResult& result, double delay)
        : mResult(result),
          mLayer(&overlay().animationLayer()),
          mClock(overlay().animationClock()),
          mDelay(delay),
          mTime(delay) {}

    double build(std::string_view background) {
        // Children are added from back to front: background, halo, then the container for heroes.
        // The medal, the lines and the button are put on the layer later and so lie above them.
        addBackdrop(background);
        mItems = mLayer->add<Container>();
        mItems->setName("revealed");
        // Heroes cannot be tapped while they are still moving; addEnding lifts this.
        mItems->setTouchable(false);
        // An empty result takes the ring path, which then adds no cards but still moves the time
        // on.
        isSingle() ? addSingle(mResult.items.front()) : addRing();
        addMedal();
        // Has to follow addMedal, since the halo's start is worked out from the mTime reached
        // there.
        growHalo();
        // Leaves time for the word that addSingle has scheduled before the ending appears.
        if (isUpgrade()) mTime += kWordSeconds;
        addEnding();
        return mTime;
    }

private:
    bool isSingle() const { return mResult.items.size() == 1; }
    bool isUpgrade() const { return mResult.kind == Kind::starUp || mResult.kind == Kind::morph; }

    /// A tween of so many units that begins at the running time.
    Tween& units(DisplayObject* target, double length) { return mClock.tween(target, length * kUnit).delay(mTime); }
    void addAt(double time, Container* parent, Ref<DisplayObject> child) {
        // The callback's own reference keeps the child alive until it has a parent.
        mClock.after(parent, time, [parent, child] { parent->addChild(child); });
    }
    void playAt(double time, std::string sound) {
        Staging::playSoundAt(mClock, mLayer, time, std::move(sound), kVolume);
    }

    void addBackdrop(std::string_view background) {
        const Size screen = Staging::screen();
        mLayer->add(GlobalFunction::createImage(background, true), {})->setSize(screen.width, screen.height);
        mHalo = mLayer->add(DisplayTools::centred(GlobalFunction::createImage("halo001", true)), mCentre);
        // A full turn backward in 24 seconds is 15 degrees a second.
        mClock.tween(mHalo, kHaloTurnSeconds).rotateTo(-2 * kPi).delay(mDelay).repeat(0);
    }

    void addSingle(const DrawResult::Item& item) {
        playAt(mTime, "skill1");
        // Either call moves mTime on, by 0.6 seconds for a portrait and 0.36 for souls, and the
        // stars below start from there.
        item.souls ? addSouls(item) : addPortrait(item.hero);
        if (isUpgrade()) {
            const MessageId word = mResult.kind == Kind::starUp ? GlobalConstUIName::UI_STAR_UP_WORDS
                                                                : GlobalConstUIName::UI_MORPH_UP_WORDS;
            // The word's delay is a fixed 1.5 seconds and does not grow with mDelay.
            overlay().popSuperWord(word, WordEntrance::converge, 0.68, kWordDelay);
        }
        overlay().popStars(item.hero.getStar(), 0, 0.5, 0.3, mTime, mResult.kind == Kind::starUp ? 1 : 2, false);
    }

    void addSouls(const DrawResult::Item& item) {
        const AwardView view = awardViewOf(item);
        view.ui->setTouchable(true);
        // Half the view's size brings its middle to the centre, and 10 more shifts it to the left.
        view.ui->setPosition(mCentre - Point{view.width / 2 + 10, view.height / 2});
        view.ui->setAlpha(0);
        addAt(mTime, mItems, view.ui);
        units(view.ui, 0.1).fadeTo(1).ease(Ease::out);
        mTime += kUnit / 10;
        units(view.ui, 0.5).scaleTo(1.5).ease(Ease::out);
        // Moves on 0.2 units into a growth of 0.5, so what follows overlaps with it.
        mTime += kUnit / 5;
    }

    void addPortrait(const Avatar& hero) {
        // Portrait and glow come from the same helper, so they coincide exactly, and both start
        // transparent.
        const auto makePortrait = [&] {
            const Ref<Image> image = GameMapTools::newAvatarImg(hero.resId(), mCentre.x, mCentre.y - 20);
            image->setAlpha(0);
            return image;
        };
        const Ref<Image> portrait = makePortrait();
        // The hero appears as a black shape of double size, and gains its colours while it shrinks
        // into place within 0.24 seconds.
        portrait->setBlend({.tint = Tint::of(0x000000)});
        portrait->setScale(2);
        touchDetaiAvatar(portrait, hero);
        // mDelay and mTime are still equal here, so the picture is added just as its tween begins.
        addAt(mDelay, mItems, portrait);
        units(portrait, 0.2).tintTo({}).scaleTo(1).fadeTo(1).ease(Ease::in);
        mTime += kUnit / 5;

        const Ref<Image> glow = makePortrait();
        glow->setFilter(Staging::yellowGlow(true));
        // The glow covers the portrait at the moment it lands, flares up in 0.12 seconds, then
        // fades while it doubles in size.
        addAt(mTime, mItems, glow);
        units(glow, 0.1).fadeTo(1).ease(Ease::out);
        mTime += kUnit / 10;
        units(glow, 0.5).fadeTo(0).scaleTo(2).ease(Ease::out).thenDispose();
        // The glow has 0.3 units left to fade when the next piece begins.
        mTime += kUnit / 5;
    }

    void addRing() {
        const int count = static_cast<int>(mResult.items.size());
        for (int i = 0; i < count; ++i) {
            // Angles run down from a full turn. Of ten cards the first lies straight below the
            // centre and each next one 36 degrees further, going up on the left side.
            const double angle = 2 * kPi * (count - i) / count;
            addSpiralGlow(i, angle);
            addRingCard(mResult.items[i], angle, mTime + i * kUnit / 50);
        }
        // Covers the last card, which needs one unit before it shows and 0.2 to reach its place.
        // Ten cards take 0.24 + 1.44 = 1.68 seconds.
        mTime += count * kUnit / 50 + 1.2 * kUnit;
    }

    // Wraps a child so that its place is given by an angle and a distance from the ring's centre,
    // which a tween can then drive one by one.
    Ref<AnimationSprite> makeCarrier(DisplayObject* child, double angle, double radius) const {
        const auto carrier = make<AnimationSprite>(child);
        carrier->polarX = cutToInt(mCentre.x + kRingOffset.x);
        carrier->polarY = cutToInt(mCentre.y + kRingOffset.y);
        carrier->setPolarRadian(angle);
        carrier->setPolarZ(radius);
        return carrier;
    }

    void addSpiralGlow(int i, double angle) {
        const bool outer = i % 2 == 0;
        const auto glow = make<Container>();
        DisplayTools::addEffectOne(Effect::named("e518").with("loop", true).in(glow));
        glow->setScale(outer ? 6 : 3);
        glow->setAlpha(0);

        // Radii differ from card to card. On a height of 960 the first glow starts at 288, the
        // second at 168 and the tenth at 360.
        const double radius = Staging::screen().height / (outer ? 2 : 4) * (0.6 + 0.1 * i);
        AnimationSprite* const carrier = makeCarrier(glow, angle, radius);
        addAt(mDelay, mItems, carrier);
        units(glow, 0.5).fadeTo(1).ease(Ease::out);
        units(glow, 1).scaleTo(1).ease(Ease::out);
        // Two full turns while the radius falls to 0, so all the glows reach the centre together,
        // one unit after they start.
        units(carrier, 1)
            .animate(angle, angle + 4 * kPi, [carrier](double value) { carrier->setPolarRadian(value); })
            .animate(radius, 0, [carrier](double value) { carrier->setPolarZ(value); })
            .thenDispose();
    }

    Ref<DisplayObject> makeCard(const DrawResult::Item& item) const {
        // This kind shows award views without the tap for hero details; the other kinds get hero
        // cards with it.
        if (mResult.kind == Kind::vip) return awardViewOf(item).ui;
        const Ref<HeroCard> card = getAvatarRes(item.hero);
        touchDetaiAvatar(card, item.hero);
        return card;
    }

    void addRingCard(const DrawResult::Item& item, double angle, double start) {
        const Ref<DisplayObject> card = makeCard(item);
        // The carrier places the card by its pivot, so the middle of the card and not its corner
        // comes to lie on the ring.
        card->centerPivot();
        card->setScale(0.2);
        units(card, 1).scaleTo(1).ease(Ease::out);

        AnimationSprite* const carrier = makeCarrier(card, angle, 0);
        // The first card leaves the centre just as the glows arrive there. Each further card is
        // 0.024 seconds behind.
        addAt(start + kUnit, mItems, carrier);
        mClock.tween(carrier, 0.2 * kUnit)
            .animate(0, kRingRadius, [carrier](double value) { carrier->setPolarZ(value); })
            .ease(Ease::outBack)
            .delay(start + kUnit);

        // The spot the carrier will reach, worked out separately because the flash is not a child
        // of the carrier.
        const Point place = mCentre + kRingOffset + Point{kRingRadius * std::sin(angle), kRingRadius * std::cos(angle)};
        // The flash and its sound come 0.06 seconds after the card sets out, while the card is
        // still on its way for a total of 0.24.
        const double landing = start + 1.05 * kUnit;
        mClock.after(mLayer, landing, [place] {
            overlay().popEffect(Effect::named("e024").at(place).with("scx", 1.5).with("m", "add"));
        });
        playAt(start, "E_8007");
        playAt(landing, "skill1");
    }

    int medalsEarned() const {
        if (mResult.kind == Kind::vip) {
            return GlobalData::$mConfig_ploy_system_simple["extract_avatar"][isSingle() ? "score_one" : "score_ten"]
                .integer();
        }
        const auto draws = GlobalData::tables().draws();
        // Any result that is not a single item is credited as ten draws; the free draw has its own
        // number only when single.
        if (!isSingle()) return draws.medalsForTenDraws();
        return mResult.kind == Kind::coinFree ? draws.medalsForFreeDraw() : draws.medalsForOneDraw();
    }

    void addMedal() {
        const bool isVip = mResult.kind == Kind::vip;
        // Draws paid in other ways, star-ups and morphs earn no medal, and for them the time does
        // not move either.
        if (!isVip && mResult.kind != Kind::coinPaid && mResult.kind != Kind::coinFree) return;
        mTime += kUnit / 5;

        const auto medal = make<Container>();
        medal->addChild(DisplayTools::newImg(isVip ? "UI_award_ui_type_0019" : "UI_award_ui_type_0005"));
        medal->addChild(DisplayTools::centred(
            GlobalTextStyle::getBitmapText(180, 30, concat("×", medalsEarned()), 20, 0xFFFFFF, HAlign::center),
            {0, kCountBelowMedal}));
        // Below the portrait for a single hero; in a ring the free middle takes it.
        medal->setPosition(mCentre.x, mCentre.y + (isSingle() ? kMedalBelowPortrait : 0));
        medal->setScale(2);
        medal->setTouchable(false);
        // Outside an activity the medal of this kind is hidden, yet its sound and its share of the
        // time remain.
        medal->setVisible(!isVip || mResult.isActivity);
        addAt(mTime, mLayer, medal);
        units(medal, 1.0 / 3).scaleTo(1).ease(Ease::outBack);
        playAt(mTime, "skill2");
    }

    void growHalo() {
        int mostStars = 0;
        // The best hero decides the look. Without items the count stays 0 and the plain halo is
        // used.
        for (const DrawResult::Item& item : mResult.items) mostStars = std::max(mostStars, item.hero.getStar());
        const HaloLook look = haloLookFor(mostStars);
        mHalo->setFilter(
            Filter::color(ColorMatrix().brightness(look.brightness).hue(look.hue).saturation(look.saturation)));
        mHalo->setScale(0);
        // Runs beside the endless-looking turn from addBackdrop, which touches the rotation alone.
        // For one item it starts halfway to mTime, for a ring 0.6 seconds before it. A look
        // smaller than 1 also stays partly transparent, so one star ends at an alpha of 0.7.
        mClock.tween(mHalo, kUnit / 3)
            .scaleTo(look.scale)
            .fadeTo(std::min(look.scale, 1.0))
            .ease(Ease::outBack)
            .delay(isSingle() ? mTime / 2 : mTime - kUnit / 2);
    }

    void addLine(std::string text, double below) {
        const auto line = GlobalTextStyle::getTextField(std::move(text), 20, 0xFFFFFF, HAlign::center, 800, 46);
        line->setPosition(mCentre.x - line->width() / 2, mCentre.y + kLinesBelowCentre + below);
        addAt(mTime, mLayer, line);
    }

    void addEnding() {
        if (mResult.kind == Kind::vip) {
            // The balance is read while the reveal is being built, not when the line appears.
            addLine(concat(getLanguageStr(kCoins), ":", GlobalData::$userData()[PlayerRecord::coin]), 0);
            if (mResult.isActivity) addLine(getLanguageStr(kScoreEarned, mResult.score), 30);
        }

        const auto ok = make<QOZ_Scale9Button>(getLanguageStr(kOk), 125, 45, QOZ_Scale9Button::BUTTON_SMALL);
        ok->setName("revealOk");
        ok->setPosition(mCentre.x - ok->width() / 2, Staging::screen().height - kButtonAboveBottom);
        ok->onTap(ok.get(), rePanel);
        addAt(mTime, mLayer, ok);

        // From the ending on, heroes can be tapped and the guide takes its next step.
        mClock.after(mItems, mTime, [items = mItems] {
            items->setTouchable(true);
            guide().nextGuideStep();
        });
        // The share offer takes the last item, and back() needs at least one.
        if (mResult.items.empty()) return;
        // The hero is copied into the callback, which runs long after the build and must not reach
        // for mResult.
        mClock.after(mItems, mTime + kShareDelay, [hero = mResult.items.back().hero] { showTipShare(hero); });
    }

    // A reference, so the caller's result has to outlive build().
    const DrawResult& mResult;
    Container* mLayer;
    AnimationClock& mClock;
    const Point mCentre = Staging::wholePixels(Staging::onScreen({0.5, 0.5}));
    const double mDelay;
    // Seconds from the call, starting at mDelay; the steps only ever move it forward.
    double mTime;
    Container* mItems = nullptr;
    Image* mHalo = nullptr;
};

}  // namespace

DrawResult DrawResult::ofHeroes(Kind kind, const Value& records) {
    DrawResult result{kind};
    // A hero is large: room for them all is taken at once, rather than moved at each growth.
    result.items.reserve(static_cast<std::size_t>(records.size()));
    // The soul count stays unset, which makes addSingle draw a portrait.
    for (const auto& [id, record] : records.members()) result.items.push_back({Avatar(id, record)});
    return result;
}

DrawResult DrawResult::ofSouls(const Value& counts) {
    DrawResult result{Kind::vip};
    result.items.reserve(static_cast<std::size_t>(counts.size()));
    // These heroes are made from the id alone, without a record, and the set count sends a single
    // one to addSouls.
    for (const auto& [id, count] : counts.members()) result.items.push_back({Avatar(id), count.integer()});
    return result;
}

double LayoutUIAnimation::popCasino(const DrawResult& result, double delay, std::string_view bgUiName) {
    // A return of 0 means that nothing was staged; otherwise the caller gets the seconds until the
    // ending appears.
    if (!show()) return 0;
    // Without this the OK button and the heroes on the layer could not be tapped.
    mAnimationLayer->setTouchable(true);
    if (const std::string_view screen = drawScreenOf(result.kind); !screen.empty()) mTempUIName = screen;
    const double seconds = Reveal(result, delay).build(bgUiName);
    // Its backdrop fills the stage.
    coverStage();
    // A running guide is held during the reveal; the nextGuideStep call in addEnding moves it on.
    if (!GlobalData::$currentGuide.empty()) guide().guideWait();
    return seconds;
}
