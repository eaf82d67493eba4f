#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/value.h"
#include "rules/player_record.h"

namespace Rules {
class Tables;
}

/// The fields of the player's record, listed once. The client's merge of replies, the results' lists of totals, the
/// stand-in server's new record and its grants, and the guide's sandbox record are all read from this list, and code
/// names a field by its key here rather than by a literal:
///
///     GlobalData::$userData()[PlayerRecord::attrs][PlayerRecord::dust]
///
/// Fields that only one feature reads, and the hero and piece records, are that feature's.
namespace PlayerRecord {

// The record itself
inline constexpr std::string_view lv = "lv";
inline constexpr std::string_view exp = "exp";
inline constexpr std::string_view coin = "coin";
inline constexpr std::string_view gold = "gold";
inline constexpr std::string_view mark = "mark";
inline constexpr std::string_view score = "score";
inline constexpr std::string_view medal = "medal";
inline constexpr std::string_view vip_lv = "vip_lv";
inline constexpr std::string_view vip_exp = "vip_exp";
inline constexpr std::string_view vip_time = "vip_time";
inline constexpr std::string_view catena = "catena";
inline constexpr std::string_view msg_num = "msg_num";
inline constexpr std::string_view apply_num = "apply_num";
inline constexpr std::string_view energy = "energy";
inline constexpr std::string_view avatars = "avatars";
inline constexpr std::string_view avatar_soul = "avatar_soul";
inline constexpr std::string_view my_equips = "my_equips";
inline constexpr std::string_view equip_soul = "equip_soul";
inline constexpr std::string_view ploy_cids = "ploy_cids";
inline constexpr std::string_view random_avatars = "random_avatars";
inline constexpr std::string_view task = "task";
inline constexpr std::string_view cid = "cid";
inline constexpr std::string_view hid = "hid";
inline constexpr std::string_view combat_score = "combat_score";
inline constexpr std::string_view fragment = "fragment";
inline constexpr std::string_view chat_black = "chat_black";
inline constexpr std::string_view team = "team";
inline constexpr std::string_view as_equips = "as_equips";
inline constexpr std::string_view records = "records";
inline constexpr std::string_view attrs = "attrs";
inline constexpr std::string_view exploration = "exploration";
inline constexpr std::string_view login_time = "login_time";
inline constexpr std::string_view add_time = "add_time";

// Within "attrs"
inline constexpr std::string_view pvp_rank = "pvp_rank";
inline constexpr std::string_view pvp_count = "pvp_count";
inline constexpr std::string_view association_id = "association_id";
/// The rank in the guild: 0 leader, 1 vice leader, 2 elder, 3 member.
inline constexpr std::string_view association_lv = "association_lv";
inline constexpr std::string_view avatar_len = "avatar_len";
inline constexpr std::string_view friend_len = "friend_len";
inline constexpr std::string_view dust = "dust";
inline constexpr std::string_view sp = "sp";
inline constexpr std::string_view team_num = "team_num";
inline constexpr std::string_view pvp_sucess_count = "pvp_sucess_count";
inline constexpr std::string_view energy_extra = "energy_extra";
inline constexpr std::string_view fragment_energy = "fragment_energy";
inline constexpr std::string_view fragment_energy_extra = "fragment_energy_extra";
inline constexpr std::string_view dn_stone = "dn_stone";
inline constexpr std::string_view culture_book = "culture_book";
inline constexpr std::string_view association_gold = "association_gold";
inline constexpr std::string_view guild_contribute = "guild_contribute";
inline constexpr std::string_view login_total = "login_total";
inline constexpr std::string_view wager_coin = "wager_coin";
inline constexpr std::string_view wager_score = "wager_score";
inline constexpr std::string_view wager_free_score = "wager_free_score";
inline constexpr std::string_view wager_free_coin = "wager_free_coin";
/// The single draws for gems made so far, which bring the guaranteed hero in turn.
inline constexpr std::string_view wager_coin_1_count = "wager_coin_1_count";
inline constexpr std::string_view pay_money = "pay_money";
inline constexpr std::string_view avatar_talent = "avatar_talent";
inline constexpr std::string_view avatar_culture = "avatar_culture";
inline constexpr std::string_view equip_forge = "equip_forge";
inline constexpr std::string_view comment_gift = "comment_gift";
inline constexpr std::string_view chat_private = "chat_private";
inline constexpr std::string_view dn = "dn";
inline constexpr std::string_view morph = "morph";
inline constexpr std::string_view guild_graduate_skill = "guild_graduate_skill";
inline constexpr std::string_view vip_gift_buy = "vip_gift_buy";
inline constexpr std::string_view vip_gift_buy2 = "vip_gift_buy2";
/// The VIP lottery's points and the window that they belong to: {"score", "start_time"}.
inline constexpr std::string_view lottery_activity = "lottery_activity";
inline constexpr std::string_view box_key = "box_key";
/// The streak of the wild area's sign-in: {"k" the cycle, "n" the days signed, "t" the last sign-in}.
inline constexpr std::string_view sign_in = "sign_in";
/// The month's check-in: {"m" the month, "n" the day counter, "had_check" [checked, doubled]}.
inline constexpr std::string_view check_in = "check_in";
/// What the server keeps of the expeditions; the client only stores it.
inline constexpr std::string_view expedition = "expedition";
/// The coin gambles of a new account played so far.
inline constexpr std::string_view gamble_index = "gamble_index";
/// The investment fund: {"key", "money", "last_time"}, and the instant from which its schedule counts.
inline constexpr std::string_view fund = "fund";
inline constexpr std::string_view fund_add_time = "fund_add_time";
/// The timed hero draw's score, which buys heroes.
inline constexpr std::string_view activity_score = "activity_score";
/// The roulette's draw count and milestones taken: {"fixed_count", "last_time", "fixed_draw": {threshold: times}}.
inline constexpr std::string_view roulette = "roulette";
/// The spending milestones taken: {"fixed_gift": [threshold, ...]}.
inline constexpr std::string_view spend_rank = "spend_rank";
/// The task counters of a time-limited window: {"money", "time_key"}, {"money"} and {"days"}; the coin spent, {"num"},
/// stays on the server and comes with "user.task_info".
inline constexpr std::string_view time_pay = "time_pay";
inline constexpr std::string_view time_pay_loop = "time_pay_loop";
inline constexpr std::string_view time_login = "time_login";
inline constexpr std::string_view time_consumecoin = "time_consumecoin";
/// The money paid towards the top-up gift, and the gifts claimed.
inline constexpr std::string_view pay_gift = "pay_gift";
inline constexpr std::string_view pay_gift_count = "pay_gift_count";
/// The month cards' ends, by package.
inline constexpr std::string_view mon_card = "mon_card";
/// The zone's offer whose first top-up has been made, and how many first top-up gifts have been given.
inline constexpr std::string_view pay_first = "pay_first";
inline constexpr std::string_view pay_first_gift = "pay_first_gift";
/// The levels of the level race whose reward has been claimed.
inline constexpr std::string_view rank_lv = "rank_lv";
/// The instant until which the peak's next attack waits; missing until the first.
inline constexpr std::string_view server_pvp_cd = "server_pvp_cd";
/// Index 1 holds 1 once the player has bought in the group buy.
inline constexpr std::string_view groupon = "groupon";

// Within "records"
inline constexpr std::string_view current_rank = "current_rank";

inline constexpr std::string_view chat_free_count = "chat_free_count";
inline constexpr std::string_view energy_times = "energy_times";
inline constexpr std::string_view fragment_energy_times = "fragment_energy_times";
inline constexpr std::string_view free_wager_count = "free_wager_count";
inline constexpr std::string_view coin_wash_count = "coin_wash_count";
inline constexpr std::string_view server_pvp_num = "server_pvp_num";
inline constexpr std::string_view guide = "guide";
inline constexpr std::string_view combat_main = "combat_main";
inline constexpr std::string_view combat_main_hard = "combat_main_hard";
inline constexpr std::string_view combat_ploy = "combat_ploy";
inline constexpr std::string_view help_fuids = "help_fuids";
inline constexpr std::string_view help_suids = "help_suids";
inline constexpr std::string_view extreme_grant = "extreme_grant";
inline constexpr std::string_view everyday_gift = "everyday_gift";
inline constexpr std::string_view vip_gift = "vip_gift";
inline constexpr std::string_view welfare_times = "welfare_times";
inline constexpr std::string_view exploration_times = "exploration_times";

// Within "records"/"exploration_times"
inline constexpr std::string_view mode_buy = "mode_buy";
inline constexpr std::string_view relive_buy = "relive_buy";
inline constexpr std::string_view vip_relive = "vip_relive";
inline constexpr std::string_view refresh_buy = "refresh_buy";
inline constexpr std::string_view refresh_count = "refresh_count";

// Within "exploration"
inline constexpr std::string_view stage_mode = "stage_mode";
inline constexpr std::string_view stage = "stage";
inline constexpr std::string_view current_stage_finish = "current_stage_finish";
inline constexpr std::string_view army = "army";
inline constexpr std::string_view combat_army = "combat_army";

/// The object that holds a field.
enum class Within : std::uint8_t { record, attrs, records, explorationTimes, exploration };

/// What the client redraws once a reply has changed the field.
enum class Redraw : std::uint8_t { nothing, coin, gold, exp, energy, fragmentEnergy, vip };

/// How an award adds to the field.
enum class Grant : std::uint8_t {
    /// It cannot be granted.
    none,
    /// The amount is added.
    count,
    /// The amount is added up to the table's cap.
    cappedScore,
    /// Experience, which may raise the level.
    experience,
    /// Energy points, which may go above the maximum.
    energy,
    /// A new hero or piece for each count, reported under "new_" and the bag's name.
    instances,
    /// A count for each template, reported under "new_" and the field's name.
    souls,
    /// An array of counts added position by position, or {"indexID_s", "numberIndex"} for one of them.
    kinds,
    /// Fragment counts for each piece, reported as "new_fragments".
    fragments,
    /// A "num" within the member named by the award's kind.
    boxOrKey,
};

/// What a new character starts with.
enum class Start : std::uint8_t {
    /// The field is not made.
    absent,
    zero,
    one,
    /// The epoch: energy long full, free draws long due.
    longAgo,
    nothing,
    no,
    emptyObject,
    emptyArray,
    /// Below every rank.
    unranked,
    /// The first stage of the campaign.
    firstStage,
    /// Computed from the tables, or of a shape of its own; see `startValue`.
    special,
};

struct Field {
    std::string_view key;
    Within within;
    Start start;
    Redraw redraw = Redraw::nothing;
    /// A reply's member of this name replaces the record's in the client's merge.
    bool merged = false;
    /// A fight's reply carries it as the new total.
    bool fightTotal = false;
    Grant grant = Grant::none;
    /// The kinds of award that add to it; the first is its own key unless it says otherwise.
    std::string_view awardKinds[2] = {};
};

/// Every field, in the order of the client's merge, so that a redraw sees the fields merged before it.
std::span<const Field> fields();
const Field* find(std::string_view key);
/// The field that an award of this kind adds to, or null.
const Field* fieldForAward(std::string_view awardKind);

/// The path of objects from the record to a field's holder: none, one or two keys.
std::span<const std::string_view> pathOf(Within within);
/// The object that holds the field, made where it is missing.
Value holderOf(const Value& record, Within within);

/// Whether a value from the server may stand in the record for the field: a count is a finite number, a map is an
/// object, a list is a list (and the lists of teams hold lists), and a field that may be missing may be.
/// Fields of a free shape fit anything.
bool fits(const Field& field, const Value& value);
/// Whether a value from the server is there and fits the field that the key names, as `storeIfFits` takes it: for a
/// reader that reckons with the value before storing it, or shows it. A key that the list does not name takes any.
bool fitsField(std::string_view key, const Value& value);
/// A figure that a reply gives within a field's map, a record or a row, as a count of the record is given: a finite
/// number.
bool isFigure(const Value& value);
/// Whether a value may stand as one entry of a map that awards add to: a hero or a piece is a record, a template's
/// souls a count, and a piece's fragments a list of counts. Other fields take any entry.
bool entryFits(const Field& field, const Value& entry);
/// Whether a whole record from the server is of the shape that the client reads: an object whose holders are objects
/// and whose fields fit.
bool holdsItsShape(const Value& record);
/// The hero that a value from the server names, as a hero is made of it: a text whose template the tables hold (see
/// `Rules::heroTemplateOf`). None for what a spoilt reply may give in its place: a number, a flag, a record, a list,
/// "", "0", or the id of a hero that the tables lack.
std::optional<std::string> heroIdOf(const Value& value, const Rules::Tables& tables);
/// The same reading of a key that names a hero, such as one of a reply's map of heroes or of souls.
bool namesKnownHero(std::string_view key, const Rules::Tables& tables);
/// Whether an entry of a reply's map of heroes or of souls may join the field's map: it fits there (`entryFits`) and
/// its key names a hero of the tables.
bool heroEntryFits(std::string_view field, std::string_view key, const Value& entry, const Rules::Tables& tables);
/// Whether a piece's record, as a reply or the player's record gives it, may stand among the player's pieces: a record
/// whose "eid" is a text that names a piece of the tables.
bool pieceEntryFits(const Value& piece, const Rules::Tables& tables);
/// Whether every slot of the record's teams is empty or holds the key of a hero that the tables hold, as the screens
/// that show a team take it to.
bool teamsHoldKnownHeroes(const Value& record, const Rules::Tables& tables);

/// Stores a value from the server under `key` in the record, or in the holder that it names ("attrs", "records"),
/// unless it does not fit the field or, for a holder, is not an object whose fields fit. Keys that the list does not
/// name are stored as they come; a missing value is left out. False when it was left out.
bool storeIfFits(const Value& record, std::string_view key, const Value& value);

/// A new character's value of the field.
Value startValue(const Field& field, const Rules::Tables& tables);
/// A new character's record: every field that starts with one, in its holder. Heroes, names and awards are added
/// by the server.
Value newRecord(const Rules::Tables& tables);

/// Maps that a reply adds to the record rather than replacing it: "new_avatars" into "avatars", and so on.
struct AddedMap {
    std::string_view field;
    std::string_view into;
    /// The object within `into` that holds the entries, if any.
    std::string_view within = {};
};
std::span<const AddedMap> addedMaps();

}  // namespace PlayerRecord
