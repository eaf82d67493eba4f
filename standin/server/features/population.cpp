// The simulated people of each zone: made from the seed at the first start of a data folder, summed up in the lists,
// and given a record the first time an operation reads one. What they do is in the features whose operations they use.

#include "server/features/population.h"

#include <cmath>
#include <map>
#include <set>

#include "core/clock.h"
#include "core/strings.h"
#include "rules/arena.h"
#include "rules/heroes/hero.h"
#include "rules/heroes/hero_tables.h"
#include "rules/ids.h"
#include "rules/player_record.h"
#include "server/feature.h"
#include "server/features/economy.h"
#include "server/frame/characters.h"
#include "server/frame/registry.h"
#include "server/frame/secrets.h"
#include "server/frame/transaction.h"

namespace standin {
namespace {

namespace Record = PlayerRecord;

// Stands for "no rank" when a record holds none; summarise turns it into the 0 that a Person has
// without a place.
constexpr int kUnranked = 99999;
// Both are whole divisions of the owner's level: at level 45 a hero has skill level 1 + 45 / 15 =
// 4 and phase 45 / 12 = 3. From level 60 on the phase stays at its highest, 5.
constexpr int kSkillLevelsEvery = 15;
constexpr int kPhasesEvery = 12;
constexpr int kHighestPhase = 5;
constexpr double kLongestAbsenceDays = 30;
constexpr double kSpendingDays = 3;
/// The lowest ranks stay with robots, so that a newcomer always has one to fight first.
constexpr double kLadderShareHeld = 0.8;

// Gives each zone its own dice from the one seed, so the same seed and zone name lead to the same
// draws. The multiplication is meant to overflow; unsigned arithmetic wraps.
std::uint64_t mixed(std::uint64_t seed, std::string_view text) {
    // FNV-1a, which is the same everywhere.
    std::uint64_t hash = 0xcbf29ce484222325ULL ^ seed;
    for (const unsigned char byte : text) hash = (hash ^ byte) * 0x100000001b3ULL;
    return hash;
}

/// A level between 1 and the highest, the low ones far more common.
int drawLevel(Dice& dice, int highest) {
    constexpr double kSkew = 1.8;
    // The power pulls draws towards 0. With a highest level of 60, a draw of 0.5 gives 0.5^1.8 =
    // 0.287, times 59 is 16.9, so level 17 instead of about 30.
    return 1 + cutToInt(std::floor((highest - 1) * std::pow(dice.unit(), kSkew)));
}

/// A uid of 8 to 10 digits that nobody has.
std::string drawUid(Dice& dice, std::set<std::string>& taken) {
    for (;;) {
        const int digits = dice.between(8, 10);
        const double lowest = std::pow(10.0, digits - 1);
        // For 8 digits the lowest is 10000000, and up to nine times that is added, so the number
        // keeps its 8 digits and never starts with 0.
        std::string uid = concat(std::llround(lowest + std::floor(dice.unit() * lowest * 9)));
        if (taken.insert(uid).second) return uid;
    }
}

// The first people get the odd names in order, the others a first and a last name. The loop's
// condition is what claims a name, so a name that is empty or taken leads to another draw. A pair
// already in use gets a number from 10 to 999 and is tried again with it.
std::string drawName(Context& context, Dice& dice, int index, std::set<std::string>& taken) {
    const Value setting = context.table("_population");
    std::string name = index < setting["odd_names"].size() ? setting["odd_names"][index].text() : std::string();
    const Value parts = context.table("_names");
    while (name.empty() || !taken.insert(name).second) {
        name = dice.pick(parts["first"]).text() + dice.pick(parts["last"]).text();
        if (taken.contains(name)) name += concat(dice.between(10, 999));
    }
    return name;
}

/// The heroes of a line-up at an owner's level, under the keys "template|1" onwards.
struct LineUp {
    Value avatars = Value::object();
    Value team = Value::array();
};

// Keys carry the slot, counted from 1, so a hero who stands twice in a line-up still has two
// entries. The same ids and level give the same heroes each time, which embody relies on.
LineUp lineUpAt(Context& context, const Value& ids, int level) {
    const auto tables = heroTablesOf(context);
    LineUp lineUp;
    for (int slot = 0; slot < ids.size(); ++slot) {
        const std::string id = ids[slot].text();
        const AvatarData* data = tables->avatars().getData(id);
        // The owner's level, but no more than the hero's own highest. An id without data counts as
        // having a highest level of 1.
        const int heroLevel = std::max(1, std::min(level, data ? data->lvMax : 1));
        const Value hero = Value::object({{"lv", heroLevel}, {"slv", 1 + level / kSkillLevelsEvery}});
        for (const char* count : {"exp", "hp", "ap", "de_ph", "de_ma", "love_exp", "morph"}) hero.set(count, 0);
        hero.set("phase", std::min(kHighestPhase, level / kPhasesEvery));
        const std::string key = concat(id, "|", slot + 1);
        lineUp.avatars.set(key, hero);
        lineUp.team.push(key);
    }
    while (lineUp.team.size() < 5) lineUp.team.push("");
    // A team has five slots, and "" marks an empty one.
    return lineUp;
}

// Only the first hero counted is the leader. An empty slot, or a key without a hero, is skipped
// before the flag is used up, so if slot 0 is empty the next hero leads.
double teamPowerOf(Context& context, const Value& player) {
    double power = 0;
    bool isLeader = true;
    for (const Value& key : player[Record::team][0].elements()) {
        if (!key || !player[Record::avatars].has(key)) continue;
        power += Hero::ofPlayer(heroTablesOf(context), player, key.text()).getPower(std::exchange(isLeader, false));
    }
    return std::round(power);
}

/// What the people of a zone are made of, apart from the dice.
struct Making {
    Context& context;
    Value setting;
    int ladderEnd;
    double nowMs;
    /// Power by line-up and level, as many people share both.
    std::map<std::pair<int, int>, std::pair<double, Value>> made;

    // Looks up and reserves the entry in one step, then fills it if it is new. The reference stays
    // valid while others are added, as a std::map does not move its entries. The team in it is
    // shared by everyone who asks for the same pair, so a caller that keeps it must clone it.
    const std::pair<double, Value>& lineUpOf(int lineUp, int level) {
        auto [found, isNew] = made.try_emplace({lineUp, level});
        if (isNew) {
            const LineUp heroes = lineUpAt(context, setting["line_ups"][lineUp], level);
            // Just enough of a player for teamPowerOf and compactTeam: the heroes, one team and no
            // equipment.
            const Value player = Value::object();
            player.set(Record::avatars, heroes.avatars);
            player.set(Record::team, Value::array({heroes.team}));
            player.set(Record::my_equips, Value::object());
            player.set(Record::as_equips, Value::array());
            found->second = {teamPowerOf(context, player), compactTeam(player)};
        }
        return found->second;
    }
};

/// The line-up is kept with the person for the record that is made later: it is the template of the leader.
int lineUpIndexOf(const Value& setting, const Person& person) {
    // The first entry of a compact hero is its key, "template|slot", so the first hero's template
    // is compared with the first id of each line-up. If two line-ups began with the same hero, the
    // earlier would be found for both, and the record would no longer match the summary. An
    // unknown leader falls back to line-up 0.
    const std::string leader = Rules::templateOf(person.heroes[0][0].text());
    const auto lineUps = setting["line_ups"].elements();
    for (int i = 0; i < std::ssize(lineUps); ++i) {
        if (lineUps[i][0].text() == leader) return i;
    }
    return 0;
}

void populateZone(Transaction& transaction, Making& making, const std::string& zone, int count, std::uint64_t seed) {
    // All draws for the zone come from these dice in a fixed order. One draw more or less shifts
    // everything after it, and the same seed would then make other people.
    Dice dice(mixed(seed, zone));
    // A uid is the whole server's: neither someone of another zone nor a character may have one drawn again.
    std::set<std::string> uids, names;
    for (const auto& row : transaction.realm().database.run("SELECT uid FROM people UNION SELECT uid FROM characters"))
        uids.insert(row[0]);
    std::vector<Person> people;
    const Value& setting = making.setting;
    const int guilds = setting["guilds"].size();
    for (int index = 0; index < count; ++index) {
        // Initialisers in braces run from left to right, so the uid is always drawn before the
        // name.
        Person person{.uid = drawUid(dice, uids), .zone = zone, .name = drawName(transaction, dice, index, names)};
        person.lv = drawLevel(dice, setting["highest_level"].integer());
        // At level 45 the draw is from 0 to 5, as 45 / 8 is 5; the cap of 12 is reached at level
        // 96.
        person.vipLv = dice.below(std::min(person.lv / 8, 12) + 1);
        // Squaring favours recent logins: a draw of 0.5 means 7.5 days ago, not 15.
        person.loginMs = making.nowMs - std::pow(dice.unit(), 2) * kLongestAbsenceDays * Clock::kDayMs;
        // Guilds are numbered from 1 and kept as text, so that empty text can mean no guild.
        if (dice.chance(setting["in_guild"].number())) person.guild = concat(1 + dice.below(guilds));
        // The level limits the choice: below level 10 it is always line-up 0, and at level 25 at
        // most line-up 2.
        const int lineUp = std::min(dice.below(setting["line_ups"].size()), person.lv / 10);
        std::tie(person.power, person.heroes) = making.lineUpOf(lineUp, person.lv);
        // Takes a copy of its own, as the one from lineUpOf is shared through the map.
        person.heroes = person.heroes.clone();
        person.simulated = true;
        people.push_back(std::move(person));
    }

    // The strongest of those in the arena hold the best ranks, one after the other; robots hold the rest.
    std::vector<Person*> fighters;
    // The pointers lead into `people`, which must not grow or be reordered from here on.
    for (Person& person : people) {
        if (dice.chance(setting["in_arena"].number())) fighters.push_back(&person);
    }
    // Many people share a line-up and level and so have equal power. A stable sort keeps them in
    // the order they were made, so the same seed gives the same ranks.
    std::ranges::stable_sort(fighters, std::greater(), &Person::power);
    // The smallest of three limits: the fighters there are, the places set for people, and the
    // share of the ladder. A ladder that ends at 1000 gives people at most 800 places.
    const int held = std::min({static_cast<int>(fighters.size()), setting["arena_places"].integer(),
                               cutToInt(making.ladderEnd * kLadderShareHeld)});
    // Each rank is written twice, on the person and in the zone's shared ladder, and the two must
    // agree. This comes before addPeople, so that the people are handed over with their ranks.
    const Value ladder = transaction.shared("ladder/" + zone);
    for (int place = 0; place < held; ++place) {
        fighters[place]->arenaRank = place + 1;
        ladder.set(place + 1, fighters[place]->uid);
    }
    transaction.addPeople(people);

    // What they spent lately, for the rankings of spending.
    const Value spending = Value::array();
    for (const Person& person : people) {
        if (!dice.chance(setting["spenders"].number())) continue;
        // Spending grows with the VIP level: from 10 to 100 at level 0, from 10 to 700 at level 3.
        const double amount = 10 * dice.between(1, 10 + 20 * person.vipLv);
        const double at = making.nowMs - dice.unit() * kSpendingDays * Clock::kDayMs;
        spending.push(Value::array({person.uid, zone, at, amount, "user.wager_avatar"}));
    }
    transaction.addSpending(spending);
}

void populate(Context& context) {
    auto& transaction = static_cast<Transaction&>(context);
    const Value setting = context.table("_population");
    if (setting["zones"].empty()) return;
    const Value made = context.shared("population");
    // The seed is settled once and then kept, so a zone added to the table later is made from the
    // same one. It is stored as text, which holds all 64 bits where a floating-point number would
    // round.
    if (!made["seed"]) {
        const auto& seed = transaction.realm().options.seed;
        made.set("seed", concat(seed ? *seed : std::stoull(Secrets::randomToken(12), nullptr, 16)));
    }
    const auto tiers = Rules::rankTiers(context.table("pvp_robot"));
    // One Making serves all zones, so a line-up's power is worked out once for each level. Without
    // robot tiers the ladder ends at 0 and nobody gets a rank.
    Making making{context, setting, tiers.empty() ? 0 : tiers.back().max, context.nowMs()};
    for (const auto& [zone, count] : setting["zones"].members()) {
        // A zone whose count is already noted is passed over. The count is noted only after the
        // zone has been filled.
        if (made["zones"][zone] == count) continue;
        populateZone(transaction, making, zone, count.integer(), std::stoull(made["seed"].text()));
        made.ensureObject("zones").set(zone, count);
    }
}

/// The record of someone who has so far been only a line in the lists.
void embody(Context& context, Character& character, const Person& person) {
    const Value setting = context.table("_population");
    const Value record = Record::newRecord(tablesOf(context));
    character.record = record;
    record.set("uid", person.uid);
    record.set("zone", person.zone);
    record.set("name", person.name);
    const double days = std::floor(context.nowMs() / Clock::kDayMs);
    // The account is as many days old as its level, so someone of level 20 joined at the start of
    // the day 20 days ago.
    record.set(Record::add_time, Value::date((days - person.lv) * Clock::kDayMs));
    record.set(Record::login_time, Value::date(person.loginMs));
    record.set(Record::lv, person.lv);
    record.set(Record::vip_lv, person.vipLv);

    // Builds the heroes again from the line-up and level that the summary was made with, so the
    // record's team has the power that the lists already show.
    const LineUp lineUp = lineUpAt(context, setting["line_ups"][lineUpIndexOf(setting, person)], person.lv);
    record.set(Record::avatars, lineUp.avatars);
    record[Record::team].set(0, lineUp.team);
    for (const std::string& key : lineUp.avatars.keys()) noteCollected(character, Rules::templateOf(key));
    // The keys just made end in 1 up to this number.
    character.hidden.set("instances", lineUp.avatars.size());
    character.hidden.set("simulated", true);

    // The summary keeps the guild as text and the record as a number. The rank goes to two places
    // in the record, and summarise reads it back from `current_rank`. Without a rank or guild, the
    // new record's own values stay.
    const Value attrs = record[Record::attrs];
    if (!person.guild.empty()) attrs.set(Record::association_id, textToNumber(person.guild));
    if (person.arenaRank) {
        attrs.set(Record::pvp_count, 1);
        attrs.set(Record::pvp_rank, person.arenaRank);
        record[Record::records].set(Record::current_rank, person.arenaRank);
    }
}

// The way back from a record to a line in the lists, for simulated people and players alike. Power
// and heroes are worked out afresh from the first team, so a change there shows in the next
// summary.
Person summarise(Context& context, const Character& character) {
    const Value& record = character.record;
    const int rank = record[Record::records][Record::current_rank].integerOr(kUnranked);
    return {.uid = character.uid,
            .zone = character.zone,
            .name = record["name"].text(),
            .lv = record[Record::lv].integer(),
            .vipLv = record[Record::vip_lv].integer(),
            .power = teamPowerOf(context, record),
            .loginMs = record[Record::login_time].numberOr(0),
            .guild = record[Record::attrs][Record::association_id]
                         ? record[Record::attrs][Record::association_id].text()
                         : std::string(),
            .arenaRank = rank < kUnranked ? rank : 0,
            .heroes = compactTeam(record),
            .simulated = isSimulated(character)};
}

void checkPopulation(WorldCheck& check) {
    const Value setting = check.tables()["_population"];
    for (const auto& [zone, count] : setting["zones"].members())
        check.expectRow("_population/zones", "zone_config", zone);
    for (int i = 0; i < setting["line_ups"].size(); ++i) {
        for (const Value& id : setting["line_ups"][i].elements()) {
            check.expectRow(concat("_population/line_ups/", i), "avatar", id);
        }
    }
    // The draw of a guild in populateZone needs at least one to choose from.
    check.expectList("_population/guilds", 1);
}

/// Registers the population with the frame once, before any server is made.
const bool kRegistered = [] {
    Registry& registry = Registry::get();
    registry.populate = populate;
    registry.embody = embody;
    registry.summarise = summarise;
    return true;
}();

const Feature kPopulation = Feature("population").checkWorld(checkPopulation);

}  // namespace

// Readers go by position, so the order is fixed: the key comes first, where lineUpIndexOf looks
// for it, and the pieces eleventh. `slot` is the hero's place in the team, which picks the row of
// worn pieces. A worn id that the player has no piece for is left out, and the others are cloned
// so that the result does not share them with the record.
Value compactHero(const Value& player, std::string_view key, int slot) {
    const Value hero = player[Record::avatars][key];
    const Value pieces = Value::array();
    for (const Value& piece : player[Record::as_equips][slot].elements()) {
        if (piece && player[Record::my_equips].has(piece)) pieces.push(player[Record::my_equips][piece].clone());
    }
    return Value::array({key, hero["lv"], hero["slv"], hero["hp"], hero["ap"], hero["de_ph"], hero["de_ma"],
                         hero["phase"], 0, 0, pieces, hero["morph"]});
}

// Empty slots are left out, so a position in the result need not be the slot: a team with "" first
// and a hero second gives one entry. The hero's real slot is still passed on, so the pieces come
// from the right row.
Value compactTeam(const Value& player) {
    const Value heroes = Value::array();
    const Value team = player[PlayerRecord::team][0];
    for (int slot = 0; slot < team.size(); ++slot) {
        if (team[slot] && player[PlayerRecord::avatars].has(team[slot]))
            heroes.push(compactHero(player, team[slot].text(), slot));
    }
    return heroes;
}

bool isSimulated(const Character& character) {
    return character.hidden["simulated"].truthy();
}

// Someone unknown, the caller themself and someone of another zone are all refused with the same
// code. The check for null comes first, as the other two read through the pointer.
Character& otherInZone(Request& request, std::string_view uid) {
    Character* other = request.character(uid);
    require(other && other->uid != request.caller().uid && other->zone == request.caller().zone, Code::kNoSuchPlayer);
    return *other;
}

}  // namespace standin
