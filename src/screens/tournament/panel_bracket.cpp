// The tournament's knockout of 32: four group tabs of eight players and a final tab of the four group winners, with
// the roads of the winners in yellow, a bet node on every open match and a replay node on every decided one. The tabs
// are drawn in panel_bracket_tabs.cpp.

#include "screens/tournament/panel_bracket.h"

#include <cmath>
#include <numbers>

#include "core/numbers.h"
#include "core/strings.h"
#include "game/global/dialogs.h"
#include "game/global/fight_state.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/number_texts.h"
#include "game/global/player.h"
#include "game/global/schedules.h"
#include "game/global/screen_ids.h"
#include "game/global/selections.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/module/avatar.h"
#include "game/ui/hero_card.h"
#include "game/ui/panel_center_main_avatar.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/time_status.h"
#include "net/operations.h"
#include "net/server_clock.h"
#include "platform/scene/scene_events.h"
#include "rules/tournament.h"
#include "screens/tournament/panel_match_view.h"
#include "screens/tournament/tournament_view.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;
using Tools::formateNum;
using namespace TournamentBracket;

// A player is identified by uid and zone together. The bar keeps the pairs apart: 1 with 23 gives
// "1|23", and 12 with 3 gives "12|3".
std::string TournamentBracket::keyOf(const Value& uid, const Value& zone) {
    return concat(uid.text(), "|", zone.text());
}

namespace {

constexpr MessageId kTitle{20278}, kRefresh{90357}, kNotYet{90356}, kNoReplay{32009};
constexpr MessageId kOut{90362}, kBetOn{90361};
constexpr MessageId kTabs[] = {90390, 90391, 90392, 90393, 90394};
constexpr char kNoReplayHero[] = "A_1207_5";
// Tabs 0 to 3 are the groups, so a player's tab is their row divided by 8.
constexpr int kFinalTab = 4;
// Rounds 0 to 2 are played within the groups and fill slots 0 to 27, being 16, 8 and 4 matches.
// Slots 28 to 30 belong to the final tab.
constexpr int kFirstFinalRound = 3;

// markBet places its label from this corner too, so bar and label move together.
constexpr Point kTabCorner{30, 80};
constexpr double kCardSide = HeroCard::RES_SIDE;
// Added on each frame. The swell repeats every 180 degrees, so one beat takes 18 frames.
constexpr double kPulseDegrees = 10;
constexpr double kPulseSwell = 0.2;
constexpr Point kPrize{255, 700};
constexpr double kFrameHeight = 930;
constexpr Color kOutColour = 0x990000;
constexpr Color kBetColour = 0x008000;

/// The clock's round while it is in "battle", else -1.
int clockRound() {
    const auto phase = getExtremeTime();
    return phase && phase->time == "battle" ? phase->timeNum : -1;
}

// True only during battle rounds 0 to 2. Outside battle clockRound gives -1, and the final tab is
// open.
bool finalIsLocked() {
    const int round = clockRound();
    return round >= 0 && round < kFirstFinalRound;
}

/// A word on a dark plate, across a card or under a tab.
Container* addPlate(Container* holder, const std::string& text, Color colour, double y, double width = kCardSide) {
    Container* plate = holder->add<Container>();
    plate->setTouchable(false);
    plate->add(createScale9Image("UI_bg_time_bar_0000", width, 28, {16, 8, 68, 16}), {});
    plate->add(createTextField(width, 28, text, {}, 18, colour, true), {});
    plate->setPosition(0, y);
    return plate;
}

}  // namespace

// Sets up only the events, the frame and the tab bar. The rest waits for onTabBarReady, and from
// then on a tab is drawn by way of chooseTab, onTabChanged and buildTab.
void PanelPVPEliteGroupSelect::initializeHandler() {
    $mEventDispatcher->on(MainEvent::UPDATE_EXTREME_UPDATETIME, this, &PanelPVPEliteGroupSelect::onRecordChanged);
    $mEventDispatcher->on(MainEvent::UPDATE_EXTREME_BETUI, this, &PanelPVPEliteGroupSelect::chooseTab);
    setPopPanelBg(getLanguageStr(kTitle), {.height = kFrameHeight});
    std::vector<TabItem> tabs;
    for (const MessageId id : kTabs) tabs.emplace_back(getLanguageStr(id));
    auto* bar = setEliteTabBar(
        tabs, [this] { onTabChanged(); }, [this] { onTabBarReady(); }, {112, 55}, 20, true);
    bar->setPosition(kTabCorner);
}

void PanelPVPEliteGroupSelect::onTabBarReady() {
    // These are taken out of the record as it is now. When refresh puts a new record in its place
    // they have to be read again, which onRecordChanged does.
    mUsers = $useExtreme["battle_info"]["users"];
    mBattles = $useExtreme["battle_info"]["battles"];
    auto* prize = add(createImage("UI_extreme_bg_0060000"), kPrize);
    prize->setName("prize");
    add(createImage("UI_extreme_bg_0160000"), {kPrize.x + 5, kPrize.y + 98})->setTouchable(false);
    prize->on(Events::kTouch, this, [](const TouchEvent& touch) {
        if (touch.ended()) showPopUp(GlobalConstUIName::PANEL_PVPWINGIFT);
    });
    mRefresh = add(createButton_normal(getLanguageStr(kRefresh)), kRefreshCorner);
    mRefresh->setName("refresh");
    mRefresh->onTap(this, &PanelPVPEliteGroupSelect::refresh);
    computeLines();
    if (finalIsLocked()) {
        // The callback tests the lock again, as the round may have moved on while the panel was
        // open; the message would then be wrong.
        mTabBar->setChildStatus(kFinalTab, false, [](int) {
            if (finalIsLocked()) popAlert("", getLanguageStr(kNotYet));
        });
    }
    on(Events::kEnterFrame, this, &PanelPVPEliteGroupSelect::pulse);
    chooseTab();
}

// While the final is locked, a player who is among the 32 gets their own group, so row 19 opens
// tab 2, and others stay on the tab they had. Once it is open, the final tab is chosen for
// everyone.
void PanelPVPEliteGroupSelect::chooseTab() {
    int tab = kFinalTab;
    if (finalIsLocked()) {
        const int row = TournamentView::rowOf($userData()["uid"], $userData()["zone"]);
        tab = row >= 0 ? row / 8 : mShownTab;
    }
    // Selecting another tab reaches onTabChanged through the bar's callback. If the tab is already
    // selected there is no change to report, so it is called directly to have the tab redrawn.
    if (mTabBar->selectedIndex() != tab) {
        mTabBar->setSelectedIndex(tab);
    } else {
        onTabChanged();
    }
}

void PanelPVPEliteGroupSelect::onTabChanged() {
    mShownTab = mTabBar->selectedIndex();
    $extreme_groupIndex = mShownTab;
    buildTab();
}

// Draws the shown tab anew from mUsers and mBattles. The lists cleared here refer to objects of
// the old tab, and pulse walks mNodes on each frame, so they must be emptied along with it.
// States, lines and marks come after the build, as they work on the nodes and portraits it has put
// into these lists.
void PanelPVPEliteGroupSelect::buildTab() {
    discard(mTab);
    mNodes.clear();
    mArms.clear();
    mPieces.clear();
    mCentre.clear();
    mPortraits.clear();
    mCards.clear();
    mTab = add<Container>();
    mTab->setName("bracket");
    mShownTab == kFinalTab ? buildFinal() : buildGroup(mShownTab);
    setNodeStates();
    colourLines();
    // The losers of the tab's decided matches.
    for (const Node& node : mNodes) {
        if (node.slot >= mBattles.size()) continue;
        const Value loser = Rules::loserOf(mBattles[node.slot]);
        const auto found = mPortraits.find(keyOf(loser[0], loser[1]));
        if (found == mPortraits.end()) continue;
        Container* portrait = found->second;
        // The card is dimmed and not the whole portrait, so the plate added to the portrait stays
        // fully visible.
        mCards[found->first]->setAlpha(0.45);
        // The 14 is half the plate's height of 28, which centres it on the card.
        addPlate(portrait, getLanguageStr(kOut), kOutColour, kCardSide / 2 - 14)->setName("out");
    }
    markBet();
    // That slot holds the group's last match, for tab 1 slot 25. Once its result is in, the group
    // has its winner and the final tab is opened.
    if (mShownTab < kFinalTab && Rules::firstSlotOf(2) + mShownTab < mBattles.size())
        mTabBar->setChildStatus(kFinalTab, true);
}

void PanelPVPEliteGroupSelect::setNodeStates() {
    for (Node& node : mNodes) {
        // Results are stored by slot, so their number is also the first undecided slot. With 18
        // results, slots 0 to 17 offer the replay and the later ones a bet.
        const bool decided = node.slot < mBattles.size();
        node.replay->setVisible(decided);
        node.bet->setVisible(!decided);
        // A match can be bet on only once both of its players are known.
        node.bet->setEnabled(Rules::entrantsOf(mUsers, mBattles, node.slot).has_value());
    }
}

void PanelPVPEliteGroupSelect::colourLines() {
    for (const Node& node : mNodes) {
        if (node.slot >= mBattles.size()) continue;
        const bool aWon = Rules::sideAWon(mBattles[node.slot]);
        const int round = Rules::roundOfSlot(node.slot);
        if (mShownTab == kFinalTab) {
            // In the final tab, slots 28 and 29 are the matches that lead to slot 30. Each match
            // has a pair of line pieces, the first for side A, and only the winner's turns yellow.
            if (node.slot == 28) mPieces[aWon ? 0 : 1]->setYellow(true);
            if (node.slot == 29) mPieces[aWon ? 2 : 3]->setYellow(true);
            if (node.slot == 30) mCentre[aWon ? 0 : 1]->setYellow(true);
            continue;
        }
        // The match's position within its group: the round's first slot and the matches of the
        // groups before it are taken off. Slot 21 in tab 2 is in round 1, which starts at 16, so
        // 21 - 16 - 2 * 2 = 1, and its pair is pieces 2 and 3.
        const int index = node.slot - Rules::firstSlotOf(round) - (round == 0 ? 4 : round == 1 ? 2 : 1) * mShownTab;
        if (round == 0) mArms[2 * index + (aWon ? 0 : 1)]->setYellow(true);
        if (round == 1) mPieces[2 * index + (aWon ? 0 : 1)]->setYellow(true);
        if (round == 2) mCentre[aWon ? 0 : 1]->setYellow(true);
    }
}

void PanelPVPEliteGroupSelect::markBet() {
    // The label belongs to the panel and not to the tab, so discarding the tab does not remove it.
    discard(mBetLabel);
    const Value gamble = $useExtreme["gamble"];
    // Without a bet there is no array here, and nothing is marked.
    if (!gamble.isArray()) return;
    const Value on = gamble[2];
    const int row = TournamentView::rowOf(on[0], on[1]);
    if (row < 0) return;
    const int round = clockRound();
    // From round 3 on the label hangs under the final tab, before that under the player's group:
    // row 13 gives tab 1.
    const int tab = round >= kFirstFinalRound ? kFinalTab : row / 8;
    if (auto* tabButton = mTabBar->getActiveTabs(tab)) {
        mBetLabel = add<Container>();
        mBetLabel->setName("betLabel");
        addPlate(mBetLabel.get(), getLanguageStr(kBetOn), kBetColour, 0, tabButton->width());
        mBetLabel->setTouchable(false);
        mBetLabel->setPosition(kTabCorner.x + tabButton->x(), kTabCorner.y + tabButton->height() + 2);
    }
    const auto found = mPortraits.find(keyOf(on[0], on[1]));
    // The portrait is marked only if the tab on show contains that player, while the label under
    // the tab bar appears in any case.
    if (found != mPortraits.end()) {
        addPlate(found->second, getLanguageStr(kBetOn), kBetColour, 4)->setName("betOn");
    }
}

/// The bet nodes swell and shrink while bets are taken.
void PanelPVPEliteGroupSelect::pulse() {
    const auto phase = getExtremeTime();
    const int round = TournamentView::recordRound();
    // The times are those of the record's round, which need not be the clock's. A negative round
    // has no window, so nothing pulses.
    const auto window = round >= 0 ? getExtremeStartEndTime("battle", round) : std::nullopt;
    const double now = SendAndSelect::serverNowMs();
    const bool open = phase && phase->time == "battle" && window && window->start <= now && now < window->fans;
    for (Node& node : mNodes) {
        if (!node.bet->visible() || !node.bet->enabled()) continue;
        auto* icon = node.bet->childByName("icon");
        if (!icon) continue;
        if (!open) {
            // Back to full size, or an icon would stay swollen at whatever point the window
            // closed.
            icon->setScale(1);
            continue;
        }
        node.angle = std::fmod(node.angle + kPulseDegrees, 360);
        // The absolute sine keeps the scale between 1 and 1.2: it is 1 at 0 and 180 degrees and
        // 1.2 at 90 and 270.
        icon->setScale(1 + kPulseSwell * std::abs(std::sin(node.angle * std::numbers::pi / 180)));
    }
}

void PanelPVPEliteGroupSelect::tapBet(int slot) {
    const auto entrants = Rules::entrantsOf(mUsers, mBattles, slot);
    if (!entrants) return popAlert("", getLanguageStr(kNotYet));
    const Value sides = Value::array({entrants->first, entrants->second});
    // The request takes only uid and zone of each side, while the full entries in sides are kept
    // for the selection.
    const Value users =
        Value::array({Value::array({sides[0][0], sides[0][1]}), Value::array({sides[1][0], sides[1][1]})});
    // All three selections are set together, by the reply, so that a dropped repeat cannot mix two matches.
    SendServiceAMFFun::send_user_get_battle_users(
        Value::object({{"users", users}}),
        RecordHalf::keeping(
            [](const Value& reply, int round, const Value& match) {
                // The bet and flower pop-ups read this round to work out stakes and flower counts.
                $tempExtremeBetLevel = round;
                $tempExtremeBetUser = match;
                $tempExtremeBetTeam = reply["data"];
            },
            Rules::roundOfSlot(slot), sides),
        drawOn(this, [](PanelPVPEliteGroupSelect&) { showPopUp(GlobalConstUIName::CENTER_PVP_EXTREMEBET); }));
}

void PanelPVPEliteGroupSelect::tapReplay(int slot) {
    // The slot has a result, as setNodeStates shows the replay node only on decided matches.
    const Value cpbId = mBattles[slot][3];
    if (!cpbId.exists()) return popError(getLanguageStr(kNoReplay), false, kNoReplayHero);
    int last = slot;
    // Several matches can share one playback id, and the highest slot among them is sent. If slots
    // 5 and 9 have the same id, a tap on 5 sends 9; with no other match it remains the tapped
    // slot.
    for (int i = 0; i < mBattles.size(); ++i) {
        if (mBattles[i][3].looseEquals(cpbId)) last = i;
    }
    SendServiceAMFFun::send_user_get_combat_playback(
        Value::object({{"cpb_id", cpbId}, {"ebi", last}}), [](const Value& reply) { PanelPVPEliteView::re = reply; },
        drawOn(this, [](PanelPVPEliteGroupSelect&) { showPopUp(GlobalConstUIName::CENTER_PVP_EXTREVIEW); }));
}

void PanelPVPEliteGroupSelect::tapPortrait(const Value& row) {
    const Value users = Value::array({Value::array({row[0], row[1]})});
    SendServiceAMFFun::send_user_get_battle_users(
        Value::object({{"users", users}}),
        [](const Value& reply) {
            // One player was asked for, so the first entry is the one. The selection gets the same
            // three fields that EliteHead gives it.
            const Value first = reply["data"][0];
            $pvp_rival = Value::object({{"data", first["data"]}, {"name", first["name"]}, {"lv", first["lv"]}});
        },
        drawOn(this, [](PanelPVPEliteGroupSelect&) { showPopUp(GlobalConstUIName::EQUIP_FUN_CHANGE_PVP); }));
}

void PanelPVPEliteGroupSelect::refresh() {
    // The record is replaced even if the panel has been closed meanwhile; only the redrawing
    // depends on the panel.
    SendServiceAMFFun::send_user_get_my_extreme(
        {}, [](const Value& reply) { $useExtreme = reply["data"]; },
        drawOn(this, [](PanelPVPEliteGroupSelect& shown) { shown.onRecordChanged(); }));
}

void PanelPVPEliteGroupSelect::onRecordChanged() {
    discard(mBetLabel);
    mUsers = $useExtreme["battle_info"]["users"];
    mBattles = $useExtreme["battle_info"]["battles"];
    // Calls buildTab and not chooseTab, so the player stays on the tab they are looking at.
    buildTab();
}

namespace {

const ScreenTable kScreens{Screen::popUp<PanelPVPEliteGroupSelect>(GlobalConstUIName::CENTER_PVP_ELITEGROUPSELECT)};

}  // namespace
