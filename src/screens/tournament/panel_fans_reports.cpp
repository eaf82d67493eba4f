// A tournament player's fans with the fan rewards, and the player's own audition reports with their replays.

#include <algorithm>

#include "core/numbers.h"
#include "core/strings.h"
#include "game/global/awards.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/global_config.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/navigation.h"
#include "game/global/number_texts.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/global/schedules.h"
#include "game/global/screen_ids.h"
#include "game/global/selections.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/module/avatar.h"
#include "game/ui/hero_card.h"
#include "game/ui/item_base.h"
#include "game/ui/panel_list_base.h"
#include "game/ui/screen_table.h"
#include "net/operations.h"
#include "net/server_clock.h"
#include "platform/controls/list.h"
#include "platform/scene/scene_events.h"
#include "rules/tournament.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;

namespace {

/// Texts on the parchment rows.
constexpr const Palette& kOnPaper = GlobalTextStyle::COLOR_4B2C1B_990000;

constexpr MessageId kFansTitle{90259}, kFansTab{90263}, kRewardsTab{90264}, kRankingInfo{90359}, kNoFans{90305};
constexpr MessageId kTotal{90363}, kOwnRank{90364}, kNotRanked{90365}, kLevel{20079}, kMoods{90293};
constexpr MessageId kPlace{90296}, kRewardsInfo{90314};
constexpr double kPlaceGap = 6;
constexpr MessageId kReportsTitle{90389}, kNextTurn{90254}, kDrawnAt{90377}, kNoReplay{32009};
constexpr char kNoReplayHero[] = "A_1206_5";
/// Why the list of audition reports is empty: the player has not signed up, or no turn has been fought yet.
constexpr char kNotSignedUp[] = "extreme_aud_unsigned", kNoReports[] = "extreme_aud_none";
/// Tall enough for the hero's level line under its card.
constexpr Size kFanRow{580, 134};
constexpr double kFanCardTop = 8;
constexpr Color kInk = 0x4B2C1B;
constexpr Color kNameInk = 0x990000;
constexpr Size kRewardRow{580, 110};
constexpr Size kReportRow{580, 80};
constexpr Point kTabCorner{30, 80};
constexpr double kInfoY = 140;
// The info line above starts at 140 and is 30 tall, which leaves 5 before the list.
constexpr double kListTop = 175;
constexpr double kBarHeight = 44;
// The width of one award's slot, whatever the width of its picture.
constexpr double kAwardStep = 75;

/// One fan: the rank, the hero card, the name and level, the moods, and the own row's tag.
class ItemPVPFansList : public ItemBase {
protected:
    // A fan's record goes by position: 2 is the name, 3 the level, 4 the hero's record and 5 the
    // moods. The rank is not in it; rebuild supplies it beside the record.
    void init(const Value& row) override {
        const Value fan = row["data"];
        add(createScale9Image("UI_bg_9slice_0_0000", kFanRow.width, kFanRow.height, {30, 20, 230, 54}), {})
            ->setTouchable(false);
        auto* rank =
            add(createTextField(70, 60, row["indexID_s"].text(), GlobalConfig::FONT_LIMIT_2, 50, 0xFFFFFF), {10, 37});
        rank->setName("rank");
        // Cloned because the touch handler below writes an id into it, which would otherwise end
        // up in the reply that the panel keeps. A fan without a hero record gets an empty object,
        // and so a row without a card.
        const Value hero = fan[4].isObject() ? fan[4].clone() : Value::object();
        if (hero["aid"].exists()) {
            // The fan's hero with its level and phase lines, as a leader.
            HeroCard* card = setAvatar(hero["aid"].text(), Caption::levelAndPhase, hero);
            card->setName("hero");
            add(mAvatar, {90, kFanCardTop});
            // Reacts as the touch begins, not when it ends. The hero's id is stored under "aid"
            // and is repeated under "id" before the record goes to the detail view.
            card->on(Events::kTouch, this, [hero](const TouchEvent& touch) {
                if (!touch.began()) return;
                hero.set("id", hero["aid"]);
                setDetaiAvatar(hero);
            });
        }
        auto* name = add(createTextField(220, 30, fan[2].text(), {}, 22, kNameInk), {200, 26});
        name->setHAlign(HAlign::left);
        name->setName("name");
        auto* level = add(createTextField(120, 30, getLanguageStr(kLevel, fan[3]), {}, 18, kInk), {420, 26});
        level->setHAlign(HAlign::left);
        auto* moods = add(createTextField(220, 30, getLanguageStr(kMoods, fan[5]), {}, 18, kInk), {200, 70});
        moods->setHAlign(HAlign::left);
        moods->setName("moods");
        // The own row is told by name alone, the same test by which rebuild finds the rank for the
        // bar.
        if (fan[2].text() == $userData()["name"].text()) {
            add(createImage("UI_pvp_bg_4_0000"), {kFanRow.width - 56, 12})->setName("own");
        }
    }
    void layoutWH() override { setSize(kFanRow.width, kFanRow.height); }
};

/// One tier of the fan rewards: the key, and a picture for each award, ending near the right edge.
class ItemPVPFansAward : public ItemBase {
protected:
    // The row brings the tier's number and its awards, each a pair of kind and value. The pictures
    // are collected first and placed afterwards, because the starting x depends on how many there
    // are.
    void init(const Value& row) override {
        add(createScale9Image("UI_bg_9slice_0_0000", kRewardRow.width, kRewardRow.height, {30, 20, 230, 54}), {})
            ->setTouchable(false);
        auto* key =
            add(createTextField(80, 60, row["indexID_s"].text(), GlobalConfig::FONT_LIMIT_2, 50, 0xFFFFFF), {10, 25});
        key->setName("key");
        // The word follows the figure as one phrase, however wide the figure is drawn.
        auto* place = add(createTextField(80, 40, getLanguageStr(kPlace), {}, 20, kInk), {0, 35});
        place->setHAlign(HAlign::left);
        // The text's right edge counts from the field's own left, so the field's x is added. With
        // the field at 10 and the figure ending at 45, the word starts at 10 + 45 + 6 = 61.
        place->setX(key->x() + key->textBounds().right() + kPlaceGap);
        std::vector<AwardView> views;
        for (const Value& award : row["dataBase"].elements()) {
            const std::string kind = award[0].text();
            // Hero and equipment kinds are passed as an object with the kind as its key, so the
            // exact kind survives although the type is only "avatar" or "equip". The plain kinds
            // pass their bare value.
            const auto show = [&](std::string_view type, const Value& value, double scale) {
                views.push_back(getAwardByType(type, value, {.scale = scale, .list = list()}));
            };
            // Each test on its own: a kind that matches two shows two pictures.
            if (::contains(kind, "A")) show("avatar", Value::object({{kind, award[1]}}), 0.7);
            if (::contains(kind, "E")) show("equip", Value::object({{kind, award[1]}}), 0.7);
            for (const char* plain : {"coin", "mark", "gold", "medal", "dust"}) {
                if (::contains(kind, plain)) show(plain, award[1], 0.9);
            }
        }
        // Slots are counted back from 20 short of the right edge. Three awards start at 580 - 20 -
        // 225 = 335, stand at 335, 410 and 485, and the last slot ends at 560.
        double x = kRewardRow.width - 20 - kAwardStep * static_cast<double>(views.size());
        for (const AwardView& view : views) {
            // An award without a picture still uses up its slot, since x moves on either way; this
            // keeps the others in line with the count above.
            if (view.ui) add(view.ui, {x, (kRewardRow.height - view.height * view.ui->scaleX()) / 2});
            x += kAwardStep;
        }
    }
    void layoutWH() override { setSize(kRewardRow.width, kRewardRow.height); }
};

// The fans tab asks the server again whenever it is chosen and draws from the stored reply; the
// rewards tab draws from the config tables and asks nothing. Both are drawn by rebuild, which
// starts over each time and looks at the selected tab to decide what to show.
class PanelPVPFans : public PanelListBase {
    void initializeHandler() override;
    void onTabChanged();
    void askFans();
    void rebuild();

    // The data of the last reply: element 0 is the list of fans and element 1 the total shown in
    // the bar. Until the first reply it is empty, and the fans tab then shows the empty notice and
    // a total of 0.
    Value mFans;
    // Holds what rebuild draws besides the list, so that one discard clears the labels and the bar
    // before they are made again.
    Ref<Container> mParts;
    bool mBarReady = false;
};

void PanelPVPFans::initializeHandler() {
    setPopPanelBg(getLanguageStr(kFansTitle), {.height = $center_height_curr + 0.0});
    // The second callback restores the tab that was open last time. For the rewards tab it just
    // moves the selection; for the fans tab it draws at once, before there is any reply. The
    // request follows in both cases, and its reply redraws whichever tab is selected by then.
    setSmallTabBar(
        {{getLanguageStr(kFansTab), 0}, {getLanguageStr(kRewardsTab), 1}}, [this] { onTabChanged(); },
        [this] {
            mBarReady = true;
            if ($tempPVP_Elite_fans_tab_id == 1) {
                mTabBar->setSelectedIndex(1);
            } else {
                rebuild();
            }
            askFans();
        },
        {162, 55})
        ->setPosition(kTabCorner);
}

void PanelPVPFans::onTabChanged() {
    // Kept in global state, outside the panel, so that the next opening can return to the same
    // tab.
    $tempPVP_Elite_fans_tab_id = mTabBar->selectedIndex();
    $tempPVP_Elite_fans_tab_id == 0 ? askFans() : rebuild();
}

void PanelPVPFans::askFans() {
    // Whoever opens the panel must have set this selection first, as the fans button of the match
    // sheet does. The player is named by uid and zone together.
    const Value chosen = $tempExtremeBetTeamDate;
    SendServiceAMFFun::send_user_get_fans(Value::object({{"uid", chosen["uid"]}, {"zone", chosen["zone"]}}), {},
                                          drawOn(this, [](PanelPVPFans& shown, const Value& reply) {
                                              // The reply is stored before the redraw, because
                                              // rebuild takes the fans from the member and not
                                              // from an argument. If the rewards tab has been
                                              // chosen in the meantime, the redraw shows the
                                              // rewards and the fans wait in the member.
                                              shown.mFans = reply["data"];
                                              shown.rebuild();
                                          }));
}

void PanelPVPFans::rebuild() {
    discard(mParts);
    mParts = add<Container>();
    setList();
    mList->setLayout(ListLayout::vertical(6, {.top = 4, .bottom = 10}));
    mList->setY(kListTop);
    mList->setWidth($mStageWidth - 20.0);
    // Made hidden for both tabs; only the fans branch below can show it.
    auto* empty = mParts->add(createTextField(_width, 40, getLanguageStr(kNoFans), {}, 22, 0xFFFFFF), {0, _height / 2});
    empty->setName("empty");
    empty->setVisible(false);
    // A negative index, with no tab selected yet, counts as the fans tab.
    const int tab = std::max(0, mTabBar->selectedIndex());
    if (tab == 1) {
        mParts->add(createTextField(_width, 30, getLanguageStr(kRewardsInfo), {}, 20, 0xFFCC66), {0, kInfoY});
        setListHeight(kListTop);
        std::vector<Value> rows;
        // The tier keys are text and are turned into whole numbers, which serve both as the figure
        // on the row and as the sort key.
        for (const auto& [key, awards] : $mConfig_simple["extreme"]["flower_gift"].members())
            rows.push_back(Value::object({{"indexID_s", cutToInt(textToNumber(key))}, {"dataBase", awards}}));
        // Sorted as numbers, so tier 10 comes after tier 2; as text it would come before. Tiers
        // with equal numbers keep the order of the table.
        std::ranges::stable_sort(rows, {}, [](const Value& row) { return row["indexID_s"].number(); });
        return setListTimer(std::move(rows), rowsOf<ItemPVPFansAward>(), false);
    }
    mParts->add(createTextField(_width, 30, getLanguageStr(kRankingInfo), {}, 20, 0xFFCC66), {0, kInfoY});
    // The extra 54 is room for the bar at the bottom, 44 for its height and 10 between it and the
    // list. The rewards tab has no bar and leaves this out.
    setListHeight(kListTop + kBarHeight + 10);
    std::vector<Value> rows;
    // Ranks start at 1, so 0 is free to mean that the player is not among these fans.
    int ownRank = 0;
    const std::string ownName = $userData()["name"].text();
    const Value fans = mFans[0];
    for (int i = 0; i < fans.size(); ++i) {
        // The rank is the place in the reply, with no sorting here: the entry at index 0 gets rank
        // 1. The order the server sends is therefore the order shown.
        rows.push_back(Value::object({{"data", fans[i]}, {"indexID_s", i + 1}}));
        // The own row is found by name, the last that matches.
        if (fans[i][2].text() == ownName) ownRank = i + 1;
    }
    // Has to be read before the rows are moved into the list at the end.
    empty->setVisible(rows.empty());
    const double barY = _height - kBarHeight - 30;
    auto* bar =
        mParts->add(createScale9Image("UI_bg_time_bar_0000", _width - 60, kBarHeight, {16, 8, 68, 16}), {30, barY});
    bar->setAlpha(0.5);
    mParts->add(createImage("UI_tag_warn_0_0000"), {40, barY + 8});
    auto* total = mParts->add(
        createTextField(250, kBarHeight, getLanguageStr(kTotal, mFans[1].integerOr(0)), {}, 20, 0xFFFFFF), {75, barY});
    total->setHAlign(HAlign::left);
    total->setName("total");
    // The 250 wide field starts 290 from the right edge, which leaves a margin of 40, the same as
    // the tag has on the left.
    auto* own = mParts->add(
        createTextField(250, kBarHeight, ownRank ? getLanguageStr(kOwnRank, ownRank) : getLanguageStr(kNotRanked), {},
                        20, 0xFFFFFF),
        {_width - 290, barY});
    own->setHAlign(HAlign::right);
    own->setName("ownRank");
    setListTimer(std::move(rows), rowsOf<ItemPVPFansList>(), false);
}

// Audition reports

struct ReportText {
    // The language key of the line; the text behind it may use the turn and the rival's name.
    std::string key;
    // False leaves the row without a line, and the key is then not looked up.
    bool shown = true;
};

/// The later of the matching rules wins.
ReportText textOf(const Value& report) {
    // A report goes by position: 0 is the rival's name, 1 is 1 for a win, 2 the replay's id, 3 a
    // date that decides whether the replay can still be shown, and 4 tells two kinds of defeat
    // apart. An empty report is a turn without a result yet.
    if (report.size() == 0) return {"extreme_aud_before"};
    const bool rival = report[0].exists();
    const bool won = report[1].looseEquals(1);
    // A win without a rival is a bye. Without a rival and without a win there is nothing to tell,
    // so the line is hidden.
    if (!rival) return won ? ReportText{"extreme_aud_bye"} : ReportText{"", false};
    if (won) return {"extreme_aud_victory"};
    // Reached only with a rival and no win. A report with 0 at position 1 and 2 at position 4
    // gives "extreme_aud_aud"; any other value at position 4 gives "extreme_aud_fail".
    return {report[4].looseEquals(2) ? "extreme_aud_aud" : "extreme_aud_fail"};
}

// Hands the whole reply on unread. The event's "fun" entry tells the receiver which kind of fight
// to load, and the reply travels beside it under "re".
void startReplay(const Value& reply) {
    $mEventDispatcher->dispatch(MainEvent::STAGE_GAME,
                                Value::object({{"fun", MainEvent::FIGHT_LOAD_EXTREME}, {"re", reply}}));
}

// One audition turn: its result as a line of text and, where the report names a replay, a button
// that fetches and starts it.
class ItemPVPEliteSelect : public ItemBase {
protected:
    void init(const Value& report) override {
        setName(concat("turn", report["id"].text()));
        add(createScale9Image("UI_bg_9slice_0_0000", kReportRow.width, kReportRow.height, {30, 20, 230, 54}), {})
            ->setTouchable(false);
        const Value entry = report["report"];
        const ReportText text = textOf(entry);
        if (text.shown) {
            // The rival's name goes into a text that is read as markup, so it is escaped first;
            // otherwise a name with markup characters could change the look of the line.
            const Value named = Value::object({{"turn", report["id"]}, {"uname", escapeMarkup(entry[0].text())}});
            auto* line =
                add(GlobalTextStyle::getMessageText(getLanguageStr(text.key, named), kOnPaper, 24, 20), {20, 22});
            line->setName("text");
        }
        const Value cpbId = entry[2];
        // A turn without a result, or a report without a replay id, ends here and gets no button.
        if (entry.size() == 0 || !cpbId.exists()) return;
        auto* button = add(createButtonScene("loadFight0000"), {kReportRow.width - 75, 12});
        button->setName("replay");
        const Value stored = entry[3], reload = $mConfig_simple["reload_time"];
        // A replay is greyed only when both dates are present and its own is the earlier one. With
        // equal dates, or with either missing, it can be played.
        button->setEnabled(!(stored.isDate() && reload.isDate() && stored.number() < reload.number()));
        // A tap on a greyed button is answered with a message instead of a request, which is why
        // the handler asks for the button's state itself.
        button->onTap(this, [this, button, cpbId] {
            if (!button->enabled()) return popError(getLanguageStr(kNoReplay), false, kNoReplayHero);
            SendServiceAMFFun::send_user_get_combat_playback(
                Value::object({{"cpb_id", cpbId}}), {},
                drawOn(this, [](ItemPVPEliteSelect&, const Value& reply) { startReplay(reply); }));
        });
    }
    void layoutWH() override { setSize(kReportRow.width, kReportRow.height); }
};

// Only the frame is drawn at first; the rest waits for the reply with the reports. Since show adds
// its parts without clearing earlier ones, it is meant to run once for each opening.
class PanelPVPEliteSelect : public PanelListBase {
    void initializeHandler() override;
    void show(const Value& reports);
    std::string countdown() const;
};

void PanelPVPEliteSelect::initializeHandler() {
    setPopPanelBg(getLanguageStr(kReportsTitle), {.height = $center_height_curr + 0.0});
    SendServiceAMFFun::send_user_get_reports(
        {}, {}, drawOn(this, [](PanelPVPEliteSelect& shown, const Value& reply) { shown.show(reply["data"]); }));
}

// Worked out once, when the reports arrive; the line does not count down while the panel stays
// open.
std::string PanelPVPEliteSelect::countdown() const {
    const double now = SendAndSelect::serverNowMs();
    const auto auditions = getExtremeStartEndTime("audition");
    // Without an audition schedule the end is 0, so the test below fails and the line gives the
    // draw time instead.
    const double end = auditions ? auditions->end : 0;
    if (now < end) {
        const double interval = $mConfig_simple["extreme"]["time"]["auditions"][1].number();
        return getLanguageStr(kNextTurn, Rules::minutesToNextAudition(now, end, interval));
    }
    const auto selection = getExtremeStartEndTime("select_aud");
    const double drawn = selection ? selection->end : 0;
    // The eight hours are added before formatting, so the printed time is that much later than the
    // formatter would give for the bare stamp.
    return getLanguageStr(kDrawnAt, Tools::dateFormatByMS(drawn + GlobalConfig::HOURS_8_MS(), "YYYY-MM-DD HH:NN:SS"));
}

void PanelPVPEliteSelect::show(const Value& reports) {
    auto* header = add(createImage("UI_activity_bg_1_0000"), {20, 80});
    header->setTouchable(false);
    header->setWidth(_width - 40);
    auto* line = add(createTextField(_width - 40, 40, countdown(), {}, 20, 0xFFCC66), {20, 90});
    line->setName("countdown");
    setList();
    mList->setLayout(ListLayout::vertical(6, {.top = 4, .bottom = 10}));
    mList->setY(kListTop);
    setListHeight(kListTop);
    std::vector<Value> rows;
    // Decides two things: a player who has not signed up gets no rows whatever the reply holds,
    // and the empty notice then gives that as the reason.
    const bool signedUp = $useExtreme["is_signup"].truthy();
    if (signedUp) {
        // Newest turn first. Turns count from 1 and the reports from 0, so three reports give the
        // rows 3, 2 and 1 from the indexes 2, 1 and 0.
        for (int turn = reports.size(); turn >= 1; --turn)
            rows.push_back(Value::object({{"id", turn}, {"report", reports[turn - 1]}}));
    }
    if (rows.empty()) {
        auto* empty = add(
            createTextField(_width - 40, 60, getLanguageStr(signedUp ? kNoReports : kNotSignedUp), {}, 22, 0xFFFFFF),
            {20, _height / 2});
        empty->setName("empty");
    }
    setListTimer(std::move(rows), rowsOf<ItemPVPEliteSelect>(), false);
}

// The first id is the one that the match sheet's fans button passes to showPopUp.
const ScreenTable kScreens{Screen::popUp<PanelPVPFans>(GlobalConstUIName::CENTER_PVP_ELITEFANS),
                           Screen::popUp<PanelPVPEliteSelect>(GlobalConstUIName::CENTER_PVP_ELITESELECT)};

}  // namespace
