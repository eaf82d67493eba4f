// The battle of the peak: one ladder of places for every zone, held by players and by robots; three defence squads
// that hold a place, the rivals offered around it, the ranking and a player's card, and the rewards of the places.
// Attacks of three squads against a place's three are in peak_attack.cpp.

#include "server/features/peak_ladder.h"

#include <set>

#include "core/clock.h"
#include "core/strings.h"
#include "rules/arena.h"
#include "rules/heroes/hero.h"
#include "rules/ids.h"
#include "rules/player_record.h"
#include "rules/teams.h"
#include "server/feature.h"
#include "server/features/economy.h"
#include "server/features/mail.h"
#include "server/features/place_rewards.h"
#include "server/features/rival_fights.h"

namespace standin {

using namespace peak;
using Rules::PeakSchedule;

namespace {

constexpr int kLaneUnmanned = 72301;
constexpr int kRankChanged = 72308;
constexpr int kDailyRewardOfPlace = 73102;
constexpr int kCycleRewardOfPlace = 73103;

using Clock::kDayMs;

/// Where a squad that the server makes up for someone places its heroes on a lane.
constexpr double kMadeUpDepth = 0.3;

}  // namespace

namespace peak {

void requireOpen(Request& request) {
    const Rules::Tables tables = tablesOf(request);
    requireUnlocked(request, "status_pvp_fifteen");
    require(!PeakSchedule(tables).isClosed(nowSeconds(request)), Code::kNotOpen);
}

}  // namespace peak

namespace {

/// A robot's entry in "pvp_robot": its level, then [hero, level, skill level] for each member.
Value robotEntry(const Context& context, std::string_view uid) {
    return context.table("pvp_robot")[field(uid, "_", 1)]["robot"][field(uid, "_", 2)];
}

std::string robotName(const Context& context, std::string_view uid) {
    return context.text(context.table("pvp_robot")[field(uid, "_", 1)]["name"].integer());
}

}  // namespace

namespace peak {

Value squadsOf(const Character& character) {
    if (const Value saved = character.record[PlayerRecord::attrs]["defensive_squad"]) return saved;
    const Value squad = Value::array();
    int placed = 0;
    for (const Value& key : character.record[PlayerRecord::team][0].elements()) {
        squad.push(key ? Value::array({key, placed++ % PeakSchedule::kLanes, kMadeUpDepth}) : Value(""));
    }
    while (squad.size() < Rules::kTeamSlots) squad.push("");
    return Value::array({squad, squad.clone(), squad.clone()});
}

}  // namespace peak

namespace {

/// A squad as others are shown it: five of [hero id, level, morph] or "", and its power.
struct ShownSquad {
    Value heroes = Value::array();
    double power = 0;
};

ShownSquad shownSquad(Request& request, const Character& character, const Value& squad) {
    ShownSquad shown;
    const Value avatars = character.record[PlayerRecord::avatars];
    bool isLeader = true;
    for (const Value& entry : squad.elements()) {
        const Value key = entry ? entry[0] : Value();
        if (!key || !avatars.has(key)) {
            shown.heroes.push("");
            continue;
        }
        const Value hero = avatars[key];
        shown.heroes.push(Value::array({Rules::templateOf(key.text()), hero["lv"], hero["morph"].orElse(0)}));
        shown.power += Hero::ofPlayer(heroTablesOf(request), character.record, key.text()).getPower(isLeader);
        isLeader = false;
    }
    while (shown.heroes.size() < Rules::kTeamSlots) shown.heroes.push("");
    return shown;
}

/// A robot shows its one line-up in every squad.
ShownSquad robotSquad(Request& request, std::string_view uid) {
    ShownSquad shown;
    const Value robot = robotEntry(request, uid);
    for (int i = 1; i < robot.size(); ++i) {
        shown.heroes.push(Value::array({robot[i][0], robot[i][1], 0}));
        shown.power += Hero(heroTablesOf(request), robot[i][0].text(), robot[i]).getPower(i == 1);
    }
    while (shown.heroes.size() < Rules::kTeamSlots) shown.heroes.push("");
    return shown;
}

/// The three squads of whoever holds a place, as {"team_list", "power_list"}.
Value shownDefence(Request& request, std::string_view uid) {
    const Value teams = Value::array(), powers = Value::array();
    const Character* holder = Rules::isRobotId(uid) ? nullptr : request.character(uid);
    for (int squad = 0; squad < PeakSchedule::kSquads; ++squad) {
        const ShownSquad shown =
            holder ? shownSquad(request, *holder, squadsOf(*holder)[squad]) : robotSquad(request, uid);
        teams.push(shown.heroes);
        powers.push(std::round(shown.power));
    }
    return Value::object({{"team_list", teams}, {"power_list", powers}});
}

double defencePower(const Value& shown) {
    double power = 0;
    for (const Value& squad : shown["power_list"].elements()) power += squad.number();
    return power;
}

/// The place's holder as the lists show them: name, level, VIP level, and the leader of the first squad.
struct Holder {
    std::string uid;
    std::string zone;
    std::string name;
    int lv = 1;
    int vipLv = 0;
    Value leader;
    Value morph;
};

Holder holderAt(Request& request, const PeakLadder& ladder, int rank) {
    const std::string uid = ladder.uidAt(rank);
    if (ladder.isRobotPlace(rank)) {
        const Value robot = robotEntry(request, uid);
        return {uid, request.caller().zone, robotName(request, uid), robot[0].integer(), 0, robot[1][0], nullptr};
    }
    const Character* character = request.character(uid);
    const Value first = shownSquad(request, *character, squadsOf(*character)[0]).heroes[0];
    const Value record = character->record;
    return {uid,
            character->zone,
            record["name"].text(),
            record[PlayerRecord::lv].integer(),
            record[PlayerRecord::vip_lv].integer(),
            first ? first[0] : Value(""),
            first ? first[2] : Value(0)};
}

/// The places offered as rivals: those just above one's own, and one below; without a place, the last ones.
std::vector<int> offeredPlaces(const PeakLadder& ladder, const Value& setting, int own) {
    const int above = setting["offers_above"].integer(), below = setting["offers_below"].integer();
    std::vector<int> ranks;
    if (!own) {
        for (int rank = ladder.places(); rank >= 1 && static_cast<int>(ranks.size()) < above + below; --rank)
            ranks.push_back(rank);
        return ranks;
    }
    for (int rank = std::max(1, own - above); rank <= std::min(ladder.places(), own + below); ++rank) {
        if (rank != own) ranks.push_back(rank);
    }
    return ranks;
}

Value rivalsOnOffer(Request& request) {
    PeakLadder ladder(request);
    const int own = ladder.rankOf(request.caller().uid);
    const Value rows = Value::array();
    for (const int rank : offeredPlaces(ladder, request.table("_peak"), own)) {
        const Holder holder = holderAt(request, ladder, rank);
        rows.push(Value::array(
            {rank, holder.zone, holder.uid, holder.name, holder.lv, holder.vipLv, holder.leader, holder.morph}));
    }
    return Value::object({{"my_rank", own}, {"rank_list", rows}});
}

/// The best places, and one's own below them.
Value ranking(Request& request) {
    requireOpen(request);
    PeakLadder ladder(request);
    const int shownRows = request.table("_peak")["ranking_rows"].integer();
    std::vector<int> ranks;
    for (int rank = 1; rank <= std::min(shownRows, ladder.places()); ++rank) ranks.push_back(rank);
    if (const int own = ladder.rankOf(request.caller().uid); own > shownRows) ranks.push_back(own);

    const Value rows = Value::array();
    for (const int rank : ranks) {
        const Holder holder = holderAt(request, ladder, rank);
        const double power = defencePower(shownDefence(request, holder.uid));
        rows.push(Value::array({holder.uid, holder.zone, rank, holder.name, holder.lv, holder.vipLv, power}));
    }
    return rows;
}

}  // namespace

namespace peak {

std::string holderOfSentPlace(Request& request, const PeakLadder& ladder) {
    const int rank = request.intParam("rank", 1);
    const std::string uid = request.params()["uid"].text();
    require(ladder.isHeldBy(rank, uid), kRankChanged);
    return ladder.uidAt(rank);
}

}  // namespace peak

namespace {

/// A player's card: name, level, wins and squads.
Value playerCard(Request& request) {
    PeakLadder ladder(request);
    const std::string uid = holderOfSentPlace(request, ladder);
    const Value card = shownDefence(request, uid);
    card.erase("power_list");
    if (Rules::isRobotId(uid)) {
        card.set("uname", robotName(request, uid));
        card.set("user_lv", robotEntry(request, uid)[0]);
        card.set("server_pvp_win_count", 0);
        return card;
    }
    const Character* character = request.character(uid);
    card.set("uname", character->record["name"]);
    card.set("user_lv", character->record[PlayerRecord::lv]);
    card.set("server_pvp_win_count", character->hidden["peak_wins"].integerOr(0));
    return card;
}

/// What an attack on a place meets, and the squads that the attacker sent last.
Value rivalSquads(Request& request) {
    requireOpen(request);
    PeakLadder ladder(request);
    const Value info = shownDefence(request, holderOfSentPlace(request, ladder));
    if (const Value last = request.caller().hidden["peak_attack"]) info.set("my_attack_squad", last.clone());
    return info;
}

/// `used` holds the heroes of the squads so far, since none may serve twice.
void checkSquad(Request& request, const Value& squad, std::set<std::string>& used) {
    constexpr double kDepthSlack = 1e-9;
    const double deepest = heroTablesOf(request)->constants().MAX_POS_PER + kDepthSlack;
    require(squad.isArray() && squad.size() == Rules::kTeamSlots);

    std::set<int> manned;
    for (const Value& entry : squad.elements()) {
        if (!entry) continue;
        require(entry.isArray() && entry.size() == 3);
        require(request.player()[PlayerRecord::avatars].has(entry[0]), Code::kNotOwned);
        require(used.insert(entry[0].text()).second, Code::kInUse);
        const int lane = entry[1].integer();
        require(entry[1] == lane && lane >= 0 && lane < PeakSchedule::kLanes);
        require(entry[2].isNumber() && entry[2].number() >= 0 && entry[2].number() <= deepest);
        manned.insert(lane);
    }
    require(manned.size() == PeakSchedule::kLanes, kLaneUnmanned);
}

}  // namespace

namespace peak {

Value sentSquads(Request& request) {
    const std::vector<Value> squads = request.listParam("teams");
    require(squads.size() == PeakSchedule::kSquads);
    std::set<std::string> used;
    for (const Value& squad : squads) checkSquad(request, squad, used);
    return Value::arrayOf(squads);
}

}  // namespace peak

namespace {

/// Saved squads hold a place: the first save takes the last place that a robot holds.
Value saveSquads(Request& request) {
    requireOpen(request);
    request.player()[PlayerRecord::attrs].set("defensive_squad", sentSquads(request));
    PeakLadder ladder(request);
    return Value::object({{"my_rank", ladder.join(request.caller().uid)}});
}

/// Every player with a place holds the daily reward of that place at the hour of "time", and that of the cycle's
/// rewards at the cycle's end, whatever the zone. Only operations move places, and this runs before each of them, so
/// the places now are those of every hour and end that has passed since it last ran.
void handOutRewards(Context& context) {
    const Value rewards = context.table("ploy_system_simple");
    const Value daily = rewards["server_pvp_rank"];
    const PeakSchedule schedule(tablesOf(context));
    const int dailyDue = std::ssize(instantsDue(context, "peak_daily", hourOfDayMs(daily["time"][0]), kDayMs));
    const int cyclesDue =
        std::ssize(instantsDue(context, "peak_cycle", schedule.firstCycleEnd() * 1000, schedule.cycleSeconds() * 1000));
    if (dailyDue + cyclesDue == 0) return;
    const PeakLadder ladder(context);
    for (const Character* player : context.characters("")) {
        const int place = ladder.rankOf(player->uid);
        for (int day = 0; day < dailyDue; ++day)
            mailRewardOfPlace(context, player->uid, daily["lv_range_gift"], place, kDailyRewardOfPlace);
        for (int cycle = 0; cycle < cyclesDue; ++cycle) {
            mailRewardOfPlace(context, player->uid, rewards["server_pvp_rank_cycle"]["lv_range_gift"], place,
                              kCycleRewardOfPlace);
        }
    }
}

/// Every hero of a reward table is one that the world has.
void checkPeak(WorldCheck& check) {
    const Value peak = check.tables()["system_simple"]["cross_pvp"];
    for (const char* key : {"robot_lv", "hide_team", "server_pvp_robotrank"}) {
        if (!peak[key].exists()) check.report(concat("system_simple/cross_pvp/", key), "is missing");
    }
    for (const char* table : {"server_pvp_rank", "server_pvp_rank_cycle"}) {
        for (const auto& [range, award] : check.tables()["ploy_system_simple"][table]["lv_range_gift"].members()) {
            for (const auto& [id, count] : award["avatar"].members())
                check.expectRow(concat("ploy_system_simple/", table, "/", range), "avatar", id);
        }
    }
}

const Feature kPeak = Feature("peak")
                          .operation("user.get_cross_server_rank_list", rivalsOnOffer)
                          .operation("user.get_cross_server_pvp_rank_info", ranking)
                          .operation("user.get_server_pvp_userinfo", playerCard)
                          .operation("user.get_cross_server_pvp_info", rivalSquads)
                          .operation("user.set_defensive_squad", saveSquads)
                          .settle(handOutRewards)
                          .checkWorld(checkPeak);

}  // namespace
}  // namespace standin
