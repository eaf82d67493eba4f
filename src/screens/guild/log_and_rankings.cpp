// The guild log, under its date headers, and the guild rankings of the zone and of all zones.

#include <cmath>

#include "core/clock.h"
#include "core/sort.h"
#include "core/strings.h"
#include "game/global/config_tables.h"
#include "game/global/language.h"
#include "game/global/message_id.h"
#include "game/global/number_texts.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/stage_metrics.h"
#include "game/global/text_markup.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/ui/item_base.h"
#include "game/ui/panel_base.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/lists.h"
#include "rules/player_record.h"
#include "screens/guild/guild_record.h"

using namespace GlobalData;
using namespace GlobalFunction;
using namespace GlobalConstUIName;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kLogTitle{97728}, kEmptyLog{97816}, kRankingsTitle{97847}, kZoneTab{97845}, kAllTab{97846};
constexpr MessageId kZonePlace{97844}, kAllPlace{97744}, kPlace{97910}, kLevel{20514}, kLiveness{97703};
constexpr MessageId kMemberCount{97742}, kNoRanking{90138};

using Clock::kDayMs;
constexpr Color kHighlight = 0xFFCC66;
constexpr Color kInk = 0xFFF0D0;
// This width goes only into getMessageText; the width an entry wraps at is kLogTextWidth, which is
// set on the finished field.
constexpr int kLogLineWidth = 200;
// An entry's text starts at x 110, so 480 takes it to 590 in a row 600 wide.
constexpr double kLogTextWidth = 480;

// The log.

/// The server writes the whole line, names included, and marks its parts with brackets, which are coloured; tags and
/// placeholders in it are shown as written.
std::string withoutTags(std::string_view line) {
    constexpr std::string_view kBrackets = "()[]{}";
    std::string shown;
    // The line is walked byte by byte, so a character of several bytes goes through escapeMarkup
    // in pieces and is joined again in shown. This relies on escapeMarkup leaving bytes outside
    // ASCII as they are.
    for (const char c : line) {
        if (kBrackets.find(c) == kBrackets.npos) {
            shown += escapeMarkup(std::string_view(&c, 1));
        } else {
            // Brackets skip the escaping so that getMessageText still finds them as marks to
            // colour. Nothing is dropped from the line, whatever the function's name suggests.
            shown += c;
        }
    }
    return shown;
}

/// A date header, or one entry with its time of day; both read in UTC.
class ItemGuildDay : public ItemBase {
protected:
    void init(const Value& row) override;
    // The height is the one init worked out for this row, so a row has to be initialised before
    // its size means anything.
    void layoutWH() override { setSize(600, mHeight); }

private:
    double mHeight = 40;
};

// PanelGuildDay::update feeds two kinds of row into this one class, and sign tells them apart:
// headers carry sign 1, entries have no such field and take the second half.
void ItemGuildDay::init(const Value& row) {
    const double instant = row["time"].number();
    if (row["sign"].looseEquals(1)) {
        // The plate is 40 high and sits at y 3, which leaves 3 above and 3 below it.
        mHeight = 46;
        setName("log_day");
        add(createScale9Image("UI_guild_bg_4_0000", 600, 40, {20, 12, 80, 16}), {0, 3})->setTouchable(false);
        Ref<TextField> day = createTextField(600, 40, Tools::dateFormat(instant, "YYYY-MM-DD"), {}, 20, kHighlight);
        day->setTouchable(false);
        add(day, {0, 3});
        return;
    }
    setName("log_entry");
    Ref<TextField> time = createTextField(100, 30, Tools::dateFormat(instant, "HH:NN:SS"), {}, 20, kHighlight);
    time->setTouchable(false);
    add(time, {0, 4});
    // The line is laid out whole and wraps at the row's edge.
    auto text = GlobalTextStyle::getMessageText(withoutTags(row["text"].text()), GlobalTextStyle::COLOR_W_B_Y_O,
                                                kLogLineWidth, 20);
    // Wrapping and width must both be set before the height is read below, because the number of
    // wrapped lines decides how tall the row is.
    text->setWordWrap(true);
    text->setWidth(kLogTextWidth);
    text->setName("log_text");
    text->setTouchable(false);
    add(text, {110, 4});
    // The extra 10 covers the offset of 4 above the text and leaves 6 below it. A text 60 high
    // gives a row of 70, while one 24 high would give 34 and is raised to 40.
    mHeight = std::max(40.0, text->height() + 10);
}

// The log is taken from the reply once, at construction. Each update sorts those entries and
// builds the list afresh without asking the server again.
class PanelGuildDay : public PanelBase {
public:
    explicit PanelGuildDay(Value reply) : mEntries(reply["data"]["association_log"].elements()) {}
    void update() override;

private:
    void initializeHandler() override {
        setPopPanelBg(getLanguageStr(kLogTitle), {.height = $center_height_curr - 121.0, .width = 640, .guild = true});
        // The list that update builds is sized from _height, so the frame with its height comes
        // first.
        update();
    }

    std::vector<Value> mEntries;
};

void PanelGuildDay::update() {
    // The old list and tip go before anything else, so that repeated updates do not stack up and
    // the early return for an empty log leaves just the tip.
    discard(mList);
    delTips();
    if (mEntries.empty()) return setTips(getLanguageStr(kEmptyLog));
    std::vector<Value> entries;
    for (const Value& entry : mEntries) {
        // The server sends an entry as an array, time first and text second; naming the fields
        // lets sortOn and the row class address them.
        entries.push_back(Value::object({{"time", entry[0].number()}, {"text", entry[1]}}));
    }
    using enum SortOrder;
    // Newest first. The header loop below also depends on this order, since it compares neighbours
    // only and needs the entries of one day to stand together.
    sortOn(entries, {{"time", SortAs::number, descending}});
    std::vector<Value> rows;
    // No entry dated 1970 or later falls on day -1, so the first entry gets a header too.
    double lastDay = -1;
    for (const Value& entry : entries) {
        const double day = std::floor(entry["time"].number() / kDayMs);
        // Entries on days 20, 20 and 19 become header, entry, entry, header, entry. The header
        // borrows the time of the day's newest entry, of which its row prints just the date. Whole
        // days since the epoch are UTC days, matching the dates shown.
        if (day != lastDay) rows.push_back(Value::object({{"time", entry["time"]}, {"sign", 1}}));
        lastDay = day;
        rows.push_back(entry);
    }
    mList = add(::makeList({600, _height - 130}, ListLayout::vertical(4)), {20, 90});
    mList->setName("guild_log");
    mList->setItems(std::move(rows), rowsOf<ItemGuildDay>());
}

// The rankings.

bool isOwnGuild(const Value& guild) {
    // Id and zone must both match, so a guild of another zone with the same id is not taken for
    // the player's own.
    const Value& attrs = $userData()[PlayerRecord::attrs];
    return guild["id"].looseEquals(attrs[PlayerRecord::association_id]) && guild["zone"].text() == $mServiceID;
}

/// Where a ranking row writes its place, in the numbers' font.
constexpr Rect kPlaceBox{8, 30, 84, 50};
constexpr char kPlaceFont[] = "Font_numAndtag_2";

// Despite the name, both tabs use this row. It needs the rank that PanelGuildRanking::update adds
// to each guild.
class ItemGuildZoneRanking : public ItemBase {
protected:
    void init(const Value& guild) override;
    void layoutWH() override { setSize(580, 110); }
};

void ItemGuildZoneRanking::init(const Value& guild) {
    setName(concat("rank_", guild["rank"].text()));
    add(createScale9Image("UI_bg_9slice_5_0000", 580, 110, {30, 20, 50, 30}), {})->setTouchable(false);
    const int rank = guild["rank"].integer();
    Ref<TextField> place = GlobalTextStyle::getTextField(getLanguageStr(kPlace, rank), 30, 0xFFFF33, HAlign::center,
                                                         kPlaceBox.width, kPlaceBox.height, kPlaceFont);
    place->setName("place");
    place->setTouchable(false);
    add(place, {kPlaceBox.x, kPlaceBox.y});
    // Texture numbers start at 0: rank 1 takes the name ending in 0000 and rank 3 the one ending
    // in 0002.
    if (rank >= 1 && rank <= 3) {
        // The medal stands over the place, centred on it.
        Ref<Image> medal = createImage(concat("UI_pvp_icon_2_000", rank - 1));
        medal->setTouchable(false);
        medal->setScale(0.8);
        // For the box above this is x 8 + 42 = 50 and y 30 + 25 = 55.
        const Point centre = kPlaceBox.center();
        add(medal, {centre.x - medal->width() / 2, centre.y - medal->height() / 2});
    }
    Ref<Image> icon = createImage(Guild::iconTexture(guild["icon"]));
    icon->setTouchable(false);
    icon->setScale(0.9);
    add(icon, {100, 14});
    const std::string zone = $mConfig_zones[guild["zone"].text()][0].text();
    // Returns the placed field, so that a caller can still name it, as the guild's name line does.
    const auto line = [this](std::string text, double x, double y, double width) {
        Ref<TextField> field = createTextField(width, 30, std::move(text), {}, 19, kInk);
        field->setHAlign(HAlign::left);
        field->setTouchable(false);
        return add(field, {x, y});
    };
    line(concat(guild["name"].text(), "(", zone, ")"), 190, 10, 300)->setName("guild_name");
    line(getLanguageStr(kLevel, guild["level"]), 190, 44, 100);
    line(getLanguageStr(kLiveness, Tools::formateNum(guild["total_alive"].number())), 290, 44, 180);
    line(getLanguageStr(kMemberCount, guild["member_count"]), 190, 74, 200);
    if (isOwnGuild(guild)) {
        Ref<Image> mark = createImage("UI_pvp_bg_4_0000");
        mark->setName("own_guild");
        mark->setTouchable(false);
        add(mark, {520, 10});
    }
}

// The reply brings both rankings at once, so changing the tab only redraws from mReply and sends
// no request.
class PanelGuildRanking : public PanelBase {
public:
    explicit PanelGuildRanking(Value reply) : mReply(reply["data"]) {}
    void update() override;

private:
    void initializeHandler() override;

    Value mReply;
    Ref<DisplayObject> mBand;
};

void PanelGuildRanking::initializeHandler() {
    setPopPanelBg(getLanguageStr(kRankingsTitle), {.height = $center_height_curr - 121.0, .width = 640, .guild = true});
    // Both callbacks lead to the same update, which reads the selected tab itself.
    setSmallTabBar(
        {{getLanguageStr(kZoneTab), 0}, {getLanguageStr(kAllTab), 1}}, [this] { update(); }, [this] { update(); },
        {158, 55})
        ->setPosition({Guild::popUpLeft(_width) + (_width - 320) / 2, 80});
}

void PanelGuildRanking::update() {
    discard(mList);
    if (mBand) mBand->dispose();
    // While there is no tab bar, the zone's ranking is shown, as on the first tab.
    const bool zone = !mTabBar || mTabBar->selectedIndex() == 0;
    const std::vector<Value> guilds = mReply[zone ? "association_info_list" : "all_association_info_list"].elements();
    std::vector<Value> rows;
    std::string placeLine;
    bool found = false;
    for (int i = 0; i < std::ssize(guilds); ++i) {
        // The clone keeps the added rank out of mReply, which is read again at the next change of
        // tab. The rank is the position in the list, so the server must send the guilds in ranking
        // order.
        const Value row = guilds[i].clone();
        row.set("rank", i + 1);
        rows.push_back(row);
        if (found) continue;
        // Until the player's guild turns up, each pass writes the place the server states; the
        // guild's own row then replaces it and ends the search. A guild fifth in the list shows 5,
        // and one that is not listed keeps zone_rank or all_rank.
        const Value place = isOwnGuild(row) ? row["rank"] : mReply[zone ? "zone_rank" : "all_rank"];
        placeLine = getLanguageStr(zone ? kZonePlace : kAllPlace, place);
        found = isOwnGuild(row);
    }
    delTips();
    // With no guilds there is no place line either, because placeLine is filled inside the loop.
    if (rows.empty()) return setTips(getLanguageStr(kNoRanking));
    auto band = make<Container>();
    band->add(createScale9Image("UI_guild_bg_4_0000", 560, 40, {20, 12, 80, 16}), {})->setTouchable(false);
    auto line = GlobalTextStyle::getMessageText(placeLine, GlobalTextStyle::COLOR_W_B_Y_O, 40, 20);
    line->setName("own_place");
    band->add(line, {20, 6});
    band->setTouchable(false);
    mBand = band;
    add(band, {Guild::popUpLeft(_width) + (_width - 560) / 2, 145});
    // The band ends at 145 + 40 = 185, and the list begins 10 below it.
    mList = add(::makeList({600, _height - 240}, ListLayout::vertical(25)), {20, 195});
    mList->setItems(std::move(rows), rowsOf<ItemGuildZoneRanking>());
}

const ScreenTable kScreens{
    Screen::popUp<PanelGuildDay, Value>(PANEL_GUILD_DAY),
    // The medals' page, which the guild's screens do not draw.
    Screen::popUp<PanelGuildRanking, Value>(PANEL_GUILD_RANKING).showingFirst([] {
        return std::vector<std::string>{"UI_pvp_icon_2_0000"};
    }),
};

}  // namespace
