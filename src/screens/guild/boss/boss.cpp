// The guild boss in its daily window: the fight pop-up around the boss in the water, with the two hit-point bars, the
// window's and the cool-down's countdowns and the member's counters. The server reckons every hit; the view only shows
// it.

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
#include "screens/bosses/item_boss_team.h"
#include "screens/guild/boss/boss_view.h"
#include "screens/guild/economy/guild_economy.h"
#include "screens/guild/guild_record.h"

using namespace GlobalData;
using namespace GlobalFunction;
using namespace GlobalConstUIName;
using GlobalLanguageStr::getLanguageStr;
using namespace GuildBoss;

namespace {

constexpr MessageId kStays{97060}, kOver{97074}, kKills{97891};
constexpr MessageId kFree{97890}, kAttacks{20363}, kCooldown{97892}, kVipUp{20203};

constexpr double kBarsTop = 52;

// Draws the fight from mRecord, the server's last full reply, which onRe replaces after an attack.
// The view asks for an attack or for the end of the cool-down through onAttack; onRe and onRecd
// then bring buttons, bars and countdowns up to date. The window and the cool-down count on their
// own and call isOver and onTimeOverFun.
class PanelBOSSAllFight : public PanelBase {
public:
    // The reply also goes to $userGuild, where the request that clears the cool-down later
    // corrects the next attack time. The body reads mRecord, as the parameter has been moved from
    // by then.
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
        // The flag is shared by the pop-ups, so it is off just for this closing and on again right
        // after.
        LayoutUIPop::_effect = false;
        PanelBase::onCLOSE_PANEL_SELF();
        LayoutUIPop::_effect = true;
    }

    // Reads through mRecord on each call, so a delayed function sees the record of that moment,
    // not the one it was scheduled with.
    Value data() const { return mRecord["data"]; }

    Value mRecord;
    PanelGuildBossInfo* mView = nullptr;
    // Two bars share the boss's hit points: mUpper empties first, and mLower moves once it is
    // gone. The names do not tell their places, for mLower is drawn above mUpper.
    Ref<display::ProgressBar> mLower;
    Ref<display::ProgressBar> mUpper;
    Ref<QOZ_TimeStatus> mWindow;
    Ref<QOZ_TimeStatus> mCooldown;
    TextField* mKills = nullptr;
    TextField* mAttacks = nullptr;
    TextField* mFree = nullptr;
    // Shows nothing; it owns the delayed calls made by check_boss_hp.
    Ref<Container> mSteps;
};

// The order matters: check_boss_hp needs the view, the steps and both bars, showLabels needs its
// three fields, and startCooldown needs mCooldown.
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
    // Builds both bars alike, 4 apart: with a background 30 high they stand at 52 and 86.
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
    // Draws the bars without the boss striking back, as no attack has been made yet.
    check_boss_hp(false);

    mWindow =
        make<QOZ_TimeStatus>("guild_boss_window", std::function<void(double)>{}, std::function<void(int)>{}, true);
    mWindow->setName("boss_window");
    add(mWindow, {left + 20, 10});
    const Rules::GuildBossWindow window =
        Rules::guildBossWindow(Guild::settings()["guild_BOSS"], SendAndSelect::serverNowMs());
    // The times are in milliseconds of the server's clock, so an end 90000 ahead gives 90 s.
    // Outside the window the countdown gets 0.
    const double left_s = window.can ? (window.endMs - window.nowMs) / 1000 : 0;
    mWindow->refresh(left_s, getLanguageStr(kOver, Tools::timeFormatAll(0)), getLanguageStr(kStays),
                     whileAlive(this, [this] { isOver(); }));

    // On a tall stage the counters go down by half of what it adds, as in a pop-up centred on the stage, and the
    // picture, raised by as much from there, keeps its place under the top bar with the bars, the countdown and the
    // close button on its sky. Raised any higher it would cover the top bar and run the boss into the bars.
    const double panelTop = 40 + kViewHeight + 10 + tallShift();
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

    const double wait = msToNextAttack();
    // A panel opened during the cool-down has to show the waiting state at once; onTimeOverFun
    // takes it back when the countdown ends.
    if (wait > 0) {
        mView->btn_Attack->setText(getLanguageStr(kWaiting));
        mView->check_teamClip(3);
    }
    startCooldown(wait / 1000);
    // Without attacks left the button stays off, whether or not a cool-down runs.
    if (data()["free_num"].number() <= 0) mView->btn_Attack->setEnabled(false);
}

void PanelBOSSAllFight::showLabels() {
    // A count that the record lacks reads as none, rather than leaving its place-holder in the text.
    const auto count = [](const Value& value) { return value.numberOr(0); };
    const Value log = data()["attack_log"];
    mKills->setText(Tools::clearString(getLanguageStr(kKills, count(data()["boss"]["kill_num"]))));
    mAttacks->setText(getLanguageStr(kAttacks, count(log["attack_num"]), count(log["attack_hp"])));
    mFree->setText(getLanguageStr(kFree, count(data()["free_num"])));
}

void PanelBOSSAllFight::startCooldown(double seconds) {
    // Serves the opening, an attack's answer and a cleared cool-down alike. The callback is bound
    // to the panel's life, since the countdown can outlast it.
    mCooldown->refresh(seconds, "00:00:00", " ", whileAlive(this, [this] { onTimeOverFun(); }), {}, true);
}

void PanelBOSSAllFight::onTimeOverFun() {
    mView->btn_Attack->setText(getLanguageStr(kReady));
    // The end of the cool-down does not bring an attack back, so the button still goes by the
    // attacks left.
    if (data()["free_num"].number() <= 0) mView->btn_Attack->setEnabled(false);
    mView->check_teamClip(0);
}

void PanelBOSSAllFight::isOver() {
    // The panel stays open after the window ends, with its last numbers, but takes no more
    // attacks.
    mView->btn_Attack->setEnabled(false);
}

void PanelBOSSAllFight::onAttack(bool clearCooldown) {
    // Clearing the cool-down is a request of its own and makes no attack; the player taps again
    // once onRecd has made the button ready.
    if (clearCooldown) {
        return SendServiceAMFFun::send_user_association_reborn(
            Value::object(),
            [](const Value& reply) {
                const Value answer = reply["data"];
                if (GuildEconomy::leftTheGuild(answer)) return;
                // This function uses nothing of the panel and writes to the global records, so
                // what it stores does not depend on the panel; onRecd does the drawing.
                const Value log = $userGuild["bossData"]["data"]["attack_log"];
                if (log.isObject()) {
                    // Stored two seconds early, to agree with the countdown in onRecd: an attack
                    // due at 12:00:10 is noted for 12:00:08.
                    log.set("next_attack_time", Value::date(answer["attack_log"]["next_attack_time"].number() - 2000));
                }
                // Compared before the loop below stores the new level; afterwards both sides would
                // be the same and the award would never show.
                if (answer[PlayerRecord::vip_lv].number() != $userData()[PlayerRecord::vip_lv].number()) {
                    popAward({.type = "_$vip$_",
                              .msg = getLanguageStr(kVipUp, answer[PlayerRecord::vip_lv]),
                              .item = answer[PlayerRecord::vip_lv]});
                }
                for (const std::string_view key : {PlayerRecord::vip_exp, PlayerRecord::vip_lv, PlayerRecord::coin}) {
                    PlayerRecord::storeIfFits($userData(), key, answer[key]);
                }
                // Follows the loop, so that the displays are refreshed from the stored values.
                updateVip();
                topBar().updateCoin();
            },
            drawOn(this, &PanelBOSSAllFight::onRecd));
    }
    SendServiceAMFFun::send_user_attack_associationboss(
        Value::object({{"attack_num", data()["attack_log"]["attack_num"]}}),
        [](const Value& reply) {
            // An answer that the player has left the guild carries no boss, so the former record
            // stays.
            if (GuildEconomy::leftTheGuild(reply["data"])) return;
            $userGuild.set("bossData", reply);
        },
        drawOn(this, &PanelBOSSAllFight::onRe), Undo(OnStage<>(drawOn(this, &PanelBOSSAllFight::attackFailed))));
}

void PanelBOSSAllFight::onRe(const Value& reply) {
    const Value answer = reply["data"];
    // An answer settles the attack in the view in one of two ways: attackFailed here, or
    // attackAnswered below.
    if (answer["res_code"].integerOr(0) == Guild::kNotInGuild) return attackFailed();
    mView->attackAnswered();
    // Must come before mRecord is replaced: it sets the new number of kills against the old, and
    // later both would be equal.
    const bool killed = answer["boss"]["kill_num"].number() != data()["boss"]["kill_num"].number();
    // Still the count from before this attack, so the waiting text appears if there was an attack
    // to spend.
    if (data()["free_num"].number() > 0) mView->btn_Attack->setText(getLanguageStr(kWaiting));
    mRecord = reply;
    // Reads the new record, as do the labels, so both follow the assignment.
    check_boss_hp(true);
    if (answer["vip_free_num"].looseEquals(0)) mView->btn_Attack->setEnabled(false);
    showLabels();
    // The server sends a moment, not a length: one 30000 ms ahead of its clock gives 30 s.
    startCooldown((answer["attack_log"]["next_attack_time"].number() - SendAndSelect::serverNowMs()) / 1000);
    setFightSelf(answer["attack_hp"].number(), killed);
}

void PanelBOSSAllFight::onRecd(const Value& reply) {
    const Value answer = reply["data"];
    if (answer["res_code"].integerOr(0) == Guild::kNotInGuild) return;
    mView->btn_Attack->setText(getLanguageStr(kReady));
    // Takes off the same two seconds as the stored time, so a moment 5000 ms ahead counts down
    // from 3 s. mRecord stays as it was, because this answer is not a full boss record.
    startCooldown((answer["attack_log"]["next_attack_time"].number() - SendAndSelect::serverNowMs() - 2000) / 1000);
}

void PanelBOSSAllFight::drawBars(double current) {
    const double max = data()["boss"]["max_hp"].number();
    const Rules::GuildBossBars bars = Rules::guildBossBars(current, max);
    // A boss at full strength fills both bars without touching their clips.
    if (current >= max) {
        mLower->setRatio(1);
        mUpper->setRatio(1);
        return;
    }
    // While the lower bar is full, the loss shows in the upper one alone.
    if (bars.lower >= 1) {
        mUpper->setClip(bars.upper);
        mUpper->setRatio(bars.upper);
        mLower->setRatio(1);
    } else {
        mLower->setClip(bars.lower);
        mLower->setRatio(bars.lower);
        // One hit can reach past the upper bar into the lower, so what was left of the upper must
        // be emptied here.
        mUpper->setRatio(0);
    }
}

void PanelBOSSAllFight::check_boss_hp(bool isAtt) {
    const double current = data()["boss"]["current_hp"].number();
    drawBars(current);
    // A dead boss does not strike back: it dies after 2 s, and the bars fill for the next one
    // after 4 s. The number of kills is taken now, while the maximum is read when the bars are
    // drawn.
    if (current <= 0) {
        const int kills = data()["boss"]["kill_num"].integer();
        after(mSteps.get(), 2, [this, kills] { mView->BOSS_Die(kills); });
        // One point below the maximum keeps drawBars out of its branch for a full boss, so the
        // refill sets the clip too: a maximum of 1000 is drawn as 999.
        after(mSteps.get(), 4, [this] { drawBars(data()["boss"]["max_hp"].number() - 1); });
        return;
    }
    if (isAtt) {
        // Lets the player's blow play out first; this is reached after an attack that the boss
        // survives, not when the panel opens.
        after(mSteps.get(), 1.601, [this] {
            mView->BOSS_Attack();
            mView->check_teamClip(4);
        });
    }
}

void PanelBOSSAllFight::setFightSelf(double damage, bool isKill) {
    LayoutUIAnimation& layer = overlay();
    // Turned into stage coordinates now and copied into the call, since the number appears on the
    // overlay 2 s later. Its height comes from the view and its horizontal place from the middle
    // of the stage.
    const Point centre = mView->localToGlobal({kWidth / 2, kViewHeight / 2});
    const auto later = [&layer](double seconds, std::function<void()> call) {
        // Runs on the overlay's clock and belongs to the overlay, not to the panel, which is why
        // onREMOVED_FROM_STAGE clears that layer.
        layer.animationClock().after(&layer, seconds, std::move(call));
    };
    later(2, [centre, damage] {
        overlay().popInjured(concat("-", damage), {$mStageWidth / 2, centre.y}, 0xFFB040, 40, 1, "critBg");
    });
    later(0.5, [] { SoundManager::getOnlyExample().playSound("E_8007"); });
    static constexpr std::array<const char*, 3> kHits{"E_9019", "E_9010", "E_9004"};
    // Seven blows 0.2 s apart, from 0 to 1.2 s, each with one of the three sounds at random, so
    // repeats can occur.
    for (int i = 0; i < 7; ++i) {
        later(i * 0.2, [] { SoundManager::getOnlyExample().playSound(kHits[Random::below(3)]); });
    }
    // The two late sounds go with a boss that lives on, so a kill leaves them out.
    if (!isKill) {
        later(3.6, [] { SoundManager::getOnlyExample().playSound("worldBoss1"); });
        later(5.5, [] { SoundManager::getOnlyExample().playSound("E_9021"); });
    }
}

void PanelBOSSAllFight::onREMOVED_FROM_STAGE() {
    // The damage number and the sounds of setFightSelf live on the overlay and would otherwise go
    // on over the next screen.
    overlay().clearAnimationLayer();
    overlay().clear();
}

/// At least one picture of each page that the fight's first picture draws: the lake and its boss, the panel and the
/// boss's bar.
std::vector<std::string> picturesShownFirst() {
    return {"png_bg_BossGuild",       "png_up_BossGuild",   "UI_BOSS_GUILD_body0000",
            "UI_BOSS_GUILD_head0000", "UI_guild_bg_4_0000", "UI_boss_blood_bg_0000"};
}

const ScreenTable kScreens{
    // The fight comes and goes at once, without the pop-ups' growing and shrinking.
    Screen::popUp<PanelBOSSAllFight, Value>(PANEL_BOSS_ALL_FIGHT)
        .beforePlacing([] { LayoutUIPop::_effect = false; })
        .afterPlacing([] { LayoutUIPop::_effect = true; })
        .showingFirst(picturesShownFirst),
};

}  // namespace
