// The guild boss in the water, tinted by the guild's kills, with the first team's cards below it and the attack
// button. It only plays what the fight pop-up around it tells it; the server reckons every hit.

#include "screens/guild/boss/boss_view.h"

#include <cmath>

#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/dialogs.h"
#include "game/global/image_tools.h"
#include "game/global/language.h"
#include "game/global/merge.h"
#include "game/global/message_id.h"
#include "game/global/number_texts.h"
#include "game/global/player.h"
#include "game/global/purchases.h"
#include "game/global/sound_manager.h"
#include "game/global/stage_metrics.h"
#include "game/global/text_markup.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/ui/effects/effect_player.h"
#include "game/ui/panel_base.h"
#include "game/ui/router.h"
#include "game/ui/widgets/buttons.h"
#include "net/server_clock.h"
#include "platform/animation/animation_clock.h"
#include "rules/guild_economy.h"
#include "rules/player_record.h"
#include "screens/bosses/item_boss_team.h"
#include "screens/guild/guild_record.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kNoAttacksLeft{97907}, kGreyed{98001}, kNotice{90010}, kAskClear{97841};

constexpr double kDesignHeight = 960;
constexpr double kCardGap = 115;
constexpr Point kHeadRest{200, 70};
constexpr Point kBodyRest{150, 150};
constexpr Point kGroupRest{60, 80};
constexpr double kWaterY = 330;
constexpr Size kAttackButton{120, 60};
constexpr double kButtonY = 540;
constexpr double kCardsY = 430;
constexpr int kBullets = 17;

using Factors = PanelGuildBossInfo::Factors;
constexpr Factors kRedBlink{1.9, 1, 1};
constexpr Factors kWhiteBlink{1.9, 1.9, 1.9};

// A stage of exactly the design height doesn't count as tall.
bool isTall() {
    return $mStageHeight > kDesignHeight;
}

}  // namespace

using namespace GuildBoss;

Value GuildBoss::record() {
    return $userGuild["bossData"]["data"];
}

// Both times are in server milliseconds. The result goes below zero once the moment has passed, so
// callers compare it with zero.
double GuildBoss::msToNextAttack() {
    return record()["attack_log"]["next_attack_time"].number() - SendAndSelect::serverNowMs();
}

double GuildBoss::tallShift() {
    return std::floor(centerAddedHeight() / 2);
}

// Parts are added from back to front: background, boss, water, effects, cards, button. BOSS_Come
// must come last of the set-up, since startSequence touches the button, the water and both boss
// pictures through their pointers.
PanelGuildBossInfo::PanelGuildBossInfo(Attack attack, int kills)
    : mAttack(std::move(attack)), mKills(kills), mHeadRest(kHeadRest), mBodyRest(kBodyRest) {
    setName("guild_boss_view");
    Ref<Image> background = createImage("png_bg_BossGuild");
    background->setTouchable(false);
    background->setScale(kWidth / background->width());
    mBackground = add(background, {});
    Ref<Image> water = createImage("png_up_BossGuild");
    water->setTouchable(false);
    water->setScale(kWidth / water->width());
    water->setName("boss_water");
    // What of the boss lies below the water's foot is under the sea: it shows neither at rest, nor as he sways or
    // sinks.
    Container* sea = add<Container>();
    // The clip sits on this unmoving container and not on mGroup; on the group it would travel
    // with the boss and stop cutting him off at the waterline.
    sea->setClipRect(Rect{0, 0, kWidth, kWaterY + water->height()});
    mGroup = sea->add<Container>();
    mGroup->setTouchable(false);
    mBody = mGroup->add(createImage("UI_BOSS_GUILD_body0000"), kBodyRest);
    mBody->setName("boss_body");
    mHead = mGroup->add(createImage("UI_BOSS_GUILD_head0000"), kHeadRest);
    mGroup->setPosition(kGroupRest);
    mWater = add(water, {0, kWaterY});
    mEffects = add<Container>();
    mEffects->setTouchable(false);
    addCards();
    auto button = make<QOZ_Scale9Button>(getLanguageStr(kReady), static_cast<int>(kAttackButton.width),
                                         static_cast<int>(kAttackButton.height), QOZ_Scale9Button::BUTTON_NO_GUILD);
    button->setName("boss_attack");
    btn_Attack = add(button, {(kWidth - kAttackButton.width) / 2, kButtonY});
    btn_Attack->onTap(this, &PanelGuildBossInfo::onTRIGGERED_Fight);
    chengerColor(mKills);
    BOSS_Come();
    // Enabled and touchable are separate here: BOSS_Sit gives touches back after the arrival, but
    // a button greyed for want of free attacks stays grey.
    if (record()["free_num"].number() <= 0) btn_Attack->setEnabled(false);
}

// Besides the cards' own clips, state 1 sends the attack and makes the boss blink, and state 4
// greys the cards by itself 3.5 s later. The sequence owns these timed steps, so a new one cancels
// those still waiting.
void PanelGuildBossInfo::check_teamClip(int state) {
    const int count = static_cast<int>(mCards.size());
    for (int i = 0; i < count; ++i) {
        ItemBossTeam* card = mCards[i];
        switch (state) {
            case 0: card->setClip_reLife(1); break;
            // The height follows the boss's group: at rest its y is 80, which gives 430 - 40 - 200
            // = 190.
            case 1: card->setClip_fight(kCardsY - mGroup->y() / 2 - 200, btn_Attack, true); break;
            case 2: card->clearClip_fight(); break;
            case 3: card->setClip_del(); break;
            // Later cards are hit sooner, by 200 a card. Three cards on a tall stage get 2400,
            // 2200 and 2000.
            case 4: card->setClip_hit((count - i) * 200 + (isTall() ? 1800 : 1600)); break;
        }
    }
    if (state == 1) {
        // Stands outside the loop, so one press sends one attack however many cards there are.
        mAttack(false);
        // Forty switches 0.05 s apart end at 1.95 s; the boss's own tint returns at 2.001, after
        // the last of them.
        blink(40, 2.001);
    }
    if (state == 4) after(mSequence.get(), 3.5, [this] { check_teamClip(3); });
}

// The counter-attack runs on one timeline: draw back, charge at 0.2 s, lunge at 1.2, fire from
// 1.4, settle from 2.4 and sway again at 2.7. startSequence locks the button and BOSS_Sit frees
// it, so the chain has to reach that last step.
void PanelGuildBossInfo::BOSS_Attack() {
    startSequence();
    tween(mHead, 0.2).moveTo({kHeadRest.x - 50, kHeadRest.y - 50}).scaleTo(0.9);
    tween(mBody, 0.2).scaleYTo(1.1);
    Owner* sequence = mSequence.get();
    after(sequence, 0.2, [this] { mCharge = DisplayTools::addEffectOne(effectAtMouth("e034")); });
    after(sequence, 1.2, [this] {
        // The charge effect may have ended by itself, which leaves the weak pointer empty.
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
        // Bullets read the mouth's place when they are fired, so their starting point follows the
        // head as it slides 50 to the left.
        for (int k = 0; k < kBullets; ++k) after(mSequence.get(), k * 0.07, [this, k] { fireBullet(k); });
    });
    after(sequence, 2.4, [this] {
        if (mMouth) mMouth->dispose();
        repeatSJ();
    });
    // repeatSJ takes 0.3 s from 2.4, so the sway starts as the boss reaches his resting place.
    after(sequence, 2.7, [this] { BOSS_Sit(); });
}

// Sinks the boss while the water rises, then brings the next one in. The index is the new kill
// count, which picks the next boss's tint.
void PanelGuildBossInfo::BOSS_Die(int index) {
    startSequence();
    // No restore time is given: the last switch is at 1.45 s, and repeatSJ puts the tint back at 2
    // s.
    blink(30, 0);
    tween(mGroup.get(), 2).yTo(kGroupRest.y + 500);
    tween(mWater, 2).yTo(kWaterY - 500);
    after(mSequence.get(), 2, [this] { repeatSJ(); });
    // Waits just past the 0.3 s that repeatSJ needs from 2 s on. BOSS_Come then starts a sequence
    // of its own, which ends in BOSS_Sit and frees the button.
    after(mSequence.get(), 2.301, [this, index] {
        chengerColor(index);
        BOSS_Come();
    });
}

// Stores the count before anything else, because tint() reckons from it whenever a blink or a
// sequence puts the colour back.
void PanelGuildBossInfo::chengerColor(int index) {
    mKills = index;
    setTint(Rules::guildBossTint(index));
    // The added 5 keeps the remainder between 0 and 4 for negative counts too: 7 gives 2, and -1
    // gives 4.
    mHead->setName(concat("boss_tint_", ((index % 5) + 5) % 5));
}

PanelGuildBossInfo::Factors PanelGuildBossInfo::tint() const {
    return Rules::guildBossTint(mKills);
}

void PanelGuildBossInfo::addCards() {
    const Value& player = $userData();
    std::vector<Value> heroes;
    for (const Value& key : player[PlayerRecord::team][0].elements()) {
        // Empty places in the team are skipped, so the remaining cards close up without a hole.
        if (!key.truthy()) continue;
        // The card's id is a field of a copy: the record stays as it is.
        const Value hero = player[PlayerRecord::avatars][key.text()].shallowCopy();
        hero.set("id", key);
        heroes.push_back(hero);
    }
    // Centres the row without the space after its last card. For three heroes the row is 230 plus
    // one card's side wide, so it starts at 320 - 115 - half a side.
    const double left =
        kWidth / 2 - (static_cast<double>(heroes.size()) * kCardGap - (kCardGap - ItemBossTeam::kSide)) / 2;
    for (std::size_t i = 0; i < heroes.size(); ++i) {
        auto card = make<ItemBossTeam>(true);
        card->setData(heroes[i]);
        card->setName(concat("boss_card_", i));
        mCards.push_back(add(card, {left + static_cast<double>(i) * kCardGap, kCardsY}));
    }
}

// The checks run in order: a greyed button explains itself, a running cool-down offers to clear it
// for coins, and otherwise the attack starts. Clearing calls mAttack(true) directly, without
// locking the button or starting the cards' clips here.
void PanelGuildBossInfo::onTRIGGERED_Fight() {
    const Value record = GuildBoss::record();
    if (!btn_Attack->enabled()) {
        return popAlert(getLanguageStr(kNotice),
                        getLanguageStr(record["free_num"].number() == 0 ? kNoAttacksLeft : kGreyed));
    }
    if (msToNextAttack() > 0) {
        const int price = Guild::settings()["guild_BOSS"]["need_coin"].integer();
        // With too few coins the top-up is offered in place of the question.
        if ($userData()[PlayerRecord::coin].number() < price) return popCoinTopUp(price);
        // The answer can come after this view is gone, so the callback is bound to its life.
        return popAlert(getLanguageStr(kWaiting),
                        Tools::formatLineX(getLanguageStr(kAskClear, price), GlobalTextStyle::COLOR_W_Y_Y_G),
                        DialogOptions{.ok = DialogButton{whileAlive(this, [this] { mAttack(true); })},
                                      .no = DialogButton{},
                                      .aid = "A_2011_4"},
                        {.guild = true});
    }
    setBusy(true);
    // This press uses the last free attack, so the button greys at once. The flag remembers that
    // this press did it, so that attackFailed can undo it; attackAnswered drops the flag.
    if (record["free_num"].number() <= 1) {
        btn_Attack->setEnabled(false);
        mGreyedByLastAttack = true;
    }
    check_teamClip(1);
}

void PanelGuildBossInfo::attackFailed() {
    setBusy(false);
    check_teamClip(2);
    // A button that was not greyed by this press keeps its state.
    if (mGreyedByLastAttack) btn_Attack->setEnabled(true);
    mGreyedByLastAttack = false;
}

// Changes touches but not the enabled state, so unlocking after a sequence can't revive a greyed
// button.
void PanelGuildBossInfo::setBusy(bool busy) {
    mBusy = busy;
    btn_Attack->setTouchable(!busy);
}

// Disposing the old owner ends its waiting steps, but tweens belong to the parts and need
// tweenRemove. The tint is set again because a blink cut short loses the step that would restore
// it. The button stays locked until BOSS_Sit.
void PanelGuildBossInfo::startSequence() {
    if (mSequence) mSequence->dispose();
    mSequence = add<Container>();
    tweenRemove();
    setBusy(true);
    setTint(tint());
}

// Bullets and other effects are not in this list, so those in flight carry on.
void PanelGuildBossInfo::tweenRemove() {
    for (DisplayObject* part : {static_cast<DisplayObject*>(mHead), static_cast<DisplayObject*>(mBody),
                                static_cast<DisplayObject*>(mGroup.get()), static_cast<DisplayObject*>(mWater),
                                static_cast<DisplayObject*>(mBackground)}) {
        stopAnimationsOf(part);
    }
}

// The boss rises from 300 below his rest while the water falls from 300 above its own. Places are
// set after startSequence, since older tweens could otherwise move the parts away again.
void PanelGuildBossInfo::BOSS_Come() {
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
        for (int round = 0; round < 4; ++round) {
            // The four steps are -10, +10, -10 and +10, so the head ends where it began.
            after(mSequence.get(), round * 0.1, [this, round] { mHead->setY(mHead->y() + (round % 2 ? 10 : -10)); });
        }
        // These three shifts end at +10, not at zero; the step at 1.6 s sets the background and
        // the water back.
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
    // repeatSJ ends at 2.1 s, and its completion stores the resting points that BOSS_Sit sways
    // around.
    after(sequence, 2.101, [this] { BOSS_Sit(); });
}

// Ends the arrival and the counter-attack alike: it frees the button and starts the idle sway.
void PanelGuildBossInfo::BOSS_Sit() {
    setBusy(false);
    const auto cycle = [this] {
        DisplayTools::addEffectOne(
            Effect::named("e032").at({kWidth / 2 - 60, kWaterY - 20}).in(mEffects.get()).with("m", "normal"));
        DisplayTools::addEffectOne(
            Effect::named("e032").at({kWidth / 2 + 60, kWaterY - 20}).with("scx", -1).in(mEffects.get()));
        // Up and back take 0.75 s each, which fills the 1.5 s of the repeating timer below, so one
        // sway ends as the next begins.
        tween(mHead, 0.75).yTo(mHeadRest.y - 10).reverse().repeat(1);
        tween(mBody, 0.75).yTo(mBodyRest.y - 1).reverse().repeat(1);
    };
    cycle();
    // The first cycle is run by hand above. The timer belongs to the sequence, so the next
    // startSequence stops the sway.
    every(mSequence.get(), 1.5, cycle);
}

// Brings head and body back to rest from wherever they are, in 0.3 s. It also stops the group and
// the water where they stand, without moving them back.
void PanelGuildBossInfo::repeatSJ() {
    tweenRemove();
    setTint(tint());
    tween(mHead, 0.3).moveTo(kHeadRest).scaleTo(0.95);
    tween(mBody, 0.3).moveTo(kBodyRest).scaleTo(1).onComplete(this, [this] {
        mHeadRest = mHead->position();
        mBodyRest = mBody->position();
    });
}

// Effects lie outside the boss's group, so the group's and the head's places are added up. At rest
// that is 60 + 200 + 60 = 320 across and 80 + 70 + 120 = 270 down.
Effect PanelGuildBossInfo::effectAtMouth(const char* name) {
    return Effect::named(name).at({mGroup->x() + mHead->x() + 60, mGroup->y() + mHead->y() + 120}).in(mEffects.get());
}

void PanelGuildBossInfo::fireBullet(int k) {
    DisplayObject* bullet = DisplayTools::addEffectOne(effectAtMouth("e030").with("sc", 0.4));
    if (!bullet) return;
    bullet->setBlend(Tools::getBlendMode({}, 0, 1, 0));
    // Spreads the bullets in a fan, from 45 degrees for the first to about 120 for the
    // seventeenth; past 90 they fly to the left.
    const double angle = (45 + k * 80.0 / kBullets) * M_PI / 180;
    // Counts the steps of 20 that bring the bullet down to y 390, just above the cards. From y 270
    // at 45 degrees it falls about 14.1 a step, so it needs about 8.5 steps, or 0.14 s. Both lower
    // limits of 1 keep the division and the duration above zero.
    const double frames = std::max(1.0, (kCardsY - 40 - bullet->y()) / std::max(1.0, 20 * std::sin(angle)));
    tween(bullet, frames / 60)
        .moveTo({bullet->x() + 20 * frames * std::cos(angle), bullet->y() + 20 * frames * std::sin(angle)})
        .scaleTo(std::min(1.0, 0.4 + 0.02 * frames))
        .thenDispose();
}

// Even switches are red and odd ones white, 0.05 s apart. A restoreAfter of zero leaves the last
// colour on, so the caller must reset the tint.
void PanelGuildBossInfo::blink(int switches, double restoreAfter) {
    for (int i = 0; i < switches; ++i) {
        after(mSequence.get(), i * 0.05, [this, i] { setTint(i % 2 == 0 ? kRedBlink : kWhiteBlink); });
    }
    // The tint is read when the step runs, so it matches the kill count of that moment.
    if (restoreAfter > 0) after(mSequence.get(), restoreAfter, [this] { setTint(tint()); });
}

// Body and head are separate pictures and must get the same blend, or the boss would show two
// colours.
void PanelGuildBossInfo::setTint(const Factors& factors) {
    const Blend blend = Tools::getBlendMode({}, factors[0], factors[1], factors[2]);
    mBody->setBlend(blend);
    mHead->setBlend(blend);
}
