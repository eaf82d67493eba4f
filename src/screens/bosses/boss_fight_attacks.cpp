// The zone boss fight's exchanges with the server: the status every few seconds, the player's attacks and revives, and
// the countdown to the next attack between them.

#include "screens/bosses/panel_boss_battle.h"

#include <algorithm>
#include <cmath>

#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/image_tools.h"
#include "game/global/language.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/global/purchases.h"
#include "game/global/text_markup.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/global/vip.h"
#include "game/ports/top_bar.h"
#include "game/ui/widgets/buttons.h"
#include "net/server_clock.h"
#include "platform/animation/animation_clock.h"
#include "platform/scene/image.h"
#include "platform/text/text_field.h"
#include "rules/player_record.h"
#include "rules/zone_boss.h"

using namespace GlobalFunction;
using namespace GlobalData;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kAttackLine{20363}, kBonusLabel{20368}, kUntilRevive{20369}, kUntilFree{20370};
constexpr MessageId kAskRevive{90136}, kAskSuperRevive{90137}, kNotHere{98191};

constexpr double kWidth = 640;
constexpr double kRowY = 480;
constexpr Palette kCountdownColours{0xFFFFFF, 0xFFCC66, 0xFFFFFF, 0xFFCC66};

Value zoneBoss() {
    return $mConfig_simple["zone_boss"];
}

double nowSeconds() {
    return SendAndSelect::$systemTimer_nowSecond;
}

// Kind 0 is the plain revive, as askRevive() uses it; its other kind is the super revive.
double reviveCost(int kind) {
    return zoneBoss()["relive_coin"][kind].number();
}

/// What an attack brings the player, whether or not the screen is still there to show it.
void storeAttack(const Value& reply) {
    const Value data = reply["data"];
    Value& player = $userData();
    // What a spoilt reply gives as another kind is left out.
    for (const auto& [key, piece] : data["equip"].members()) {
        if (piece.isObject()) player[PlayerRecord::my_equips].set(key, piece);
    }
    if (const Value gifts = data["kill_gifts"]; gifts.isObject()) {
        // These three counts come only with the gifts for a kill, while gold and mark below are
        // taken from the reply to an attack itself.
        for (const std::string_view count : {PlayerRecord::medal, PlayerRecord::lv, PlayerRecord::exp})
            PlayerRecord::storeIfFits(player, count, gifts[count]);
        topBar().updateExp();
        // An energy of another kind is not handed on; the top bar gets an empty value in its
        // place.
        topBar().updateEn(gifts["energy"].isDate() ? gifts["energy"] : Value());
    }
    for (const std::string_view count : {PlayerRecord::gold, PlayerRecord::mark})
        PlayerRecord::storeIfFits(player, count, data[count]);
    topBar().updateGold();
}

/// The coin that a revive cost, booked with its VIP experience.
void storeRevive(const Value& reply) {
    const Value coin = reply["data"][PlayerRecord::coin];
    if (!coin.exists()) return;
    Value& player = $userData();
    // The price is worked out from the balance before the new one is stored: 500 held and 450 in
    // the reply book 50. Storing the coin first would always give 0.
    const double spent = player[PlayerRecord::coin].number() - coin.number();
    if (spent != 0) GlobalFunction::check_vip_gotoShop(GlobalFunction::payCoinVip(cutToInt(spent)));
    player.set(PlayerRecord::coin, coin);
    topBar().updateCoin();
}

}  // namespace

void PanelBossBattle::onStatus(const Value& reply) {
    // Both are reset before everySecond() runs below: with the flag set it would skip
    // checkOwnState(), and with a full count it would ask the server again at once.
    mService_status = false;
    mTimer_count = 0;
    mBoss_data = reply["data"];
    everySecond();
    takeReports();
    rebuildRanking();
    showOthersHits();
    if (mBoss_data["is_end"].truthy()) {
        stopEverySecond();
    } else if (!SendAndSelect::$serviceTimeCallFunBySec) {
        // Started only while no call by the second is registered, so the replies that follow don't
        // register it again.
        runEverySecond(this, [](PanelBase& shown) { static_cast<PanelBossBattle&>(shown).everySecond(); });
    }
}

void PanelBossBattle::everySecond() {
    if (!mService) return;
    // The call from onStatus() already counts as 1. With mTimer_report_cfg at 5, the next three
    // ticks therefore only check the player's state, and the fourth asks the server.
    if (++mTimer_count >= mTimer_report_cfg) {
        mTimer_count = 0;
        sendService(this, &PanelBossBattle::onStatus);
    } else if (!mService_status) {
        checkOwnState();
    }
    // Counted apart from the status requests, so a report is due on every second call whatever the
    // server is doing.
    if (++mTimer_report % 2 == 0) showNextReport();
}

// Brings the panel in line with mBoss_data after a tick, an attack or a revive. Since it runs so
// often, texts and clips are touched only on a change. The two arguments matter only for the
// player's own killing blow.
void PanelBossBattle::checkOwnState(bool byOwnAttack, double ownDamage) {
    // Later calls end here, so the death can't be started from this method a second time.
    if (mBossIsOver) {
        mService = false;
        return;
    }
    const Value boss = mBoss_data["boss"];
    const Value log = mBoss_data["attack_log"];
    bool overNow = false;
    if (boss["is_end"].truthy()) {
        overNow = true;
        setTouchable(false);
        mService = false;
        mBossIsOver = true;
        clearHitAnimation();
        mBeams->removeChildren();
        applyTeamClip(TeamClip::stop);
    }
    // Until the server has sent the boss and the player's own record against it, nothing can be attacked.
    const bool known = boss.isObject() && log.isObject();
    // The clock runs in seconds and next_attack_time in milliseconds: a time of 1000500 is not
    // reached at second 1000 (1000000) but is at 1001.
    const bool ready = known && nowSeconds() * 1000 >= log["next_attack_time"].number();

    if (!mBox_team) addSharedTeamRow();
    if (known) {
        const std::string attackText = getLanguageStr(kAttackLine, log["attack_num"], log["attack_hp"]);
        // mAttackText also holds the "not here" line set below, so a change between the two is
        // noticed and drawn.
        if (attackText != mAttackText) mAttackLine->setText(mAttackText = attackText);
        // A bonus of no figure, as a spoilt reply may give, is none.
        const double enhance = log["enhance"].numberOr(0);
        // The bonus is shown on top of a hundred: an enhance of 20 reads 120%, and none reads
        // 100%.
        const std::string bonusText = concat(GlobalLanguageStr::getStr(kBonusLabel),
                                             Value(100 + (std::isfinite(enhance) ? enhance : 0)).text(), "%");
        if (bonusText != mBonusText) mBonus->setText(mBonusText = bonusText);
    } else {
        // Out of the boss's window the server sends no boss: the plate says so, not a blank attack line.
        const std::string notHere = getLanguageStr(kNotHere);
        if (notHere != mAttackText) mAttackLine->setText(mAttackText = notHere);
    }
    // Acts only when readiness changes, so the team's clip starts once per change and not at each
    // tick. mRe_status, set by onRevive(), goes with the revive clip and is cleared after one use.
    if (mBtnAttack->enabled() != ready) {
        mBtnAttack->setEnabled(ready);
        if (ready) {
            applyTeamClip(TeamClip::revive, 0, nullptr, mRe_status);
        } else {
            applyTeamClip(TeamClip::grey);
        }
        mRe_status = 0;
    }
    // With no boss or record known there is no time to count to, so the countdown is hidden as if
    // the player were ready.
    showCountdown(ready || !known);

    if (overNow) {
        const bool killer = boss["killed_by"].looseEquals($userData()["uid"]) && boss["current_hp"].number() <= 0;
        // The player's own killing blow only sets mKillPending, because onAttack() shows the hit
        // and the attack clip after this call; any other end starts the death at once.
        if (byOwnAttack && ownDamage > 0 && killer) {
            mKillPending = true;
        } else {
            startDeath();
        }
    }
}

void PanelBossBattle::showCountdown(bool ready) {
    mCoinClock->setVisible(!ready);
    mSuperRevive->setVisible(false);
    mRevive->setVisible(false);
    if (ready) return;
    const Value zone = zoneBoss();
    const double s = nowSeconds();
    const double n = mBoss_data["attack_log"]["next_attack_time"].number() / 1000;
    // Seconds until a revive may be bought: the wait began relive_time before the next attack, and
    // min_relive_time must pass first, plus one second. With n 1000, relive_time 60 and
    // min_relive_time 10, second 945 gives 6 and second 951 gives 0; the free attack is then 49
    // seconds off.
    const double w =
        std::max(0.0, std::ceil(n - zone["relive_time"].number() + zone["min_relive_time"].number() - (s - 1)));
    std::string text;
    if (w > 0) {
        text = getLanguageStr(kUntilRevive, w);
    } else {
        mSuperRevive->setVisible(true);
        mRevive->setVisible(true);
        mCoinClock->setVisible(true);
        // onAttack() clears this flag after a hit that leaves the boss standing, so the buttons
        // can slide in again for the next wait.
        if (!mClip_reLife_b) slideRevivesIn();
        const double c = std::ceil(n - s);
        if (c > 0) text = getLanguageStr(kUntilFree, c);
    }
    // The line is rebuilt only when its wording changes, and the old one is disposed of first so
    // that two never overlap.
    if (text.empty() || text == mCountdownShown) return;
    mCountdownShown = text;
    if (mCountdownText) mCountdownText->dispose();
    auto line = GlobalTextStyle::getMessageText(text, kCountdownColours, 20, 20);
    line->setName("bossCountdown");
    // White and gold on the light lower panel: a dark shadow keeps them readable.
    line->setFilter(getShadowFilters());
    mCountdownText = mCoinClock->add(line, {32, 22});
}

/// The cards' beams are drawn together, under and over the row.
void PanelBossBattle::addSharedTeamRow() {
    Container* row = addTeamRow(kWidth / 2, kRowY);
    auto under = make<Container>();
    under->setTouchable(false);
    for (int layer = 0; layer < 4; ++layer) under->add<Container>();
    auto over = make<Container>();
    over->setTouchable(false);
    under->setPosition(row->position());
    over->setPosition(row->position());
    // Adding the lower layer at the row's index pushes the row up by one, so the index is asked
    // for again: a row at 4 ends at 5, between the layers at 4 and 6.
    addChildAt(under, indexOf(row));
    addChildAt(over, indexOf(row) + 1);
    for (ItemBossTeam* card : teamCards()) card->setSharedLayers(under.get(), over.get());
}

void PanelBossBattle::attack() {
    if (!mBtnAttack->enabled() || mBossIsOver) return;
    const Value log = mBoss_data["attack_log"];
    // Without a record of the player's attacks the count sent is 0.
    const Value count = log.isObject() ? log["attack_num"] : Value(0);
    SendServiceAMFFun::send_user_attack_zoneboss(Value::object({{"attack_num", count}}), storeAttack,
                                                 drawOn(this, &PanelBossBattle::onAttack));
}

void PanelBossBattle::onAttack(const Value& reply) {
    const Value data = reply["data"];
    // The reply brings the boss, record, ranking and reports, so the wait for the next status
    // request starts over.
    mTimer_count = 0;
    if (mCountdownText) mCountdownText->setVisible(true);
    mClockIcon->setVisible(true);
    // The look on entering may have been refused, so that nothing of the boss has come yet but what the attack brings.
    if (!mBoss_data.isObject()) mBoss_data = Value::object();
    for (const char* field : {"boss", "attack_log", "rank_list", "report_list"}) mBoss_data.set(field, data[field]);
    if (mBossIsOver) return;
    const double damage = data["attack_hp"].number();
    // Runs before the hit is shown and needs the damage, to tell whether this attack made the
    // kill.
    checkOwnState(true, damage);
    takeReports();
    rebuildRanking();
    showOthersHits();
    if (damage > 0) {
        showOwnHit(damage);
        applyTeamClip(TeamClip::attack, kRowY - mBoss->y() + mBoss->height() / 2, mBtnAttack.get());
        if (!data["boss"]["is_end"].truthy()) mClip_reLife_b = false;
    }
}

void PanelBossBattle::askRevive(int kind) {
    // The cut figure is used for both the check and the question, so the player is asked for the
    // same price that was tested.
    const int cost = cutToInt(reviveCost(kind));
    if ($userData()[PlayerRecord::coin].number() < cost) return GlobalFunction::popErrorCoin(cost);
    const std::string text =
        kind == 0 ? getLanguageStr(kAskRevive, cost)
                  : getLanguageStr(kAskSuperRevive, cost, Rules::wholePercent(zoneBoss()["super_relive"].number()));
    GlobalFunction::popAlert("", Tools::formatLineX(text, GlobalTextStyle::COLOR_W_Y_Y_G),
                             GlobalFunction::askTo(whileAlive(this, [this, kind] {
                                 // Noted at the moment of consent, before sending: storeRevive()
                                 // overwrites the player's coin, and onRevive() needs the old
                                 // balance to see whether anything was paid.
                                 mCoinBeforeRevive = $userData()[PlayerRecord::coin].number();
                                 const auto send = kind == 0 ? SendServiceAMFFun::send_user_reborn
                                                             : SendServiceAMFFun::send_user_super_reborn;
                                 send(Value::object(), storeRevive, drawOn(this, &PanelBossBattle::onRevive));
                             })));
}

void PanelBossBattle::onRevive(const Value& reply) {
    const Value data = reply["data"];
    mTimer_count = 0;
    slideRevivesOut();
    const Value boss = mBoss_data["boss"];
    // checkOwnState() reads the end from the boss itself, so the reply's flag is put there first;
    // a whole new boss is taken only when the fight has ended.
    if (boss.isObject()) boss.set("is_end", data["is_end"]);
    if (data["boss"].exists() && data["is_end"].truthy()) mBoss_data.set("boss", data["boss"]);
    if (data["attack_log"].exists()) mBoss_data.set("attack_log", data["attack_log"]);
    // A changed balance means the revive was paid for: 1 stands for the plain one and 2 for the
    // super one. It must be set before checkOwnState(), which hands it to the revive clip.
    if (data[PlayerRecord::coin].number() != mCoinBeforeRevive) {
        mRe_status = reply["method"].text() == "user.reborn" ? 1 : 2;
    }
    checkOwnState();
    if (mCoinLabel) mCoinLabel->setText($userData()[PlayerRecord::coin].text());
}
