// The zone boss's damage ranking: the player's own summary, the last hitter with the last-hit prize, and every
// attacker's damage.

#include "core/strings.h"
#include "game/global/awards.h"
#include "game/global/config_tables.h"
#include "game/global/fight_state.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/selections.h"
#include "game/global/stage_metrics.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/global/vip.h"
#include "game/ui/game.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/buttons.h"
#include "net/operations.h"
#include "platform/controls/list.h"
#include "platform/scene/image.h"
#include "platform/text/text_field.h"
#include "screens/bosses/item_boss_rank.h"
#include "screens/bosses/panel_boss_info.h"

using namespace GlobalFunction;
using namespace GlobalData;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kTitle{20357}, kNobodyYet{90132}, kNotAttacked{20398}, kNotAttackedOver{20383};
constexpr MessageId kSummary{20399}, kSummaryOver{20365}, kLevel{20004}, kDamage{20366}, kView{20291};
constexpr MessageId kRewardMailed{90133}, kRewardLater{90526}, kLastHitPrize{20376}, kPlace{20373};
constexpr MessageId kCompactDamage{20374};

constexpr double kWidth = 640;
constexpr Rect kSummaryBox{40, 90, 560, 95};
constexpr Size kLastHitBox{560, 180};
constexpr double kIconStep = 80;
// Taken off the centre's height to size the list. With the last-hit box the list starts at 185 +
// 180 + 6 = 371, so 26 units stay free beneath it; without the box the same margin leaves more.
constexpr double kListMargin = 397;
constexpr int kTopPlaces = 10;

bool isOwn(const Value& uid) {
    return uid.looseEquals($userData()["uid"]);
}

// Types whose prize icons addLastHit() draws at 0.8. One prize of another type shrinks the whole
// row of icons instead.
bool isPieceOrHero(std::string_view type) {
    return type == "avatar" || type == "avatar_soul" || type == "equip" || type == "equip_soul";
}

}  // namespace

// Must use the same sign test as init(), or a row's size would not fit the content built in it.
// Zero counts as full.
void ItemBossRank::layoutWH() {
    const Size size = data()["status"].number() < 0 ? kCompact : kFull;
    setSize(size.width, size.height);
}

void ItemBossRank::init(const Value& row) {
    row["status"].number() < 0 ? initCompact(row) : initFull(row);
}

void ItemBossRank::initFull(const Value& row) {
    const int index = row["indexID_s"].integer();
    setName(concat("bossRank", index));
    add(createScale9Image("UI_bg_9slice_0_0000", kFull.width, kFull.height - 5, {30, 30, 40, 40}), {})
        ->setTouchable(false);
    add(GlobalFunction::createTextField(88, 88, concat(index + 1), GlobalConfig::FONT_LIMIT_2, 50, 0xFFCC66), {6, 8})
        ->setTouchable(false);
    auto* name = add(GlobalFunction::createTextField(230, 30, row["name"].text(), {}, 20, 0x332200), {100, 12});
    name->setHAlign(HAlign::left);
    name->setName("name");
    if (GlobalFunction::checkIOSvip() && !MainConfig::$isEA) {
        Ref<Image> badge = GlobalFunction::getVipImg(row["vip_lv"].integer(), row["uid"].text());
        badge->setScale(0.7);
        add(badge, {340, 30});
    }
    add(GlobalFunction::createTextField(120, 28, getLanguageStr(kLevel, row["lv"]), {}, 18, 0x332200), {100, 42})
        ->setHAlign(HAlign::left);
    auto* damage = add(GlobalFunction::createTextField(
                           300, 28, concat(getLanguageStr(kDamage), Value(row["attack_hp"]).text()), {}, 20, 0x990000),
                       {100, 70});
    damage->setHAlign(HAlign::left);
    damage->setName("damage");

    // The player's own row gets a marked background and a note on the reward, and returns before
    // the view button is made, so showTeam() can't be reached from it.
    if (isOwn(row["uid"])) {
        add(createImage("UI_pvp_bg_4_0000"), {0, 0})->setTouchable(false);
        add(createImage("UI_tag_warn_0_0000"), {380, 20})->setTouchable(false);
        // Despite its name, "isRobot" holds the last hitter's uid as show() stored it, and is
        // empty while there is no kill log. So index 9 (place 10) with a kill reads as mailed,
        // while index 10, or index 0 with the boss unkilled, reads as later.
        const bool mailed = index < kTopPlaces && !row["isRobot"].text().empty();
        auto* note = add(GlobalFunction::createTextField(210, 60, getLanguageStr(mailed ? kRewardMailed : kRewardLater),
                                                         {}, 16, 0x332200),
                         {340, 40});
        note->setHAlign(HAlign::right);
        note->setName("ownNote");
        return;
    }
    auto* view = add(make<QOZ_Scale9Button>(getLanguageStr(kView), 125, 45, QOZ_Scale9Button::BUTTON_SMALL),
                     {kFull.width - 140, 30});
    view->setName("viewTeam");
    view->onTap(this, &ItemBossRank::showTeam);
}

// The rival travels in $pvp_rival, since showPanel() takes just the screen id and two flags; it
// must therefore be filled before the panel is opened. The row's team goes under the key "data".
void ItemBossRank::showTeam() {
    const Value row = data();
    $pvp_rival = Value::object({{"data", row["team"]}, {"name", row["name"]}, {"lv", row["lv"]}});
    router()->showPanel(GlobalConstUIName::EQUIP_FUN_CHANGE_PVP, false, true);
}

void ItemBossRank::initCompact(const Value& row) {
    const int index = row["indexID_s"].integer();
    setName(concat("bossRankSmall", index));
    auto* place =
        add(GlobalFunction::createTextField(60, 24, getLanguageStr(kPlace, index + 1), {}, 15, 0x171717), {4, 4});
    place->setHAlign(HAlign::left);
    auto* name = add(GlobalFunction::createTextField(130, 24, row["name"].text(), {}, 15, 0x171717), {66, 4});
    name->setHAlign(HAlign::left);
    name->setName("name");
    add(GlobalFunction::createTextField(60, 24, getLanguageStr(kLevel, row["lv"]), {}, 15, 0x171717), {200, 4});
    auto* damage =
        add(GlobalFunction::createTextField(MainConfig::$isEA ? 210 : 170, 28,
                                            getLanguageStr(kCompactDamage, row["attack_hp"]), {}, 20, 0x990000),
            {4, 28});
    damage->setHAlign(HAlign::left);
    damage->setName("damage");
}

namespace {

class PanelBossList : public PanelCenterMainAvatar {
protected:
    // Sets up the frame and sends the request; the content waits for show(), which is handed over
    // as the reply's handler.
    void initializeHandler() override {
        setPopPanelBg(getLanguageStr(kTitle), {.height = static_cast<double>($center_height)});
        PanelBossInfo::sendEnter(this, &PanelBossList::show);
    }
    // The selection is stored before the pop-up closes, so that it is already in place for
    // whatever runs during the close.
    void onTRIGGERED_closePanel() override {
        $tempMazeSelect = "zone_boss";
        game().closePopForPanel();
    }

private:
    void show(const Value& reply);
    double addLastHit(const Value& killLog, double y);

    Value mBoss_data;
};

// Stacks the content downwards: summary, last-hit box if there is a kill log, then the ranking,
// with listY carrying the next free height. An empty ranking ends in a tip alone, without even the
// player's summary.
void PanelBossList::show(const Value& reply) {
    mBoss_data = reply["data"];
    const Value ranks = mBoss_data["rank_list"];
    if (ranks.empty()) return setTips(getLanguageStr(kNobodyYet));

    const Value log = mBoss_data["attack_log"];
    const Value gifts = log["gifts"];
    const double gold = gifts.isObject() ? gifts["gold"].numberOr(0) : 0;
    const double mark = gifts.isObject() ? gifts["mark"].numberOr(0) : 0;
    const bool attacked = log["attack_num"].number() > 0;
    const bool alive = mBoss_data["boss"]["current_hp"].number() > 0;
    // Two tests pick one of four texts: a player with attacks and a boss at 0 hit points gets
    // kSummaryOver, one without attacks and a living boss gets kNotAttacked. Without a gifts
    // record, gold and mark go in as 0.
    const std::string summary = attacked ? getLanguageStr(alive ? kSummary : kSummaryOver, log["attack_num"],
                                                          log["attack_hp"], mBoss_data["my_rank"], gold, mark)
                                         : getLanguageStr(alive ? kNotAttacked : kNotAttackedOver);
    Ref<TextField> text =
        GlobalFunction::createTextField(kSummaryBox.width, kSummaryBox.height, summary, {}, 20, 0xFFFFFF);
    text->setHAlign(HAlign::left);
    text->setName("bossSummary");
    add(text, {kSummaryBox.x, kSummaryBox.y});

    double listY = kSummaryBox.y + kSummaryBox.height;
    const Value killLog = mBoss_data["boss"]["kill_log"];
    if (killLog.isObject()) listY = addLastHit(killLog, listY);

    const std::string lastHitter = killLog.isObject() ? killLog["uid"].text() : "";
    std::vector<Value> rows;
    for (int i = 0; i < ranks.size(); ++i) {
        // A row that a spoilt reply gives as no record is left out.
        if (!ranks[i].isObject()) continue;
        // The copy keeps the three added keys out of the reply held in mBoss_data. Status 1
        // selects the full row form.
        const Value row = ranks[i].shallowCopy();
        row.set("status", 1);
        // The position in the reply, not in rows, so a skipped record leaves a gap: if record 1 is
        // left out, records 0 and 2 show places 1 and 3.
        row.set("indexID_s", i);
        row.set("isRobot", lastHitter);
        rows.push_back(row);
    }
    // At a centre height of 900 the list is 503 high; below 497 it stays at 100. Width 620 at x 10
    // centres it in the 640 wide panel.
    mList = add(make<List>(Size{kWidth - 20, std::max(100.0, $center_height - kListMargin)},
                           ListLayout::vertical(0, {}, HAlign::center)),
                {10, listY});
    mList->setName("bossRanks");
    mList->setSelectable(false);
    setListHData(mList.get(), rows, rowsOf<ItemBossRank>());
}

// Draws the box at y and returns the height at which the next block may start, 6 units below it:
// 185 gives 371. The caller must have checked that killLog is an object.
double PanelBossList::addLastHit(const Value& killLog, double y) {
    Container* box = add<Container>();
    box->setName("lastHit");
    box->setPosition(kSummaryBox.x, y);
    box->add(createScale9Image("UI_bg_9slice_0_0000", kLastHitBox.width, kLastHitBox.height, {30, 30, 40, 40}), {})
        ->setTouchable(false);
    box->add(createImage("UI_boss_bg_9_0000"), {10, 10})->setTouchable(false);
    auto* name =
        box->add(GlobalFunction::createTextField(240, 30, killLog["name"].text(), {}, 22, 0x332200), {130, 14});
    name->setHAlign(HAlign::left);
    name->setName("lastHitter");
    if (GlobalFunction::checkIOSvip()) {
        Ref<Image> badge = GlobalFunction::getVipImg(killLog["vip_lv"].integer(), killLog["uid"].text());
        badge->setScale(0.7);
        box->add(badge, {380, 30});
    }
    box->add(GlobalFunction::createTextField(120, 28, getLanguageStr(kLevel, killLog["lv"]), {}, 18, 0x332200),
             {130, 44})
        ->setHAlign(HAlign::left);
    const bool english = MainConfig::$isEnglish;
    auto* prizeLabel =
        box->add(GlobalFunction::createTextField(110, english ? 50 : 30, GlobalLanguageStr::getStr(kLastHitPrize), {},
                                                 english ? 16 : 20, 0x990000),
                 {10, 125});
    // Four or five characters fill the box; a longer label is drawn smaller rather than run out of it.
    prizeLabel->setAutoScale(true);
    Container* icons = box->add<Container>();
    icons->setName("prize");
    bool othersThanPieces = false;
    double x = 0;
    // x moves on just for a prize that has a picture, so one without leaves no hole: if the second
    // of three has none, the icons stand at 0 and 80.
    for (const auto& [type, value] : $mConfig_simple["zone_boss"]["kill_gifts"].members()) {
        const bool piece = isPieceOrHero(type);
        othersThanPieces = othersThanPieces || !piece;
        AwardView view = GlobalFunction::getAwardByType(type, value, {.showCount = true, .scale = piece ? 0.8 : 1.0});
        if (!view.ui) continue;
        icons->add(view.ui, {x, 0});
        x += kIconStep;
    }
    // One prize outside the piece and hero types shrinks the whole row: pieces end at 0.8 × 0.9 =
    // 0.72, the others at 0.9, and the step between icons at 72.
    if (othersThanPieces) icons->setScale(0.9);
    icons->setPosition(140, 95);
    return y + kLastHitBox.height + 6;
}

// The class is local to this namespace, so other code reaches the panel through this screen id.
const ScreenTable kScreens{Screen::popUp<PanelBossList>(GlobalConstUIName::CENTER_BOSS_LIST)};

}  // namespace
