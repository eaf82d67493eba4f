/*
 * Describes a player's record by one table of fields and derives the rest from it: where a member
 * lies, what it starts as, which values it may hold and which award adds to it. newRecord walks
 * the table to fill an empty record, holdsItsShape walks it to judge a whole one, and storeIfFits
 * judges a single value before it is written. All three find a field's holder through pathOf. The
 * checks of heroes and pieces also look ids up in the game's tables, which the checks of shape do
 * not need. A new field therefore starts with a row in the table, and one with a special start
 * needs its branches in specialStart and fits as well.
 */
#include "rules/player_record.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "rules/equipment.h"
#include "rules/ids.h"
#include "rules/tables.h"
#include "rules/teams.h"

namespace PlayerRecord {
namespace {

// The start of both ranks, pvp_rank and current_rank. It is a number like a real place, so code
// that compares places needs no case for a player without one.
constexpr int kUnranked = 99999;
constexpr int kTeams = 4;
constexpr int kDustKinds = 4;
// Both cid and hid start here. fits lets these two be a text or a figure.
constexpr char kFirstStage[] = "M_001_1";

using W = Within;
using S = Start;
using R = Redraw;
using G = Grant;

// clang-format off
constexpr Field kFields[] = {
    // Merged from replies, in this order
    {coin,                  W::record,           S::zero,        R::coin,           true,  true,  G::count,       {"coin"}},
    {gold,                  W::record,           S::zero,        R::gold,           true,  true,  G::count,       {"gold"}},
    {mark,                  W::record,           S::zero,        R::nothing,        true,  true,  G::count,       {"mark"}},
    {lv,                    W::record,           S::one,         R::nothing,        true,  true},
    {exp,                   W::record,           S::zero,        R::exp,            true,  true,  G::experience,  {"exp"}},
    {score,                 W::record,           S::zero,        R::nothing,        true,  true,  G::cappedScore, {"score"}},
    {medal,                 W::record,           S::zero,        R::nothing,        true,  true,  G::count,       {"medal"}},
    {avatars,               W::record,           S::emptyObject, R::nothing,        true,  false, G::instances,   {"avatar"}},
    {avatar_soul,           W::record,           S::emptyObject, R::nothing,        true,  false, G::souls,       {"avatar_soul"}},
    {equip_soul,            W::record,           S::emptyObject, R::nothing,        true,  false, G::souls,       {"equip_soul"}},
    {vip_lv,                W::record,           S::zero,        R::vip,            true},
    {vip_exp,               W::record,           S::zero,        R::vip,            true},
    {box_key,               W::attrs,            S::special,     R::nothing,        true,  true, G::boxOrKey,    {"box", "key"}},
    {dn_stone,              W::attrs,            S::zero,        R::nothing,        true,  true, G::count,       {"dn_stone"}},
    {dust,                  W::attrs,            S::special,     R::nothing,        true,  true, G::kinds,       {"dust"}},
    {culture_book,          W::attrs,            S::zero,        R::nothing,        true,  true, G::count,       {"culture_book"}},
    {energy,                W::record,           S::longAgo,     R::energy,         true,  false, G::energy,      {"energy"}},
    {energy_extra,          W::attrs,            S::zero,        R::energy,         true},
    {fragment_energy,       W::attrs,            S::longAgo,     R::fragmentEnergy, true,  false, G::energy,      {"fragment_energy"}},
    {fragment_energy_extra, W::attrs,            S::zero,        R::fragmentEnergy, true},
    {mode_buy,              W::explorationTimes, S::zero,        R::nothing,        true},
    {stage_mode,            W::exploration,      S::absent,      R::nothing,        true},
    {sp,                    W::attrs,            S::special,     R::nothing,        true,  true, G::kinds,       {"sp"}},

    // The record itself
    {vip_time,              W::record,           S::longAgo},
    {catena,                W::record,           S::zero},
    {msg_num,               W::record,           S::zero},
    {apply_num,             W::record,           S::zero},
    {my_equips,             W::record,           S::emptyObject, R::nothing,        false, false, G::instances,   {"equip"}},
    {ploy_cids,             W::record,           S::emptyObject},
    {random_avatars,        W::record,           S::emptyObject},
    {task,                  W::record,           S::emptyObject},
    {cid,                   W::record,           S::firstStage},
    {hid,                   W::record,           S::firstStage},
    {combat_score,          W::record,           S::special},
    {fragment,              W::record,           S::special,     R::nothing,        false, false, G::fragments,   {"fragment"}},
    {chat_black,            W::record,           S::emptyArray},
    {team,                  W::record,           S::special},
    {as_equips,             W::record,           S::special},
    {login_time,            W::record,           S::absent},
    {add_time,              W::record,           S::absent},

    // Within "attrs"
    {pvp_rank,              W::attrs,            S::unranked},
    {pvp_count,             W::attrs,            S::zero},
    {association_id,        W::attrs,            S::absent},
    {association_lv,        W::attrs,            S::absent},
    {avatar_len,            W::attrs,            S::special},
    {friend_len,            W::attrs,            S::special},
    {team_num,              W::attrs,            S::zero},
    {pvp_sucess_count,      W::attrs,            S::zero},
    {association_gold,      W::attrs,            S::zero,        R::nothing,        false, false, G::count,       {"guild_money", "guild_currency"}},
    {guild_contribute,      W::attrs,            S::zero,        R::nothing,        false, false, G::count,       {"guild_contribute"}},
    {login_total,           W::attrs,            S::zero},
    {wager_coin,            W::attrs,            S::zero},
    {wager_score,           W::attrs,            S::zero},
    {pay_money,             W::attrs,            S::zero},
    {wager_free_score,      W::attrs,            S::longAgo},
    {wager_free_coin,       W::attrs,            S::longAgo},
    {wager_coin_1_count,    W::attrs,            S::zero},
    {avatar_talent,         W::attrs,            S::nothing},
    {avatar_culture,        W::attrs,            S::nothing},
    {equip_forge,           W::attrs,            S::nothing},
    {comment_gift,          W::attrs,            S::no},
    {chat_private,          W::attrs,            S::no},
    {dn,                    W::attrs,            S::emptyObject},
    {morph,                 W::attrs,            S::emptyObject},
    {guild_graduate_skill,  W::attrs,            S::emptyObject},
    {vip_gift_buy,          W::attrs,            S::emptyArray},
    {vip_gift_buy2,         W::attrs,            S::emptyArray},
    {lottery_activity,      W::attrs,            S::special},
    {sign_in,               W::attrs,            S::special},
    {check_in,              W::attrs,            S::special},
    {expedition,            W::attrs,            S::emptyObject},
    {gamble_index,          W::attrs,            S::zero},
    {fund,                  W::attrs,            S::special},
    {fund_add_time,         W::attrs,            S::absent},
    {activity_score,        W::attrs,            S::absent},
    {roulette,              W::attrs,            S::special},
    {spend_rank,            W::attrs,            S::special},
    {groupon,               W::attrs,            S::emptyArray},
    {time_pay,              W::attrs,            S::emptyObject},
    {time_pay_loop,         W::attrs,            S::emptyObject},
    {time_login,            W::attrs,            S::emptyObject},
    {pay_gift,              W::attrs,            S::zero},
    {pay_gift_count,        W::attrs,            S::zero},
    {mon_card,              W::attrs,            S::absent},
    {pay_first,             W::attrs,            S::absent},
    {pay_first_gift,        W::attrs,            S::absent},
    {rank_lv,               W::attrs,            S::emptyArray},
    {server_pvp_cd,         W::attrs,            S::absent},

    // Within "records"
    {current_rank,          W::records,          S::unranked},
    {chat_free_count,       W::records,          S::special},
    {energy_times,          W::records,          S::zero},
    {fragment_energy_times, W::records,          S::zero},
    {free_wager_count,      W::records,          S::zero},
    {coin_wash_count,       W::records,          S::zero},
    {server_pvp_num,        W::records,          S::zero},
    {guide,                 W::records,          S::emptyObject},
    {combat_main,           W::records,          S::emptyObject},
    {combat_main_hard,      W::records,          S::emptyObject},
    {combat_ploy,           W::records,          S::emptyObject},
    {help_fuids,            W::records,          S::emptyObject},
    {help_suids,            W::records,          S::emptyObject},
    {extreme_grant,         W::records,          S::emptyArray},
    {everyday_gift,         W::records,          S::emptyArray},
    {vip_gift,              W::records,          S::emptyArray},
    {welfare_times,         W::records,          S::emptyArray},
    {relive_buy,            W::explorationTimes, S::zero},
    {vip_relive,            W::explorationTimes, S::zero},
    {refresh_buy,           W::explorationTimes, S::zero},
    {refresh_count,         W::explorationTimes, S::zero},

    // Within "exploration": the server starts the run at the first login
    {stage,                 W::exploration,      S::absent},
    {current_stage_finish,  W::exploration,      S::absent},
    {army,                  W::exploration,      S::absent},
    {combat_army,           W::exploration,      S::absent},
};
// clang-format on

constexpr std::string_view kAttrsPath[] = {attrs};
constexpr std::string_view kRecordsPath[] = {records};
// The one path of two steps: these counters lie in a map inside "records". A new value for
// "records" is therefore checked for them as well, one level further down.
constexpr std::string_view kExplorationTimesPath[] = {records, exploration_times};
constexpr std::string_view kExplorationPath[] = {exploration};

// Pairs a name under which new entries arrive with the field that they belong to. The fragments'
// row has a third name because their map is not the field itself but its member "equips", which
// specialStart makes and fits looks into.
constexpr AddedMap kAddedMaps[] = {
    {"new_avatars", avatars},       {"new_avatar_soul", avatar_soul},      {"new_equips", my_equips},
    {"new_equip_soul", equip_soul}, {"new_fragments", fragment, "equips"},
};

// Each place gets a clone of its own. Without it the places could share one list, and a hero put
// into the first team would then show up in the other three. A count of 0 gives an empty list.
Value filled(int count, const Value& element) {
    const Value list = Value::array();
    while (list.size() < count) list.push(element.clone());
    return list;
}

// Gives the starts that are more than a plain zero, null or empty holder. A key without a branch
// here comes out absent. A new special field also needs a look at the end of fits: unless it is
// named there as a count or in kSpecialMaps, it has to be a list.
Value specialStart(const Field& field, const Rules::Tables& tables) {
    const std::string_view key = field.key;
    if (key == box_key)
        return Value::object({{"box", Value::object({{"num", 0}})}, {"key", Value::object({{"num", 0}})}});
    if (key == dust) return filled(kDustKinds, 0);
    // One zero for each entry of the talent table, so the length follows the table and is not
    // fixed as dust's is.
    if (key == sp) return filled(tables.simple("talent_config").size(), 0);
    if (key == combat_score) {
        return Value::object({{"normal", Value::object()}, {"hard", Value::object()}, {"ploy", Value::object()}});
    }
    if (key == fragment) return Value::object({{"equips", Value::object()}});
    // Four teams of empty slots, where null stands for an empty one; teamsHoldKnownHeroes lets
    // those by.
    if (key == team) return filled(kTeams, filled(Rules::kTeamSlots, nullptr));
    if (key == as_equips) return filled(Rules::kTeamSlots, filled(Rules::kEquipSlots, nullptr));
    // The two bag sizes come from the tables, and are plain counts although their start is
    // special; fits tests them as counts for that reason.
    if (key == avatar_len) return tables.heroSlots().initial();
    if (key == friend_len) return tables.friendSlots().initial();
    if (key == chat_free_count) return filled(2, 0);
    if (key == lottery_activity) return Value::object({{"score", 0}});
    if (key == sign_in) return Value::object({{"k", 1}, {"n", 0}, {"t", nullptr}});
    if (key == check_in) return Value::object({{"m", ""}, {"n", 0}, {"had_check", Value::array({0, 0})}});
    if (key == fund) return Value::object({{"key", "1"}, {"money", 0}, {"last_time", nullptr}});
    if (key == roulette)
        return Value::object({{"fixed_count", 0}, {"last_time", nullptr}, {"fixed_draw", Value::object()}});
    if (key == spend_rank) return Value::object({{"fixed_gift", Value::array()}});
    return {};
}

/// The fields of a shape of their own that are maps of named members, as their start shows.
constexpr std::string_view kSpecialMaps[] = {box_key,  combat_score, lottery_activity, sign_in,
                                             check_in, fund,         roulette,         spend_rank};

/// A count, or an instant kept as one.
bool isCount(const Value& value) {
    // A date can hold no finite number, just as a figure can, and is then refused too.
    return isFigure(value) || (value.isDate() && std::isfinite(value.number()));
}

}  // namespace

/// A figure of no finite number cannot be shown, added to or sent back.
bool isFigure(const Value& value) {
    return value.isNumber() && std::isfinite(value.number());
}

std::span<const Field> fields() {
    return kFields;
}

// The result points into the constant table, so it stays valid and must not be freed. Null means
// that no row has the key, and the callers differ on that: fitsField lets an unknown key pass,
// heroEntryFits refuses it.
const Field* find(std::string_view key) {
    const auto found = std::ranges::find(kFields, key, &Field::key);
    return found == std::end(kFields) ? nullptr : &*found;
}

const Field* fieldForAward(std::string_view awardKind) {
    // An empty kind names no award, and is turned away before it can match an unfilled place in
    // some row's list.
    if (awardKind.empty()) return nullptr;
    const auto found = std::ranges::find_if(kFields, [&](const Field& field) {
        // Several kinds may lead to one field: "box" and "key" both give box_key, "guild_money"
        // and "guild_currency" both give association_gold. If two rows named the same kind, the
        // upper one would win.
        return std::ranges::find(field.awardKinds, awardKind) != std::end(field.awardKinds);
    });
    return found == std::end(kFields) ? nullptr : &*found;
}

// The steps from the record down to the map that holds a field. An empty path means the record
// itself, which storeIfFits uses to tell plain fields from those in a holder. The spans lie over
// constants, so they may be kept.
std::span<const std::string_view> pathOf(Within within) {
    switch (within) {
        case Within::record: return {};
        case Within::attrs: return kAttrsPath;
        case Within::records: return kRecordsPath;
        case Within::explorationTimes: return kExplorationTimesPath;
        case Within::exploration: return kExplorationPath;
    }
    return {};
}

// Makes the maps that are missing on the way, and so changes the record. Code that only looks must
// step down with the index operator instead, as holdsItsShape does.
Value holderOf(const Value& record, Within within) {
    Value holder = record;
    for (const std::string_view key : pathOf(within)) holder = holder.ensureObject(key);
    return holder;
}

Value startValue(const Field& field, const Rules::Tables& tables) {
    switch (field.start) {
        // Absent and null are different starts: newRecord leaves out a field that starts absent,
        // while one that starts as Start::nothing is there and holds null.
        case Start::absent: return {};
        case Start::zero: return 0;
        case Start::one: return 1;
        // The first instant of the clock rather than the number 0, so that the time passed since
        // then is as long as can be. fits also takes a plain figure or null in such a field.
        case Start::longAgo: return Value::date(0);
        case Start::nothing: return nullptr;
        case Start::no: return false;
        case Start::emptyObject: return Value::object();
        case Start::emptyArray: return Value::array();
        case Start::unranked: return kUnranked;
        case Start::firstStage: return kFirstStage;
        case Start::special: return specialStart(field, tables);
    }
    return {};
}

// The order of the tests matters, from the narrowest rule to the widest: first keys with a rule of
// their own, then the maps that awards add to, and last what the start alone implies. mon_card,
// for one, starts absent, and the switch below would let anything pass for it; avatars starts as
// an empty map, and the switch would not look at its entries.
bool fits(const Field& field, const Value& value) {
    // A missing member is no fault, since newRecord itself leaves some out.
    if (value.isAbsent()) return true;
    // A stage's effect: what it acts on, on whom, and its figure, which the screens show.
    if (field.key == stage_mode) return value.isNull() || (value.isArray() && isFigure(value[2]));
    // The peak's cool-down: an instant, or none.
    if (field.key == server_pvp_cd) return value.isNull() || isCount(value);
    // What the top-ups leave: the month cards' ends by package (an older record keeps the one card's end alone), the
    // offer whose first top-up was made, and the first top-up gifts given. Until then they are missing.
    if (field.key == mon_card) return value.isObject() || isCount(value);
    if (field.key == pay_first) return value.isText() || isFigure(value);
    if (field.key == pay_first_gift || field.key == activity_score) return isFigure(value);
    // A map that awards add to holds only entries of its kind.
    const auto entriesFit = [&](const Value& map) {
        // An empty map fits, for it has no entry that could fail; a list in the map's place does
        // not.
        return map.isObject() && std::ranges::all_of(map.namedMembers(), [&](const Value::Entry& entry) {
                   return entryFits(field, entry.second);
               });
    };
    if (field.grant == Grant::instances || field.grant == Grant::souls) return entriesFit(value);
    // A fragment field without its "equips" still fits, but when the member is there each of its
    // entries must be a list.
    if (field.key == fragment) return value.isObject() && (value["equips"].isAbsent() || entriesFit(value["equips"]));
    // The stars by mode, each a map of the mode's stages; the board by slot, each [level, hero].
    const auto membersAre = [&](bool (Value::*kind)() const) {
        // The test arrives as a pointer to one of Value's own member functions, so one helper
        // serves both the maps of combat_score and the lists of dn.
        return value.isObject() && std::ranges::all_of(value.namedMembers(), [&](const Value::Entry& member) {
                   return (member.second.*kind)();
               });
    };
    if (field.key == combat_score) return membersAre(&Value::isObject);
    if (field.key == dn) return membersAre(&Value::isArray);
    // Reached only by fields that no rule above has settled. A special start leaves the switch for
    // the tests below it; the last three starts say nothing of the later value, so anything
    // passes.
    switch (field.start) {
        case Start::zero:
        case Start::one:
        case Start::unranked: return isCount(value);
        case Start::longAgo: return isCount(value) || value.isNull();
        case Start::firstStage: return isFigure(value) || value.isText();
        // A map is an object even when it is empty, and a list a list: one in the other's place comes of a damaged
        // reply, and a screen that looks a member up by its name or its place would find nothing there.
        case Start::emptyObject: return value.isObject();
        case Start::emptyArray: return value.isArray();
        case Start::special: break;
        case Start::absent:
        case Start::nothing:
        case Start::no: return true;
    }
    // What is left are the special starts, in three groups: the two bag sizes are counts, the keys
    // of kSpecialMaps are maps, and the others, such as dust, sp and team, are lists.
    if (field.key == avatar_len || field.key == friend_len) return isCount(value);
    if (std::ranges::find(kSpecialMaps, field.key) != std::end(kSpecialMaps)) return value.isObject();
    if (!value.isArray()) return false;
    // Only the teams and their equipment hold a further list in each place, so only they are
    // looked into. The rest are asked no more than to be lists.
    if (field.key != team && field.key != as_equips) return true;
    return std::ranges::all_of(value.elements(), [&](const Value& list) { return list.identity() || list.isNull(); });
}

// Judges one entry of a map, so that fits can test a whole map with it and heroEntryFits a single
// arrival by the same rule. A grant without entries of its own, such as a count, accepts anything
// here.
bool entryFits(const Field& field, const Value& entry) {
    switch (field.grant) {
        case Grant::instances: return entry.isObject();
        case Grant::souls: return isFigure(entry);
        case Grant::fragments: return entry.isArray();
        default: return true;
    }
}

// Goes over the record twice, first its holders and then its fields, and changes nothing.
bool holdsItsShape(const Value& record) {
    if (!record.isObject()) return false;
    // The holders need a test of their own: a text in the place of "attrs" could make its members
    // look merely absent, and fits accepts what is absent. A holder that is missing altogether is
    // accepted.
    for (const Within within : {Within::attrs, Within::records, Within::explorationTimes, Within::exploration}) {
        Value holder = record;
        for (const std::string_view key : pathOf(within)) holder = holder[key];
        if (!holder.isAbsent() && !holder.isObject()) return false;
    }
    return std::ranges::all_of(kFields, [&](const Field& field) {
        // Steps down by reading alone, so that a check does not create the maps it looks for.
        Value holder = record;
        for (const std::string_view key : pathOf(field.within)) holder = holder[key];
        return fits(field, holder[field.key]);
    });
}

bool namesKnownHero(std::string_view key, const Rules::Tables& tables) {
    // Looks up what heroTemplateOf makes of the key, not the key itself. The answer thus depends
    // on the hero's template being in the table, not on whether the player owns the hero.
    return tables.table("avatar")[Rules::heroTemplateOf(key)].isObject();
}

// Tests and reads in one step: a result means that the value is a text and that the tables know
// its hero. A number is refused even if its digits would name one.
std::optional<std::string> heroIdOf(const Value& value, const Rules::Tables& tables) {
    if (!value.isText() || !namesKnownHero(value.view(), tables)) return std::nullopt;
    return value.text();
}

// Asks for both halves of an entry: the value must suit the field, an object for avatars or a
// finite figure for avatar_soul, and the key must lead to a known hero. A field without a row
// fails.
bool heroEntryFits(std::string_view field, std::string_view key, const Value& entry, const Rules::Tables& tables) {
    const Field* found = find(field);
    return found && entryFits(*found, entry) && namesKnownHero(key, tables);
}

// A piece of equipment names its kind in its own "eid", so unlike a hero it is judged without the
// key under which it is kept.
bool pieceEntryFits(const Value& piece, const Rules::Tables& tables) {
    const Value id = piece["eid"];
    return piece.isObject() && id.isText() && tables.table("equip")[id.view()].exists();
}

// Looks only at who stands in the slots. Whether the teams have the right shape is for fits to
// say, so passing here does not replace that check.
bool teamsHoldKnownHeroes(const Value& record, const Rules::Tables& tables) {
    return std::ranges::all_of(record[team].elements(), [&](const Value& slots) {
        return std::ranges::all_of(slots.elements(),
                                   [&](const Value& slot) { return !slot || heroIdOf(slot, tables); });
    });
}

bool fitsField(std::string_view key, const Value& value) {
    const Field* field = find(key);
    // Stricter than fits on one point: a value that does not exist is refused here, while fits
    // takes an absent member as fitting.
    return value.exists() && (!field || fits(*field, value));
}

// Either stores the whole value or leaves the record as it was: all the tests come before the one
// write, so a false result needs no undoing. A key that is neither a field nor a holder is stored
// without a test of its shape.
bool storeIfFits(const Value& record, std::string_view key, const Value& value) {
    if (value.isAbsent()) return false;
    bool isHolder = false;
    for (const Field& field : kFields) {
        const std::span<const std::string_view> path = pathOf(field.within);
        // Picks the rows whose path begins with the key. For "records" these are its direct
        // members, such as current_rank, and those one map deeper, such as relive_buy. Fields of
        // the record itself have an empty path and are passed over.
        if (path.empty() || path.front() != key) continue;
        isHolder = true;
        Value holder = value;
        // The value already stands for the first step, so only the steps after it are walked: none
        // for "attrs", one for the counters inside "records".
        for (const std::string_view step : path.subspan(1)) holder = holder[step];
        if (!value.isObject() || !(holder.isAbsent() || holder.isObject()) || !fits(field, holder[field.key]))
            return false;
    }
    // A plain field is judged by its own row; a holder has been judged through its members above.
    if (!isHolder && find(key) && !fits(*find(key), value)) return false;
    // Replaces what stood under the key and merges nothing, so a holder has to come with all the
    // members that are to remain.
    record.set(key, value);
    return true;
}

// Depends on the order of the table only for the order in which members are made; a field's holder
// is created when its first member needs it.
Value newRecord(const Rules::Tables& tables) {
    const Value record = Value::object();
    for (const Field& field : kFields) {
        // Must come before holderOf, which would create the holder. As the fields within
        // "exploration" all start absent, a new record has no "exploration" at all, and
        // holdsItsShape accepts that.
        if (field.start == Start::absent) continue;
        // A holder that is a field of its own, such as "records", is made before its members and kept.
        const Value holder = holderOf(record, field.within);
        if (!holder.has(field.key)) holder.set(field.key, startValue(field, tables));
    }
    return record;
}

std::span<const AddedMap> addedMaps() {
    return kAddedMaps;
}

}  // namespace PlayerRecord
