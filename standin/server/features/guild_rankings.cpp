// The guilds' rankings: of the player's zone and of all zones, with the place of the player's own guild in each.

#include <algorithm>
#include <cmath>

#include "core/clock.h"
#include "core/strings.h"
#include "rules/player_record.h"
#include "server/feature.h"
#include "server/features/guild_common.h"
#include "server/features/guilds.h"
#include "server/features/population.h"

namespace standin {
namespace {

using namespace guild_common;
namespace Record = PlayerRecord;

/// Best first: level, then liveness, then members.
std::vector<Value> ranked(std::vector<Value> guilds) {
    // Later keys count only when the earlier ones are equal: level 5 with liveness 10 comes before
    // level 4 with 900. Guilds equal in all three keep the order they came in, because the sort is
    // stable.
    std::ranges::stable_sort(guilds, [](const Value& a, const Value& b) {
        for (const char* key : {"level", "total_alive", "member_count"}) {
            if (a[key].number() != b[key].number()) return a[key].number() > b[key].number();
        }
        return false;
    });
    return guilds;
}

// Limits only the lists sent. Places are looked up in the full rankings, so a guild can be told it
// is 73rd without being in the list.
constexpr int kRankingsShown = 50;

// Builds a row for each guild, sorts the rows once for the caller's zone and once for all zones,
// and reads both the lists and the caller's places from the sorted rows.
Value rankings(Request& request) {
    const Value guild = guildOfCaller(request);
    if (!guild) return answer(kNotInGuild);
    const auto rowsOf = [&](std::string_view zone) {
        std::vector<Value> rows;
        for (const auto& [id, each] : guildsOf(request, std::string(zone)).members()) {
            Value row = summaryOf(request, each);
            // placeOf needs the zone to tell the rows of different zones apart.
            row.set("zone", zone);
            rows.push_back(row);
        }
        return rows;
    };
    std::vector<Value> all;
    for (const auto& [zone, count] : request.table("_population")["zones"].members()) {
        for (Value& row : rowsOf(zone)) all.push_back(std::move(row));
    }
    const auto placeOf = [&](const std::vector<Value>& rows) {
        for (int i = 0; i < std::ssize(rows); ++i) {
            // Guilds are kept by zone, so the id is compared together with the zone. Places start
            // at 1, and 0 means that the guild is not among the rows.
            if (rows[i]["id"] == guild["id"] && rows[i]["zone"].text() == zoneOf(request)) return i + 1;
        }
        return 0;
    };
    const auto firstOf = [](const std::vector<Value>& rows) {
        const Value list = Value::array();
        // With fewer rows than the limit, all of them are sent.
        for (int i = 0; i < std::min<int>(kRankingsShown, std::ssize(rows)); ++i) list.push(rows[i]);
        return list;
    };
    const std::vector<Value> zoneRows = ranked(rowsOf(zoneOf(request)));
    const std::vector<Value> allRows = ranked(all);
    return Value::object({{"res_code", kDone},
                          {"association_info_list", firstOf(zoneRows)},
                          {"all_association_info_list", firstOf(allRows)},
                          {"zone_rank", placeOf(zoneRows)},
                          {"all_rank", placeOf(allRows)}});
}

const Feature kGuildRankings = Feature("guild_rankings").operation("user.association_rank_index", rankings);

}  // namespace
}  // namespace standin
