// A new player's road from the first stage to every function of the game and the campaign's end, played day by day
// with what the game gives.

#include <gmock/gmock.h>

#include <functional>
#include <iostream>

#include "core/clock.h"
#include "core/strings.h"
#include "game/global/config_tables.h"
#include "game/global/global_data.h"
#include "game/global/screen_ids.h"
#include "play/newcomers_road.h"
#include "rules/activity_schedule.h"
#include "rules/levels.h"
#include "rules/player_record.h"
#include "rules/schedules.h"
#include "rules/top_up_events.h"
#include "screens/hub/town.h"
#include "support/journey.h"

using namespace GlobalConstUIName;

namespace {

/// What the player has, as the hub and the screens judge what is open.
struct Standing {
    Rules::Tables tables;
    int level;
    int vip;
    int guildLevel;
    double nowMs;
    /// The next stage of the campaign, which lies beyond its last once every stage is won.
    std::string nextStage;
    Value record;
    double zoneOpeningMs = 0;

    bool reaches(std::string_view function) const { return level >= Rules::unlockLevel(tables, function); }
    bool reachesGuildLevel(std::string_view feature) const {
        return guildLevel > 0 && guildLevel >= tables.table("association_simple")[feature]["need_guild_lv"].integer();
    }
    Value wilds() const { return tables.table("ploy_system_simple"); }
    Rules::ActivityClock events() const {
        return {.ploy = tables.table("ploy_system_simple"),
                .nowMs = nowMs,
                .zoneOpeningMs = zoneOpeningMs,
                .createdMs = record[PlayerRecord::add_time].number(),
                .level = level,
                .vipLevel = vip};
    }
    bool inWindow(const Value& event) const {
        return event["start_time"].number() < nowMs && nowMs < event["end_time"].number();
    }
};

/// What the road must open, and at its end the campaign won. The VIP lottery and the VIP packs are left out: they open
/// with VIP levels, which only top-ups give, as the shop's paid tiers. So are the broadcasts: their level comes, but
/// the hub builds no marquee, and only its button writes one. The fund and the time-limited top-up open to
/// him as to anyone, but what they pay comes with a top-up, by design.
struct Function {
    const char* name;
    std::function<bool(const Standing&)> isOpen;
    /// An event, which is open only in its window.
    bool forAWhile = false;
};

const Function kFunctions[] = {
    {"the smithy", [](const Standing& s) { return s.reaches("equip_fun_change"); }},
    {"the hard campaign", [](const Standing& s) { return s.reaches("status_pve_hard"); }},
    {"snatching fragments", [](const Standing& s) { return s.reaches("center_pvp_fragment"); }},
    {"the events' stages", [](const Standing& s) { return s.reaches("status_pve_activities"); }},
    {"the arena", [](const Standing& s) { return s.reaches("center_pvp"); }},
    {"washing", [](const Standing& s) { return s.reaches("equip_fun_wash"); }},
    {"the soul exchange", [](const Standing& s) { return s.reaches("center_scence"); }},
    {"fostering", [](const Standing& s) { return s.reaches("center_avatar_foster"); }},
    {"the formation board", [](const Standing& s) { return s.level >= s.tables.simple("dn")["1"][2].integer(); }},
    {"the zone boss", [](const Standing& s) { return s.reaches("center_boss"); }},
    {"magic", [](const Standing& s) { return s.reaches("equip_fun_magic"); }},
    {"chat across zones", [](const Standing& s) { return s.level >= s.tables.simple("start_lv")[21].integer(); }},
    {"the roulette", [](const Standing& s) { return Rules::isRouletteShown(s.events()); }, true},
    {"the welfare", [](const Standing& s) { return Rules::isWelfareShown(s.events()); }, true},
    {"the group buy", [](const Standing& s) { return Rules::groupBuyTab(s.events(), {}).shown; }, true},
    {"the spending ranking", [](const Standing& s) { return Rules::isSpendRankShown(s.events()); }, true},
    {"the gamble", [](const Standing& s) { return Rules::isGambleShown(s.events()); }, true},
    {"the level race", [](const Standing& s) { return Rules::isLevelRaceShown(s.events()); }, true},
    {"the zone's races", [](const Standing& s) { return Rules::isRankRaceShown(s.events()); }, true},
    {"the fund",
     [](const Standing& s) {
         return Rules::fundStatus(s.wilds()["fund"], s.record, s.nowMs).status != Rules::FundStatus::closed;
     },
     true},
    {"the time-limited top-up",
     [](const Standing& s) { return Rules::isTimePayShown(s.tables.table("task")["time_pay"], s.nowMs); }, true},
    {"the timed draw", [](const Standing& s) { return s.inWindow(s.wilds()["extract_avatar"]); }, true},
    {"a transformation",
     [](const Standing& s) { return Rules::morphSecondsLeft(s.tables, s.record, s.nowMs / Clock::kSecondMs) >= 0; },
     true},
    {"the second team", [](const Standing& s) { return s.level >= Rules::teamUnlockLevel(s.tables, 1); }},
    {"a guild", [](const Standing& s) { return s.guildLevel > 0; }},
    {"the guild shop", [](const Standing& s) { return s.reachesGuildLevel("guild_shop"); }},
    {"the guild boss", [](const Standing& s) { return s.reachesGuildLevel("guild_BOSS"); }},
    {"the guild war", [](const Standing& s) { return s.reachesGuildLevel("the_guild_pvp"); }},
    {"the guild's trades", [](const Standing& s) { return s.reachesGuildLevel("guild_contribute_info"); }},
    {"the guild's research",
     [](const Standing& s) { return s.record[PlayerRecord::attrs][PlayerRecord::guild_graduate_skill].size() > 0; }},
    {"the exploration", [](const Standing& s) { return s.level >= s.tables.simple("explore")["unlock_lv"].integer(); }},
    {"the treasure sea", [](const Standing& s) { return s.level >= s.wilds()["box_key"]["start_lv"].integer(); }},
    {"the tournament", [](const Standing& s) { return s.reaches("center_pvp_embattle"); }},
    {"the alchemy building",
     [](const Standing& s) {
         return s.reaches("center_alchemy") && s.tables.simple("equip_alchemy")["open_status"].integer() == 1;
     }},
    {"the expedition",
     [](const Standing& s) {
         const Value levels = s.wilds()["expedition"]["start_lv"];
         return s.level >= levels[0].integer() || s.vip >= levels[1].integer();
     }},
    {"the third team", [](const Standing& s) { return s.level >= Rules::teamUnlockLevel(s.tables, 2); }},
    {"equipment alchemy", [](const Standing& s) { return s.reaches("alchemy_"); }},
    {"the peak", [](const Standing& s) { return s.reaches("status_pvp_fifteen"); }},
    {"the fourth team", [](const Standing& s) { return s.level >= Rules::teamUnlockLevel(s.tables, 3); }},
    {"every stage of the campaign won",
     [](const Standing& s) { return !s.tables.table("combat_main").has(s.nextStage); }},
};

/// The column of a zone's row that holds its opening instant.
constexpr int kZoneOpening = 1;
/// Two weeks of an hour or two a day; the road takes far less.
constexpr int kMostDays = 14;
/// Hours of the UTC day at which he opens the game: before work, at lunch, in the evening and before bed.
constexpr double kSittings[] = {7, 12.5, 18, 22.5};

struct Opening {
    int day;
    int level;
};

}  // namespace

TEST(NewcomersRoad, PlayingDayByDayOpensEveryFunctionAndWinsTheWholeCampaign) {
    Journey game{Player::beginner};
    // The road goes on with the game closed between sittings; the client comes back at its end.
    game.endClient();
    Newcomer player(game.server());
    const double firstMorning = std::floor(game.server().clockMs() / Clock::kDayMs + 1) * Clock::kDayMs;

    const double zoneOpening =
        player.tables().table("zone_config")[player.record()["zone"].text()][kZoneOpening].number();
    std::map<std::string, Opening> opened;
    int day = 1;
    double now = 0;
    const auto look = [&] {
        const Value record = player.record();
        const Standing standing{player.tables(),
                                record[PlayerRecord::lv].integer(),
                                record[PlayerRecord::vip_lv].integer(),
                                player.guildLevel(),
                                now,
                                record["cid"].text(),
                                record,
                                zoneOpening};
        for (const Function& function : kFunctions) {
            if (!opened.contains(function.name) && function.isOpen(standing)) {
                opened.emplace(function.name, Opening{day, standing.level});
            }
        }
    };
    for (; day <= kMostDays && opened.size() < std::size(kFunctions); ++day) {
        for (const double hour : kSittings) {
            now = firstMorning + (day - 1) * Clock::kDayMs + hour * Clock::kHourMs;
            game.skipTime(now - game.server().clockMs());
            player.comeBackAt(now);
            player.sit(look);
        }
    }

    std::cout << "The road:\n";
    for (const Function& function : kFunctions) {
        const auto found = opened.find(function.name);
        if (found == opened.end()) {
            ADD_FAILURE() << function.name << " is still closed after " << kMostDays << " days";
            continue;
        }
        std::cout << concat("| ", function.name, " | ", found->second.day, " | ", found->second.level, " |\n");
    }
    const Value record = player.record();
    std::cout << concat("After ", day - 1, " days: level ", record["lv"], ", ", player.stagesWon(),
                        " stages won and the next ", record["cid"], ", ", player.defeats(), " defeats, the last at ",
                        player.hardestStage(), "; the team's power ", std::round(player.teamPower()), ", ",
                        game.server().calls("user.equip_rise").size(), " rises of its pieces\n");

    // The game, opened again, judges by its own copy of the record and the tables as the road did.
    game.restartClient();
    game.finishLoading();
    game.logInAgain();
    game.waitUntil([&] { return game.screen() == "center_main"; });
    const bool inAGuild = GlobalData::$userData()[PlayerRecord::attrs][PlayerRecord::association_id].truthy();
    const Standing shown{GlobalData::tables(),
                         GlobalData::$userData()[PlayerRecord::lv].integer(),
                         GlobalData::$userData()[PlayerRecord::vip_lv].integer(),
                         inAGuild ? player.guildLevel() : 0,
                         now,
                         GlobalData::$userData()["cid"].text(),
                         GlobalData::$userData(),
                         zoneOpening};
    for (const Function& function : kFunctions) {
        EXPECT_TRUE(function.forAWhile || function.isOpen(shown)) << function.name;
    }
    for (const char* building : {CENTER_EQUIP, CENTER_SCENCE, CENTER_ALCHEMY}) {
        EXPECT_TRUE(Town::isOpen(building)) << building;
        EXPECT_FALSE(game.shows(concat("lock_", building))) << building;
    }
}
