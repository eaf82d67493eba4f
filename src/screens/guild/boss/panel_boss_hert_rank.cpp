// The guild boss's damage ranking of the guild's members, with the player's own place and the guild's kills. The
// guild hub opens it with the server's reply.

#include <string>
#include <vector>

#include "core/strings.h"
#include "game/global/global_config.h"
#include "game/global/language.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/stage_metrics.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/global/vip.h"
#include "game/ui/item_base.h"
#include "game/ui/panel_center_main_avatar.h"
#include "game/ui/screen_table.h"
#include "platform/controls/list.h"
#include "platform/scene/image.h"
#include "platform/text/text_field.h"

using namespace GlobalFunction;
using namespace GlobalData;
using GlobalLanguageStr::getLanguageStr;

namespace {

// Draws the boss damage ranking as a pop-up out of the reply handed to its constructor, and asks
// the server for nothing. The panel puts a summary box with the kills and the player's own place
// over a scrolled list, and the list makes one row item out of each element of the reply's ranks.
// Panel and rows share one test of whose row it is, which picks the own-place line above and the
// mark on the row below. An empty ranking ends the layout early with a notice in place of box and
// list.
constexpr MessageId kTitle{97858}, kNobody{97894}, kOwnPlace{97893}, kKills{97891}, kPlace{97910}, kLevel{20004};
constexpr MessageId kDamage{97904};

constexpr Size kRowFrame{590, 120};
constexpr double kRowSide = 104;
constexpr double kBoxY = 90;
constexpr double kBoxHeight = 100;
constexpr double kListGap = 33;
constexpr double kListMargin = 260;
constexpr Color kGold = 0xFFCC00;
constexpr Color kBrown = 0x4B2C1B;
constexpr int kMedals = 3;
constexpr Point kPlaceCentre{60, 60};

// The own-place line and the mark on the row both go through this test, so they cannot disagree
// about which row is the player's.
bool isOwn(const Value& uid) {
    return uid.looseEquals($userData()["uid"]);
}

class ItemBossHertRank : public ItemBase {
protected:
    void init(const Value& row) override;
    // The size given here is smaller than the frame of 590 by 120 that init draws. With the list's
    // gap of 15 a step of 104 + 15 = 119 brings the frames edge to edge.
    void layoutWH() override { setSize(kRowSide, kRowSide); }
};

void ItemBossHertRank::init(const Value& row) {
    const int rank = row["rank"].integer();
    setName(concat("guildRank", rank));
    add(createScale9Image("UI_guild_bg_2_0000", kRowFrame.width, kRowFrame.height, {30, 30, 40, 40}), {})
        ->setTouchable(false);
    auto* place = add(GlobalFunction::createTextField(100, 40, getLanguageStr(kPlace, rank), GlobalConfig::FONT_LIMIT_2,
                                                      30, 0xFFFF33),
                      {kPlaceCentre.x - 50, kPlaceCentre.y - 20});
    place->setName("place");
    // The pictures count from zero: place 1 takes UI_pvp_icon_2_0000 and place 3 takes
    // UI_pvp_icon_2_0002. The lower bound keeps a missing or zero rank from naming a picture with
    // -1.
    if (rank >= 1 && rank <= kMedals) {
        // The first three's medals stand over their places.
        Image* medal = add(createImage(concat("UI_pvp_icon_2_000", rank - 1)), {});
        medal->setScale(0.85);
        medal->centerAt(kPlaceCentre);
        medal->setName("medal");
    }
    auto* name = add(GlobalFunction::createTextField(220, 30, row["name"].text(), GlobalConfig::FONT_1, 20, 0x111111),
                     {130, 16});
    name->setHAlign(HAlign::left);
    name->setName("name");
    add(GlobalFunction::createTextField(120, 28, getLanguageStr(kLevel, row["lv"]), {}, 18, kBrown), {360, 16});
    auto* damage = add(
        GlobalFunction::createTextField(200, 28, getLanguageStr(kDamage, row["attack_hp"]), {}, 18, kBrown), {360, 50});
    damage->setName("damage");
    if (GlobalFunction::checkIOSvip()) {
        const int vip = row["vip_lv"].integer();
        Ref<Image> badge = GlobalFunction::getVipImg(vip, row["uid"].text());
        badge->setScale(0.9);
        badge->setName("vip");
        add(badge, {130 + (vip > 0 ? 35.0 : 20.0), 70});
    }
    // Added last, so that the mark lies over the frame and texts of the row.
    if (isOwn(row["uid"])) add(createImage("UI_pvp_bg_4_0000"), {0, 0})->setTouchable(false);
}

class PanelBossHertRank : public PanelCenterMainAvatar {
public:
    explicit PanelBossHertRank(Value reply) : mReply(std::move(reply)) {}

protected:
    void initializeHandler() override;

private:
    Value mReply;
};

void PanelBossHertRank::initializeHandler() {
    setPopPanelBg(getLanguageStr(kTitle), {.height = static_cast<double>($center_height), .guild = true});
    const Value data = mReply["data"];
    const Value ranks = data["ranks"];
    const double width = $mStageWidth;
    if (ranks.empty()) {
        auto* none = add(GlobalFunction::createTextField(500, 60, getLanguageStr(kNobody), {}, 22, 0xFFFFFF),
                         {(640 - 500) / 2.0, $center_height / 2.0 - 30});
        none->setName("nobody");
        // Returning here leaves mList unset by this panel, so code that uses the list must allow
        // for an empty ranking.
        return;
    }
    add(createScale9Image("UI_guildShop_bg_2_0000", width - 100, kBoxHeight, {20, 20, 40, 40}), {50, kBoxY})
        ->setTouchable(false);
    // Stays without a value when the player is not among the ranks, and the two lines below depend
    // on that. Were his uid listed twice, the later row would win.
    Value own;
    for (const Value& row : ranks.elements()) {
        if (isOwn(row["uid"])) own = row;
    }
    if (own.exists()) {
        auto* line =
            add(GlobalFunction::createTextField(width - 100, 40, getLanguageStr(kOwnPlace, own["rank"]), {}, 22, kGold),
                {50, kBoxY + 52});
        line->setName("ownPlace");
    }
    // With an own place the two lines share the box, kills at 90 + 10 = 100 and place at 90 + 52 =
    // 142. Alone, the kills line of height 40 moves to 120, the middle of the box of height 100.
    auto* kills =
        add(GlobalFunction::createTextField(width - 100, 40, getLanguageStr(kKills, data["kill_num"]), {}, 22, kGold),
            {50, own.exists() ? kBoxY + 10 : kBoxY + 30});
    kills->setName("killCount");
    // The list starts at 90 + 100 + 33 = 223. A centre height of 800 gives it 800 - 260 = 540, so
    // it ends at 763, 37 above the bottom; the floor of 100 keeps it usable on a very low stage.
    mList = add(make<List>(Size{width - 20, std::max(100.0, $center_height - kListMargin)},
                           ListLayout::vertical(15, {.left = 14}, HAlign::left)),
                {10, kBoxY + kBoxHeight + kListGap});
    mList->setName("guildRanks");
    mList->setSelectable(false);
    setListHData(mList.get(), ranks.elements(), rowsOf<ItemBossHertRank>());
}

/// A picture of each page that the ranking's first picture draws beyond the guild's: the places' digits, and the
/// medals and the guild's frames.
std::vector<std::string> picturesShownFirst() {
    return {"Font_numAndtag_2", "UI_pvp_icon_2_0000", "UI_guild_bg_2_0000"};
}

const ScreenTable kScreens{
    Screen::popUp<PanelBossHertRank, Value>(GlobalConstUIName::PANEL_BOSS_HERT_RANK).showingFirst(picturesShownFirst)};

}  // namespace
