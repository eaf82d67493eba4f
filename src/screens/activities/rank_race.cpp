// The new-server races: one race a day in the first days of a zone, with its rule, its prizes and, in a pop-up, its
// ranking. When each race runs is in rules/activity_schedule.h.

#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/awards.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/number_texts.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/stage_metrics.h"
#include "game/global/text_markup.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/global/vip.h"
#include "game/ui/item_base.h"
#include "game/ui/panel_list_base.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/time_status.h"
#include "net/operations.h"
#include "net/server_clock.h"
#include "platform/controls/list.h"
#include "platform/scene/image.h"
#include "platform/scene/quad.h"
#include "rules/activity_schedule.h"
#include "rules/player_record.h"
#include "screens/activities/activity_hub.h"
#include "screens/activities/activity_tabs.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;

namespace {

// Lists the races that `Rules::raceDays` gives for the player's zone and shows the ranking of one
// in a pop-up. The record built for each race in `PanelActivityRank` travels the whole way: the
// row draws itself from it, sends it in `UPDATE_ACTIVITY_RANK_ID` when its button is tapped, and
// the hub hands it to `PanelActivityRankList`. The race's id in that record is the key to its
// prizes, its help text, its part of the server's reply and the wording of the values.
constexpr MessageId kRaceNames{20385}, kEndsAt{20386}, kHour{20488}, kNotStarted{20392}, kRunning{20396};
constexpr MessageId kEnded{20395}, kRules{20397}, kFirstPrize{25026}, kTopTenPrize{25027};
constexpr MessageId kNoRanking{90138}, kOverAndRanked{90453}, kOver{90135}, kEndsIn{90134};
constexpr int kOpeningDate = 1;
constexpr Color kInk = 0x4B2C1B;
constexpr Color kDarkRed = 0x990000;
constexpr double kRowWidth = 610;
constexpr double kRowHeight = 330;
constexpr double kRewardStep = 100;
constexpr double kOwnedScale = 0.8;
constexpr Size kButton{125, 45};

/// The message that shows an entry's value, by race.
constexpr std::pair<std::string_view, int> kValueTexts[] = {
    {"lv", 20004}, {"hero", 20388}, {"wash", 20389}, {"power", 20390}, {"pvp", 20391}};

// An unknown race gives message 0, which the ranking's rows take as a sign to leave the value line
// empty.
MessageId valueTextOf(std::string_view race) {
    for (const auto& [id, message] : kValueTexts) {
        if (id == race) return MessageId{message};
    }
    return MessageId{0};
}

// Level and VIP level are left at their defaults; the code here takes from this clock the list of
// races and the present time.
Rules::ActivityClock raceClock() {
    return {.ploy = $mConfig_ploy_system_simple,
            .nowMs = SendAndSelect::serverNowMs(),
            .zoneOpeningMs = $mConfig_zones[SendAndSelect::$serviceId][kOpeningDate].number(),
            .createdMs = $userData()[PlayerRecord::add_time].number()};
}

// The height follows the font, 25.2 for size 18. Touches are off, so a field that should react,
// such as the rules link, has to turn them on again.
Ref<TextField> plain(std::string text, double size, Color color, double width = 300) {
    Ref<TextField> field = GlobalTextStyle::getTextField(std::move(text), size, color, HAlign::left, width, size * 1.4);
    field->setTouchable(false);
    return field;
}

/// One race: its name, state, end, rule and the two columns of prizes.
class ItemActivityRank : public ItemBase {
protected:
    void layoutWH() override { setSize(kRowWidth, kRowHeight); }

    void init(const Value& race) override {
        setName(concat("race_", race["id"].text()));
        add(createScale9Image("UI_bg_9slice_0_0000", kRowWidth, kRowHeight, {30, 20, 230, 54}), {})
            ->setTouchable(false);
        add(plain(race["name"].text(), 26, kInk), {24, 16});

        // The row's data holds loose values, so the day is put together again to let the rules
        // decide its state.
        const Rules::RaceDay day{
            .id = race["id"].text(), .startMs = race["start_time"].number(), .endMs = race["end_time"].number()};
        const Rules::RaceDay::State state = day.stateAt(raceClock().nowMs);
        using State = Rules::RaceDay::State;
        const MessageId label = state == State::notStarted ? kNotStarted : state == State::running ? kRunning : kEnded;
        auto* button = add(make<QOZ_Scale9Button>(getLanguageStr(label), kButton.width, kButton.height,
                                                  QOZ_Scale9Button::BUTTON_SMALL),
                           {kRowWidth - kButton.width - 20, 14});
        // The name is more than a label: `showRanking` finds the button by it.
        button->setName("ranking");
        // A race that is running or over can be opened; one that has not begun has no ranking to
        // show yet.
        button->setEnabled(state != State::notStarted);
        button->onTap(this, &ItemActivityRank::showRanking);

        // The end is written as hour 24 of the day on which the race starts, and is not taken from
        // `endMs`: a race that starts on the fifth reads as ending on the fifth at 24.
        const std::string ends = concat(Tools::dateFormat(day.startMs, "YYYY-MM-DD"), " 24", getLanguageStr(kHour));
        add(plain(getLanguageStr(kEndsAt, ends), 18, kInk), {24, 56});

        auto* link = add(plain(getLanguageStr(kRules), 18, kDarkRed, 120), {kRowWidth - 150, 66});
        link->setName("rules");
        link->setTouchable(true);
        const double under = link->height() - 2;
        // The underline is as wide as the text, not as the field of 120, and lets touches through
        // to the link.
        add(make<Quad>(link->textWidth(), 2, kDarkRed), {link->x(), link->y() + under})->setTouchable(false);
        // The id is captured as a copy, so the handler does not depend on `race`, which is a
        // reference valid during `init`.
        link->onTouchEnded(this, [race = race["id"].text()] {
            const MessageId help{$mConfig_ploy_system_simple["rank"]["rank_help"][race].integer()};
            popAlert("", Tools::formatLineX(getLanguageStr(help), GlobalTextStyle::COLOR_W_W_Y_G), std::nullopt,
                     {.centred = false});
        });

        // Group 1 holds the winner's prizes and group 2 those of the top ten. Counts are asked for
        // in the first group alone.
        const Value gifts = $mConfig_ploy_system_simple["rank"]["gift"][race["id"].text()];
        showPrizes(gifts["1"], kFirstPrize, 100, true);
        showPrizes(gifts["2"], kTopTenPrize, 212, false);
    }

private:
    void showPrizes(const Value& prizes, MessageId heading, double y, bool counted) {
        add(plain(getLanguageStr(heading), 18, kInk), {24, y});
        double x = 24;
        for (const auto& [kind, value] : prizes.members()) {
            // Matches any kind whose name contains either word, so variants of these kinds are
            // drawn smaller too.
            const bool owned = ::contains(kind, "equip") || ::contains(kind, "avatar");
            const AwardView view =
                getAwardByType(kind, value, {.showCount = counted, .scale = owned ? kOwnedScale : -1, .list = list()});
            if (view.ui) add(view.ui, {x, y + 26});
            // The step is taken for a prize without a picture as well, which leaves a gap: the
            // places are 24, 124, 224 and so on.
            x += kRewardStep;
        }
    }

    void showRanking() {
        // Keeps a tap on the disabled button from opening the ranking of a race that has not
        // begun.
        if (!static_cast<QOZ_Scale9Button*>(childByName("ranking"))->enabled()) return;
        $mEventDispatcher->dispatch(MainEvent::UPDATE_ACTIVITY_RANK_ID, Value::object({{"info", data()}}));
    }
};

/// The races that the player sees, the latest first.
class PanelActivityRank : public PanelListBase {
protected:
    void initializeHandler() override {
        setList();
        mList->setPosition({15, 0});
        mList->setSize(kRowWidth, $center_height - 140);
        // One message holds all the names, parted by `$`. They are looked up by the race's own
        // index and not by its place in the list, since the list may leave races out or order them
        // differently. With five names, index 5 gives an empty name instead of reading past the
        // end.
        const std::vector<std::string> names = split(getLanguageStr(kRaceNames), "$");
        std::vector<Value> rows;
        for (const Rules::RaceDay& race : Rules::raceDays(raceClock())) {
            rows.push_back(Value::object({{"id", race.id},
                                          {"numberIndex", race.index},
                                          {"name", race.index < std::ssize(names) ? names[race.index] : ""},
                                          {"start_time", race.startMs},
                                          {"end_time", race.endMs}}));
        }
        // With no race to show the list simply stays empty.
        if (!rows.empty()) setListTimer(rows, rowsOf<ItemActivityRank>(), false);
    }
};

/// One place of a race's ranking. The name is shown as the player wrote it.
class ItemActivityList : public ItemBase {
protected:
    void layoutWH() override { setSize(580, 90); }

    void init(const Value& entry) override {
        setName(concat("place_", entry["indexID_s"].integer() + 1));
        add(createScale9Image("UI_bg_9slice_0_0000", 580, 90, {30, 20, 230, 54}), {})->setTouchable(false);
        // `indexID_s` counts from 0, so the first row shows place 1.
        Ref<TextField> place = GlobalTextStyle::getTextField(concat(entry["indexID_s"].integer() + 1), 30, 0xFFFF33,
                                                             HAlign::center, 90, 50, "Font_numAndtag_2");
        place->setTouchable(false);
        add(place, {10, 20});
        add(plain(entry["name"].text(), 22, kInk), {120, 14})->setName("name");
        // The VIP picture needs both conditions; without it the rest of the row keeps its place.
        if (checkIOSvip() && !MainConfig::$isEA) {
            Ref<Image> vip = getVipImg(entry["_$vip$_"].integer(), entry["id"].text());
            vip->setTouchable(false);
            add(vip, {430, 24});
        }
        const MessageId value = valueTextOf(entry["status"].text());
        // The race's id, carried in `status`, picks the wording: `lv` gives message 20004 with the
        // entry's value set into it.
        add(plain(value.number ? getLanguageStr(value, entry["numberIndex"]) : "", 20, kDarkRed), {120, 50});
    }
};

class PanelActivityRankList : public PanelListBase {
public:
    explicit PanelActivityRankList(Value race) : mRace(std::move(race)) {}

protected:
    void initializeHandler() override {
        setPopPanelBg(mRace["name"].text(), {.height = static_cast<double>($center_height)});
        // The list has to exist before the request goes out, because `show` places and fills it.
        setList();
        SendServiceAMFFun::send_user_get_newzone_ranks({}, {}, drawOn(this, &PanelActivityRankList::show));
    }

private:
    void show(const Value& reply) {
        // The reply holds the rankings by race id, and the pop-up reads its own race from it.
        const Value entries = reply["data"][mRace["id"].text()];
        const std::string own = $userData()["uid"].text();
        bool ranked = false;
        std::vector<Value> rows;
        for (const Value& entry : entries.elements()) {
            // Once the player's id has been met the flag stays true. Ids are compared as text,
            // whichever type the reply uses.
            ranked = ranked || entry[0].text() == own;
            // An entry is an array of id, name, VIP level and value. The index is taken before the
            // row is added, so it starts at 0 and follows the order of the reply.
            rows.push_back(Value::object({{"indexID_s", static_cast<int>(rows.size())},
                                          {"id", entry[0]},
                                          {"name", entry[1]},
                                          {"_$vip$_", entry[2]},
                                          {"numberIndex", entry[3]},
                                          {"status", mRace["id"]}}));
        }
        const double now = raceClock().nowMs;
        const double end = mRace["end_time"].number();
        // At the very end time the race still counts as running. Whether the player is ranked
        // matters only after it; before, the time left is rounded down to whole seconds, so 90,500
        // ms gives 90.
        const std::string status = now > end
                                       ? getLanguageStr(ranked ? kOverAndRanked : kOver)
                                       : getLanguageStr(kEndsIn, mRace["name"].text(),
                                                        Tools::timeFormatToDate(std::floor((end - now) / 1000), true));
        // A countdown label that is given no time: it shows the line once and does not count.
        auto line = make<QOZ_TimeStatus>("panelranklist");
        line->setName("status");
        line->setTouchable(false);
        add(line, {30, 90});
        line->refresh(0, status);
        mList->setPosition({30, 130});
        mList->setSize(580, $center_height - 160);
        // Leaves before `delTips`, so the tip stays up over the empty list.
        if (rows.empty()) return setTips(getLanguageStr(kNoRanking));
        delTips();
        setListTimer(rows, rowsOf<ItemActivityList>(), false);
    }

    Value mRace;
};

// The hub calls this builder each time the tab is opened, so every visit gets a new panel with the
// races as they stand then.
const ActivityTabTable kTabs{
    {ActivityHub::ACTIVITY_FUN_ID_RANK, []() -> Ref<PanelBase> { return make<PanelActivityRank>(); }}};

const ScreenTable kScreens{Screen::popUp<PanelActivityRankList, Value>(GlobalConstUIName::CENTER_ACTIVITY_RANK_LIST)};

}  // namespace
