// The arena hub's ranked tab: the ladder around the player, and the player's battle messages.

#include "screens/arenas/panel_center_pvp.h"

#include <cmath>
#include <limits>

#include "battle/scene/game_map.h"
#include "core/sort.h"
#include "core/strings.h"
#include "game/global/arena.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/fight_state.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/logout.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/navigation.h"
#include "game/global/number_texts.h"
#include "game/global/player.h"
#include "game/global/schedules.h"
#include "game/global/screen_ids.h"
#include "game/global/sound_manager.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/ports/guide.h"
#include "game/ui/game.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/icon_labels.h"
#include "net/operations.h"
#include "net/server_clock.h"
#include "platform/animation/animation_clock.h"
#include "rules/peak.h"
#include "rules/player_record.h"
#include "screens/arenas/arena_hub_layout.h"
#include "screens/arenas/item_pvp.h"
#include "screens/arenas/panel_pop_pvp_up.h"
#include "screens/arenas/peak/panel_pvp15.h"
#include "screens/equipment/fragments/panel_chip.h"
#include "screens/guide/guide_tools.h"

using namespace GlobalData;
using namespace GlobalConstUIName;
using GlobalLanguageStr::getLanguageStr;
using namespace ArenaHubLayout;

namespace {

// Draws the ranked tab in one of two views, the ladder or the battle messages, as mFun_status
// chooses. setPVPList builds the frame and asks the server for the view's data; toggleView flips
// the flag and asks again. A reply is kept as a clone in mPVP_list or mMailListArr, then setList
// makes an empty list and addList fills it, so they must run in that order. A reply that comes
// while another tab is open is kept but not drawn. ladderRows turns the ladder's reply into sorted
// records with tier headings and finds the player's own row.
constexpr MessageId kRules{97061}, kAbout{90657}, kMarks{90443}, kToRecords{20303}, kToLadder{20304};
constexpr MessageId kTooSoon{20213}, kNoMessages{25054};
// The wait between two unforced refreshes of the ladder.
constexpr double kRefreshSeconds = 10;
constexpr double kListReadySeconds = 0.4;
// A player ranked above this place is not given as the list's own row: see the end of ladderRows.
constexpr int kFirstScrollingRank = 4;
/// The robot that a first fight is offered, one rank above the player.
constexpr char kFirstRival[] = "r999999999_6_0";
constexpr char kFirstRivalName[] = "pvp_robot_name";

void storeMarks(const Value& reply) {
    const Value marks = reply["data"][5];
    // Marks that are missing, zero or not a number leave the record's figure alone.
    if (marks.isNumber() && marks.number() != 0) PlayerRecord::storeIfFits($userData(), PlayerRecord::mark, marks);
}

/// A place on the ladder counts from 1; a spoilt reply may give anything.
bool isRank(const Value& rank) {
    // The upper bound keeps the later conversion to int in range, and a value that is not a number
    // fails the comparisons as well.
    return rank.isNumber() && rank.number() >= 1 && rank.number() <= std::numeric_limits<int>::max();
}

/// Whether a reply's row is [rank, uid, ...]: the ladder leaves out any other.
bool isRow(const Value& row) {
    return row.isArray() && isRank(row[0]);
}

void storeMessageCount(const Value& reply) {
    $msg_new_num = reply["data"]["new_num"].integer();
}

/// A row record of the ladder from a reply's [rank, uid, name, heroes, level].
Value recordOf(const Value& row, int isEnemy, int loser = 0) {
    // Status 0 marks an ordinary row. is_enemy is 1 for attackers, 0 for plain ladder rows and -1
    // for the extra rows, and loser is 1 for the rows that stand in the reply's last group.
    // numberIndex holds the tier worked out from the rank. A row that ends early is still usable:
    // heroes fall back to an empty value and the level to 1.
    const int rank = row[0].integer();
    return Value::object({{"status", 0},
                          {"loser", loser},
                          {"numberIndex", GlobalFunction::check_pvp_list_title(rank)},
                          {"indexID_s", rank},
                          {"id", row[1].text()},
                          {"name", row[2]},
                          {"data_base", row[3].orElse(Value())},
                          {"lv", PlayerRecord::isFigure(row[4]) ? row[4] : Value(1)},
                          {"is_enemy", isEnemy}});
}

/// Uids come as numbers or as texts.
bool sameUid(const Value& one, const Value& other) {
    // Compared as texts, so the number 42 and the text "42" are one player.
    return one.text() == other.text();
}

bool isOwn(const Value& row) {
    return sameUid(row[1], $userData()["uid"]);
}

}  // namespace

void PanelCenterPVP::setPVPList() {
    mBox_tab = add(make<Container>(), {});
    // The content starts at 20 + 55 + 38 = 113, so the list starts at 173. setList works out the
    // same place and size by itself, and the two must change together.
    const double listTop = kContentTop + 60;
    const double listHeight = $center_height - listTop - 10;
    mBox_tab
        ->add(GlobalFunction::createScale9Image("UI_bg_9slice_0_0000", $mStageWidth - 20, listHeight + 10,
                                                {30, 30, 30, 30}),
              {10, listTop - 5})
        ->setTouchable(false);
    mBox_tab->add(GlobalFunction::createImage("UI_help_style_0_0000"), {14, listTop - 18})->setTouchable(false);

    // The line of the bar under the tabs.
    mBox_tab->add(
        GlobalTextStyle::getBitmapText($mStageWidth - 40, kInfoBarHeight, getLanguageStr(kAbout), 18, 0xFFCC66),
        {20, kTabTop + kTabHeight});
    auto marks = make<QOZ_MutilTextFieldIcon>(getLanguageStr(kMarks),
                                              Tools::formateNum($userData()[PlayerRecord::mark].number()),
                                              "UI_money_mark_0_0000", 0xFFFFFF, 0xFFCC66, 20);
    marks->setName("marks");
    mBox_tab->add(marks, {24, kContentTop + 12});

    auto* rules = mBox_tab->add(make<QOZ_Scale9Button>(getLanguageStr(kRules), 140, 48), {480, kContentTop + 6});
    rules->setName("rules");
    rules->onTap(this, [] { showPopUp(PANEL_PVP_GET_DAY_AWARD); });

    // The label names the view that a tap leads to, not the one on show.
    mBtn_toggle = mBox_tab->add(make<QOZ_Scale9Button>(getLanguageStr(mFun_status ? kToLadder : kToRecords), 130, 48),
                                {340, kContentTop + 6});
    mBtn_toggle->setName("toggle");
    // During the first fight there is no way to the messages, so the player stays on the ladder.
    mBtn_toggle->setVisible(!GlobalFunction::checkIsFirstPVP());
    mBtn_toggle->onTap(this, &PanelCenterPVP::toggleView);

    // Forced, because opening the tab must fetch the ladder even within the ten seconds.
    mFun_status ? selectMsg() : selectList(true);
    checkGuide();
}

void PanelCenterPVP::toggleView() {
    // The flag changes first: the label, the request and later setList and addList all read it.
    mFun_status = !mFun_status;
    mBtn_toggle->setText(getLanguageStr(mFun_status ? kToLadder : kToRecords));
    if (mFun_status) {
        selectMsg();
    } else {
        selectList(true);
    }
}

void PanelCenterPVP::selectList(bool force) {
    const double now = SendAndSelect::$systemTimer_nowSecond;
    // The wait must be exceeded: with the last counted refresh at 100, a tap at 110 is still too
    // soon and one at 111 counts. A forced call at 105 does fetch, but leaves the time at 100, so
    // it does not lengthen the wait.
    const bool counts = now - mRefresh_s > kRefreshSeconds;
    if (counts) mRefresh_s = now;
    if (!counts && !force) return GlobalFunction::popAlert("", getLanguageStr(kTooSoon));
    // storeMarks changes the player's record, and reRankList the panel.
    SendServiceAMFFun::send_user_get_rank_list({}, storeMarks, drawOn(this, &PanelCenterPVP::reRankList));
}

void PanelCenterPVP::selectMsg() {
    SendServiceAMFFun::send_user_get_msg({}, storeMessageCount, drawOn(this, &PanelCenterPVP::reServiceMsg));
}

void PanelCenterPVP::reRankList(const Value& reply) {
    // A reply without the player's own place is a spoilt one, and the ladder stays as it was.
    if (!isRank(reply["data"][0])) return;
    mPVP_list = reply["data"].clone();
    // Tested after the reply is kept, as the list on show may belong to another tab.
    if (tabBarSelectedIndex != kRanked) return;
    setList();
    addList();
}

void PanelCenterPVP::reServiceMsg(const Value& reply) {
    // A reply without messages becomes an empty array, which addMessageRows answers with a tip; a
    // value that was never set would draw nothing.
    mMailListArr = reply["data"]["pvp_msg"]["pvp"].orElse(Value::array()).clone();
    if (tabBarSelectedIndex != kRanked) return;
    setList();
    addList();
}

void PanelCenterPVP::setList() {
    // The old rows and the tip go first, or the new view would lie over them.
    delList();
    delTips();
    isReady = false;
    const double top = kContentTop + 60;
    // Messages stand 4 apart, while the ladder's rows touch.
    mList = add(makeList({$mStageWidth - 20, $center_height - top - 10}, ListLayout::vertical(mFun_status ? 4 : 0)),
                {10, top});
    mList->setSelectable(false);
    after(this, kListReadySeconds, [this] { isReady = true; });
}

void PanelCenterPVP::addList() {
    if (!mList) return;
    mFun_status ? addMessageRows() : addRankRows();
}

void PanelCenterPVP::addMessageRows() {
    if (!mMailListArr) return;
    // The tip is for a list that came empty. Before the first reply the line above returns and
    // nothing is said.
    if (mMailListArr.empty()) return setTips(getLanguageStr(kNoMessages));
    std::vector<Value> rows;
    int position = 0;
    for (const Value& message : mMailListArr.elements()) {
        // A message that a spoilt reply gives as no record is left out.
        if (!message.isObject()) continue;
        // Cloned, because the two keys set below belong to the row and not to the kept message.
        const Value row = message.clone();
        row.set("numberIndex", message["time"].number());
        // The place in the reply, taken before the sort: times 50, 90 and 70 get 0, 1 and 2 and
        // are then shown as 1, 2, 0.
        row.set("indexID_s", position++);
        rows.push_back(row);
    }
    sortOn(rows, {{"numberIndex", SortAs::number, SortOrder::descending}});
    mList->setItems(std::move(rows), rowsOf<ItemPVPMsg>());
}

// The reply's slots are 0 for the own rank, 1 for the ladder around the player, 2 for attackers,
// and 3 and 4 for further rows. All become records in one array, which is sorted by rank and then
// copied with a heading before each change of tier.
PanelCenterPVP::Ladder PanelCenterPVP::ladderRows(const Value& reply) {
    // The reply stays as it came, so that the view can be drawn from it again.
    const Value r = reply.clone();
    const int ownRank = r[0].integer();
    const bool isFirst = GlobalFunction::checkIsFirstPVP();

    std::vector<Value> records;
    const Value attackers = r[2].orElse(Value::array());
    for (const Value& row : r[1].elements()) {
        if (!isRow(row) || isOwn(row)) continue;
        int isEnemy = 0;
        for (int i = 0; i < attackers.size(); ++i) {
            // An attacker who is also on the ladder becomes one row marked as an enemy, and is
            // taken from the attackers so that the next loop does not add him again. With [7, 42]
            // in both slots and [9, 50] only among the attackers, 42 is marked here and 50 is
            // added below. Removing is fine inside this loop because it stops at once.
            if (attackers[i][0].integer() == row[0].integer() && sameUid(attackers[i][1], row[1])) {
                attackers.removeAt(i);
                isEnemy = 1;
                break;
            }
        }
        records.push_back(recordOf(row, isEnemy));
    }
    for (const Value& row : attackers.elements()) {
        if (isRow(row)) records.push_back(recordOf(row, 1));
    }
    for (const Value& row : r[3].elements()) {
        if (!isRow(row)) continue;
        // The third slot may repeat players already added, so uids are compared with the records
        // made so far.
        const bool listed =
            std::ranges::any_of(records, [&](const Value& made) { return sameUid(made["id"], row[1]); });
        if (!isOwn(row) && !listed) records.push_back(recordOf(row, -1));
    }
    // The player's own record is the one with a negative status, by which the loop below finds it.
    records.push_back(Value::object({{"status", -1},
                                     {"numberIndex", GlobalFunction::check_pvp_list_title(ownRank)},
                                     {"indexID_s", ownRank},
                                     {"id", $userData()["uid"]},
                                     {"is_enemy", 0}}));
    if (isFirst) {
        // A player at 500 is offered the robot at 499. The row has three entries, so recordOf
        // gives it no heroes and level 1.
        const Value robot = Value::array({ownRank - 1, kFirstRival, getLanguageStr(kFirstRivalName)});
        records.push_back(recordOf(robot, -1, 1));
    } else {
        for (const Value& row : r[4].elements()) {
            if (isRow(row)) records.push_back(recordOf(row, -1, 1));
        }
    }
    // Must come before the headings, which are set wherever two neighbours differ in tier.
    sortOn(records, {{"indexID_s", SortAs::number, SortOrder::ascending}});

    Ladder ladder;
    int tier = 0;
    for (const Value& record : records) {
        const int recordTier = record["numberIndex"].integer();
        if (recordTier != tier) {
            tier = recordTier;
            ladder.rows.push_back(Value::object({{"status", tier}}));
        }
        // Robots are dropped from the first tier if they came from the extra rows, except at rank
        // 1. A robot at rank 3 from the third slot goes, while one from the ladder's own slot
        // stays.
        const bool isLeftOut = ItemPVP::isRobotId(record["id"].text()) && recordTier == 1 &&
                               record["indexID_s"].integer() != 1 && record["is_enemy"].integer() == -1;
        if (isLeftOut) continue;
        // Taken before the push, so it is the index the own row is about to get, headings
        // included: after a heading, a row and another heading it is 3.
        if (record["status"].integer() < 0) ladder.selfId = std::ssize(ladder.rows);
        ladder.rows.push_back(record);
    }
    // Ranks 1 to 3 give no own row to the list.
    if (ownRank < kFirstScrollingRank) ladder.selfId = -1;
    // Comes after the line above so that it wins: in a first fight the last row is given, even at
    // a top rank.
    if (isFirst) ladder.selfId = std::ssize(ladder.rows) - 1;
    return ladder;
}

void PanelCenterPVP::addRankRows() {
    if (!mPVP_list) return;
    // Other code can read the rank from the record, and the object is created if the record has
    // none yet.
    $userData().ensureObject(PlayerRecord::records).set(PlayerRecord::current_rank, mPVP_list[0].integer());
    Ladder ladder = ladderRows(mPVP_list);
    mSelfID = ladder.selfId;
    mList->setScrollable(!GlobalFunction::checkIsFirstPVP());
    setListTimer(std::move(ladder.rows), rowsOf<ItemPVP>(), false, mSelfID);
    // A rival's row opens the line-up.
    askAhead(GlobalConstUIName::CENTER_PVP_EMBATTLE);

    if ($PVPupClip) {
        // Cleared before the pop-up opens, because this method runs again with every ladder reply
        // and would otherwise repeat it.
        $PVPupClip = false;
        game().openPopUp(make<PanelPopPVPup>());
        SoundManager::getOnlyExample().playSound("E_9006");
        after(this, 1, [] { SoundManager::getOnlyExample().playSound("levelUp"); });
    }
}
