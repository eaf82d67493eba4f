// The battle of the peak: one ladder of places for every zone, held by players and by robots; three defence squads
// that hold a place, the rivals offered around it, the ranking and a player's card, and attacks of three squads against
// a place's three.

#include "rules/peak.h"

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
#include "server/features/fights.h"
#include "server/features/mail.h"
#include "server/features/place_rewards.h"
#include "server/features/rival_fights.h"
#include "server/features/tasks.h"

namespace standin {
namespace {

using Rules::PeakSchedule;

constexpr int kLaneUnmanned = 72301;
constexpr int kRankChanged = 72308;
constexpr int kCoolingDown = 72402;
constexpr int kDailyRewardOfPlace = 73102;
constexpr int kCycleRewardOfPlace = 73103;

using Clock::kDayMs;

/// Where a squad that the server makes up for someone places its heroes on a lane.
constexpr double kMadeUpDepth = 0.3;

void requireOpen(Request& request) {
    const Rules::Tables tables = tablesOf(request);
    requireUnlocked(request, "status_pvp_fifteen");
    require(!PeakSchedule(tables).isClosed(nowSeconds(request)), Code::kNotOpen);
}

/// The ladder's shape, from the table "_peak".
struct LadderShape {
    explicit LadderShape(const Context& context) : setting(context.table("_peak")) {}
    int places() const { return setting["places"].integer(); }
    /// People hold every `peopleEvery`-th place from `peopleFrom` on, the strongest first; robots hold the others.
    int peopleFrom() const { return setting["people_from"].integer(); }
    int peopleEvery() const { return setting["people_every"].integer(); }
    int people() const { return setting["people"].integer(); }
    Value setting;
};

/// The places of the peak, shared by every zone. A place that nobody holds is a robot's, of the arena's tier for that
/// place: "r" and the place, the tier's key and an index into its robots ("r57_3_1").
class PeakLadder {
public:
    explicit PeakLadder(Context& context)
        : mContext(context),
          mShape(context),
          mState(context.shared("peak/ladder")),
          mTiers(Rules::rankTiers(context.table("pvp_robot"))) {
        if (!mState["seeded"]) seed();
    }

    int places() const { return std::max(mShape.places(), lastHeld()); }
    /// 0 without a place.
    int rankOf(std::string_view uid) const { return mState["rank_of"][uid].integerOr(0); }
    bool isRobotPlace(int rank) const { return !mState["held"].has(rank); }
    /// The uid at a place: a player's, or the robot's.
    std::string uidAt(int rank) const { return isRobotPlace(rank) ? robotAt(rank) : mState["held"][rank].text(); }
    std::string robotAt(int rank) const {
        const Rules::RankTier& tier = mTiers.at(Rules::titleOfRank(mTiers, rank) - 1);
        return concat("r", rank, "_", tier.title, "_", rank % std::max(1, tier.entry["robot"].size()));
    }

    /// Whether `uid` holds the place. Any robot stands for the robot of a place that robots hold.
    bool isHeldBy(int rank, std::string_view uid) const {
        if (rank < 1 || rank > places()) return false;
        return isRobotPlace(rank) ? Rules::isRobotId(uid) : mState["held"][rank].text() == uid;
    }

    /// A newcomer takes the last place that a robot holds.
    int join(std::string_view uid) {
        if (const int rank = rankOf(uid)) return rank;
        int rank = places();
        while (rank > 1 && !isRobotPlace(rank)) --rank;
        if (!isRobotPlace(rank)) rank = places() + 1;
        place(uid, rank);
        return rank;
    }

    /// The winner takes the loser's place, and the loser the winner's.
    void swap(std::string_view winner, int rank) {
        const int old = rankOf(winner);
        const std::string loser = isRobotPlace(rank) ? std::string() : uidAt(rank);
        mState["held"].erase(old);
        place(winner, rank);
        if (!loser.empty()) place(loser, old);
    }

private:
    void place(std::string_view uid, int rank) {
        mState.ensureObject("held").set(rank, std::string(uid));
        mState.ensureObject("rank_of").set(uid, rank);
    }

    int lastHeld() const {
        int last = 0;
        for (const auto& [rank, uid] : mState["held"].members()) last = std::max(last, cutToInt(textToNumber(rank)));
        return last;
    }

    void seed() {
        mState.set("seeded", true);
        int rank = mShape.peopleFrom();
        for (const Person& person : mContext.people("", Ranking::power, mShape.people())) {
            if (rank > mShape.places()) break;
            if (!person.simulated || rankOf(person.uid)) continue;
            place(person.uid, rank);
            rank += mShape.peopleEvery();
        }
    }

    Context& mContext;
    LadderShape mShape;
    Value mState;
    std::vector<Rules::RankTier> mTiers;
};

/// A robot's entry in "pvp_robot": its level, then [hero, level, skill level] for each member.
Value robotEntry(const Context& context, std::string_view uid) {
    return context.table("pvp_robot")[field(uid, "_", 1)]["robot"][field(uid, "_", 2)];
}

std::string robotName(const Context& context, std::string_view uid) {
    return context.text(context.table("pvp_robot")[field(uid, "_", 1)]["name"].integer());
}

/// The squads that someone defends with, each five line-up entries or "". Someone the server plays, who never saved
/// any, defends with the first team in every squad, the lanes taking turns.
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

/// Refuses a place that someone else holds now.
std::string holderOfSentPlace(Request& request, const PeakLadder& ladder) {
    const int rank = request.intParam("rank", 1);
    const std::string uid = request.params()["uid"].text();
    require(ladder.isHeldBy(rank, uid), kRankChanged);
    return ladder.uidAt(rank);
}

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

Value sentSquads(Request& request) {
    const std::vector<Value> squads = request.listParam("teams");
    require(squads.size() == PeakSchedule::kSquads);
    std::set<std::string> used;
    for (const Value& squad : squads) checkSquad(request, squad, used);
    return Value::arrayOf(squads);
}

/// Saved squads hold a place: the first save takes the last place that a robot holds.
Value saveSquads(Request& request) {
    requireOpen(request);
    request.player()[PlayerRecord::attrs].set("defensive_squad", sentSquads(request));
    PeakLadder ladder(request);
    return Value::object({{"my_rank", ladder.join(request.caller().uid)}});
}

/// A hero that was given up since the squad was saved stays away.
void fieldSquad(Battlefield& field, int team, const Value& player, const Value& squad) {
    for (const Value& entry : squad.elements()) {
        if (!entry || !player[PlayerRecord::avatars].has(entry[0])) continue;
        auto fighter = std::make_shared<Fighter>(Hero::ofPlayer(field.tables(), player, entry[0].text()));
        fighter->goFight(team, entry[1].integer(), entry[2].number(), field.getTeamList(team).empty());
        field.add(team, fighter);
    }
}

/// Gives the rival as an entry of "users". A robot defends with the same heroes each time.
Value fieldDefence(Request& request, Battlefield& field, const std::string& uid, int squad) {
    if (Rules::isRobotId(uid)) return Value::array({uid, request.caller().zone, fieldRobot(request, field, uid)});

    const Character* rival = request.character(uid);
    require(rival && uid != request.caller().uid, Code::kNoSuchPlayer);
    fieldSquad(field, 2, rival->record, squadsOf(*rival)[squad]);
    require(!field.getTeamList(2).empty(), Code::kNoSuchPlayer);
    return Value::array({uid, rival->zone, rival->record["name"]});
}

/// A squad as a match's record shows it: five slots of [hero id, level, morph] or "".
Value shownTeam(const Fighters& team) {
    const Value heroes = Value::array();
    for (const Fighter* fighter : team)
        heroes.push(Value::array({fighter->avatarData().id, fighter->lv, fighter->morph}));
    while (heroes.size() < Rules::kTeamSlots) heroes.push("");
    return heroes;
}

/// The stronger squad moves first.
Value fightBout(Request& request, const Value& squads, int squad, const std::string& rival, const Value& users) {
    Battle battle(heroTablesOf(request), PeakSchedule::kLanes, WinRule::suddenDeath);
    fieldSquad(battle.field(), 1, request.player(), squads[squad]);
    users.set("user_b", fieldDefence(request, battle.field(), rival, squad));
    const double ownPower = teamPower(battle.field().getTeamList(1));
    const double rivalPower = teamPower(battle.field().getTeamList(2));

    Value bout = fightOut(request, battle, ownPower >= rivalPower ? 1 : 2);
    bout.set("def_th", ownPower >= rivalPower ? 1 : 0);
    bout.set("my_pr_power", ownPower);
    bout.set("pr_power", rivalPower);
    bout.set("users", users.clone());
    bout.set("subtime", request.now());
    bout.set("cpb_id", keepForReplays(request, bout));
    bout.set("teams_info", Value::array({bout["sign"] == 1 ? 1 : 2, shownTeam(battle.field().getTeamList(1)),
                                         shownTeam(battle.field().getTeamList(2))}));
    return bout;
}

/// One side's view of a match: the rival, how far the match moved this side, and the bouts from this side.
struct MatchSide {
    Value rival;
    Value rivalLv;
    Value ownLv;
    bool won;
    int climbed;
    Value bouts;
};

/// A match among one side's peak records, with every bout's replay.
Value matchRecord(Request& request, const MatchSide& side) {
    const Value leader = side.bouts[0][2][0];
    const Value cpbIds = Value::array();
    for (const Value& bout : side.bouts.elements()) cpbIds.push(bout[3]);
    const Value teams = Value::array();
    for (const Value& bout : side.bouts.elements()) teams.push(Value::array({bout[0], bout[1], bout[2]}));
    return Value::object({{"time", request.now()},
                          {"data", Value::object({{"rival_uid", side.rival[0]},
                                                  {"uname", side.rival[2]},
                                                  {"lv", side.rivalLv},
                                                  {"my_lv", side.ownLv},
                                                  {"rank", side.climbed},
                                                  {"sign", side.won ? 1 : 2},
                                                  {"aid", leader ? leader[0] : Value("")},
                                                  {"morph", leader ? leader[2] : Value(0)},
                                                  {"zone", side.rival[1]},
                                                  {"cpb_ids", cpbIds},
                                                  {"teams_info", teams}})}});
}

/// Both sides find the match among their peak records, each from their own side. A robot keeps none.
void recordMatch(Request& request, const Value& reply, int climbed) {
    const Value& player = request.player();
    const Value rival = reply["users"]["user_b"];
    const Value ownSide = Value::array(), rivalSide = Value::array();
    for (const Value& bout : reply["combat_res"].elements()) {
        const Value info = bout["teams_info"];
        ownSide.push(Value::array({info[0], info[1], info[2], bout["cpb_id"]}));
        rivalSide.push(Value::array({info[0] == 1 ? 2 : 1, info[2], info[1], bout["cpb_id"]}));
    }
    const bool won = reply["finally_sign"] == 1;
    const std::string rivalUid = rival[0].text();
    const Character* other = Rules::isRobotId(rivalUid) ? nullptr : request.character(rivalUid);
    const Value rivalLv = other ? other->record[PlayerRecord::lv] : Value(robotLevel(request, rivalUid));
    const Value ownLv = player[PlayerRecord::lv];
    deliver(request, request.caller().uid, "server_pvp",
            matchRecord(request, {rival, rivalLv, ownLv, won, climbed, ownSide}));
    if (other) {
        const Value self = Value::array({request.caller().uid, request.caller().zone, player["name"]});
        deliver(request, other->uid, "server_pvp",
                matchRecord(request, {self, ownLv, rivalLv, !won, -climbed, rivalSide}));
    }
}

/// A won match against a better place swaps the two places.
int climb(Request& request, PeakLadder& ladder, int rank, bool won) {
    const std::string& uid = request.caller().uid;
    const int own = ladder.rankOf(uid);
    if (!won || !own || rank >= own) return 0;
    ladder.swap(uid, rank);
    return own - rank;
}

Value attack(Request& request) {
    const Value& player = request.player();
    requireOpen(request);
    requireHeroRoom(request.caller());
    require(player[PlayerRecord::attrs]["server_pvp_cd"].numberOr(0) <= request.nowMs(), kCoolingDown);
    PeakLadder ladder(request);
    const int rank = request.intParam("rank", 1);
    const std::string rival = holderOfSentPlace(request, ladder);
    spendEnergy(request, request.caller(), Energy::fragment, PeakSchedule(tablesOf(request)).attackCost());

    const Value squads = sentSquads(request);
    request.caller().hidden.set("peak_attack", squads.clone());
    const Value users =
        Value::object({{"user_a", Value::array({request.caller().uid, request.caller().zone, player["name"]})}});
    Value reply = Value::object({{"users", users}});
    int wins = 0;
    for (int squad = 0; squad < PeakSchedule::kSquads; ++squad) {
        const Value bout = fightBout(request, squads, squad, rival, users);
        wins += bout["sign"] == 1 ? 1 : 0;
        reply.ensureArray("combat_res").push(bout);
    }

    const bool won = 2 * wins > PeakSchedule::kSquads;
    reply.set("finally_sign", won ? 1 : 2);
    if (won) {
        request.caller().hidden.add("peak_wins", 1);
        reply.set("win_gift", request.table("_peak_win_gift").clone());
        grantInto(reply, request, reply["win_gift"]);
    }
    const int climbed = climb(request, ladder, rank, won);
    reply.set("current_rank", ladder.rankOf(request.caller().uid));
    recordMatch(request, reply, climbed);
    for (const Value& bout : reply["combat_res"].elements()) bout.erase("teams_info");
    Tasks::foughtOnThePeak(request.caller());
    reply.set("server_pvp_num", player[PlayerRecord::records][PlayerRecord::server_pvp_num]);
    reportTotals(reply, player);
    return reply;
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
                          .operation("user.pk_combat_cross_server_pvp", attack)
                          .settle(handOutRewards)
                          .checkWorld(checkPeak);

}  // namespace
}  // namespace standin
