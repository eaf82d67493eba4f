// The player's record: what a new character starts with, and what a veteran has gathered.

#include "core/clock.h"
#include "core/strings.h"
#include "rules/campaign.h"
#include "rules/equipment.h"
#include "rules/player_record.h"
#include "rules/teams.h"
#include "server/feature.h"
#include "server/features/economy.h"
#include "server/features/tasks.h"

namespace standin {
namespace {

constexpr int kVeteranLevel = 45;
constexpr int kVeteranHeroLevel = 30;
// Holds for the pieces that the team wears, except skill books, which dressTeam adds at level 1.
constexpr int kVeteranPieceLevel = 10;

// Every place gets its own clone, because copies of a Value share their content: without it, a
// change to one element would show in all of them.
Value filled(int count, const Value& element) {
    const Value list = Value::array();
    while (list.size() < count) list.push(element.clone());
    return list;
}

// Sets the fields one by one instead of replacing the record, so a field that the new record does
// not name keeps its value. The gift comes last because it is granted to a character whose record
// is already filled.
void startRecord(Context& context, Character& character) {
    for (const auto& [key, value] : PlayerRecord::newRecord(tablesOf(context)).members())
        character.record.set(key, value);
    grantAward(context, character, tablesOf(context).simple("init_gift"));
}

// Only the first entry of the setting is used. What addHero returns is the hero's key, which the
// first slot of the first team then holds.
void takeFirstHero(Context& context, Character& character) {
    const std::string first = tablesOf(context).simple("initialize_avatar")[0].text();
    character.record[PlayerRecord::team][0].set(0, addHero(character, first));
}

// Days are whole days since the epoch, so they change at midnight UTC. With 20000 noted, a login
// on day 20001 follows on from yesterday, and one on day 20003 does not. The old day has to be
// read before the new one overwrites it.
void countLoginDay(Context& context, Character& character) {
    const double today = std::floor(context.nowMs() / Clock::kDayMs);
    const bool cameYesterday = character.hidden["last_day"].number() == today - 1;
    Tasks::loggedIn(context, character, cameYesterday);
    character.hidden.set("last_day", today);
}

/// Every battle of the normal campaign but the last is won, and the first of the hard one.
void winCampaign(Context& context, const Value& record) {
    // Battles that the numbering gives 0 are dropped, and the rest sorted by number, since the
    // table's own order need not be the order of play. The loop below takes each neighbour in this
    // list as the next battle.
    std::vector<Value::Member> battles = context.table("battle_main").members();
    std::erase_if(battles, [](const Value::Member& battle) { return Rules::battleNumber(battle.first) == 0; });
    std::ranges::sort(battles, {}, [](const Value::Member& battle) { return Rules::battleNumber(battle.first); });

    // Scores a battle and moves the marker to the first stage of the one after it. The last battle
    // has none after it, hence the bound i + 1: of three battles the first two are won and the
    // marker ends on the third, with "_1" added. With fewer than two battles nothing is won and
    // the marker keeps its value.
    const auto win = [&](const char* marker, const char* mode, std::size_t count) {
        for (std::size_t i = 0; i < count && i + 1 < battles.size(); ++i) {
            // One entry for each combat of the battle, all with full stars.
            const Value stars = filled(battles[i].second["combat"].integer(), Rules::kStarsPerCombat);
            record["combat_score"][mode].set(battles[i].first, Value::array({0, stars}));
            record.set(marker, battles[i + 1].first + "_1");
        }
    };
    win("cid", "normal", battles.size());
    win("hid", "hard", 1);
}

void growVeteran(Context& context, Character& character) {
    const Value& record = character.record;
    record.set("lv", kVeteranLevel);
    record.set("vip_lv", 3);
    record.set("vip_time", Value::date(context.nowMs() + 30 * Clock::kDayMs));
    // Adds to the room that the record already has, as much as five purchases would give.
    record[PlayerRecord::attrs].add(PlayerRecord::avatar_len, 5 * tablesOf(context).heroSlots().perPurchase());
    grantAward(context, character, context.table("_veteran")["award"]);
    winCampaign(context, record);
}

/// The veteran's own team takes the place of the first hero, who goes to the bag.
void gatherHeroes(Context& context, Character& character) {
    const Value veteran = context.table("_veteran");
    const Value mainTeam = character.record[PlayerRecord::team][0];
    // Heroes are added one at a time, as each call gives the key that the slot must hold.
    // Overwriting slot 0 takes the first hero out of the team only; the hero itself is not
    // removed.
    for (int slot = 0; slot < veteran["team"].size(); ++slot) {
        mainTeam.set(slot, addHero(character, veteran["team"][slot].text(), kVeteranHeroLevel));
    }
    for (const auto& [place, id] : veteran["board"].members()) {
        // A place without a hero is still written, as [1, null], so every place that the table
        // lists has an entry.
        const Value hero = id ? Value(addHero(character, id.text(), kVeteranHeroLevel)) : Value(nullptr);
        character.record[PlayerRecord::attrs][PlayerRecord::dn].set(place, Value::array({1, hero}));
    }
    // The remaining heroes need no slot, so they go through the ordinary award under the kind
    // "avatar".
    grantAward(context, character, Value::object({{"avatar", veteran["heroes"]}}));
}

// Rows of outfits and rows of worn pieces both go by place in the team, so the first outfit
// belongs to the hero in slot 0. The slot for a piece is chosen with the row as filled so far,
// which is why the row is written after each piece and not at the end.
void dressTeam(Context& context, Character& character) {
    const Value outfits = context.table("_veteran")["worn"];
    for (int place = 0; place < outfits.size(); ++place) {
        const Value row = character.record[PlayerRecord::as_equips][place];
        for (const Value& id : outfits[place].elements()) {
            const std::string eid = id.text();
            row.set(Rules::slotForEquip(eid, row),
                    addPiece(character, eid, Rules::isSkillBook(eid) ? 1 : kVeteranPieceLevel));
        }
    }
}

/// Reports every hero or piece that a part of the tables names, as a key or as a value, and that does not exist.
void checkIds(WorldCheck& check, const std::string& path, const Value& part) {
    // The prefix alone decides which table an id must be in; text with another prefix is passed
    // over. The path grows by one key at each level, so a report names the exact spot.
    const auto checkId = [&](const std::string& at, const std::string& id) {
        if (id.starts_with("A_")) check.expectRow(at, "avatar", id);
        if (id.starts_with("E_")) check.expectRow(at, "equip", id);
    };
    if (part.isText()) checkId(path, part.text());
    for (const auto& [key, value] : part.members()) {
        checkId(concat(path, "/", key), key);
        checkIds(check, concat(path, "/", key), value);
    }
}

/// A setting that is read by position would give no number past its end, and spoil every sum that it enters.
void checkSettingLengths(WorldCheck& check) {
    constexpr std::pair<const char*, int> kLengths[] = {
        {"exp_config", 4}, {"energy_config", 9}, {"capacity_config", 8}, {"avatar_len", 5},
        {"friend_len", 5}, {"leadership", 2},    {"unlock_avatar", 5},   {"equip_config", 14},
        {"equipwash", 6},  {"equip_show", 6},    {"skill_book_exp", 7},  {"avatar_exp", 3},
        {"slv_config", 2}, {"love_up", 4},       {"friend_cd", 4},       {"radio", 6}};
    for (const auto& [name, length] : kLengths) check.expectList(concat("system_simple/", name), length);
}

void checkTables(WorldCheck& check) {
    checkSettingLengths(check);
    const Value simple = check.tables()["system_simple"];
    checkIds(check, "_veteran", check.tables()["_veteran"]);
    for (const char* name : {"show_id", "init_gift", "initialize_avatar", "fragment_keep"}) {
        checkIds(check, concat("system_simple/", name), simple[name]);
    }
    for (const auto& [eid, entry] : check.tables()["equip"].members()) {
        // The position in "pl" where a skill book names its skill. The list's length is checked
        // just before, as this position is read from it.
        constexpr int kSkill = 8;
        check.expectList(concat("equip/", eid, "/pl"), 10);
        if (Rules::isSkillBook(eid)) check.expectRow(concat("equip/", eid, "/pl"), "bookskill", entry["pl"][kSkill]);
    }
    for (const Value& tip : simple["vip_tips"].elements()) check.expectText("system_simple/vip_tips", tip[0]);
    for (const Value& id : simple["initialize_info"].elements()) check.expectText("system_simple/initialize_info", id);
}

// The hooks build on each other's results: takeFirstHero writes into the team that startRecord's
// record brings, gatherHeroes replaces that hero, and dressTeam fills the rows of worn pieces for
// the team that gatherHeroes set.
const Feature kPlayer = Feature("player")
                            .newCharacter(Step::record, startRecord)
                            .namedCharacter(Step::heroes, takeFirstHero)
                            .veteran(Step::record, growVeteran)
                            .veteran(Step::heroes, gatherHeroes)
                            .veteran(Step::equipment, dressTeam)
                            .newDay(countLoginDay)
                            .checkWorld(checkTables);

}  // namespace
}  // namespace standin
