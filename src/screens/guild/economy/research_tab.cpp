// The research and trade tab: the guild's research skills, each a column of ten levels, the player's contribution,
// and the ways to the research list and the two trades.

#include "core/sort.h"
#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/message_id.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/stage_metrics.h"
#include "game/global/text_markup.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/global/vip.h"
#include "game/global/web_pages.h"
#include "game/ui/item_base.h"
#include "game/ui/router.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/icon_labels.h"
#include "game/ui/widgets/lists.h"
#include "platform/controls/scroll_container.h"
#include "rules/player_record.h"
#include "screens/guild/economy/guild_economy.h"
#include "screens/guild/economy/skill_texts.h"
#include "screens/guild/guild_pages.h"
#include "screens/guild/guild_record.h"

using namespace GlobalData;
using namespace GlobalFunction;
using namespace GlobalConstUIName;
using GlobalLanguageStr::getLanguageStr;

namespace {

// The tab has two layers: a scrolling view around a still grid of skill columns, and the band with
// the contribution and the buttons, which is added later and so drawn on top. Events renew as
// little as they need: the contribution line alone, the grid's items, or by build the whole tab.
// The trade pop-ups report back through UPDATA_EXCHANGE_NUM, which does not say which trade was
// made; mLastFine, set when the pop-up is opened, fills that gap.
constexpr MessageId kTrade{90755}, kFineTrade{90756}, kNoTradesLeft{90760}, kResearch{90753};
constexpr MessageId kLeadersOnly{90757}, kContribution{90758}, kHelp{90752}, kTrades{90754};

constexpr int kLevels = 10;
constexpr Size kColumn{118, 500};
constexpr double kLevelStep = 43;
constexpr double kBandHeight = 150;
/// The view over the skills: taller on a tall stage. On the short stage its foot lies under the band, which is drawn
/// over it; the grid below the columns is empty there.
constexpr double kScrollHeight = 550;
constexpr double kTallScrollHeight = 675;
// A stage of exactly 960 still counts as short; only a taller one gets the taller view.
constexpr double kShortStage = 960;
/// The grid is longer than the stage and stands still; the view around it scrolls.
constexpr double kGridOverhang = 400;
constexpr Color kRuleInk = 0x990000;

/// The limits of the player's VIP level.
Value tradeLimits() {
    // One entry for each VIP level, with `normal` and `expert` as the limits of the two trades.
    return Guild::settings()["guild_contribute_info"]["exchange_count_info"][getVipLv()];
}

Value tradesMade() {
    // The player's part of the guild's record, which holds the counts of trades made. Read on each
    // call, so the counts are current.
    return $userGuild["GuildList"]["data"]["user"];
}

/// One skill: its levels from the bottom up, lit as far as the player has learned them.
class ItemGuildResearch : public ItemBase {
protected:
    void init(const Value& skill) override;
    void layoutWH() override { setSize(kColumn.width, kColumn.height); }
};

void ItemGuildResearch::init(const Value& skill) {
    setName(concat("skill_", skill["id"].text()));
    add(createScale9Image("UI_guild_bg_6_0000", kColumn.width, kColumn.height, {20, 20, 80, 40}), {})
        ->setTouchable(false);
    Ref<TextField> name = createTextField(kColumn.width, 34, skill["name"].text(), {}, 20, 0xFFCC66);
    name->setTouchable(false);
    add(name, {0, 6});
    // The levels ignore taps while the view around the grid scrolls.
    Scroller* view = Scroller::around(list());
    for (int level = 0; level < kLevels; ++level) {
        // Level index 0 stands lowest, at 500 - 56 = 444, and each further one is 43 higher, so
        // index 9 stands at 444 - 387 = 57. That is just below the name, which ends at 40; a
        // larger step or another level would run into it.
        add(GuildEconomy::skillLevelIcon(skill, level, view),
            {(kColumn.width - 45) / 2, kColumn.height - 56 - level * kLevelStep});
    }
}

// Keeps plain pointers to children that build disposes and makes again, so none of them may be
// used across a call of build.
class GuildResearchTab : public Container {
public:
    explicit GuildResearchTab(Size area);

private:
    void build();
    void addBand(Size area);
    void onTrade(bool fine);
    void updataExchangeNum(const Event& event);
    void showContribution(const Value& points);

    QOZ_Scale9Button* mTrade = nullptr;
    QOZ_Scale9Button* mFineTrade = nullptr;
    DisplayObject* mContribution = nullptr;
    List* mList = nullptr;
    Size mArea;
    bool mLastFine = false;
};

GuildResearchTab::GuildResearchTab(Size area) : mArea(area) {
    setName("guild_research");
    $mEventDispatcher->on(MainEvent::UPDATA_EXCHANGE_NUM, this, &GuildResearchTab::updataExchangeNum);
    // The points come with the event and are shown directly, without a look at the player's
    // record.
    $mEventDispatcher->on(MainEvent::UPDATA_GUILD_CONTRIBUTE, this,
                          [this](const Event& event) { showContribution(event.data["guild_contribute"]); });
    // A skill learned or raised shows at once; a replacement builds the whole tab anew, its band included.
    $mEventDispatcher->on(MainEvent::UPDATE_GUILD_UPDATE, this, [this] {
        if (mList) mList->refreshItems();
    });
    // build can serve as a handler because it clears the tab before it fills it.
    $mEventDispatcher->on(MainEvent::UPDATE_GUILD_REPLACE, this, &GuildResearchTab::build);
    build();
}

void GuildResearchTab::build() {
    disposeChildren();
    // The old line has just been disposed with the other children. Left set, the pointer would
    // make showContribution, called from addBand, dispose it a second time.
    mContribution = nullptr;
    std::vector<Value> rows = GuildSkillTexts::skillRows();
    // A grid of the skills' columns in a view that scrolls it.
    auto view =
        make<ScrollContainer>(Size{mArea.width - 20, $mStageHeight > kShortStage ? kTallScrollHeight : kScrollHeight},
                              ListLayout::vertical(0));
    view->setName("research_view");
    ScrollContainer* shown = add(view, {10, 8});
    Ref<List> list = ::makeList({mArea.width - 20, $center_height + kGridOverhang}, ListLayout::tiled(6, 6));
    list->setName("research_list");
    // The grid must not scroll by itself, or it would compete with the view for the drag. The
    // columns look for the scroller around the list for the same reason.
    list->setScrollable(false);
    shown->content()->addChild(list);
    list->setItems(std::move(rows), rowsOf<ItemGuildResearch>());
    // Kept for the refresh after a skill is learned or raised; each build puts the new list here.
    mList = list.get();
    // Stays last: the band has to cover the foot of the view on a short stage.
    addBand(mArea);
}

void GuildResearchTab::addBand(Size area) {
    const double top = area.height - kBandHeight;
    add(createScale9Image("UI_guildShop_bar_0_0000", area.width - 20, kBandHeight - 8, {20, 12, 80, 16}), {10, top})
        ->setTouchable(false);
    // A player without any contribution on record is shown 0.
    showContribution($userData()[PlayerRecord::attrs][PlayerRecord::guild_contribute].orElse(0));
    const HelpLink rules = get_HelpLink(getLanguageStr(kHelp), kRuleInk);
    rules.ui->setName("guild_help");
    // Set from the right by the link's own width, which varies with the language. In an area 640
    // wide a link of 120 starts at 640 - 120 - 36 = 484 and ends 36 before the edge.
    const Point at{area.width - rules.w - 36, top + 14};
    // The link's dark ink stands on a slip of paper.
    add(createScale9Image("UI_guild_bg_2_0000", rules.w + 20, 36, {40, 30, 210, 50}), {at.x - 8, at.y - 3})
        ->setTouchable(false);
    add(rules.ui, at)->onTouchEnded(this, [] { popPanelHelp(MainConfig::SERVER_ADDRESS_HELP_GUILD_RESEARCH); });
    // Lower numbers are higher ranks. A missing rank counts as a plain member, which keeps the
    // research button off.
    const int rank = $userData()[PlayerRecord::attrs][PlayerRecord::association_lv].integerOr(Guild::kMember);
    auto research = make<QOZ_Scale9Button>(getLanguageStr(kResearch), 150, 56, QOZ_Scale9Button::BUTTON_GUILD_AMEND);
    research->setName("research_btn");
    research->setEnabled(rank <= Guild::kViceLeader);
    // The handler captures the plain pointer and not the Ref: a button whose own handler held a
    // reference to it would keep itself alive.
    add(research, {30, top + 72})->onTap(this, [research = research.get()] {
        // The button is off for plain members, but a tap on it still gets an explanation.
        if (!research->enabled()) return popError(getLanguageStr(kLeadersOnly), true);
        showPopUp(PANEL_GUILD_RESEARCH_SKILL);
    });
    Ref<TextField> label = createTextField(130, 40, getLanguageStr(kTrades), {}, 20, 0xFFF0D0);
    label->setTouchable(false);
    add(label, {190, top + 80});
    // Builds either trade button and returns the placed one, so that it can be kept and switched
    // off later. The captured `top` is used only while this method runs.
    const auto trade = [this, top](MessageId text, const char* name, double x, bool fine) {
        auto button = make<QOZ_Scale9Button>(getLanguageStr(text), 130, 56, QOZ_Scale9Button::BUTTON_NO_GUILD);
        button->setName(name);
        button->setFontSize(20);
        QOZ_Scale9Button* placed = add(button, {x, top + 72});
        placed->onTap(this, [this, fine] { onTrade(fine); });
        return placed;
    };
    mTrade = trade(kTrade, "usual_trade_btn", 320, false);
    mFineTrade = trade(kFineTrade, "senior_trade_btn", 460, true);
    const Value limits = tradeLimits();
    // On while fewer trades are made than allowed: with a limit of 5, four trades leave it on and
    // the fifth switches it off. A missing count is 0.
    mTrade->setEnabled(tradesMade()["guild_contribute_exchange_normal_count"].integerOr(0) <
                       limits["normal"].integer());
    mFineTrade->setEnabled(tradesMade()["guild_contribute_exchange_expert_count"].integerOr(0) <
                           limits["expert"].integer());
}

// The line is made anew for each value, so the old one goes first. Its place is worked out from
// mArea because events call this long after addBand has ended.
void GuildResearchTab::showContribution(const Value& points) {
    if (mContribution) mContribution->dispose();
    auto line =
        make<QOZ_MutilTextFieldIcon>(getLanguageStr(kContribution), points.text(), "UI_contribution_icon_0_0000");
    line->setIconScale(0.7);
    line->setName("contribution");
    mContribution = add(line, {30, mArea.height - kBandHeight + 14});
}

void GuildResearchTab::onTrade(bool fine) {
    // Noted before the pop-up opens, since updataExchangeNum needs it to know which count to
    // check.
    mLastFine = fine;
    const QOZ_Scale9Button* button = fine ? mFineTrade : mTrade;
    // A button that is off says that no trades are left, which is the only reason addBand and
    // updataExchangeNum have for switching it off.
    if (!button->enabled()) return popError(Tools::formatLineX(getLanguageStr(kNoTradesLeft)), true);
    showPopUp(fine ? PANEL_GUILD_SENIOR_TRADE : PANEL_GUILD_USUAL_TRADE);
}

// `num` is the limit of the trade just made and not its count. The count is read from the guild's
// record, so whoever sends the event must have stored the new count first. The buttons are only
// switched off here; build alone can switch them on.
void GuildResearchTab::updataExchangeNum(const Event& event) {
    const int limit = event.data["num"].integer();
    // The first test skips this button after a fine trade, whose limit in `num` would otherwise be
    // held against the usual trade's count.
    if (!mLastFine && tradesMade()["guild_contribute_exchange_normal_count"].integerOr(0) >= limit) {
        mTrade->setEnabled(false);
    }
    if (mLastFine && tradesMade()["guild_contribute_exchange_expert_count"].integerOr(0) >= limit) {
        mFineTrade->setEnabled(false);
    }
    showContribution(event.data["guild_contribute"]);
}

}  // namespace

namespace GuildPages {

Ref<Container> researchTab(Size area) {
    return make<GuildResearchTab>(area);
}

}  // namespace GuildPages
