// The guild boss in its daily window: the boss in the water, tinted by the guild's kills, with the first team's cards
// below it and the attack button; the fight pop-up around it with the two hit-point bars, the window's and the
// cool-down's countdowns and the member's counters; and the daily rewards by damage rank. The server reckons every
// hit; the view only shows it.

#include <cmath>

#include "core/random.h"
#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/awards.h"
#include "game/global/dialogs.h"
#include "game/global/image_tools.h"
#include "game/global/language.h"
#include "game/global/merge.h"
#include "game/global/message_id.h"
#include "game/global/number_texts.h"
#include "game/global/player.h"
#include "game/global/purchases.h"
#include "game/global/screen_ids.h"
#include "game/global/sound_manager.h"
#include "game/global/stage_metrics.h"
#include "game/global/text_markup.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/global/vip.h"
#include "game/ports/top_bar.h"
#include "game/ui/effects/effect_player.h"
#include "game/ui/layout_ui_pop.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/panel_base.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/lists.h"
#include "game/ui/widgets/progress_bars.h"
#include "game/ui/widgets/time_status.h"
#include "net/operations.h"
#include "net/server_clock.h"
#include "platform/animation/animation_clock.h"
#include "rules/guild_economy.h"
#include "rules/guild_times.h"
#include "rules/player_record.h"
#include "screens/arenas/item_pvp_award_day.h"
#include "screens/bosses/item_boss_team.h"
#include "screens/guild/economy/guild_economy.h"
#include "screens/guild/guild_record.h"

using namespace GlobalData;
using namespace GlobalFunction;
using namespace GlobalConstUIName;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kReady{97906}, kWaiting{97917}, kNoAttacksLeft{97907}, kGreyed{98001}, kNotice{90010};
constexpr MessageId kAskClear{97841}, kStays{97060}, kOver{97074}, kKills{97891};
constexpr MessageId kFree{97890}, kAttacks{20363}, kCooldown{97892}, kVipUp{20203}, kRewardsTitle{97908};

// Lengths are in the panel's own units, whose width is fixed at 640. Images of another width are
// scaled to it, so an image 320 wide gets scale 2.
constexpr double kWidth = 640;
constexpr double kViewHeight = 620;
constexpr double kDesignHeight = 960;
constexpr double kCardGap = 115;
// Head and body rest positions are relative to `mGroup`, and the group's own is relative to the
// view. A point on the head in view coordinates is therefore the sum of both.
constexpr Point kHeadRest{200, 70};
constexpr Point kBodyRest{150, 150};
constexpr Point kGroupRest{60, 80};
constexpr double kWaterY = 330;
constexpr Size kAttackButton{120, 60};
constexpr double kButtonY = 540;
constexpr double kCardsY = 430;
// Shots leave 0.07 s apart, so the last of the 17 starts 16 * 0.07 = 1.12 s after the first, still
// inside the 1.3 s that `BOSS_Attack` leaves between its opening shot and `BOSS_Sit`.
constexpr int kBullets = 17;
constexpr double kBarsTop = 52;

using Factors = std::array<double, 3>;
constexpr Factors kRedBlink{1.9, 1, 1};
constexpr Factors kWhiteBlink{1.9, 1.9, 1.9};

// Reads the record held in `$userGuild`, which a reply replaces before `PanelBOSSAllFight` takes
// it over into `mRecord`. The view reads here, while the panel reads its own `data()`.
Value bossRecord() {
    return $userGuild["bossData"]["data"];
}

// Positive while the cool-down runs, zero or negative once an attack is due. It uses the server's
// clock, so a wrong clock on the device does not shift the wait.
double msToNextAttack() {
    return bossRecord()["attack_log"]["next_attack_time"].number() - SendAndSelect::serverNowMs();
}

bool isTall() {
    return $mStageHeight > kDesignHeight;
}

/// The boss in the water, the team and the attack button. It plays the boss's arrival, sway, counter-attack and death;
/// the button takes no touches while one of them runs.
class PanelGuildBossInfo : public Container {
public:
    using Attack = std::function<void(bool clearCooldown)>;

    // `bossData` must already be in `$userGuild`, since the cards aside, the view reads its state
    // from there. Children are added from back to front: the boss between background and water,
    // then effects, cards and button. The button has to exist before `BOSS_Come`, because starting
    // a sequence locks it.
    PanelGuildBossInfo(Attack attack, int kills) : mAttack(std::move(attack)), mKills(kills) {
        setName("guild_boss_view");
        Ref<Image> background = createImage("png_bg_BossGuild");
        background->setTouchable(false);
        background->setScale(kWidth / background->width());
        mBackground = add(background, {});
        mGroup = add<Container>();
        mGroup->setTouchable(false);
        mBody = mGroup->add(createImage("UI_BOSS_GUILD_body0000"), kBodyRest);
        mHead = mGroup->add(createImage("UI_BOSS_GUILD_head0000"), kHeadRest);
        mGroup->setPosition(kGroupRest);
        Ref<Image> water = createImage("png_up_BossGuild");
        water->setTouchable(false);
        water->setScale(kWidth / water->width());
        mWater = add(water, {0, kWaterY});
        mEffects = add<Container>();
        mEffects->setTouchable(false);
        addCards();
        auto button = make<QOZ_Scale9Button>(getLanguageStr(kReady), static_cast<int>(kAttackButton.width),
                                             static_cast<int>(kAttackButton.height), QOZ_Scale9Button::BUTTON_NO_GUILD);
        button->setName("boss_attack");
        button->setFontColor(0xFFFFFF);
        btn_Attack = add(button, {(kWidth - kAttackButton.width) / 2, kButtonY});
        btn_Attack->onTap(this, &PanelGuildBossInfo::onTRIGGERED_Fight);
        // Sets `mKills` and the tint first, as `BOSS_Come` paints the boss again from `mKills`
        // when its sequence starts.
        chengerColor(mKills);
        BOSS_Come();
        if (bossRecord()["free_num"].number() <= 0) btn_Attack->setEnabled(false);
    }

    QOZ_Scale9Button* btn_Attack = nullptr;

    /// Puts every card into one state: 0 revive, 1 attack, 2 stop, 3 grey, 4 hit.
    void check_teamClip(int state) {
        // The count also sets the order of the hits in state 4, where a card's delay depends on
        // how many cards stand to its right.
        const int count = static_cast<int>(mCards.size());
        for (int i = 0; i < count; ++i) {
            ItemBossTeam* card = mCards[i];
            switch (state) {
                case 0: card->setClip_reLife(1); break;
                // With the group at rest at y 80 the first argument is 430 - 40 - 200 = 190.
                case 1: card->setClip_fight(kCardsY - mGroup->y() / 2 - 200, btn_Attack, true); break;
                case 2: card->clearClip_fight(); break;
                case 3: card->setClip_del(); break;
                // The rightmost card gets the smallest delay, because the bullets sweep from right
                // to left. With five cards on a stage that is not tall, the first gets 5 * 200 +
                // 1600 = 2600 and the last 1800.
                case 4: card->setClip_hit((count - i) * 200 + (isTall() ? 1800 : 1600)); break;
            }
        }
        // State 1 is more than a look: it sends the attack to the server through `mAttack`.
        // Calling it just to replay the cards' animation would spend another attack. The 40
        // flashes take 2 s, and the tint returns right after them at 2.001 s.
        if (state == 1) {
            mAttack(false);
            blink(40, 2.001);
        }
        // The greying hangs on the current sequence, so a sequence started within these 3.5 s
        // cancels it. State 4 must therefore be set after `BOSS_Attack`, not before.
        if (state == 4) after(mSequence.get(), 3.5, [this] { check_teamClip(3); });
    }

    // Timeline in seconds: 0 draw back, 0.2 charge at the mouth, 1.2 lunge, 1.4 open fire, 2.4
    // return to rest, 2.7 sway again and free the button. The steps share one sequence, so a newer
    // one drops those still to come.
    void BOSS_Attack() {
        startSequence();
        tween(mHead, 0.2).moveTo({kHeadRest.x - 50, kHeadRest.y - 50}).scaleTo(0.9);
        tween(mBody, 0.2).scaleYTo(1.1);
        Owner* sequence = mSequence.get();
        after(sequence, 0.2, [this] { mCharge = DisplayTools::addEffectOne(effectAtMouth("e034")); });
        after(sequence, 1.2, [this] {
            // The effect may have ended by itself before this step. The weak pointer is then null
            // and there is nothing to dispose of.
            if (mCharge) mCharge->dispose();
            tween(mHead, 0.2).moveTo({kHeadRest.x + 50, kHeadRest.y + 50}).scaleTo(0.95);
            tween(mBody, 0.2).scaleXTo(0.8);
        });
        after(sequence, 1.4, [this] {
            DisplayObject* mouth = DisplayTools::addEffectOne(effectAtMouth("e031").with("sc", 0.6));
            if (mouth) mouth->setBlend(Tools::getBlendMode({}, 0, 1, 0));
            mMouth = mouth;
            tween(mHead, 1).xTo(mHead->x() - 50);
            tween(mBody, 1).scaleXTo(1);
            // Each shot looks up the mouth when it is fired, not now, so the stream follows the
            // head as it slides 50 to the left during this second.
            for (int k = 0; k < kBullets; ++k) after(mSequence.get(), k * 0.07, [this, k] { fireBullet(k); });
        });
        after(sequence, 2.4, [this] {
            if (mMouth) mMouth->dispose();
            repeatSJ();
        });
        after(sequence, 2.7, [this] { BOSS_Sit(); });
    }

    // `index` is the new kill count. The boss sinks by 500 while the water rises by 500, and the
    // new tint is put on at 2.301 s, just before the next boss arrives. The button stays locked
    // through both sequences, about 2.301 + 2.101 = 4.4 s.
    void BOSS_Die(int index) {
        startSequence();
        // Thirty flashes last 1.5 s. With 0 as the second argument no step restores the tint, so
        // the last flash stays until `repeatSJ` repaints the boss at 2 s.
        blink(30, 0);
        tween(mGroup.get(), 2).yTo(kGroupRest.y + 500);
        tween(mWater, 2).yTo(kWaterY - 500);
        after(mSequence.get(), 2, [this] { repeatSJ(); });
        after(mSequence.get(), 2.301, [this, index] {
            chengerColor(index);
            BOSS_Come();
        });
    }

    // Stores the count as well as painting, because later calls of `tint()` derive the colour from
    // `mKills`. Painting alone would be lost at the next sequence.
    void chengerColor(int index) {
        mKills = index;
        setTint(Rules::guildBossTint(index));
        // The double remainder keeps the suffix within 0 to 4 for a negative count too, as C++
        // gives the remainder the sign of the dividend: 7 gives 2, and -1 gives (-1 + 5) % 5 = 4.
        mHead->setName(concat("boss_tint_", ((index % 5) + 5) % 5));
    }

    Factors tint() const { return Rules::guildBossTint(mKills); }
    bool isBusy() const { return mBusy; }

private:
    void addCards() {
        const Value& player = $userData();
        std::vector<Value> heroes;
        for (const Value& key : player[PlayerRecord::team][0].elements()) {
            // Empty places in the team get no card, so the cards that remain stand close together
            // and the row is centred by their number.
            if (!key.truthy()) continue;
            // The card's id is a field of a copy: the record stays as it is.
            const Value hero = player[PlayerRecord::avatars][key.text()].shallowCopy();
            hero.set("id", key);
            heroes.push_back(hero);
        }
        // The row is as wide as its steps minus the gap after the last card. Five cards take 5 *
        // 115 - (115 - kSide) = 460 + kSide, and half of that is taken from the middle at 320.
        // Without the inner correction the row would sit too far left.
        const double left =
            kWidth / 2 - (static_cast<double>(heroes.size()) * kCardGap - (kCardGap - ItemBossTeam::kSide)) / 2;
        for (std::size_t i = 0; i < heroes.size(); ++i) {
            auto card = make<ItemBossTeam>(true);
            card->setData(heroes[i]);
            card->setName(concat("boss_card_", i));
            mCards.push_back(add(card, {left + static_cast<double>(i) * kCardGap, kCardsY}));
        }
    }

    // Runs the checks in order: a greyed button explains itself, a running cool-down offers to be
    // cleared for coin, and what remains starts the attack.
    void onTRIGGERED_Fight() {
        const Value record = bossRecord();
        // Greyed and busy are separate locks. A greyed button still brings its tap here to be
        // answered with a message, while a busy one is made untouchable by `setBusy`.
        if (!btn_Attack->enabled()) {
            return popAlert(getLanguageStr(kNotice),
                            getLanguageStr(record["free_num"].number() == 0 ? kNoAttacksLeft : kGreyed));
        }
        if (msToNextAttack() > 0) {
            // Price and purse are compared before asking, so a player who cannot pay goes to the
            // top-up instead of the question. Saying yes runs `mAttack(true)`, which clears the
            // cool-down and does not attack; that takes another press.
            const int price = Guild::settings()["guild_BOSS"]["need_coin"].integer();
            if ($userData()[PlayerRecord::coin].number() < price) return popCoinTopUp(price);
            return popAlert(getLanguageStr(kWaiting),
                            Tools::formatLineX(getLanguageStr(kAskClear, price), GlobalTextStyle::COLOR_W_Y_Y_G),
                            DialogOptions{.ok = DialogButton{whileAlive(this, [this] { mAttack(true); })},
                                          .no = DialogButton{},
                                          .aid = "A_2011_4"},
                            {.guild = true});
        }
        // The lock is held from the press until `BOSS_Sit` ends the boss's answer, or until
        // `attackFailed`. Without it a second tap could send a second attack before the first is
        // answered.
        setBusy(true);
        // The record still counts the attack being made: a `free_num` of 1 means this press uses
        // the last one. The button greys at once, and the flag lets a failed request take that
        // back.
        if (record["free_num"].number() <= 1) {
            btn_Attack->setEnabled(false);
            mGreyedByLastAttack = true;
        }
        check_teamClip(1);
    }

public:
    /// An attack that never got its answer: the button takes touches again, as it was before the press.
    void attackFailed() {
        // Undoes the press: unlocks the button and stops the cards' fight. The button is enabled
        // again when this press greyed it; otherwise its enabled state is left alone.
        setBusy(false);
        check_teamClip(2);
        if (mGreyedByLastAttack) btn_Attack->setEnabled(true);
        mGreyedByLastAttack = false;
    }

    // Once the server has counted the attack, the grey is final. Clearing the flag keeps a later
    // failure from lifting it.
    void attackAnswered() { mGreyedByLastAttack = false; }

private:
    // Changes touch alone and leaves the enabled state as it is, so a button out of attacks stays
    // grey when the boss comes to rest.
    void setBusy(bool busy) {
        mBusy = busy;
        btn_Attack->setTouchable(!busy);
    }

    /// Only the latest sequence goes on: its timed steps die with their owner.
    void startSequence() {
        // Disposing of the old container drops its pending steps, but running tweens belong to the
        // parts and need `tweenRemove`. The tint is set again because a flash may be cut off
        // halfway: the counter-attack can begin while the 2 s of blinking from the press still
        // run.
        if (mSequence) mSequence->dispose();
        mSequence = add<Container>();
        tweenRemove();
        setBusy(true);
        setTint(tint());
    }

    // Covers the five moving parts of the scene. Bullets and effects are left to finish by
    // themselves.
    void tweenRemove() {
        for (DisplayObject* part : {static_cast<DisplayObject*>(mHead), static_cast<DisplayObject*>(mBody),
                                    static_cast<DisplayObject*>(mGroup.get()), static_cast<DisplayObject*>(mWater),
                                    static_cast<DisplayObject*>(mBackground)}) {
            stopAnimationsOf(part);
        }
    }

    // The boss starts 300 below its place and the water 300 above, and both settle within 1 s.
    // Then come a stretch, a roar with a shake, and the return to rest. The button is freed at
    // 2.101 s by `BOSS_Sit`.
    void BOSS_Come() {
        startSequence();
        mGroup->setPosition({kGroupRest.x, kGroupRest.y + 300});
        mWater->setY(kWaterY - 300);
        mHead->setPosition(kHeadRest);
        mHead->setScale(0.95);
        tween(mGroup.get(), 1).yTo(kGroupRest.y);
        tween(mWater, 1).yTo(kWaterY);
        tween(mHead, 0.3).delay(0.7).yTo(kHeadRest.y - 50);
        Owner* sequence = mSequence.get();
        after(sequence, 1.0, [this] {
            tween(mHead, 0.2).scaleTo(1.1).yTo(mHead->y() + 50);
            tween(mBody, 0.2).scaleXTo(0.95).scaleYTo(1.1);
        });
        after(sequence, 1.2, [this] {
            SoundManager::getOnlyExample().playSound("worldBoss1");
            // Four steps of -10, +10, -10, +10 add up to zero, so the head ends where it began. An
            // odd number of rounds would leave it displaced.
            for (int round = 0; round < 4; ++round) {
                after(mSequence.get(), round * 0.1,
                      [this, round] { mHead->setY(mHead->y() + (round % 2 ? 10 : -10)); });
            }
            // These set positions instead of adding to them, and the third round leaves the scene
            // at 10. The step at 1.6 s puts it back to 0.
            for (int round = 0; round < 3; ++round) {
                after(mSequence.get(), round * 0.1, [this, round] {
                    const double shift = round % 2 ? -10 : 10;
                    mBackground->setX(shift);
                    mWater->setX(shift);
                });
            }
        });
        after(sequence, 1.6, [this] {
            mBackground->setX(0);
            mWater->setX(0);
            tween(mBody, 0.2).scaleTo(1);
            tween(mHead, 0.2).scaleTo(0.95).yTo(kHeadRest.y - 30);
        });
        after(sequence, 1.8, [this] { repeatSJ(); });
        // Falls just after the 0.3 s return begun at 1.8 s, so the swaying starts from the rest
        // positions which that return records on completion.
        after(sequence, 2.101, [this] { BOSS_Sit(); });
    }

    // Ends every sequence's lock and starts the idle sway. One swing is 0.75 s out and 0.75 s
    // back, which matches the 1.5 s period. The repetition belongs to the sequence and stops when
    // the next one starts.
    void BOSS_Sit() {
        setBusy(false);
        const auto cycle = [this] {
            DisplayTools::addEffectOne(
                Effect::named("e032").at({kWidth / 2 - 60, kWaterY - 20}).in(mEffects.get()).with("m", "normal"));
            DisplayTools::addEffectOne(
                Effect::named("e032").at({kWidth / 2 + 60, kWaterY - 20}).with("scx", -1).in(mEffects.get()));
            tween(mHead, 0.75).yTo(mHeadRest.y - 10).reverse().repeat(1);
            tween(mBody, 0.75).yTo(mBodyRest.y - 1).reverse().repeat(1);
        };
        cycle();
        every(mSequence.get(), 1.5, cycle);
    }

    // Brings head and body back to rest in 0.3 s with the proper tint. It also stops the tweens of
    // group and water without moving them on, so it must be called when those have arrived.
    void repeatSJ() {
        tweenRemove();
        setTint(tint());
        tween(mHead, 0.3).moveTo(kHeadRest).scaleTo(0.95);
        tween(mBody, 0.3).moveTo(kBodyRest).scaleTo(1).onComplete(this, [this] {
            mHeadRest = mHead->position();
            mBodyRest = mBody->position();
        });
    }

    // Effects lie in a layer of the view, so the offsets of group and head are added. At rest this
    // gives x 60 + 200 + 60 = 320, the middle, and y 80 + 70 + 120 = 270.
    Effect effectAtMouth(const char* name) {
        return Effect::named(name)
            .at({mGroup->x() + mHead->x() + 60, mGroup->y() + mHead->y() + 120})
            .in(mEffects.get());
    }

    void fireBullet(int k) {
        DisplayObject* bullet = DisplayTools::addEffectOne(effectAtMouth("e030").with("sc", 0.4));
        if (!bullet) return;
        bullet->setBlend(Tools::getBlendMode({}, 0, 1, 0));
        // The shots fan from 45 degrees, down to the right, to 45 + 16 * 80 / 17, about 120
        // degrees, down to the left.
        const double angle = (45 + k * 80.0 / kBullets) * M_PI / 180;
        // A bullet flies 20 units per frame until it reaches y 390, just above the cards. From y
        // 320 at 45 degrees it falls about 14.1 per frame, so it needs 70 / 14.1, or about 4.95
        // frames: 0.08 s at 60 frames a second. The outer minimum gives a bullet that starts too
        // low one frame of flight.
        const double frames = std::max(1.0, (kCardsY - 40 - bullet->y()) / std::max(1.0, 20 * std::sin(angle)));
        tween(bullet, frames / 60)
            .moveTo({bullet->x() + 20 * frames * std::cos(angle), bullet->y() + 20 * frames * std::sin(angle)})
            .scaleTo(std::min(1.0, 0.4 + 0.02 * frames))
            .thenDispose();
    }

    // Alternates red and white every 0.05 s, beginning with red. A `restoreAfter` above zero
    // schedules the normal tint and should come after the last flash; zero leaves the last colour
    // on the boss.
    void blink(int switches, double restoreAfter) {
        for (int i = 0; i < switches; ++i) {
            after(mSequence.get(), i * 0.05, [this, i] { setTint(i % 2 == 0 ? kRedBlink : kWhiteBlink); });
        }
        if (restoreAfter > 0) after(mSequence.get(), restoreAfter, [this] { setTint(tint()); });
    }

    void setTint(const Factors& factors) {
        const Blend blend = Tools::getBlendMode({}, factors[0], factors[1], factors[2]);
        mBody->setBlend(blend);
        mHead->setBlend(blend);
    }

    Attack mAttack;
    int mKills;
    bool mBusy = false;
    // True from a press that spent the last attack until its answer or failure.
    bool mGreyedByLastAttack = false;
    Image* mBackground = nullptr;
    Ref<Container> mGroup;
    Image* mBody = nullptr;
    Image* mHead = nullptr;
    Image* mWater = nullptr;
    Ref<Container> mEffects;
    // Owner of the timed steps now running. A step that schedules others reads it again, so those
    // die with the same sequence.
    Ref<Container> mSequence;
    // Effects end by themselves.
    Weak<DisplayObject> mCharge;
    Weak<DisplayObject> mMouth;
    // Where the sway swings around. Written by `repeatSJ` when the parts have come home.
    Point mHeadRest = kHeadRest;
    Point mBodyRest = kBodyRest;
    std::vector<ItemBossTeam*> mCards;
};

// Joins the server's replies to the view. A press reaches `onAttack`, whose reply first updates
// the shared records and then comes to `onRe` or `onRecd` to be drawn. The view plays the boss,
// while this panel keeps the bars, countdowns and counters.
class PanelBOSSAllFight : public PanelBase {
public:
    // The record is published here because the view built in `initializeHandler` reads it from
    // `$userGuild`. It is taken from `mRecord`, as `reply` has been moved from by then.
    explicit PanelBOSSAllFight(Value reply) : mRecord(std::move(reply)) { $userGuild.set("bossData", mRecord); }

    PanelGuildBossInfo* view() const { return mView; }

private:
    void initializeHandler() override;
    void onAttack(bool clearCooldown);
    void onRe(const Value& reply);
    void onRecd(const Value& reply);
    void attackFailed() { mView->attackFailed(); }
    void check_boss_hp(bool isAtt);
    void drawBars(double current);
    void setFightSelf(double damage, bool isKill);
    void showLabels();
    void startCooldown(double seconds);
    void onTimeOverFun();
    void isOver();
    void onREMOVED_FROM_STAGE() override;
    void onCLOSE_PANEL_SELF() override {
        // The flag is static and so shared with other pop-ups. It is off just for this close and
        // must be set back at once.
        LayoutUIPop::_effect = false;
        PanelBase::onCLOSE_PANEL_SELF();
        LayoutUIPop::_effect = true;
    }

    // Shows the reply last drawn. During `onRe` it still holds the state before the attack until
    // `mRecord` is replaced.
    Value data() const { return mRecord["data"]; }

    Value mRecord;
    PanelGuildBossInfo* mView = nullptr;
    Ref<display::ProgressBar> mLower;
    Ref<display::ProgressBar> mUpper;
    Ref<QOZ_TimeStatus> mWindow;
    Ref<QOZ_TimeStatus> mCooldown;
    TextField* mKills = nullptr;
    TextField* mAttacks = nullptr;
    TextField* mFree = nullptr;
    // Owner of the delayed steps in `check_boss_hp`, so they do not outlive the panel they draw
    // on.
    Ref<Container> mSteps;
};

void PanelBOSSAllFight::initializeHandler() {
    setPopInforBg(kWidth, $center_height, false);
    const double left = Guild::popUpLeft(kWidth);
    auto view = make<PanelGuildBossInfo>([weakSelf = this](bool clearCooldown) { weakSelf->onAttack(clearCooldown); },
                                         data()["boss"]["kill_num"].integer());
    mView = add(view, {left, 40});
    mSteps = add<Container>();
    const Texture background = getTexture("UI_boss_blood_bg_0000");
    const Texture fill = getTexture("UI_boss_blood_bar_0000");
    const Texture light = getTexture("UI_boss_bar_light_0_0000");
    double barY = kBarsTop;
    // The names tell which part of the hit points a bar shows, not its place: `mLower` is laid out
    // first, at y 52, and `mUpper` beneath it.
    for (auto* bar : {&mLower, &mUpper}) {
        *bar = make<display::ProgressBar>(background, fill, display::ProgressBar::Config{.f = 8, .s = 28});
        (*bar)->setMaxWidth(background.width());
        (*bar)->addTop(light);
        (*bar)->setRatio(1);
        add(*bar, {left + (kWidth - background.width()) / 2, barY});
        barY += background.height() + 4;
    }
    mLower->setName("boss_hp_lower");
    mUpper->setName("boss_hp_upper");
    check_boss_hp(false);

    mWindow =
        make<QOZ_TimeStatus>("guild_boss_window", std::function<void(double)>{}, std::function<void(int)>{}, true);
    mWindow->setName("boss_window");
    add(mWindow, {left + 20, 10});
    const Rules::GuildBossWindow window =
        Rules::guildBossWindow(Guild::settings()["guild_BOSS"], SendAndSelect::serverNowMs());
    // Milliseconds become seconds, so 90000 ms left gives 90. Outside the window the countdown is
    // handed 0.
    const double left_s = window.can ? (window.endMs - window.nowMs) / 1000 : 0;
    mWindow->refresh(left_s, getLanguageStr(kOver, Tools::timeFormatAll(0)), getLanguageStr(kStays),
                     whileAlive(this, [this] { isOver(); }));

    const double panelTop = 40 + kViewHeight + 10;
    add(createScale9Image("UI_guild_bg_4_0000", kWidth - 20, 150, {20, 12, 80, 16}), {left + 10, panelTop})
        ->setTouchable(false);
    const auto label = [this, left](const char* name, Point at) {
        Ref<TextField> field = GlobalTextStyle::getTextField("", 19, 0xFFF0D0, HAlign::left, 320, 30);
        field->setName(name);
        field->setTouchable(false);
        return add(field, {left + at.x, at.y});
    };
    mKills = label("boss_kills", {30, panelTop + 14});
    mAttacks = label("boss_attacks", {30, panelTop + 52});
    mFree = label("boss_free", {30, panelTop + 90});
    Ref<TextField> caption = createTextField(160, 30, getLanguageStr(kCooldown), {}, 19, 0xFFCC66);
    caption->setHAlign(HAlign::left);
    caption->setTouchable(false);
    add(caption, {left + 360, panelTop + 14});
    mCooldown =
        make<QOZ_TimeStatus>("guild_boss_cooldown", std::function<void(double)>{}, std::function<void(int)>{}, false);
    mCooldown->setName("boss_cooldown");
    add(mCooldown, {left + 360, panelTop + 52});
    showLabels();
    auto close = make<QOZ_Button>("", "UI_btn_guild_6_0000");
    close->setName("boss_close");
    add(close, {left + kWidth - 8 - close->width(), 6})->onTap(this, [this] { onCLOSE_PANEL_SELF(); });

    // Opening the panel during a cool-down must look as it does after an attack: the waiting label
    // on the button and grey cards. `onTimeOverFun` reverts both.
    const double wait = msToNextAttack();
    if (wait > 0) {
        mView->btn_Attack->setText(getLanguageStr(kWaiting));
        mView->check_teamClip(3);
    }
    startCooldown(wait / 1000);
    if (data()["free_num"].number() <= 0) mView->btn_Attack->setEnabled(false);
}

// Reads `data()`, so after a reply it has to run once `mRecord` has been replaced.
void PanelBOSSAllFight::showLabels() {
    mKills->setText(Tools::clearString(getLanguageStr(kKills, data()["boss"]["kill_num"])));
    mAttacks->setText(getLanguageStr(kAttacks, data()["attack_log"]["attack_num"], data()["attack_log"]["attack_hp"]));
    mFree->setText(getLanguageStr(kFree, data()["free_num"]));
}

void PanelBOSSAllFight::startCooldown(double seconds) {
    mCooldown->refresh(seconds, "00:00:00", " ", whileAlive(this, [this] { onTimeOverFun(); }), {}, true);
}

// The button gets its ready label even when no attacks are left, but is then greyed. The cards
// revive in either case.
void PanelBOSSAllFight::onTimeOverFun() {
    mView->btn_Attack->setText(getLanguageStr(kReady));
    if (data()["free_num"].number() <= 0) mView->btn_Attack->setEnabled(false);
    mView->check_teamClip(0);
}

void PanelBOSSAllFight::isOver() {
    mView->btn_Attack->setEnabled(false);
}

// Sends one of two requests: clearing the cool-down or attacking. In each, the first callback
// updates the shared records without touching the panel, and the one wrapped in `drawOn` does the
// drawing.
void PanelBOSSAllFight::onAttack(bool clearCooldown) {
    if (clearCooldown) {
        return SendServiceAMFFun::send_user_association_reborn(
            Value::object(),
            [](const Value& reply) {
                const Value answer = reply["data"];
                if (GuildEconomy::leftTheGuild(answer)) return;
                const Value log = $userGuild["bossData"]["data"]["attack_log"];
                if (log.isObject()) {
                    // Sets the time 2 s early, the same 2000 ms that `onRecd` takes off the
                    // countdown, so the press and the clock agree. A time 1500 ms ahead becomes
                    // 500 ms past, and the next press counts as ready.
                    log.set("next_attack_time", Value::date(answer["attack_log"]["next_attack_time"].number() - 2000));
                }
                // Must come before the loop below, which overwrites the old level that this
                // comparison needs.
                if (answer[PlayerRecord::vip_lv].number() != $userData()[PlayerRecord::vip_lv].number()) {
                    popAward({.type = "_$vip$_",
                              .msg = getLanguageStr(kVipUp, answer[PlayerRecord::vip_lv]),
                              .item = answer[PlayerRecord::vip_lv]});
                }
                for (const std::string_view key : {PlayerRecord::vip_exp, PlayerRecord::vip_lv, PlayerRecord::coin}) {
                    $userData().set(key, answer[key]);
                }
                updateVip();
                topBar().updateCoin();
            },
            drawOn(this, &PanelBOSSAllFight::onRecd));
    }
    SendServiceAMFFun::send_user_attack_associationboss(
        Value::object({{"attack_num", data()["attack_log"]["attack_num"]}}),
        [](const Value& reply) {
            if (GuildEconomy::leftTheGuild(reply["data"])) return;
            $userGuild.set("bossData", reply);
        },
        drawOn(this, &PanelBOSSAllFight::onRe), Undo(OnStage<>(drawOn(this, &PanelBOSSAllFight::attackFailed))));
}

// The steps depend on their order: what compares with the state before the attack comes before
// `mRecord` is replaced, and what draws the new state comes after.
void PanelBOSSAllFight::onRe(const Value& reply) {
    const Value answer = reply["data"];
    if (answer["res_code"].integerOr(0) == Guild::kNotInGuild) return attackFailed();
    mView->attackAnswered();
    // After the replacement both sides would be the same record and a kill would go unnoticed.
    const bool killed = answer["boss"]["kill_num"].number() != data()["boss"]["kill_num"].number();
    if (data()["free_num"].number() > 0) mView->btn_Attack->setText(getLanguageStr(kWaiting));
    mRecord = reply;
    check_boss_hp(true);
    if (answer["vip_free_num"].looseEquals(0)) mView->btn_Attack->setEnabled(false);
    showLabels();
    startCooldown((answer["attack_log"]["next_attack_time"].number() - SendAndSelect::serverNowMs()) / 1000);
    setFightSelf(answer["attack_hp"].number(), killed);
}

void PanelBOSSAllFight::onRecd(const Value& reply) {
    const Value answer = reply["data"];
    if (answer["res_code"].integerOr(0) == Guild::kNotInGuild) return;
    mView->btn_Attack->setText(getLanguageStr(kReady));
    startCooldown((answer["attack_log"]["next_attack_time"].number() - SendAndSelect::serverNowMs() - 2000) / 1000);
}

// The upper bar drains first while the lower stays full; once the lower falls below 1, the upper
// is empty. Full hit points take the early return, which sets the ratios and leaves the clips
// alone.
void PanelBOSSAllFight::drawBars(double current) {
    const double max = data()["boss"]["max_hp"].number();
    const Rules::GuildBossBars bars = Rules::guildBossBars(current, max);
    if (current >= max) {
        mLower->setRatio(1);
        mUpper->setRatio(1);
        return;
    }
    if (bars.lower >= 1) {
        mUpper->setClip(bars.upper);
        mUpper->setRatio(bars.upper);
        mLower->setRatio(1);
    } else {
        mLower->setClip(bars.lower);
        mLower->setRatio(bars.lower);
        mUpper->setRatio(0);
    }
}

void PanelBOSSAllFight::check_boss_hp(bool isAtt) {
    const double current = data()["boss"]["current_hp"].number();
    drawBars(current);
    if (current <= 0) {
        const int kills = data()["boss"]["kill_num"].integer();
        // The kill count is captured now, so the colour of the next boss does not depend on a
        // record that may change within the 2 s.
        after(mSteps.get(), 2, [this, kills] { mView->BOSS_Die(kills); });
        // One point below the maximum avoids the early return in `drawBars`, so the upper bar's
        // clip is set again along with its ratio.
        after(mSteps.get(), 4, [this] { drawBars(data()["boss"]["max_hp"].number() - 1); });
        return;
    }
    if (isAtt) {
        // `BOSS_Attack` goes first because it replaces the sequence on which the cards' later
        // greying is scheduled.
        after(mSteps.get(), 1.601, [this] {
            mView->BOSS_Attack();
            mView->check_teamClip(4);
        });
    }
}

// Damage number and sounds run on the overlay's clock, not on `mSteps`. They hold plain values and
// no pointer to this panel.
void PanelBOSSAllFight::setFightSelf(double damage, bool isKill) {
    LayoutUIAnimation& layer = overlay();
    const Point centre = mView->localToGlobal({kWidth / 2, kViewHeight / 2});
    const auto later = [&layer](double seconds, std::function<void()> call) {
        layer.animationClock().after(&layer, seconds, std::move(call));
    };
    later(2, [centre, damage] {
        overlay().popInjured(concat("-", damage), {$mStageWidth / 2, centre.y}, 0xFFB040, 40, 1, "critBg");
    });
    later(0.5, [] { SoundManager::getOnlyExample().playSound("E_8007"); });
    static constexpr std::array<const char*, 3> kHits{"E_9019", "E_9010", "E_9004"};
    // Seven hits 0.2 s apart, the last at 1.2 s, each picked at random from three sounds.
    for (int i = 0; i < 7; ++i) {
        later(i * 0.2, [] { SoundManager::getOnlyExample().playSound(kHits[Random::below(3)]); });
    }
    // These two sounds go with a boss that lives on, so a kill leaves them out.
    if (!isKill) {
        later(3.6, [] { SoundManager::getOnlyExample().playSound("worldBoss1"); });
        later(5.5, [] { SoundManager::getOnlyExample().playSound("E_9021"); });
    }
}

// The overlay does not belong to the panel, so what `setFightSelf` put there would otherwise go on
// after the panel has left.
void PanelBOSSAllFight::onREMOVED_FROM_STAGE() {
    overlay().clearAnimationLayer();
    overlay().clear();
}

/// The daily rewards by range of damage ranks.
class PanelGuildBossGetDayAward : public PanelBase {
private:
    void initializeHandler() override {
        setPopPanelBg(getLanguageStr(kRewardsTitle),
                      {.height = static_cast<double>($center_height), .width = 640, .guild = true});
        Ref<List> list = Guild::makeList({600, _height - 110}, 4);
        list->setName("boss_rewards");
        mRewards = add(list, {Guild::popUpLeft(_width) + 20, 90});
        update();
    }

    // Needs `mRewards`, so `initializeHandler` creates the list before calling it.
    void update() override {
        mRewards->setItems(ItemPVPAwardDay::rowsOf(Guild::settings()["guild_BOSS"]["gift"]["hurt_range_gift"], true),
                           rowsOf<ItemPVPAwardDay>());
    }

    List* mRewards = nullptr;
};

const ScreenTable kScreens{
    // The fight comes and goes at once, without the pop-ups' growing and shrinking.
    Screen::popUp<PanelBOSSAllFight, Value>(PANEL_BOSS_ALL_FIGHT)
        .beforePlacing([] { LayoutUIPop::_effect = false; })
        .afterPlacing([] { LayoutUIPop::_effect = true; }),
    Screen::popUp<PanelGuildBossGetDayAward>(PANEL_BOSS_GIFT),
};

}  // namespace
