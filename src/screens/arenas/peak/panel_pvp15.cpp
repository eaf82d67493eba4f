// The peak's tab of the arena hub, and its rows: the player's own, and the rivals to challenge.

#include "screens/arenas/peak/panel_pvp15.h"

#include <cmath>

#include "core/sort.h"
#include "core/strings.h"
#include "game/global/dialogs.h"
#include "game/global/energy.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/number_texts.h"
#include "game/global/player.h"
#include "game/global/purchases.h"
#include "game/global/screen_ids.h"
#include "game/global/stage_metrics.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/module/avatar.h"
#include "game/ui/hero_card.h"
#include "game/ui/item_base.h"
#include "game/ui/router.h"
#include "game/ui/widgets/time_status.h"
#include "net/operations.h"
#include "net/server_clock.h"
#include "rules/peak.h"
#include "rules/player_record.h"
#include "screens/arenas/peak/peak_view.h"

using namespace GlobalData;
using namespace GlobalFunction;
using namespace GlobalConstUIName;
using GlobalLanguageStr::getLanguageStr;

// This stays false until a tab finds the cool-down over, and challenge() refuses for as long as it
// is false.
bool PanelPVP15::isCanCd = false;

namespace {

constexpr MessageId kAttackCost{90805};
constexpr MessageId kSettlesIn{96568};
constexpr MessageId kCoolDown{96560};
constexpr MessageId kName{97654};
constexpr MessageId kPlace{20304};
constexpr MessageId kNoPlace{98021};
constexpr MessageId kLevel{20004};
constexpr MessageId kRecords{20303};
constexpr MessageId kChallenge{20289};
constexpr MessageId kSetDefenceFirst{98032};
constexpr MessageId kNotYet{98020};
constexpr MessageId kBuyVigor{20098};
constexpr MessageId kDefence{96563};
constexpr MessageId kRanking{20469};
constexpr MessageId kRewards{97764};
constexpr MessageId kRules{90759};

/// The flags of a row.
constexpr int kOwnPlaced = 1, kOwnUnplaced = -1, kRival = 0;
// Stands in as the rank of a player without a place. The numeric sort in tabRows() then puts the
// own row behind the rivals with smaller ranks, and addRank() shows a text instead of the number.
constexpr int kNoRank = 999999;

/// Below the hub's header and tab bar.
constexpr double kTop = 160;
constexpr double kButtonsY = kTop + 40;
constexpr Size kButton{140, 56};
constexpr double kButtonStep = 152;
constexpr double kClosingY = kTop + 110;
constexpr double kLineHeight = 36;
// The list's background starts below the two countdown lines: 160 + 110 is 270, two lines of 36
// make 342, and 8 more give 350.
constexpr double kListBgY = kClosingY + 2 * kLineHeight + 8;
constexpr double kListInset = 14;
constexpr double kBottomMenu = 121;
constexpr double kEndSeconds = 10;
/// How much larger than the defence button its glow is.
constexpr double kGlowLarger = 15;

constexpr Size kRow{590, 116};
constexpr double kPortraitScale = 0.7;
constexpr double kNumberScale = 0.4;
/// Ink on the rows' paper.
constexpr Color kInk = 0x4A3210, kNameInk = 0x7A2E0E;

/// The tab's list without the rivals that the own row stands for.
std::vector<Value> tabRows(const Value& data) {
    const Value& user = $userData();
    // A reply without a usable my_rank gives 0, which counts as having no place.
    const int own = data["my_rank"].integerOr(0);
    std::vector<Value> rows;
    rows.push_back(Value::object({{"flag", own ? kOwnPlaced : kOwnUnplaced},
                                  {"rank", own ? own : kNoRank},
                                  {"id", user["uid"]},
                                  {"zone", user["zone"]},
                                  {"name", user["name"]},
                                  {"lv", user[PlayerRecord::lv]}}));
    for (const Value& rival : data["rank_list"].elements()) {
        const Value zone = rival[1], uid = rival[2];
        // Both the id and the zone must match. A player with the same id in another zone is
        // somebody else and stays in the list.
        if (uid.looseEquals(user["uid"]) && zone.looseEquals(user["zone"])) continue;
        // For a robot, the level and the hero are worked out from its id instead of being read
        // from the reply, and it has no morph. The own rank travels along in each rival's row, so
        // that challenge() can tell from the row alone whether the player holds a place.
        const bool robot = Rules::isRobotId(uid.text());
        rows.push_back(Value::object({{"flag", kRival},
                                      {"rank", rival[0]},
                                      {"id", uid},
                                      {"zone", zone},
                                      {"name", rival[3]},
                                      {"lv", robot ? Value(PeakView::robotLevel(uid.text())) : rival[4]},
                                      {"aid", robot ? Value(PeakView::robotHero(uid.text())) : rival[6]},
                                      {"morph", robot ? Value(nullptr) : rival[7]},
                                      {"myRank", own}}));
    }
    // The own row was pushed first and finds its position here: with rank 5 among rivals of ranks
    // 3, 4 and 8 it becomes the third row.
    sortOn(rows, {{"rank", SortAs::number}});
    return rows;
}

// Either sign is enough: squads in the player's record, or the global flag.
bool hasDefence() {
    return $userData()[PlayerRecord::attrs]["defensive_squad"].truthy() || $BattleOfThePeakTure;
}

/// A row of the tab's list.
class ItemPVP15 : public ItemBase {
protected:
    void init(const Value& item) override;
    void layoutWH() override { setSize(kRow.width, kRow.height); }

private:
    void addPortrait(const Value& item);
    void addRank(const Value& item, double x, double y);
    void openRecords();
    void challenge();

    // These two are static and take the row as their first parameter because drawOn() hands them
    // the row, then the reply, then whatever was bound to the call.
    static void showRecords(ItemPVP15&, const Value& reply) { showPopUp(PANEL_PVP15_RECORD, reply); }
    static void openAttackSetUp(ItemPVP15&, const Value& reply, const Value& rival);
};

void ItemPVP15::init(const Value& item) {
    mIsAvatarTouch = false;
    // Rows can be found by name: the rival of rank 12 is "rival12", the player's row is "own".
    setName(item["flag"].integer() == kRival ? concat("rival", item["rank"]) : std::string("own"));
    Ref<SlicedImage> bg = getUI_BG_9SLICE_0();
    bg->setWidth(kRow.width);
    bg->setHeight(kRow.height);
    add(bg, {});
    addPortrait(item);

    constexpr double kTextX = 100;
    const std::string name = getLanguageStr(kName, item["name"], PeakView::zoneName(item["zone"]));
    add(GlobalTextStyle::getTextField(name, 22, kNameInk, HAlign::left, 320, 30), {kTextX, 10})->setName("name");
    addRank(item, kTextX, 44);
    add(GlobalTextStyle::getTextField(getLanguageStr(kLevel, item["lv"]), 20, kInk, HAlign::left, 200, 28),
        {kTextX, 80});

    const int flag = item["flag"].integer();
    // A player without a place has neither a marker nor records to open, so the row ends with its
    // texts.
    if (flag == kOwnUnplaced) return;
    if (flag == kOwnPlaced) {
        Ref<Image> marker = createImage("UI_pvp_bg_4_0000");
        marker->setTouchable(false);
        add(marker, {kRow.width - marker->width() - 8, 6});
    }
    auto button = make<QOZ_Scale9Button>(getLanguageStr(flag == kOwnPlaced ? kRecords : kChallenge), 130, 52);
    button->setName(flag == kOwnPlaced ? "records" : "challenge");
    // The button keeps 20 free at the right edge (590 - 150 + 130 is 570) and sits 8 below the
    // middle, at (116 - 52) / 2 + 8 = 40.
    add(button, {kRow.width - 150, (kRow.height - 52) / 2 + 8});
    if (flag == kOwnPlaced) {
        button->onTap(this, &ItemPVP15::openRecords);
    } else {
        button->onTap(this, &ItemPVP15::challenge);
    }
}

void ItemPVP15::addPortrait(const Value& item) {
    constexpr Point kCorner{14, 16};
    // The own row shows a fixed picture and returns before the hero is looked up; tabRows() gives
    // that row no "aid".
    if (item["flag"].integer() != kRival) {
        Ref<Image> mark = createImage("UI_shoulijian0000");
        mark->setTouchable(false);
        add(mark, {kCorner.x + 1, kCorner.y + 1});
        return;
    }
    // A rival whose hero the list does not name, or names as none of the tables (a robot's that its table lacks
    // among them), is shown without a portrait.
    const std::optional<std::string> hero = PlayerRecord::heroIdOf(item["aid"], *heroTables());
    if (!hero) return;
    // A robot's row carries a null morph, for which 0 is used.
    const Value record = Value::object({{"morph", item["morph"].orElse(0)}});
    Ref<HeroCard> card = getAvatarRes(Avatar(*hero, record));
    card->setName("portrait");
    card->setTouchable(false);
    card->setScale(kPortraitScale);
    add(card, kCorner);
}

void ItemPVP15::addRank(const Value& item, double x, double y) {
    Ref<TextField> label = GlobalTextStyle::getTextField(getLanguageStr(kPlace), 20, kInk, HAlign::left, 80, 28);
    if (item["rank"].integer() == kNoRank) {
        label->setText(getLanguageStr(kNoPlace));
        label->setWidth(200);
        add(label, {x, y})->setName("rank");
        return;
    }
    add(label, {x, y});
    Ref<Container> digits = getBuleNumber(item["rank"].integer());
    digits->setScale(kNumberScale);
    digits->setName("rank");
    // The digits follow the measured text, not the field's 80, so the distance of 8 holds whatever
    // the length of the word in the current language.
    add(digits, {x + label->textWidth() + 8, y + 2});
}

void ItemPVP15::openRecords() {
    if (PeakView::refusedWhenClosed()) return;
    SendServiceAMFFun::send_user_get_msg({}, {}, drawOn(this, &ItemPVP15::showRecords));
}

void ItemPVP15::challenge() {
    const Value item = data();
    // Without a place of their own the player cannot challenge. If the peak is open, they get the
    // message and the defence editor is opened for them.
    if (!item["myRank"].truthy()) {
        if (PeakView::refusedWhenClosed()) return;
        popError(getLanguageStr(kSetDefenceFirst));
        return showPopUp(PVP_BATTLE_OF_THE_PEAK);
    }
    // The cool-down is tested before the opening hours, so during a cool-down its message is the
    // one shown.
    if (!PanelPVP15::isCanCd) return popError(getLanguageStr(kNotYet));
    if (PeakView::refusedWhenClosed()) return;
    // Energy equal to the cost is enough to go on.
    if (getFragmentPower().energy < Rules::PeakSchedule(tables()).attackCost())
        return sevice_pvp_buy(getLanguageStr(kBuyVigor));
    // Reaching the limit already refuses: with room for 100 heroes, 99 go on and 100 do not.
    if ($userData_avatarNum() >= $userData()[PlayerRecord::attrs][PlayerRecord::avatar_len].integer())
        return popAvatarLen();

    const Value rival = Value::object({{"uid", item["id"]}, {"zone", item["zone"]}, {"rank", item["rank"]}});
    // The name is set on a clone because the request carries just the id, the zone and the rank.
    // The clone is bound to the reply's handler, which needs the name for the attack's panel.
    const Value shown = rival.clone();
    shown.set("name", item["name"]);
    SendServiceAMFFun::send_user_get_cross_server_pvp_info(rival, {}, drawOn(this, &ItemPVP15::openAttackSetUp, shown));
}

void ItemPVP15::openAttackSetUp(ItemPVP15&, const Value& reply, const Value& rival) {
    // The defence is looked up again when the reply arrives; without one the reply is dropped and
    // nothing opens.
    if (!hasDefence()) return;
    // The rival's keys are set on a copy of the top level, so the reply itself gains none of them.
    // PanelDefenseTeam reads these four keys, and the squads and powers under "data".
    const Value input = reply.shallowCopy();
    for (const char* key : {"uid", "zone", "name", "rank"}) input.set(key, rival[key]);
    showPopUp(PVP_DEFENSE_TEAM, input);
}

/// Ranks of robots are raised once, as the ranking shows them. A level that a spoilt reply gives as no number stays
/// as it is, and the ranking passes its row over.
void openRanking(PanelPVP15&, const Value& reply) {
    // The levels are changed in place, so this works on a clone. Raising the reply's own rows
    // would add to them again if the same reply were shown twice.
    const Value shown = reply.clone();
    const int raise = PeakView::config()["robot_lv"].integer();
    for (const Value& row : shown["data"].elements()) {
        // Column 0 holds the id and column 4 the level. With a raise of 10, a robot of level 30 is
        // shown at 40, while a player's level stays.
        if (PlayerRecord::isFigure(row[4]) && Rules::isRobotId(row[0].text())) row.set(4, row[4].number() + raise);
    }
    showPopUp(PVP_RANK_LIST, shown);
}

}  // namespace

void PanelPVP15::initializeHandler() {
    const double cost = Rules::PeakSchedule(tables()).attackCost();
    add(GlobalTextStyle::getTextField(getLanguageStr(kAttackCost, cost), 20, 0xFFCC66, HAlign::right, 400, 28),
        {$mStageWidth - 420, kTop});
    addButtons();

    // The background has to exist before addCountdowns(): when no cool-down runs, endCoolDown() is
    // called at once from there and moves it.
    mListBg = getUI_BG_9SLICE_0();
    mListBg->setWidth($mStageWidth - 20);
    // The list ends 10 above the bottom menu. With a height of 1000 it gets 1000 - 121 - 350 - 10
    // = 519 and ends at 869, while the menu begins at 879.
    mListBg->setHeight($center_height_curr - kBottomMenu - kListBgY - 10);
    add(mListBg, {10, kListBgY});

    addCountdowns();
    load();
    // The squad editors listen to the same event to step from squad to squad. The list is fetched
    // again only when the event says that the saving is over.
    $mEventDispatcher->on(MainEvent::UPDATA_BATTLE_OF_THE_PEAK_DEFENSE, this, [this](const Event& event) {
        if (event.data["isOver"].truthy()) load();
    });
}

void PanelPVP15::addButtons() {
    const auto button = [this](MessageId label, std::string_view name, int index) {
        auto made = make<QOZ_Scale9Button>(getLanguageStr(label), kButton.width, kButton.height);
        made->setName(std::string(name));
        // Centres the four buttons, as 1.5 is the middle of the indexes 0 to 3. On a stage 640
        // wide the first starts at 320 - 228 - 70 = 22 and the last ends at 618, which leaves 22
        // on both sides.
        const double x = $mStageWidth / 2 + (index - 1.5) * kButtonStep - kButton.width / 2;
        return add(made, {x, kButtonsY});
    };
    button(kRules, "battleExplain", 0)->onTap(this, [] { popPanelHelp(MainConfig::SERVER_ADDRESS_HELP_PVP15); });
    button(kRanking, "battleRankList", 1)->onTap(this, [this] {
        if (PeakView::refusedWhenClosed()) return;
        // The reply opens the ranking.
        askAhead(PVP_RANK_LIST);
        SendServiceAMFFun::send_user_get_cross_server_pvp_rank_info({}, {}, drawOn(this, &openRanking));
    });
    button(kRewards, "battleRule", 2)->onTap(this, [] { showPopUp(PVP_REWARD_PREVIEW_DAY); });
    mDefence = button(kDefence, "battleCD", 3);
    mDefence->onTap(this, [] {
        if (!PeakView::refusedWhenClosed()) showPopUp(PVP_BATTLE_OF_THE_PEAK);
    });
}

void PanelPVP15::addCountdowns() {
    const Rules::PeakSchedule schedule(tables());
    const double now = SendAndSelect::$systemTimer_nowSecond;
    auto closing = make<QOZ_TimeStatus>("peak_closing");
    closing->setName("closing");
    mClosing = add(closing, {20, kClosingY});
    // The end text fills the line's own message with ten seconds' worth.
    const std::string ended = getLanguageStr(kSettlesIn, Tools::timeFormatAll(kEndSeconds));
    // Rounding up keeps the line from ending early: 0.4 seconds left count as 1.
    mClosing->refresh(std::ceil(schedule.secondsUntilClosed(now)), ended, getLanguageStr(kSettlesIn));

    auto coolDown = make<QOZ_TimeStatus>("peak_cool_down");
    coolDown->setName("cool_down");
    mCoolDown = add(coolDown, {20, kClosingY + kLineHeight});
    startCoolDown();
}

void PanelPVP15::startCoolDown() {
    const Value until = $userData()[PlayerRecord::attrs]["server_pvp_cd"];
    // The subtraction is done in milliseconds and rounded up to seconds for the display, so 90.5
    // seconds left are shown as 91. A missing instant gives 0 and takes the same way as one that
    // has passed.
    const double leftMs = until ? Rules::secondsOf(until) * 1000 - SendAndSelect::serverNowMs() : 0;
    // Without an instant there is no cool-down: the server never started one.
    if (leftMs <= 0) return endCoolDown();
    // Challenges are refused from here until the countdown's callback runs endCoolDown().
    isCanCd = false;
    mCoolDown->refresh(std::ceil(leftMs / 1000), "", getLanguageStr(kCoolDown), [this] { endCoolDown(); });
}

void PanelPVP15::endCoolDown() {
    isCanCd = true;
    mCoolDown->setVisible(false);
    // The list moves up into the cool-down's line once. A second call still allows challenges but
    // must not shift the list by another 36.
    if (std::exchange(mMovedUp, true)) return;
    // The top goes up by the same amount that the height grows, so the lower edge stays in place.
    mListBg->setY(mListBg->y() - kLineHeight);
    mListBg->setHeight(mListBg->height() + kLineHeight);
    // The list does not exist before the first reply. When it is made later, addList() measures it
    // against the background that has already moved.
    if (mList) {
        mList->setY(mList->y() - kLineHeight);
        mList->setHeight(mList->height() + kLineHeight);
    }
}

void PanelPVP15::load() {
    SendServiceAMFFun::send_user_get_cross_server_rank_list({}, {}, drawOn(this, &PanelPVP15::showRivals));
}

void PanelPVP15::showRivals(const Value& reply) {
    // The reply is kept so that update() can fill the list again without asking the server.
    sendObj = reply;
    update();
}

void PanelPVP15::update() {
    if (!sendObj) return;
    // The list is made once and refilled afterwards.
    if (!mList) setList();
    addList();
}

void PanelPVP15::addList() {
    const Value data = sendObj["data"];
    mList->setName("rivals");
    mList->setLayout(ListLayout::vertical(8, {.top = 6}));
    mList->setWidth(mListBg->width() - 2 * kListInset);
    mList->setPosition({mListBg->x() + kListInset, mListBg->y() + kListInset});
    // Position and size come from the background at each filling, so they are right both before
    // and after endCoolDown() has moved it.
    mList->setHeight(mListBg->height() - 2 * kListInset);

    std::vector<Value> rows = tabRows(data);
    markDefence(data["my_rank"].truthy());
    // tabRows() puts in exactly one own row, so the search finds it. With rivals of ranks 1 and 2
    // and the own rank 3 the index is 2; an own row at the very top is passed on as -1 instead of
    // 0.
    const auto own = std::ranges::find_if(rows, [](const Value& row) { return row["flag"] != kRival; });
    const int ownIndex = static_cast<int>(own - rows.begin());
    setListTimer(std::move(rows), rowsOf<ItemPVP15>(), false, ownIndex > 0 ? ownIndex : -1);
}

/// The glow points a player without a place at the defence, once, and goes when a place is held.
void PanelPVP15::markDefence(bool hasPlace) {
    if (hasPlace) return mDefence->clearGlow();
    mDefence->showGlow(0, 0, kGlowLarger);
}
