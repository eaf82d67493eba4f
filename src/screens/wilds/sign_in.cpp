// The wild area's sign-in: once a UTC day the player waters a plant, which grows a stage for every day of an unbroken
// streak; a complete streak lights the gift box at the end of the bar, whose reward the server sends.

#include "screens/wilds/sign_in.h"

#include <cmath>

#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/awards.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/merge.h"
#include "game/global/player.h"
#include "game/global/prompts.h"
#include "game/global/sound_manager.h"
#include "game/global/stage_metrics.h"
#include "game/global/teams.h"
#include "game/global/textures.h"
#include "game/ports/top_bar.h"
#include "game/ui/effects/effect.h"
#include "game/ui/effects/effect_player.h"
#include "game/ui/game.h"
#include "game/ui/hero_pictures.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/widgets/icon_labels.h"
#include "game/ui/widgets/progress_bars.h"
#include "game/ui/widgets/time_status.h"
#include "net/operations.h"
#include "net/server_clock.h"
#include "platform/animation/animation_clock.h"
#include "platform/render/filter.h"
#include "rules/player_record.h"

using namespace GlobalData;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kSign{90532}, kReward{90539}, kDone{90540}, kDaysLeft{90536}, kWaterMe{90542}, kSignedToday{90543},
    kClaimMe{90544}, kAlreadySigned{90140}, kNothingGrew{90141}, kGiftHead{90131}, kGrown{90538};

constexpr double kWidth = 640;
// The point on which the plant's pivot stands. The light is centred on it, the tab's effect is
// placed at it, and the can circles 190 above it.
constexpr Point kPlant{320, 555};
constexpr double kBarY = 598;
constexpr Size kButton{150, 70};
constexpr double kButtonY = 640;
constexpr double kLabelY = 150;
constexpr double kDoneBar = 250;
// How often the tab looks again whether the player may sign in, while he may not.
constexpr double kRecheckSeconds = 10;
constexpr double kBreathSeconds = 1.3;

std::shared_ptr<const Filter> whitened() {
    return Filter::color(ColorMatrix().brightness(1));
}

/// Absent for a cycle that the tables do not hold, or hold spoilt: one without its plant's pictures or its days.
Value cycleOf(const Value& record) {
    const Value cycle = $mConfig_ploy_system_simple[PlayerRecord::sign_in][record["k"].text()];
    // An empty picture name counts as spoilt too, just like a missing one.
    const bool drawable = cycle["mcid"].isText() && !cycle["mcid"].text().empty() && cycle["num"].isNumber();
    return drawable ? cycle : Value();
}

/// A record that names no cycle of the tables, or counts days outside its cycle, is a spoilt one.
bool isSignRecord(const Value& record) {
    // Both ends are allowed: in a cycle of 7 days, 0 is a fresh record and 7 a complete streak
    // whose reward is still to be claimed, while 8 is refused.
    const Value days = record["n"];
    return record.isObject() && cycleOf(record).isObject() && PlayerRecord::isFigure(days) && days.integer() >= 0 &&
           days.integer() <= cycleOf(record)["num"].integer();
}

/// A spoilt record reads as a new one; the server holds its own and decides the next sign-in.
Value signRecord() {
    const Value record = $userData()[PlayerRecord::attrs][PlayerRecord::sign_in];
    if (isSignRecord(record)) return record;
    // The new record is only handed to the caller; the player's data are not changed here.
    return PlayerRecord::startValue(*PlayerRecord::find(PlayerRecord::sign_in), tables());
}

/// Fields that both replies carry, and those that the sign-in's reply carries only when they are not 0. A field of the
/// wrong kind is left out.
void storeReply(const Value& data, bool isReward) {
    const Value& player = $userData();
    const Value attrs = player[PlayerRecord::attrs];
    for (const std::string_view field :
         {PlayerRecord::avatars, PlayerRecord::my_equips, PlayerRecord::gold, PlayerRecord::coin, PlayerRecord::score,
          PlayerRecord::medal, PlayerRecord::mark}) {
        if (data[field].exists()) PlayerRecord::storeIfFits(player, field, data[field]);
    }
    // The reply has its own name for this figure; it goes into the attributes under the record's
    // name.
    if (data["attr_energy_extra"].exists())
        PlayerRecord::storeIfFits(attrs, PlayerRecord::energy_extra, data["attr_energy_extra"]);
    if (data[PlayerRecord::dn_stone].exists())
        PlayerRecord::storeIfFits(attrs, PlayerRecord::dn_stone, data[PlayerRecord::dn_stone]);
    // Decides what a 0 means. In the sign-in's reply it counts as absent and the held figure
    // stays; in the reward's reply it is stored, so a figure can fall to 0.
    const auto present = [&](std::string_view field) { return isReward || data[field].truthy(); };
    for (const std::string_view field :
         {PlayerRecord::avatar_soul, PlayerRecord::equip_soul, PlayerRecord::exp, PlayerRecord::lv}) {
        if (present(field) && data[field].exists()) PlayerRecord::storeIfFits(player, field, data[field]);
    }
    for (const std::string_view field : {PlayerRecord::dust, PlayerRecord::box_key, PlayerRecord::culture_book,
                                         PlayerRecord::fragment_energy, PlayerRecord::fragment_energy_extra}) {
        if (present(field) && data[field].exists()) PlayerRecord::storeIfFits(attrs, field, data[field]);
    }
    if (isReward && data[PlayerRecord::sp].exists())
        PlayerRecord::storeIfFits(attrs, PlayerRecord::sp, data[PlayerRecord::sp]);
    // Checked as a whole before it is stored, so a spoilt record in the reply leaves the held one
    // in place. All that the tab shows of the streak is worked out from this record.
    if (isSignRecord(data[PlayerRecord::sign_in]))
        PlayerRecord::storeIfFits(attrs, PlayerRecord::sign_in, data[PlayerRecord::sign_in]);
    // The top bar comes last, after the new figures are in the record. An energy that is not a
    // date is passed on as an absent value.
    topBar().updateEn(data[PlayerRecord::energy].isDate() ? data[PlayerRecord::energy] : Value());
    topBar().updateCoin();
    topBar().updateGold();
    topBar().updateExp();
}

void storeSignIn(const Value& reply) {
    SoundManager::getOnlyExample().playSound("E_9022");
    const Value data = reply["data"];
    // A reply without data changes nothing in the record; re_sign_in makes the same test and
    // leaves the tab as it is.
    if (!data.exists()) return;
    storeReply(data, false);
    const Value gifts = data["gift_dict"];
    // Only a gift list that is there and empty gets this sound; a missing list or one of another
    // kind is passed over.
    if (gifts.isObject() && gifts.empty()) SoundManager::getOnlyExample().playSound("cure");
}

void storeSignReward(const Value& reply) {
    SoundManager::getOnlyExample().playSound("drop");
    const Value data = reply["data"];
    if (!data.exists()) return;
    storeReply(data, true);
    // Three cases: a filled list opens the reward window, an empty one brings a hero's message
    // that nothing grew, and anything but an object shows nothing.
    const Value gifts = data["gift_dict"];
    if (gifts.isObject() && !gifts.empty()) {
        GlobalFunction::showReward2(Value::object({{"info", getLanguageStr(kGiftHead)}}), gifts);
    } else if (gifts.isObject()) {
        SoundManager::getOnlyExample().playSound("cure");
        DialogOptions hero;
        hero.aid = "A_1078_5";
        GlobalFunction::popAlert("", getLanguageStr(kNothingGrew), hero);
    }
}

}  // namespace

// Worked out afresh at each call from the record and the server's time, with nothing kept between
// calls. So a reply shows in the tab as soon as it is stored and the methods ask again.
Rules::SignState PanelActivitySign::checkSignResult() {
    const Value record = signRecord();
    return Rules::signState(cycleOf(record), record, SendAndSelect::serverNowMs());
}

// Builds the tab from bottom to top: background, plant layer, effect layer, then the buttons and
// the label. The later methods use the bar, the gift and both buttons without testing them, so all
// of them have to be made here.
void PanelActivitySign::initializeHandler() {
    const Rules::SignState state = checkSignResult();
    _bg = add(GlobalFunction::createImage("pic_sign_bg_0", true), {0, 0});
    _bg->setTouchable(false);
    _planeSpr = add<Container>();
    _bubbleSpr = add<Container>();
    // This layer lies over the plant; if it took touches, taps on the plant would not get through
    // to it.
    _bubbleSpr->setTouchable(false);

    if (state.curr >= state.max) addLight();
    setPlant(state.mcID);

    // Both buttons stand in the same place, at x (640 - 150) / 2 = 245. The reward's button is
    // added second, so it covers this one when the streak is complete.
    mBtn_sign = add(make<QOZ_Scale9Button>(getLanguageStr(kSign), kButton.width, kButton.height),
                    {(kWidth - kButton.width) / 2, kButtonY});
    mBtn_sign->setName("activitysign_btn");
    mBtn_sign->showGlow();
    mBtn_sign->onTap(this, [this] { onTRIGGERED_sign("activitysign_btn"); });
    mBtn_reward = add(make<QOZ_Scale9Button>(getLanguageStr(kReward), kButton.width, kButton.height),
                      {(kWidth - kButton.width) / 2, kButtonY});
    mBtn_reward->setName("getaward_btn");
    mBtn_reward->showGlow();
    mBtn_reward->onTap(this, [this] { onTRIGGERED_sign("getaward_btn"); });
    mBtn_reward->setVisible(state.curr >= state.max);

    mBar = _planeSpr->add(make<QOZ_ProgressBar>("UI_sign_exp_0_0000", "UI_sign_exp_1_0000", "UI_sign_jug_1_0000", 0.3),
                          {});
    mBar->setPosition((kWidth - mBar->barWidth()) / 2, kBarY);
    // The count is capped at the cycle's length, so the bar cannot run past its end.
    mBar->iniSetBar(std::min(state.curr, state.max), state.max);
    liftBox = _planeSpr->add(GlobalFunction::createImage("UI_sign_gift_0000"), {});
    // Centres the gift on the right end of the bar.
    liftBox->setPosition(mBar->x() + mBar->barWidth() - liftBox->width() / 2, kBarY + 11 - liftBox->height() / 2);
    liftBox->setTouchable(false);
    liftBox->setName("signGift");
    greyGift(state.curr < state.max);

    changeInfo(state);
    mBtn_sign->setEnabled(state.can);
    if (!state.can) {
        mBtn_sign->clearGlow();
        // Lets the button come alive when a new day begins while the tab stays open. The timer
        // runs until a reply with data or the tab's removal stops it.
        mTimer_sign = weak(every(this, kRecheckSeconds, [this] { updateSign(); }));
    }
    breathe();
    DisplayTools::addEffectOne(DisplayTools::getAttrs("SIGN").at(kPlant).in(_bubbleSpr.get()));
}

void PanelActivitySign::onREMOVED_FROM_STAGE() {
    // The growth blocks every touch of the game; a tab that goes in the middle of it must give them back.
    if (mGrowing && $mGameClassObject) $mGameClassObject->setTouchable(true);
    stopRecheck();
}

// Does nothing if the light is already there, so updateSign may call it on every recheck.
void PanelActivitySign::addLight() {
    if (mLight) return;
    mLight = _planeSpr->add(GlobalFunction::createImage("UI_sign_light_0000"), {});
    mLight->setScale(2);
    mLight->centerAt(kPlant);
    mLight->setTouchable(false);
    mLight->setName("signLight");
    // Moves the light to the very back. When the streak fills while the tab is open, the plant is
    // already in this layer and would otherwise be covered.
    _planeSpr->addChildAt(mLight.get(), 0);
}

void PanelActivitySign::greyGift(bool grey) {
    // No filter at all gives the gift its own colours back.
    liftBox->setFilter(grey ? Filter::grey() : nullptr);
}

Ref<Image> PanelActivitySign::plantFor(const std::string& mcID) {
    // A cycle that the tables hold spoilt has no plant to show.
    Ref<Image> plant = cycleOf(signRecord()) ? GameMapTools::newAvatarImgById(mcID) : make<Image>(Texture());
    // The pivot lies at four fifths of the height, so scaling leaves that point in place. A
    // picture 200 high reaches from 555 - 160 = 395 down to 595, just above the bar at 598.
    plant->setPivot(plant->width() / 2, plant->height() * 0.8);
    plant->setPosition(kPlant.x, kPlant.y);
    return plant;
}

// Replaces the picture and remembers its id. plantBreed needs that id, because by then the record
// already gives the new stage and the old one could not be found from it.
void PanelActivitySign::setPlant(const std::string& mcID) {
    if (mPlant) mPlant->dispose();
    mShownMc = mcID;
    mPlant = plantFor(mcID);
    _planeSpr->addChild(mPlant);
    mPlant->setName("signPlant");
    mPlant->setTouchable(true);
    mPlant->onTouchEnded(this, [this] { onTouchPlant(); });
}

void PanelActivitySign::breathe() {
    if (!mPlant) return;
    // The handle is kept so that stopBreathing can end the movement before the picture is
    // replaced.
    _tween = weak<Animation>(
        &tween(mPlant.get(), kBreathSeconds).scaleXTo(0.9).scaleYTo(1.1).ease(Ease::inElastic).reverse().repeat(0));
}

void PanelActivitySign::stopRecheck() {
    if (mTimer_sign) mTimer_sign->dispose();
    mTimer_sign = nullptr;
}

// Ending the tween leaves the plant in whatever shape it had, say 0.95 wide and 1.05 high, so the
// scale is put back to 1 here.
void PanelActivitySign::stopBreathing() {
    if (_tween) _tween->dispose();
    _tween = nullptr;
    if (mPlant) mPlant->setScale(1);
}

// Replaces the label, either with the finished sign or with the days left: 5 of 7 days signed
// leaves 2. updateSign does not touch this label, so the reply handlers call both.
void PanelActivitySign::changeInfo(const Rules::SignState& state) {
    if (mLabel) mLabel->dispose();
    const int left = state.max - state.curr;
    if (left <= 0) {
        auto done = make<QOZ_IconText>(getLanguageStr(kDone));
        done->setBgWidth(kDoneBar);
        done->setName("signDone");
        mLabel = add(done, {(kWidth - kDoneBar) / 2, kLabelY});
    } else {
        // The countdown's look, with no time to count: the days still to sign are its end text.
        auto count = make<QOZ_TimeStatus>("panelsign");
        count->setName("signCount");
        count->refresh(0, getLanguageStr(kDaysLeft, left));
        mLabel = add(count, {});
        // The width depends on the text, so the label is placed only once that is set. Cutting off
        // the fraction keeps it on a whole pixel.
        mLabel->setPosition(std::trunc((kWidth - mLabel->width()) / 2), kLabelY);
    }
    mLabel->setTouchable(false);
}

// Brings the light, the gift, the buttons and the bar into line with the record, in both
// directions: after a claimed reward the streak is no longer complete, and the light has to go
// again. Runs from the timer and from both replies.
void PanelActivitySign::updateSign() {
    const Rules::SignState state = checkSignResult();
    const bool complete = state.curr >= state.max;
    if (complete) {
        addLight();
    } else if (mLight) {
        mLight->dispose();
        // Has to be cleared, or addLight would take the light for present and add none for the
        // next full streak.
        mLight = nullptr;
    }
    greyGift(!complete);
    mBtn_reward->setVisible(complete);
    // Exactly one of the two buttons shows after this, as they share their place.
    mBtn_sign->setVisible(!complete);
    if (!complete) {
        mBtn_sign->setEnabled(state.can);
        state.can ? mBtn_sign->showGlow() : mBtn_sign->clearGlow();
    }
    mBar->UpdateBar(std::min(state.curr, state.max), state.max);
}

// Answers a tap with a hint: to water, that today is done, or to claim the gift. A complete streak
// that cannot be claimed at the moment gets no words.
void PanelActivitySign::onTouchPlant() {
    const Rules::SignState state = checkSignResult();
    if (state.curr < state.max) {
        overlay().popWords(getLanguageStr(state.can ? kWaterMe : kSignedToday));
    } else if (state.can) {
        overlay().popWords(getLanguageStr(kClaimMe));
    }
}

// Both buttons come here and are told apart by name; any name but the sign-in's is taken as the
// reward's.
void PanelActivitySign::onTRIGGERED_sign(std::string_view name) {
    if (name == "activitysign_btn") {
        if (!mBtn_sign->enabled()) {
            DialogOptions hero;
            hero.aid = $mConfig_simple["show_id"][12].text();
            return GlobalFunction::popAlert("", getLanguageStr(kAlreadySigned), hero);
        }
        return SendServiceAMFFun::send_user_sign_in(Value::object(), storeSignIn,
                                                    drawOn(this, &PanelActivitySign::re_sign_in));
    }
    // If this check fails, the reward is not asked for at all.
    if (!GlobalFunction::check_EquipAvatar_Len()) return;
    SendServiceAMFFun::send_user_sign_reward(Value::object(), storeSignReward,
                                             drawOn(this, &PanelActivitySign::re_sign_reward));
}

// Expects storeSignIn to have stored the new record. The bar and the label move on at once, while
// the plant keeps its old stage until the growth has played.
void PanelActivitySign::re_sign_in(const Value& reply) {
    if (!reply["data"].exists()) return;
    stopRecheck();
    updateSign();
    changeInfo(checkSignResult());
    tempFun();
}

// As after a sign-in, but without the watering: the plant is exchanged at once for the one that
// the new record gives.
void PanelActivitySign::re_sign_reward(const Value& reply) {
    if (!reply["data"].exists()) return;
    stopRecheck();
    updateSign();
    resetPlantUI();
    changeInfo(checkSignResult());
    overlay().popWords(getLanguageStr(kGiftHead));
}

// The order matters: the breathing is stopped while mPlant is still the picture that it moves,
// then the picture is replaced, and then the new one starts to breathe.
void PanelActivitySign::resetPlantUI() {
    stopBreathing();
    setPlant(checkSignResult().mcID);
    breathe();
}

void PanelActivitySign::tempFun() {
    // Set together with the block on touches and cleared together with it in endGrowth, so that
    // onREMOVED_FROM_STAGE knows whether there is a block to lift.
    mGrowing = true;
    if ($mGameClassObject) $mGameClassObject->setTouchable(false);
    stopBreathing();
    _jug = _bubbleSpr->add(make<JugMc>(), {kPlant.x, kPlant.y - 190});
    _jug->start();
    // The can needs 1.2 seconds for its round. With 0.5 until the pictures start to alternate and
    // 2.2 until endGrowth, the whole takes 3.9 seconds.
    after(this, 1.2, [this] { plantBreed(); });
}

// Puts the old and the new stage over each other in a container of their own, which endGrowth
// removes in one go. The tab's real plant is only hidden meanwhile.
void PanelActivitySign::plantBreed() {
    _change = _planeSpr->add<Container>();
    _change->setTouchable(false);
    Ref<Image> old = plantFor(mShownMc);
    if (mPlant) mPlant->setVisible(false);
    Image* before = old.get();
    _change->addChild(old);
    Ref<Image> grown = plantFor(checkSignResult().mcID);
    Image* next = grown.get();
    _change->addChild(grown);
    next->setVisible(false);
    before->setFilter(whitened());
    next->setFilter(whitened());
    // The captured pointers do not own the pictures; _change does, and it stays until endGrowth,
    // 2.2 seconds after this step begins.
    after(this, 0.5, [this, before, next] {
        SoundManager::getOnlyExample().playSound("combatWin");
        DisplayTools::addEffectOne(Effect::named("e026")
                                       .with("sc", 2)
                                       .at({kPlant.x, next->y() - next->height() * 0.8 - 40})
                                       .in(_bubbleSpr.get()));
        // The two pictures take turns, and the new one stays in its own colours.
        const std::pair<double, double> turns[] = {{0, 0.9}, {0.2, 0}, {0.4, 1}, {0.5, 0}, {0.6, 1}, {0.7, 0}};
        for (const auto& [at, scale] : turns) {
            after(_change.get(), at, [before, next, scale = scale] {
                // A scale of 0 is no size but the sign for the old picture's turn. So the new one
                // shows from 0 to 0.2 seconds, the old one until 0.4, and so on until 0.8.
                const bool showNew = scale > 0;
                next->setVisible(showNew);
                before->setVisible(!showNew);
                if (showNew) next->setScale(scale);
            });
        }
        after(_change.get(), 0.8, [before, next] {
            before->setVisible(false);
            next->setVisible(true);
            next->setScale(1.1);
            next->setFilter(nullptr);
        });
        after(_change.get(), 0.2, [next] {
            // Starts at 0.2 and takes one second up and one back, so it ends at 2.2, just when
            // endGrowth replaces the pictures.
            tween(next, 1).scaleTo(1.2).onComplete(next, [next] { tween(next, 1).scaleTo(1).ease(Ease::outElastic); });
        });
        after(this, 2.2, [this] { endGrowth(); });
    });
}

// Drops the two pictures first, then sets the real plant from the current record, and only then
// gives the touches back.
void PanelActivitySign::endGrowth() {
    if (_change) _change->dispose();
    _change = nullptr;
    resetPlantUI();
    mGrowing = false;
    if ($mGameClassObject) $mGameClassObject->setTouchable(true);
    overlay().popWords(getLanguageStr(kGrown));
}

// Plays the whole watering by itself: 1.2 seconds of circling, 0.6 of leaving, then the can
// disposes of itself. Positions count from this container, which tempFun sets above the plant.
void JugMc::start() {
    mCan = add(GlobalFunction::createImage("UI_sign_jug_0000"), {});
    mCan->centerPivot();
    mCan->setAlpha(0);
    mCan->setRotation(-18 * kPi / 180);
    // Seven points of an oval, from its right end over the top to the left and back under it.
    constexpr double kHalfW = 140, kHalfH = 32;
    for (int i = 0; i < 7; ++i) {
        // Steps of 180 / 3.6 = 50 degrees, from 0 to 300. The fourth point, at 150 degrees, is
        // about (-121, -16); the minus before the sine puts the upper half above, as y grows
        // downwards.
        const double angle = kPi * i / 3.6;
        const Point point{kHalfW * std::cos(angle), -kHalfH * std::sin(angle)};
        if (i == 0) {
            mCan->setPosition(point.x, point.y);
            continue;
        }
        // Each move starts when the one before it ends: the first at 0 and the sixth at 1.0, which
        // ends at 1.2.
        tween(mCan.get(), 0.2).moveTo(point).delay(0.2 * (i - 1));
    }
    tween(mCan.get(), 0.2).fadeTo(1);
    // Tilts during the second move, so the can is fully tipped at 0.4, when the water starts.
    tween(mCan.get(), 0.2).rotateTo(-72 * kPi / 180).delay(0.2);
    after(this, 0.4, [this] {
        const Value drops = Value::object({{"id", "p03"},
                                           {"xml", "px13"},
                                           {"ec", 16763958},
                                           {"ep", Value::object({{"maxp", 30}, {"exv", 80}, {"tav", 10}})}});
        mWater = DisplayTools::addEffectOne(Effect(drops).at({mCan->x() - 40, mCan->y() + 30}).in(this));
        // The water pours from the spout wherever the can goes.
        on(Events::kEnterFrame, this, [this] {
            // The effect is held weakly and may be gone before the can is, so it is asked for anew
            // in every frame.
            if (DisplayObject* water = mWater.get()) water->setPosition(mCan->x() - 40, mCan->y() + 30);
        });
    });
    after(this, 1.2, [this] {
        tween(mCan.get(), 0.6).moveTo({mCan->x() + 80, mCan->y() - 80}).rotateTo(-18 * kPi / 180).fadeTo(0);
        // The water fades within 0.2 seconds, well before the can itself has gone.
        if (mWater) tween(mWater.get(), 0.2).fadeTo(0);
        after(this, 0.6, [this] { dispose(); });
    });
}
