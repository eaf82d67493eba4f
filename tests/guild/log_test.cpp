/*
 * Drives the guild's log and ranking pop-ups through taps on a Journey and compares what they show
 * with language strings filled in the same way. Each test prepares the guild by direct calls to
 * the journey's server and opens the guild screen only afterwards, so that the screen's first look
 * already finds it. Expected dates and places come from the server's clock and replies, not from
 * fixed values.
 */
#include "core/json.h"
#include "core/strings.h"
#include "game/global/language.h"
#include "game/global/number_texts.h"
#include "game/global/text_markup.h"
#include "support/journey.h"

using GlobalLanguageStr::getLanguageStr;

namespace {

void closeMessage(Journey& game) {
    game.tapAt({5, 5});
    game.settle();
}

}  // namespace

TEST(GuildLog, EntriesStandNewestFirstUnderTheirUtcDaysAndNamesShowAsWritten) {
    Journey game{Player::veteran};
    const std::string name = "<b>[Rook]</b>@0";
    game.server().editPlayer(Value::object({{"name", name}}));
    game.server().call("user.add_association", Json::parse(R"({"icon": 4, "flag": 0, "name": "Ravens"})"));
    // A full day of 86,400,000 ms lies between the founding and the notice, so the two entries
    // fall on neighbouring UTC dates whatever the hour at the start.
    game.server().advanceClock(86'400'000);
    game.server().call("user.association_setup_content", Json::parse(R"({"content": "Hello"})"));
    game.tap("center_guild");
    game.tap("btn_name_guild_day");
    ASSERT_EQ(game.popUp(), "panel_guild_day");
    const std::vector<std::string> shown = game.texts();
    // Gives the index of the first equal text, or the list's size when there is none, so a missing
    // text counts as standing after all others.
    const auto at = [&shown](const std::string& text) { return std::ranges::find(shown, text) - shown.begin(); };
    // The server's line colours its bracketed parts; tags and placeholders show as typed.
    const std::string shownName = "<b>Rook</b>@0";
    const std::string joined = replaceAll(getLanguageStr(73501), "@0", shownName);
    const std::string noticed = replaceAll(getLanguageStr(73507), "@0", shownName);
    ASSERT_LT(at(joined), std::ssize(shown)) << "the name must show its tags as typed";
    const double now = game.server().clockMs();
    const std::string today = Tools::dateFormat(now, "YYYY-MM-DD");
    const std::string yesterday = Tools::dateFormat(now - 86'400'000, "YYYY-MM-DD");
    // With the assertion above, this chain also proves all four texts present: each index is below
    // the next, and the last is below the list's size.
    EXPECT_LT(at(today), at(noticed));
    EXPECT_LT(at(noticed), at(yesterday));
    EXPECT_LT(at(yesterday), at(joined));
}

TEST(GuildRankings, TheOwnGuildIsMarkedAndItsPlaceNamedOnBothTabs) {
    Journey game{Player::veteran};
    game.server().call("user.apply_member", Json::parse(R"({"id": 3})"));
    game.tap("center_guild");
    closeMessage(game);
    game.tap("btn_name_guild_active");
    ASSERT_EQ(game.popUp(), "panel_guild_ranking");
    // The expected places are asked of the server: zone_rank for the first tab, all_rank for tab1.
    const Value data = game.server().call("user.association_rank_index")["data"];
    EXPECT_EQ(game.textOf("own_place"), Tools::clearString(getLanguageStr(97844, data["zone_rank"])));
    game.scrollTo("own_guild");
    EXPECT_TRUE(game.shows("own_guild"));
    game.tap("panel_guild_ranking/tab1");
    EXPECT_EQ(game.textOf("own_place"), Tools::clearString(getLanguageStr(97744, data["all_rank"])));
}

TEST(GuildLog, ALongEntryWrapsWithinItsRow) {
    Journey game{Player::veteran, {.english = true}};
    game.server().editPlayer(Value::object({{"name", "Wanderer of the Northern Marches and the Grey Hills Beyond"}}));
    game.server().call("user.add_association", Json::parse(R"({"icon": 4, "flag": 0, "name": "Ravens"})"));
    game.tap("center_guild");
    game.tap("btn_name_guild_day");
    ASSERT_EQ(game.popUp(), "panel_guild_day");
    const DisplayObject* text = game.find("log_text");
    // The right edge is x plus width: a text at 100 that is 530 wide ends at 630 and fails.
    const Rect shown = text->boundsIn(nullptr);
    EXPECT_LE(shown.x + shown.width, 620) << "the line runs out of the log";
    EXPECT_GT(shown.height, 40) << "the line is wrapped";
}
