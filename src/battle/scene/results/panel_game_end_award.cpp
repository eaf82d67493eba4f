/*
 * Shows the result of a fight and leads the player out of it. An update fetches the reply, has
 * FightRewards::of apply it and builds the page for the combat mode, with level-up and award
 * pop-ups following one another through callbacks. Each tap on the full-screen quad then moves one
 * step on: prizes, advice after a loss, the helper's page, and at last the screen that fits the
 * mode. The status flags remember which steps are still due, and a step clears its flag when it is
 * taken.
 */
#include "battle/scene/results/panel_game_end_award.h"

#include "battle/scene/game_map.h"
#include "battle/scene/results/result_pages.h"
#include "core/strings.h"
#include "game/global/arena.h"
#include "game/global/awards.h"
#include "game/global/dialogs.h"
#include "game/global/energy.h"
#include "game/global/friends.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/merge.h"
#include "game/global/prompts.h"
#include "game/global/screen_ids.h"
#include "game/global/sound_manager.h"
#include "game/global/teams.h"
#include "game/global/text_style.h"
#include "game/ports/battle_stage.h"
#include "game/ports/edition_sdk.h"
#include "game/ports/guide.h"
#include "game/ui/frame_skin.h"
#include "game/ui/game.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/panel_function_open_info.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "net/operations.h"
#include "net/server_clock.h"
#include "rules/peak.h"
#include "rules/player_record.h"

using namespace GlobalConstUIName;
using namespace GlobalData;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kLevelReached{97607}, kEnergy{20137}, kLeadership{97623};
constexpr MessageId kTitleGift{90102}, kViewRivalTeam{20312};
constexpr MessageId kYes{20021}, kNo{20104};
constexpr MessageId kPeakClosed{98053}, kSnatchAgain{90165};
constexpr int kShareTitleUp = 5;

constexpr Rect kCard{20, 14, 600, 690};
constexpr double kRivalButtonY = 600;

const ScreenTable kScreens{
    Screen::centre<PanelGameEndAward>(CENTER_GAMEENDAWARD).updatedBy(MainEvent::UPDATE_GAME_END_AWARD),
};

void playSound(std::string_view name) {
    SoundManager::getOnlyExample().playSound(name);
}

void popFightaward() {
    showPopUp(PANEL_FIGHTAWARD);
}

LevelUpLine levelUpLine(MessageId label, int before, int after) {
    return {Tools::formatLineX(getLanguageStr(label)), concat(before), concat(after)};
}

// The schedule is checked at the moment of leaving, so a player whose match outlasted the opening
// hours is told so and lands on the main screen.
void leavePeak() {
    const bool closed = Rules::PeakSchedule(tables()).isClosed(SendAndSelect::$systemTimer_nowSecond);
    if (closed) GlobalFunction::popError(getLanguageStr(kPeakClosed));
    showScreen(closed ? CENTER_MAIN : CENTER_PVP);
}

void backToFragments() {
    $setFragment();
    showScreen(CENTER_PVP);
}

}  // namespace

void PanelGameEndAward::initializeHandler() {
    $mEventDispatcher->on(MainEvent::AUTO_OFF, this, &PanelGameEndAward::autoOff);
    // Ends the lock that the arena and fragment pages put on touches. Until this event has come,
    // outAndChangePanel also refuses to leave those two modes once there is a reply.
    $mEventDispatcher->on(MainEvent::UPDATE_FIGHTAWARD, this, [this] {
        _isFightAward = true;
        setTouchable(true);
    });
    // The card takes up about two thirds of the height beyond 960: a stage 1160 high gives 690 +
    // 132 = 822.
    add(makeTipBackground({kCard.width, kCard.height + ($mStageHeight - 960) * 0.66}), {kCard.x, kCard.y});
    // Covers the whole stage so that a tap anywhere counts. The boxes are added after it and lie
    // above it, which lets their buttons take their own taps.
    mBg_touch = add<Quad>($mStageWidth, $mStageHeight, 0x000000, 0);
    mBg_touch->setName("next");
    mBg_touch->onTouchEnded(this, [this] {
        playSound("btn1");
        onTRIGGERED_self();
    });
    mBox = add<Container>();
    mBox_avatar = add<Container>();
    mBox_btn = add<Container>();
}

void PanelGameEndAward::onREMOVED_FROM_STAGE() {
    if (game().mLayoutUIBottom) game().mLayoutUIBottom->setVisible(true);
    // Kept until the panel goes, because setUIFriend still looks the stage up by this id.
    if (mRewards.hadWanderer) $tempPVE_combatID.clear();
    mLineUpAhead.clear();
    PanelCenterMainAvatar::onREMOVED_FROM_STAGE();
}

void PanelGameEndAward::update() {
    // Children in this box mean that the page is already up, so a repeated event does not build it
    // twice.
    if (mBox_btn->numChildren() > 0) return;
    setUIInfo();
    checkReplayAndNext();
}

void PanelGameEndAward::setUIInfo() {
    // Kept as a member because later taps read the prizes and the lent hero from it. Without data
    // the rewards stay at their defaults and no page is built.
    mData = $gameEndAwardObj["data"];
    if (!mData) return;
    mRewards = FightRewards::of(mData);
    if ($isFragment()) return setUIInfo_fragment();
    if ($isPVP()) return setUIInfo_pvp();
    if (!$isBattleOfThePeak()) return setUIInfo_campaign();

    // The page below does not wait for this reply.
    SendServiceAMFFun::send_user_set_server_pvp_cd({}, [](const Value& reply) {
        // A cool-down that a spoilt reply gives as no instant leaves the one before.
        GlobalFunction::storeField(PlayerRecord::server_pvp_cd, reply["data"]);
    });
    setUIInfo_pvp15();
}

void PanelGameEndAward::setUIInfo_campaign() {
    // Two steps that later taps use up: `mStatus_award` stands for the helper's page, and
    // `mStatus_up` puts the prizes off until the tap after a level-up. Only a win without a
    // level-up shows its prizes at once.
    mStatus_award = !$isNoFriendToPVE;
    mStatus_up = mRewards.levelUp.has_value();
    if (!mRewards.won || mStatus_up) {
        guide().checkGuide(mRewards.won ? "M12_1" : "M10_1");
    } else {
        checkAwardAvatar();
    }
    mBox->addChild(ResultPages::campaign(mRewards));
    if (mRewards.won && mRewards.hadWanderer) playSound("sound04");

    // Copies both flags, since it may run after the level-up dialog, when `mStatus_up` may have
    // been cleared by a tap.
    const auto offerMorph = [offers = mRewards.offersMorph, levelledUp = mStatus_up] {
        if (offers) GlobalFunction::popAskMorph(levelledUp);
    };
    if (!mStatus_up) return offerMorph();
    after(this, 0.01, [this, offerMorph] { afterLevelUp(offerMorph); });
}

void PanelGameEndAward::setUIInfo_fragment() {
    setTouchable(false);
    mBox->addChild(ResultPages::fragment(mRewards));
    if (mRewards.snatchedFragment) playSound("sound04");
    // A level-up is announced almost at once, with the award pop-up as its follow-up; otherwise
    // the award waits for the page's entrance.
    after(this, mRewards.levelUp ? 0.02 : ResultPages::kSnatchInSeconds, [this] { afterLevelUp(popFightaward); });
}

void PanelGameEndAward::setUIInfo_pvp() {
    setTouchable(false);
    // In the arena this flag makes the first tap leave without asking the guide.
    mStatus_up = mRewards.levelUp.has_value();
    mBox->addChild(ResultPages::arena(mRewards));
    after(this, ResultPages::kArenaInSeconds, [this] { afterLevelUp(popFightaward); });
    if (mRewards.newTitle > 0) celebrateTitle();
    if (mRewards.won) return playSound("sound02");

    // Reached only after a loss.
    guide().checkGuide("M10_2");
    QOZ_Scale9Button* rivalTeam = addButton(*mBox, "rivalTeam", kViewRivalTeam.number);
    if (MainConfig::$isEA) rivalTeam->setFontSize(20);
    rivalTeam->centerAt({$mStageWidth / 2, kRivalButtonY});
    rivalTeam->onTap(this, [] { showPopUp(EQUIP_FUN_CHANGE_PVP); });
}

void PanelGameEndAward::setUIInfo_pvp15() {
    mBox->addChild(ResultPages::peak(mRewards, mData["win_gift"]));
    if (mRewards.won) playSound("sound02");
    afterLevelUp({});
}

void PanelGameEndAward::celebrateTitle() {
    const std::vector<Value::Member> gifts = mData["win_gift"].members();
    if (gifts.empty()) return;
    // Only the last gift is announced, and without any gift the new title is neither announced nor
    // shared.
    const auto& [type, value] = gifts.back();
    const std::string title = getLanguageStr($mConfig_pvp_robot[mRewards.newTitle]["name"]);
    GlobalFunction::popAward(
        {type, getLanguageStr(kTitleGift, GlobalFunction::describeAward(type, value).msg, title), value, false});
    editionSdk().pfShare(kShareTitleUp, {});
}

// Runs `next` at once when there was no level-up, and otherwise hands it to the dialog as its
// follow-up. An empty `next` is allowed.
void PanelGameEndAward::afterLevelUp(Callback next) {
    if (!mRewards.levelUp) return next ? next() : void();
    const FightRewards::LevelUp& up = *mRewards.levelUp;
    playSound("getAvatar");
    GlobalFunction::popFunctionOpenAlert(getLanguageStr(kLevelReached, up.level),
                                         {levelUpLine(kEnergy, up.energyBefore, up.energyAfter),
                                          levelUpLine(kLeadership, up.leadershipBefore, up.leadershipAfter)},
                                         next ? Callback(whileAlive(this, std::move(next))) : nullptr);
}

// False when there is nothing to show, which tells stepThroughCampaign that the tap is not used up
// yet.
bool PanelGameEndAward::checkAwardAvatar() {
    const Ref<Container> prizes = ResultPages::prizeRow(mData);
    if (prizes->numChildren() == 0) return false;
    mBox_avatar->addChild(prizes);
    _txt = add(ResultPages::prizeTitle(), {});
    return true;
}

void PanelGameEndAward::setUIFriend() {
    for (Container* box : {mBox, mBox_avatar, mBox_btn}) box->disposeChildren();
    overlay().clearAnimationLayer();
    if (mRewards.isPassBattle) {
        const GameMapManager::Map stage = GameMapManager::getOnlyExample().getData($tempPVE_combatID);
        playSound(stage && stage->isMain() ? "mainClear" : "ployClear");
    }
    const Value helper = $tempHelpAvatar;
    if (!helper["avatar"]) return;

    // Neither a friend nor a bot: only such a helper can be asked to become a friend.
    const bool isStranger = !helper["isF"] && !GlobalFunction::check_bot_user(helper["uid"].text());
    mBox->addChild(ResultPages::assist(helper, mRewards.won, isStranger));
    // The reply's newer state of the lent hero goes into both the current helper and the stored
    // list.
    if (const Value lent = mData["friend_avatar"]) {
        helper.set("avatar", lent);
        GlobalFunction::changePVEHelpAvatar(helper["uid"], lent);
    }
    if (!isStranger) return;

    // The player has to choose.
    constexpr int kWidth = 140, kFromMiddle = 30;
    const double y = $center_height_curr * 0.7;
    // With the quad hidden, a tap beside the buttons can no longer leave the page, so one of the
    // two has to be pressed.
    mBg_touch->setVisible(false);
    QOZ_Scale9Button* befriend = addButton(*mBox, "OK", kYes.number, kWidth);
    // On a stage 640 wide the buttons start at 350 and 150, which leaves 60 between them, 30 on
    // each side of the middle.
    befriend->setPosition($mStageWidth / 2 + kFromMiddle, y);
    // The request is sent without waiting for its answer, and the panel leaves at once.
    befriend->onTap(this, [this, helper] {
        SendServiceAMFFun::send_user_apply_friend(Value::object({{"fid", helper["uid"]}}));
        outAndChangePanel();
    });
    QOZ_Scale9Button* decline = addButton(*mBox, "NO", kNo.number, kWidth);
    decline->setPosition($mStageWidth / 2 - kFromMiddle - kWidth, y);
    decline->onTap(this, &PanelGameEndAward::outAndChangePanel);
}

void PanelGameEndAward::onTRIGGERED_self() {
    discard(_txt);
    // During auto-fighting a tap only stops it, and a further tap is needed to move on.
    if (battleStage().isAutoFighting()) return battleStage().stopAutoFighting();

    if ($isPVP()) {
        if (std::exchange(mStatus_up, false) || !checkSpeak()) outAndChangePanel();
    } else if (!$isFragment()) {
        stepThroughCampaign();
    } else if (!mRewards.won && _isFightAward && !std::exchange(hasGuide, true)) {
        GlobalFunction::popLoseGuide(true);
    } else {
        outAndChangePanel();
    }
}

void PanelGameEndAward::stepThroughCampaign() {
    // A win with a level-up, prizes and a helper takes three taps: the first shows the prizes, the
    // second turns to the helper's page, and the third leaves. Without prizes the first tap goes
    // straight on to the helper.
    if (std::exchange(mStatus_up, false)) {
        if (checkAwardAvatar()) return;
    } else if (mData && !mRewards.won && !mRewards.hadWanderer && !std::exchange(hasGuide, true)) {
        return GlobalFunction::popLoseGuide();
    }
    if (!mStatus_award) return outAndChangePanel();
    // The award flag is still set here, so when the guide takes this tap, the next one comes back
    // to the same step.
    if (checkSpeak()) return;
    mStatus_award = false;
    setUIFriend();
}

bool PanelGameEndAward::checkSpeak() {
    // The arena asks only after a win; elsewhere only a hard stage does.
    const bool asks = $isPVP() ? mRewards.won : $tempPVE_type == GlobalConfig::STATUS_PVE_HARD;
    return asks && guide().checkGuide($isPVP() ? "M5_2" : "M2_2") != GuideControl::kNotStarted;
}

void PanelGameEndAward::outAndChangePanel() {
    if ($isBattleOfThePeak()) return leavePeak();
    if (!$isPVP() && !$isFragment()) return showScreen(CENTER_PVE);
    // The awards have not arrived yet, so the tap is ignored.
    if (mData && !_isFightAward) return;
    if ($isFragment()) return leaveFragmentFight();
    showScreen(CENTER_PVP);
    $setPVE();
}

void PanelGameEndAward::leaveFragmentFight() {
    const int stamina = GlobalFunction::getFragmentPower().energy;
    // Another try is offered only after a win that brought no piece, and only with stamina for it:
    // if a fight costs 2, a player with 1 goes straight back.
    if (!mRewards.won || mRewards.snatchedFragment || stamina < tables().fragmentEnergy().perFight())
        return backToFragments();
    const auto fightAgain = [] {
        // The mode is set before the line-up opens, as backToFragments does before its screen.
        $setFragment();
        showPopUp(CENTER_PVP_FRAGMENT_EMBATTLE);
    };
    // The question stands between the player and the line-up that a yes opens.
    askAhead(CENTER_PVP_FRAGMENT_EMBATTLE);
    GlobalFunction::popAlert("", getLanguageStr(kSnatchAgain, stamina),
                             DialogOptions{.ok = DialogButton{fightAgain}, .no = DialogButton{backToFragments}});
}
