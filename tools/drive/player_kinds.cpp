#include "drive/player_kinds.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

#include "core/clock.h"
#include "core/strings.h"
#include "rules/guild_times.h"
#include "rules/peak.h"
#include "rules/tournament.h"

namespace {

// The guilds' own codes and ranks.
constexpr int kDone = 1;
constexpr int kOpenToAll = 2;
constexpr int kLeader = 0;

/// Whether the hero stands in the first team or on the formation board.
bool isPlaced(const Value& record, const std::string& key) {
    if (record["team"][0].indexOf(Value(key)) >= 0) return true;
    for (const auto& [place, slot] : record["attrs"]["dn"].members()) {
        if (slot[1].text() == key) return true;
    }
    return false;
}

/// He has fed the heroes of his bag whom the transformation takes up to their level cap, as the transformation and a
/// rise of stars ask, one at least of them a hero whose stars can still rise, and has raised that one through all the
/// phases of its stars, as a rise of stars asks too. So the transformation's picker offers him more than one among the
/// many that it shows greyed, and the materials of his bag raise that hero's stars.
void fedTheTransformablesToTheirCap(ServerProcess& server) {
    constexpr int kLevelCap = 4, kRiseMaterials = 8, kFewestStars = 2, kTopPhase = 1;
    const Value tables = server.tables();
    const Value record = server.player();
    const int fewestStars = tables["ploy_system_simple"]["morph"]["attr"][kFewestStars].integer();
    const Value fed = Value::object();
    bool canRise = false;
    for (const std::string& key : record["avatars"].keys()) {
        const std::string id = key.substr(0, key.find('|'));
        const Value kind = tables["avatar"][id]["tl"];
        if (!id.starts_with("A_1") || isPlaced(record, key) || id.back() - '0' < fewestStars) continue;
        const Value changes = fed.ensureObject(key);
        changes.set("lv", kind[kLevelCap]);
        changes.set("exp", 0);
        if (canRise || kind[kRiseMaterials].empty()) continue;
        const Value phases = tables["system_simple"]["phase_config"][0][std::string(1, id.back())];
        changes.set("phase", phases[kTopPhase].integerOr(0));
        canRise = true;
    }
    if (!canRise) throw std::runtime_error("He has no hero for the transformation and a rise of stars");
    server.editPlayer(Value::object({{"avatars", fed}}));
}

/// His last fight in the campaign gave him the chance of the transformation, as one does now and then past its level.
void givenTheTransformationsChance(ServerProcess& server) {
    const Value chance = Value::object({{"chance", Value::date(server.clockMs())}});
    server.editPlayer(Value::object({{"attrs", Value::object({{"morph", chance}})}}));
}

/// He has signed up for the tournament with his first team, when its sign-up is open.
void signedUpForTheTournament(ServerProcess& server) {
    constexpr double kDepth = 0.3;
    const Value team = server.player()["team"][0];
    const Value entry = Value::array();
    for (int place = 0; place < team.size(); ++place) {
        if (team[place]) entry.push(Value::array({team[place], place % Rules::kTournamentLanes, kDepth}));
    }
    server.call("user.extreme_signup", Value::object({{"team", entry}}));
}

/// He has saved his defence in the peak, unless it is closed for the end of its cycle: three squads of two of his
/// placed heroes each, the first team's and then the formation board's, one on each lane with the leader first, as a
/// player keeps his best there. So his place on the ladder lets him attack, and the squads are his to change.
void savedAPeakDefence(ServerProcess& server) {
    constexpr int kSquads = 3, kHeroesEach = 2, kSlots = 5;
    constexpr double kDepth = 0.3;
    if (Rules::PeakSchedule(Rules::Tables(server.tables())).isClosed(server.clockMs() / 1000)) return;
    const Value record = server.player();
    std::vector<Value> placed;
    for (const Value& hero : record["team"][0].elements()) {
        if (hero.truthy()) placed.push_back(hero);
    }
    for (const auto& [place, slot] : record["attrs"]["dn"].members()) {
        if (slot[1].truthy()) placed.push_back(slot[1]);
    }
    if (std::ssize(placed) < kSquads * kHeroesEach) throw std::runtime_error("He has too few heroes for the peak");
    const Value squads = Value::array();
    for (int squad = 0; squad < kSquads; ++squad) {
        const Value row = Value::array();
        for (int slot = 0; slot < kSlots; ++slot) {
            row.push(slot < kHeroesEach ? Value::array({placed[squad * kHeroesEach + slot], slot, kDepth}) : Value(""));
        }
        squads.push(row);
    }
    if (server.call("user.set_defensive_squad", Value::object({{"teams", squads}}))["return_code"].integer() != 0)
        throw std::runtime_error("The peak did not keep his defence");
}

/// With the squads of his defence he has attacked the place above his own, the day before, and the bouts were played
/// to their end; the cool-down of that attack is long over. So the attack's set-up offers him his last squads to keep,
/// each with one button, as it offers them to a player who attacked before.
void attackedThePlaceAbove(ServerProcess& server) {
    const Value squads = server.player()["attrs"]["defensive_squad"];
    if (!squads) return;
    const Value ladder = server.call("user.get_cross_server_rank_list")["data"];
    const int own = ladder["my_rank"].integer();
    for (const Value& row : ladder["rank_list"].elements()) {
        if (row[0].integer() != own - 1) continue;
        const Value place = Value::object({{"uid", row[2]}, {"zone", row[1]}, {"rank", row[0]}, {"teams", squads}});
        if (server.call("user.pk_combat_cross_server_pvp", place)["return_code"].integer() != 0)
            throw std::runtime_error("The peak took no attack of his");
        return;
    }
    throw std::runtime_error("The peak offers him no place above his own");
}

/// He has drawn ten capsules of the roulette at once, for coin, and has not yet opened the chest of its first
/// milestone, which those ten reached.
void drewTenCapsules(ServerProcess& server) {
    constexpr int kTen = 10;
    if (server.call("user.roulette", Value::object({{"num", kTen}}))["return_code"].integer() != 0)
        throw std::runtime_error("The roulette did not draw his ten capsules");
}

/// While the welfare's sale is open he has bought ten tickets of its first colour, for gold: so after its draw he
/// mostly holds the winning number of that colour, and its prize is his to claim.
void boughtTenWelfareTickets(ServerProcess& server) {
    constexpr int kFirstColour = 0, kTen = 1;
    const Value welfare = server.tables()["ploy_system_simple"]["welfare"];
    const double drawMs = welfare["start_time"].number() + welfare["duration"].number() * Clock::kMinuteMs;
    const double saleClosesMs = drawMs - welfare["buy_offset"].number() * Clock::kMinuteMs;
    const double now = server.clockMs();
    if (now < welfare["start_time"].number() || now >= saleClosesMs) return;
    const Value bought = server.call("user.welfare_buy_dust", Value::object({{"color", kFirstColour}, {"flag", kTen}}));
    if (bought["return_code"].integer() != 0) throw std::runtime_error("The welfare sold him no tickets");
}

/// People of his zone have asked him for friendship, as they ask the player who came last, and wait for his answer.
void askedForFriendship(ServerProcess& server) {
    constexpr int kRequests = 3, kTries = 10;
    const std::string zone = server.player()["zone"].text();
    for (int tries = 0; tries < kTries && server.player()["apply_num"].integer() < kRequests; ++tries) {
        server.act("ask_friendship", {}, zone);
    }
}

/// He comes back in the guild war's week, on the day of its guild sign-up, an hour after it opens, unless it is open
/// already; the world's events run from that day as they would from any other. So the war's sign-up is his to make,
/// and the member sign-ups, the time to get ready and the fights that follow it in the walk's days are his guild's.
void backOnTheDayOfTheWarsSignUp(ServerProcess& server) {
    constexpr double kIntoTheSignUpMs = Clock::kHourMs;
    const auto timing =
        Rules::GuildWarTiming::fromTable(server.tables()["association_simple"]["the_guild_pvp"]["time"]);
    const double now = server.clockMs();
    const Rules::GuildWarTimetable war = Rules::guildWarTimetable(timing, now);
    if (now >= war.fightStart && now < war.guildSignUpEnd) return;
    server.advanceClock((now < war.fightStart ? war.fightStart : war.nextGame) + kIntoTheSignUpMs - now);
    server.redateWorld();
}

/// A veteran who joined the strongest guild of the zone's people that takes anyone of his level, and whose leader then
/// handed the guild to him, as the people's leaders do to their first player before a war's sign-up ends. So the
/// guild's management, its boss and its war are his, in a guild of a level that a young one of his own would not have.
void leadAGuildOfPeople(ServerProcess& server) {
    const int level = server.player()["lv"].integer();
    Value chosen;
    for (const Value& guild : server.call("user.get_association_list")["data"]["info"].elements()) {
        if (guild["join_type"].integer() != kOpenToAll || guild["join_level_limit"].integer() > level) continue;
        if (!chosen || guild["level"].integer() > chosen["level"].integer()) chosen = guild;
    }
    if (!chosen) throw std::runtime_error("No guild of the zone's people takes anyone in");
    const Value joined = server.call("user.apply_member", Value::object({{"id", chosen["id"]}}))["data"];
    if (joined["res_code"].integer() != kDone || !joined["join_flag"].truthy())
        throw std::runtime_error(concat("The guild ", chosen["name"].text(), " did not take him in"));

    std::string leader;
    const Value members = server.call("user.association_is")["data"]["member_list"];
    for (const Value& member : members.elements()) {
        if (member["association_lv"].integer() == kLeader) leader = member["uid"].text();
    }
    const Value handed = server.act("hand_over_the_lead", leader);
    if (handed["code"].integer() != 0 || handed["data"]["uid"].text() != server.player()["uid"].text())
        throw std::runtime_error(concat("The leader of ", chosen["name"].text(), " did not hand him the guild"));
}

/// The skills whose research his guild has opened, as the zone's list of guilds shows them.
Value researchOfHisGuild(ServerProcess& server) {
    const Value id = server.player()["attrs"]["association_id"];
    for (const Value& guild : server.call("user.get_association_list")["data"]["info"].elements()) {
        if (guild["id"].integer() == id.integer()) return guild["guild_graduate_skill_list"].orElse(Value::array());
    }
    return Value::array();
}

/// As the guild's new leader he finds the research of its first two skills open, or opens what his predecessors left
/// of them, and has learned none yet: so the first level of each is his to study, and once he has, the next to raise
/// and another to take in its place.
void openedTwoSkillsOfTheGuildsResearch(ServerProcess& server) {
    constexpr int kOpened = 2;
    const Value skills = server.tables()["association_simple"]["guild_graduate"]["guild_graduate_skill"];
    const std::vector<std::string> ids = skills.keys();
    if (std::ssize(ids) < kOpened) throw std::runtime_error("The guild's research has too few skills");
    const Value open = researchOfHisGuild(server);
    for (int skill = 0; skill < kOpened; ++skill) {
        if (open.indexOf(Value(ids[skill])) >= 0) continue;
        const Value opened = server.call("user.guild_graduate_skill_append", Value::object({{"skill_id", ids[skill]}}));
        if (opened["return_code"].integer() != 0 || opened["data"]["res_code"].integer() != kDone)
            throw std::runtime_error(concat("The guild did not open the research of ", ids[skill]));
    }
}

/// He has learned as many of the guild's skills as his VIP level allows, the first of those whose research is open, and
/// the research is open of as many more as his guild's level allows, by his predecessors or by him: so the details of a
/// learned level are his to read, the next levels his to raise, and each skill that he has not learned his to take up
/// in the place of one that he has. Coin bought raises his VIP level, and with it how many he may learn: then those
/// left open are his to study too, and once he has learned as many as he may again, the rest his to take up in the
/// place of one. The guild's record is not asked for, as its look would take the news of the lead that the client shows
/// at its first look.
void learnedAllTheSkillsThatHeMay(ServerProcess& server) {
    const Value research = server.tables()["association_simple"]["guild_graduate"];
    const int learnable = research["vip_use_skill_count"][server.player()["vip_lv"].integer()].integer();
    Value open = researchOfHisGuild(server);
    for (const std::string& id : research["guild_graduate_skill"].keys()) {
        const Value opened = server.call("user.guild_graduate_skill_append", Value::object({{"skill_id", id}}));
        if (opened["return_code"].integer() == 0 && opened["data"]["res_code"].integer() == kDone)
            open = opened["data"]["guild_graduate_skill_list"];
    }
    if (open.size() <= learnable) throw std::runtime_error("His guild's research opens too few skills");
    for (int skill = 0; skill < learnable; ++skill) {
        const Value studied = server.call("user.guild_graduate_skill_up", Value::object({{"skill_id", open[skill]}}));
        if (studied["data"]["user_data"]["guild_graduate_skill"][open[skill].text()].integer() != 1)
            throw std::runtime_error(concat("He could not learn ", open[skill].text()));
    }
}

/// He has begun the day's exploration and sent his army out: as many of his strongest heroes as their leadership
/// allows, at least three of those whom the exploration takes. So the run's map, its fights and its revivals are his to
/// play, where an army of heroes picked at random seldom goes out.
void sentAnArmyExploring(ServerProcess& server) {
    constexpr int kLargestArmy = 10, kSmallestArmy = 3;
    if (server.call("user.exploration_start")["return_code"].integer() != 0)
        throw std::runtime_error("The exploration is not open to him");
    std::vector<std::pair<int, std::string>> heroes;
    for (const auto& [key, hero] : server.player()["avatars"].members()) {
        if (key.starts_with("A_1")) heroes.emplace_back(hero["lv"].integer(), key);
    }
    std::ranges::sort(heroes, std::greater{});
    for (int size = std::min<int>(kLargestArmy, std::ssize(heroes)); size >= kSmallestArmy; --size) {
        const Value army = Value::array();
        for (int i = 0; i < size; ++i) army.push(heroes[i].second);
        if (server.call("user.exploration_make_army", Value::object({{"aids", army}}))["return_code"].integer() == 0)
            return;
    }
    throw std::runtime_error("No army of his strongest heroes is within his leadership");
}

/// With the first three of his army he has won the run's first stage, in which the third of them fell, and has not yet
/// opened the stage's gift. So the gift waits on the run's map, and the fallen hero in the army's list, as they wait
/// for a player who comes back to the run that he played in the morning.
void wonTheFirstStageAndLostAHero(ServerProcess& server) {
    constexpr int kFighters = 3;
    constexpr double kDepth = 0.3;
    const std::vector<std::string> army = server.player()["exploration"]["army"].keys();
    const Value team = Value::array();
    for (int slot = 0; slot < kFighters; ++slot) team.push(Value::array({army.at(slot), 0, kDepth}));
    server.call("user.exploration_opponent", Value::object({{"stage", 1}}));
    const Value fight = server.call("user.exploration_combat", Value::object({{"team", team}, {"team_num", 0}}));
    if (fight["data"]["sign"].integer() != 1) throw std::runtime_error("His army lost the run's first stage");
    const Value fallen = Value::object({{army[kFighters - 1], Value::object({{"current_hp", 0}})}});
    server.editPlayer(Value::object({{"exploration", Value::object({{"army", fallen}})}}));
}

/// What a veteran of some days has come to beside what the server gives him.
void playedForDays(ServerProcess& server) {
    fedTheTransformablesToTheirCap(server);
    givenTheTransformationsChance(server);
    askedForFriendship(server);
    signedUpForTheTournament(server);
    savedAPeakDefence(server);
    attackedThePlaceAbove(server);
    drewTenCapsules(server);
    boughtTenWelfareTickets(server);
}

/// The leader: back on the day of the war's sign-up after days of play, at the head of a guild of people whose research
/// has two skills open.
void ledAGuildForDays(ServerProcess& server) {
    backOnTheDayOfTheWarsSignUp(server);
    playedForDays(server);
    leadAGuildOfPeople(server);
    openedTwoSkillsOfTheGuildsResearch(server);
}

}  // namespace

const std::map<std::string, PlayerKind>& playerKinds() {
    static const std::map<std::string, PlayerKind> kinds{
        {"launching", {Player::launching, {}}},
        {"new", {Player::visitor, {}}},
        {"beginner", {Player::beginner, {}}},
        {"veteran", {Player::veteran, playedForDays}},
        {"explorer",
         {Player::veteran,
          [](ServerProcess& server) {
              playedForDays(server);
              sentAnArmyExploring(server);
              wonTheFirstStageAndLostAHero(server);
          }}},
        {"leader", {Player::veteran, ledAGuildForDays}},
        {"scholar",
         {Player::veteran,
          [](ServerProcess& server) {
              ledAGuildForDays(server);
              learnedAllTheSkillsThatHeMay(server);
          }}},
    };
    return kinds;
}
