// The guild war's division lists, rankings and logbook: headers, places, medals, and guild names as typed.

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "battle/fight_journey.h"
#include "core/json.h"
#include "core/strings.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/text_markup.h"
#include "game/ui/widgets/qoz_text_field.h"
#include "guild/war/war_journey.h"
#include "platform/controls/list.h"
#include "rules/guild_war.h"
#include "screens/guild/guild_record.h"
#include "screens/guild/war/war_view.h"
#include "support/journey.h"

using GlobalLanguageStr::getLanguageStr;
using namespace GuildWarJourney;

// The pop-up is opened directly with made-up data, so the war zone can be chosen without playing a
// season. War zone 4 has a division of its own, while 0 belongs to none and must not lead to a
// ranking.
TEST(GuildWar, TheDivisionListsHeaderNamesTheWarZoneAndOnlyTheOwnDivisionLeadsToItsRanking) {
    struct Case {
        int warZone;
        const char* ownRow;
    };
    for (const Case c : {Case{4, "division_4"}, Case{0, nullptr}}) {
        Journey game{Player::veteran};
        game.open("panel_guild_ranklist",
                  Value::object({{"data", Value::object({{"status", 1}, {"war_zone", c.warZone}})}}));
        ASSERT_TRUE(game.shows("header")) << c.warZone;
        // The header's first part is filled only for a guild with a division: zone 4 gives this
        // text and the 4, zone 0 an empty string and the 0.
        const std::string division = c.ownRow ? getLanguageStr(97768) : "";
        EXPECT_EQ(game.textOf("header"), Tools::clearString(getLanguageStr(97868, division, c.warZone))) << c.warZone;
        if (c.ownRow) {
            EXPECT_TRUE(game.shows(std::string(c.ownRow) + "/look_ranking"));
        } else {
            // Asked without a row's name, so that the link is missed on every row and not just on
            // one.
            EXPECT_FALSE(game.shows("look_ranking"));
        }
    }
}

TEST(GuildWar, EveryDivisionRowNamesTheWarZoneItBeginsAt) {
    // The open-ended division's line is a text of its own, so it must agree with the table by hand.
    for (const bool english : {false, true}) {
        Journey game{Player::veteran, {.english = english}};
        game.open("panel_guild_ranklist", Value::object({{"data", Value::object({{"status", 1}, {"war_zone", 4}})}}));
        // All seven rows are checked against the rules' table. A row has to be scrolled to before
        // its text is read, as the list may not have built it yet.
        for (int division = 1; division <= 7; ++division) {
            const std::string row = concat("division_", division);
            game.scrollTo(row + "/zones");
            // The table is keyed by the division's number as text, and the first entry is the war
            // zone at which the division begins.
            const int low = GuildWar::settings()["war_zone"][std::to_string(division)][0].integer();
            EXPECT_THAT(game.textOf(row + "/zones"), testing::HasSubstr(concat(low))) << english << ' ' << division;
        }
    }
}

// The own guild comes first in the list as given but only second by score, so a place taken before
// the sorting would show as 1.
TEST(GuildWar, TheRankingsHeaderNamesTheOwnRowsPlaceAfterTheSort) {
    Journey game{Player::veteran};
    joinInTheSignUp(game);
    // As the guild screen would have stored it.
    game.player()["attrs"].set("association_id", kOpenGuild);
    const Value zone = game.player()["zone"];
    // The server's order, and a guild of another zone with the same id last.
    const Value list = Value::array({
        Value::object({{"id", kOpenGuild},
                       {"zone", zone},
                       {"war_zone", 4},
                       {"name", "Own"},
                       {"icon", 1},
                       {"score", 7},
                       {"power", 10}}),
        Value::object(
            {{"id", 5}, {"zone", zone}, {"war_zone", 4}, {"name", "Five"}, {"icon", 2}, {"score", 9}, {"power", 10}}),
        Value::object({{"id", kOpenGuild},
                       {"zone", "9-99"},
                       {"war_zone", 4},
                       {"name", "Twin"},
                       {"icon", 3},
                       {"score", 1},
                       {"power", 10}}),
    });
    // The lists are keyed by the war zone as text, and war_zone names the one to show, so the two
    // must match.
    game.open("panel_look_guild_ranklist",
              Value::object({{"data", Value::object({{"rank", Value::object({{"4", list}})}, {"war_zone", 4}})}}));
    EXPECT_TRUE(game.shows(Tools::clearString(getLanguageStr(97949, 2))));
    EXPECT_TRUE(game.shows("place_2/own_guild"));
    // Twin stands third; a mark here would mean that the id alone was compared.
    EXPECT_FALSE(game.shows("place_3/own_guild"));
}

TEST(GuildWar, EveryRankingRowShowsItsTruePlaceAndTheFirstThreeAlsoAMedal) {
    Journey game{Player::veteran};
    const Value zone = game.player()["zone"];
    Value list = Value::array();
    for (int id = 1; id <= 10; ++id) {
        // Scores fall from 99 to 90 as the ids rise, so each guild's place equals its id and
        // sorting leaves the order unchanged.
        list.push(Value::object({{"id", id},
                                 {"zone", zone},
                                 {"war_zone", 4},
                                 {"name", concat("G", id)},
                                 {"icon", 1},
                                 {"score", 100 - id},
                                 {"power", 10}}));
    }
    game.player()["attrs"].set("association_id", 1);
    game.open("panel_look_guild_ranklist",
              Value::object({{"data", Value::object({{"rank", Value::object({{"4", list}})}, {"war_zone", 4}})}}));
    // Each entry holds the row, the place it must show and whether it has a medal. Rows 3 and 4
    // lie on either side of the medals' limit, and row 10 tries a place of two digits.
    for (const auto& [place, shown, medal] : std::vector<std::tuple<int, int, bool>>{
             {1, 1, true}, {3, 3, true}, {4, 4, false}, {8, 8, false}, {9, 9, false}, {10, 10, false}}) {
        const std::string row = concat("place_", place);
        // Rows further down may not exist until the list is scrolled to them.
        game.scrollTo(row + "/place");
        EXPECT_EQ(game.textOf(row + "/place"), Tools::clearString(getLanguageStr(97910, shown))) << place;
        EXPECT_EQ(game.shows(row + "/medal"), medal) << place;
    }
}

TEST(GuildWar, GuildNamesInTheLogbookAndTheRankingAreShownAsTyped) {
    Journey game{Player::veteran};
    joinInTheSignUp(game);
    game.player()["attrs"].set("association_id", kOpenGuild);
    const Value zone = game.player()["zone"];
    // The name mixes brackets, braces with a placeholder, parentheses and an unclosed tag, each of
    // which a text with markup could swallow or replace.
    const std::string rival = "[GM]{@1}(x)<b>";
    // A pairing names both guilds in one text, parted by a bar: the own one first, then the rival.
    // The rival's name itself therefore contains no bar.
    const Value pairing = Value::object({{"icon", 2}, {"zone", zone}, {"cycle_num", 1}, {"vs", concat("Own|", rival)}});
    game.open(
        "panel_kook_logbuch",
        Value::object(
            {{"data",
              Value::object(
                  {{"status", 0}, {"war_zone", 4}, {"myicon", 1}, {"no_pk_association", Value::array({pairing})}})}}));
    ASSERT_TRUE(game.shows("round_1"));
    const std::vector<std::string> shown = game.texts();
    // Only the beginning is compared, since the row may set more text after the name.
    EXPECT_TRUE(std::ranges::any_of(shown, [&](const std::string& text) { return text.starts_with(rival); }))
        << "the rival's name as the server gave it";
    game.closeTopScreen();

    // Here the own guild bears the awkward name, so its row is also the one that gets the mark for
    // the own guild.
    const Value list = Value::array({Value::object({{"id", kOpenGuild},
                                                    {"zone", zone},
                                                    {"war_zone", 4},
                                                    {"name", rival},
                                                    {"icon", 1},
                                                    {"score", 7},
                                                    {"power", 10}})});
    game.open("panel_look_guild_ranklist",
              Value::object({{"data", Value::object({{"rank", Value::object({{"4", list}})}, {"war_zone", 4}})}}));
    ASSERT_TRUE(game.shows("place_1/guild_name"));
    EXPECT_TRUE(game.textOf("place_1/guild_name").starts_with(rival)) << game.textOf("place_1/guild_name");
}

// A title of two lines stands cramped beside the prizes; the rookies' title is the longest.
TEST(GuildWar, EveryPlaceTitleOfThePreviewTakesOneLineInBothLanguages) {
    for (const bool english : {false, true}) {
        Journey game{Player::veteran, {.english = english}};
        // The division goes in as text, as it also serves as a key.
        for (const char* division : {"1", "8"}) {
            SCOPED_TRACE(concat(english ? "in English, division " : "in Chinese, division ", division));
            game.open("panel_reward_preview",
                      Value::object({{"index", division}, {"rank", 2}, {"status", 0}, {"war_zone", 40}}));
            game.settle();
            const auto* title = dynamic_cast<const QOZ_TextField*>(game.find("place_1/title"));
            // The cast also fails for an object that is no text field, and the bounds below are
            // available only on that type.
            ASSERT_NE(title, nullptr);
            EXPECT_LT(title->textBounds().height, 40) << title->shownText();
            // Closed before the next division opens, or place_1 could be found in the pop-up of
            // the division before.
            game.tap("close");
        }
    }
}
