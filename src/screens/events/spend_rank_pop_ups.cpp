// The spending ranking's pop-ups: the rewards of each place, and the ranking around the player, both from what the
// tab kept of its last ranking reply.

#include <algorithm>

#include "core/strings.h"
#include "game/global/awards.h"
#include "game/global/config_tables.h"
#include "game/global/global_config.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/stage_metrics.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_names.h"
#include "game/ui/item_base.h"
#include "game/ui/item_pve_friend.h"
#include "game/ui/panel_list_base.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/html_text.h"
#include "game/ui/widgets/icon_labels.h"
#include "platform/controls/list.h"
#include "screens/events/spend_rank.h"

using namespace GlobalData;
using namespace GlobalFunction;
using namespace GlobalConstUIName;
using GlobalLanguageStr::getLanguageStr;

namespace {

// Builds two list windows from one class: the rewards window lays out the text and the list and
// asks small virtual methods for title, text, colours and row layout, and the ranking window
// overrides those and adds a bar with the player's own sum and place. Each window's addList turns
// its source, the event's gift table or the kept ranking, into rows carrying "indexID_s", which
// the row classes print as the place. Nothing is requested here, so the ranking shows the state of
// the tab's last reply.
constexpr MessageId kRewardsTitle{97903}, kRewardsInfo{90277}, kRankingTitle{20469}, kRankingInfo{90289};
constexpr MessageId kSpent{20501}, kPlace{20471}, kNotRanked{20472}, kNoRanking{90138};

constexpr double kListTop = 195;
constexpr Size kInfoArea{615, 105};
constexpr double kRewardGap = 90;
constexpr double kRowHeight = 110;
/// The bar of the player's spending, and where its sum stands after the bar's start.
constexpr double kBarWidth = 585, kSumAfter = 155, kSumAfterEA = 210;
constexpr int kSpentFont = 20, kSpentFontEA = 18;

/// W, blue, yellow and orange: the info texts.
constexpr Palette kInfoPalette{0xFFFFFF, 0x33CCFF, 0xFFFF00, 0xFF9900};

Value eventOf() {
    return $mConfig_ploy_system_simple["spend_rank"];
}

/// A place's rewards: heroes and pieces by the "A_" and "E_" of their names, anything else by its type.
class ItemSpendRankInfo : public ItemBase {
protected:
    // Expects the row that PanelActivitySpendRankInfo::addList makes: the place as "indexID_s" and
    // the rewards as name and count pairs in "data_base".
    void init(const Value& row) override {
        const double width = $mStageWidth - 50;
        add(createScale9Image(UI_BG_BOX_0_, width, kRowHeight, {40, 40, 50, 50}), {0, 0})->setTouchable(false);
        add(GlobalTextStyle::getTextField(row["indexID_s"].text(), 44, 0xFFFF33, HAlign::left, 120, 60,
                                          GlobalConfig::FONT_LIMIT_2),
            {24, 25});
        const std::vector<Value> pairs = row["data_base"].elements();
        // Rewards are set from the right edge inwards, last pair first, so they still read in
        // table order. On a stage 640 wide the row is 590 and x starts at 580; two rewards stand
        // at 490 and 400.
        double x = width - 10;
        for (auto pair = pairs.rbegin(); pair != pairs.rend(); ++pair) {
            const std::string name = (*pair)[0].text();
            const Value count = (*pair)[1];
            AwardView view;
            // The marks are looked for anywhere in the name, and "A_" is tried first, so a name
            // holding both counts as a hero. For heroes and pieces the name becomes the key of a
            // small object, since the type no longer says which one it is.
            if (::contains(name, "A_")) {
                view = getAwardByType("avatar", Value::object({{name, count}}), {.scale = 0.8});
            } else if (::contains(name, "E_")) {
                view = getAwardByType("equip", Value::object({{name, count}}), {.scale = 0.8});
            } else {
                view = getAwardByType(name, count);
            }
            // Moved before the picture is tested, so a reward without a picture leaves its slot
            // blank and the others keep their places.
            x -= kRewardGap;
            if (view.ui) add(view.ui, {x, (kRowHeight - 80) / 2});
        }
    }
    // Has to stay the same size as the background drawn in init.
    void layoutWH() override { setSize($mStageWidth - 50, kRowHeight); }
};

/// Another player of the ranking, marked when it is the player's own.
class ItemSpendRankList : public ItemPVEfriend {
protected:
    void setUI() override {
        // The entry is the copy made by PanelActivitySpendRankList::addList, whose "indexID_s" is
        // the place in the whole ranking, not in the part shown.
        const Value& entry = data();
        // The place stands clear of the name and the badges, before the own row's mark.
        mBox_info->add(GlobalTextStyle::getTextField(entry["indexID_s"].text(), 44, 0xFFFF33, HAlign::right, 90, 60,
                                                     GlobalConfig::FONT_LIMIT_2),
                       {mRight_ruler - 180, 30});
        addIdentity();
        // The same test as the tab's isOwn, so the marked row is the one that check_listHadMe
        // counts.
        if (entry["uid"].looseEquals($userData()["uid"]) && entry["zone"].looseEquals(Value($mServiceID))) {
            Image* mark = mBox_info->add(createImage(UI_PVP_BG_4_), {});
            // Placed only after it is added, because its own width is needed: with the ruler at
            // 560 and a mark 80 wide it starts at 460, leaving 20 free on its right.
            mark->setPosition(mRight_ruler - mark->width() - 20, 40);
            setName("own");
        }
    }
    /// Nothing is chosen here; only the hero shows its details.
    void onTRIGGERED() override {}
};

class PanelActivitySpendRankInfo : public PanelListBase {
protected:
    // Shared by both windows; what differs comes from the virtual methods below. The order
    // matters: setPopPanelBg and setList come before the lines that read mImg9_baseBg and mList,
    // and addList runs last, when the list has its layout, place and size.
    void initializeHandler() override {
        setPopPanelBg(getLanguageStr(title()), {.height = static_cast<double>($center_height)});
        mTxt_info = make<QOZ_HtmlText>(kInfoArea.width - 20, kInfoArea.height, 20, 0xFFFFFF);
        mTxt_info->format(getLanguageStr(info()), palette(), 28);
        mTxt_info->setName("info");
        add(mTxt_info, {($mStageWidth - kInfoArea.width) / 2 + 10, mImg9_baseBg->y() + 80});
        setList();
        mList->setName("rows");
        mList->setLayout(rowLayout());
        mList->setPosition({10, mImg9_baseBg->y() + kListTop});
        mList->setSize($mStageWidth - 20, $center_height - listShorter());
        addList();
    }

    virtual MessageId title() const { return kRewardsTitle; }
    virtual MessageId info() const { return kRewardsInfo; }
    virtual Palette palette() const { return kInfoPalette; }
    virtual ListLayout rowLayout() const { return ListLayout::vertical(5, {}, HAlign::center); }
    virtual double listShorter() const { return 230; }

    void addList() override {
        std::vector<Value> rows;
        // The table's keys are texts, so the place is turned into a number here, both for the
        // sorting and for the row.
        for (const auto& [key, rewards] : eventOf()["gift"].members())
            rows.push_back(Value::object({{"indexID_s", std::atoi(key.c_str())}, {"data_base", rewards}}));
        // Sorted as numbers, whatever order the table gives: places 1, 10 and 2 become 1, 2 and
        // 10.
        std::ranges::sort(rows, {}, [](const Value& row) { return row["indexID_s"].number(); });
        setListTimer(std::move(rows), rowsOf<ItemSpendRankInfo>(), false);
    }

    Ref<QOZ_HtmlText> mTxt_info;
};

class PanelActivitySpendRankList : public PanelActivitySpendRankInfo {
protected:
    void initializeHandler() override {
        // The base goes first, since the bar is placed from mImg9_baseBg. It already calls this
        // class's overrides, addList among them, so the rows are filled before the bar and
        // mTxt_myRank exist; addList must not use them.
        PanelActivitySpendRankInfo::initializeHandler();
        const double bottom = mImg9_baseBg->y() + mImg9_baseBg->height();
        auto bar = make<QOZ_IconText>(getLanguageStr(kSpent), 0xFFFFFF, MainConfig::$isEA ? kSpentFontEA : kSpentFont);
        bar->setBgWidth(kBarWidth);
        bar->setName("spent_bar");
        const double barX = ($mStageWidth - kBarWidth) / 2;
        add(bar, {barX, bottom - 66});
        // The sum stands after the words, at its own place of the bar.
        auto spent = make<QOZ_MutilTextFieldIcon>("", Value(SpendRank::$mCoinNum).text(), UI_MONEY_COIN_0_0000,
                                                  0xFFFFFF, 0xFFCC66, kSpentFont);
        spent->setName("spent");
        add(spent, {barX + (MainConfig::$isEA ? kSumAfterEA : kSumAfter), bottom - 62});
        const int place = SpendRank::check_listHadMe();
        mTxt_myRank = make<QOZ_HtmlText>(240, 32, place > 0 ? 20 : 17, 0xFFFFFF, false, HAlign::right);
        mTxt_myRank->format(place > 0 ? getLanguageStr(kPlace, place) : getLanguageStr(kNotRanked),
                            GlobalTextStyle::COLOR_W_Y_Y_Y);
        mTxt_myRank->setName("my_rank");
        add(mTxt_myRank, {$mStageWidth - 290, bottom - 62});
    }

    MessageId title() const override { return kRankingTitle; }
    MessageId info() const override { return kRankingInfo; }
    Palette palette() const override { return GlobalTextStyle::COLOR_W_Y_Y_Y; }
    /// The ranking's rows overlap a little and stand indented from the list's left edge.
    ListLayout rowLayout() const override { return ListLayout::vertical(-5, {.left = 26}, HAlign::left); }
    // 43 more than the rewards window takes off, which keeps the list clear of the spending bar at
    // the foot: on a height of 960 it is 687 high instead of 730.
    double listShorter() const override { return 273; }

    void addList() override {
        const Value ranking = SpendRank::$rank_list;
        const int count = ranking.size();
        const Value show = eventOf()["rank_show"];
        const int above = show[0].integer();
        const int below = show[1].integer();
        // Zero-based index of the player's entry. Without an entry, -1 becomes -2, so the tests
        // below ask for own >= 0.
        const int own = SpendRank::check_listHadMe() - 1;
        // Shows a window around the player, cut at both ends of the ranking. With 100 entries, a
        // "rank_show" of 10 and 5 and the player in place 20, own is 19 and the indices run from 9
        // to 24, which are places 10 to 25. A player without a place sees the last 10 entries
        // instead, places 91 to 100. An empty ranking gives 0 to -1, so the loop adds nothing.
        const int first = own >= 0 ? std::max(0, own - above) : std::max(0, count - above);
        const int last = own >= 0 ? std::min(count - 1, own + below) : count - 1;
        std::vector<Value> rows;
        for (int i = first; i <= last; ++i) {
            // A copy, because the place is written into it and the kept ranking serves every later
            // opening.
            const Value entry = ranking[i].clone();
            entry.set("indexID_s", i + 1);
            rows.push_back(entry);
        }
        // Before anyone has spent during the event, the empty window says so.
        if (rows.empty()) setTips(getLanguageStr(kNoRanking));
        setListTimer(std::move(rows), rowsOf<ItemSpendRankList>(), false);
    }

    Ref<QOZ_HtmlText> mTxt_myRank;
};

// Binds the windows to the ids that the tab's two buttons pass to the router.
const ScreenTable kScreens{Screen::popUp<PanelActivitySpendRankInfo>(CENTER_SPEND_RANK_INFO),
                           Screen::popUp<PanelActivitySpendRankList>(CENTER_SPEND_RANK_LIST)};

}  // namespace
