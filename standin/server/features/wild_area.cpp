// The wild area's days: the streak of the sign-in, the monthly check-in, the expedition, and the treasure sea's boxes
// and keys with the record of what others found in them.

#include <set>

#include "core/clock.h"
#include "core/strings.h"
#include "rules/heroes/training.h"
#include "rules/player_record.h"
#include "rules/teams.h"
#include "rules/wild_area.h"
#include "server/feature.h"
#include "server/features/economy.h"
#include "server/features/population.h"

namespace standin {
namespace {

// Serves the daily operations by reading and changing the player's attributes in place, with the
// rules and amounts taken from tables. Conditions are checked ahead of payments and grants, so a
// refused request costs the player nothing. The check-in also depends on the day turn, which
// prepares its record and clears the marks of the day before. Boxes and keys go from collecting
// through exchange to opening, and an opening adds a line to a list that the zone shares. The
// crowd's act goes through the same opening operation as players do, so both follow one path.
constexpr std::string_view kBox = "box", kKey = "key";
/// The gift record keeps this many of the latest openings of a zone.
constexpr int kRecordKept = 20;
constexpr double kBoxOpeningsADay = 30;

// Gives a handle into the player's record, not a copy: what the operations set through it is
// stored, and replies that must not change with it take a clone.
Value attrsOf(Request& request) {
    return request.player()[PlayerRecord::attrs];
}

// The event names are the same as the record's field names, so one constant such as
// PlayerRecord::sign_in finds both the event's settings and the player's progress in it.
Value event(Request& request, std::string_view name) {
    return request.table("ploy_system_simple")[name];
}

/// What both replies of the sign-in always carry.
Value signReply(Request& request) {
    // Read when called, so both operations build the reply after their changes; built earlier it
    // would carry old values.
    const Value attrs = attrsOf(request);
    Value data =
        request.fields({PlayerRecord::avatars, PlayerRecord::my_equips, PlayerRecord::gold, PlayerRecord::coin,
                        PlayerRecord::score, PlayerRecord::medal, PlayerRecord::mark, PlayerRecord::avatar_soul,
                        PlayerRecord::equip_soul, PlayerRecord::exp, PlayerRecord::lv, PlayerRecord::energy});
    data.set("attr_energy_extra", attrs[PlayerRecord::energy_extra]);
    for (const std::string_view field :
         {PlayerRecord::dn_stone, PlayerRecord::dust, PlayerRecord::box_key, PlayerRecord::culture_book,
          PlayerRecord::sp, PlayerRecord::fragment_energy, PlayerRecord::fragment_energy_extra}) {
        data.set(field, attrs[field]);
    }
    data.set(PlayerRecord::sign_in, attrs[PlayerRecord::sign_in]);
    return data;
}

Value signIn(Request& request) {
    const Value record = attrsOf(request)[PlayerRecord::sign_in];
    const Value cycle = event(request, PlayerRecord::sign_in)[record["k"].text()];
    require(cycle.exists(), Code::kNotOpen);
    const Rules::SignState state = Rules::signState(cycle, record, request.nowMs());
    require(state.can && state.curr < state.max, Code::kAlreadyDone);
    // Counts on from the streak that signState worked out, not from the stored n: with curr at 2,
    // n becomes 3 whatever it was before.
    record.set("n", state.curr + 1);
    record.set("t", request.now());
    Value data = signReply(request);
    // Signing in gives nothing by itself; the empty object keeps the reply in the same shape as
    // that of signReward.
    data.set("gift_dict", Value::object());
    return data;
}

Value signReward(Request& request) {
    const Value record = attrsOf(request)[PlayerRecord::sign_in];
    const std::string cycleKey = record["k"].text();
    const Value cycles = event(request, PlayerRecord::sign_in);
    // The reward is due once n has reached the cycle's num. Claiming sets n back to 0 and moves k
    // on, so the same streak does not pay twice.
    require(record["n"].integer() >= cycles[cycleKey]["num"].integer(), Code::kNotOpen);
    // Both room checks come before the grant and before the cycle moves, so a player without room
    // keeps the streak and can claim later.
    requireHeroRoom(request.caller());
    requirePieceRoom(request, request.caller());
    const Value gift = request.table("_sign_in_rewards")[cycleKey];
    grantAward(request, request.caller(), gift);
    // The next cycle, and after the last the first again.
    const std::vector<std::string> keys = cycles.keys();
    // With three cycles, the one at index 0 leads to 1, and the one at index 2 to (2 + 1) % 3 = 0.
    // A key that is not in the list leaves next at 0, the first cycle.
    std::size_t next = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == cycleKey) next = (i + 1) % keys.size();
    }
    // Kept as a number but read back as text for the lookup, so the cycle keys in the table must
    // be plain integers.
    record.set("k", std::stoi(keys[next]));
    record.set("n", 0);
    Value data = signReply(request);
    data.set("gift_dict", gift.isObject() ? gift.clone() : Value::object());
    return data;
}

/// The month's key: its number in the UTC calendar.
std::string monthKey(double ms) {
    return concat(CivilTime::utc(ms).month);
}

/// A day that was checked in but not doubled counts as done; a new month starts from its first day.
void turnCheckInDay(Context& context, Character& character) {
    const Value record = character.record[PlayerRecord::attrs].ensureObject(PlayerRecord::check_in);
    const Value had = record["had_check"];
    // From n = 4, marks [1, 0] give n = 5. Marks [1, 1] add nothing here, since checkIn already
    // moved n, and [0, 0] leaves the missed day's reward waiting. This must run before the marks
    // are cleared below, and before the month check, which may put n back to 0.
    if (had[0].integer() == 1 && had[1].integer() == 0) record.set("n", record["n"].integer() + 1);
    const std::string month = monthKey(context.nowMs());
    if (record["m"].text() != month) {
        record.set("m", month);
        record.set("n", 0);
    }
    record.set("had_check", Value::array({0, 0}));
}

Value checkIn(Request& request) {
    const Value record = attrsOf(request)[PlayerRecord::check_in];
    // The month comes from the record, not the clock, so n and the list of days stay matched until
    // turnCheckInDay changes both.
    const Value days = request.table("check_in")[record["m"].text()];
    const int n = record["n"].integer();
    // n is the index of the next day to claim, from 0; once it equals the number of days, the
    // month has no more to give.
    require(n < days.size(), Code::kLimitReached);
    const Value day = days[n];
    const int needsVip = day["vip_double"].integer();
    const bool vip = needsVip != 0 && request.player()[PlayerRecord::vip_lv].integer() >= needsVip;
    const Value had = record["had_check"];
    Value granted;
    if (request.params()["is_vip"].truthy()) {
        // The second half of the day, for the VIP level it asks; a day without a double asks none.
        require(had[0].integer() == 1 && had[1].integer() == 0 &&
                    request.player()[PlayerRecord::vip_lv].integer() >= needsVip,
                Code::kAlreadyDone);
        granted = grantAward(request, request.caller(), day["reward"]);
        record.set("had_check", Value::array({1, 1}));
        record.set("n", n + 1);
    } else {
        require(had[0].integer() == 0, Code::kAlreadyDone);
        granted = grantAward(request, request.caller(), day["reward"]);
        if (vip) {
            const Value again = grantAward(request, request.caller(), day["reward"]);
            // Joins the two grants into one reply. Objects under "new_" keys are merged by id, so
            // what the first grant added stays listed beside the second's; other keys take the
            // value of the second grant, the later one.
            for (const auto& [key, value] : again.members()) {
                if (key.starts_with("new_") && granted[key].isObject()) {
                    for (const auto& [id, added] : value.members()) granted[key].set(id, added);
                } else {
                    granted.set(key, value);
                }
            }
        }
        // A day without a double is done at once.
        const bool done = needsVip == 0 || vip;
        // [1, 0] leaves the double open for later the same day, [1, 1] closes the day. n moves on
        // here, in the VIP branch above or at the day turn, but just once for a day.
        record.set("had_check", Value::array({1, done ? 1 : 0}));
        if (done) record.set("n", n + 1);
    }
    const Value data = granted.isObject() ? granted : Value::object();
    data.set(PlayerRecord::check_in, record.clone());
    return data;
}

Value sendOnExpedition(Request& request) {
    const Value config = event(request, PlayerRecord::expedition);
    require(Rules::isExpeditionDay(config["open_time"], request.nowMs()), Code::kNotOpen);
    const Value& player = request.player();
    require(player[PlayerRecord::lv].integer() >= config["start_lv"][0].integer() ||
                player[PlayerRecord::vip_lv].integer() >= config["start_lv"][1].integer(),
            Code::kLevelTooLow);
    const std::vector<Value> aids = request.listParam("aids");
    require(!aids.empty() && std::ssize(aids) <= Rules::kExpeditionSlots);
    const auto talent = Rules::PendingTalent::of(player);
    // Refuses a hero named twice in the list, who would otherwise count twice for the stones and
    // the heroes returned.
    std::set<std::string> seen;
    int stones = 0;
    for (const Value& aid : aids) {
        const std::string key = aid.text();
        require(aid.isText() && seen.insert(key).second && Rules::isExpeditionHero(key));
        require(player[PlayerRecord::avatars][key].isObject(), Code::kNotOwned);
        // A hero may not leave while on the first team, on the board, or the subject of a pending
        // talent; removal would leave those pointing at nobody.
        require(player[PlayerRecord::team][0].indexOf(aid) < 0 &&
                    Rules::boardPlaceOf(player[PlayerRecord::attrs][PlayerRecord::dn], key).empty() &&
                    !(talent && Rules::presentKeyOf(player, talent->heroKey) == key),
                Code::kInUse);
        // The last character before the '|' selects the stones: a key "1203|1" is cut to "1203"
        // and looks up "3".
        stones += config["dn_stone"][concat(key.substr(0, key.find('|')).back())].integer();
    }
    // A loop of its own, so that the whole list has passed the checks before the first hero is
    // removed.
    for (const Value& aid : aids) Rules::removeHero(player, aid.text());

    const Value received = Value::object();
    const Value pool = config["returns"];
    // One draw for each hero sent, from the whole pool each time, so the same entry can come up
    // again. The draws follow the removal, so no newcomer can be among the heroes taken away.
    for (std::size_t i = 0; i < aids.size(); ++i) {
        const std::string key = addHero(request.caller(), request.dice().pick(pool).text());
        received.set(key, player[PlayerRecord::avatars][key]);
    }
    const Value attrs = attrsOf(request);
    attrs.add(PlayerRecord::dn_stone, stones);
    const Value kept = attrs.ensureObject(PlayerRecord::expedition);
    kept.set("times", kept["times"].integer() + 1);
    kept.set("last_time", request.now());
    return Value::object(
        {{"dn_stone", attrs[PlayerRecord::dn_stone]}, {"get_avatars", received}, {"attr_expedition", kept.clone()}});
}

Value boxKey(Request& request) {
    return attrsOf(request)[PlayerRecord::box_key];
}

Value collectBoxOrKey(Request& request) {
    const std::string what = request.textParam("what");
    const auto open = Rules::openBoxPeriod(event(request, PlayerRecord::box_key)["time"], request.nowMs());
    // The clock decides whether boxes or keys can be collected. As the name must match the open
    // period's id, ensureObject below cannot create an entry under a name that the caller made up.
    require(open && open->id == what, Code::kNotOpen);
    const Value entry = boxKey(request).ensureObject(what);
    require(Rules::canCollectToday(entry, request.nowMs()), Code::kAlreadyDone);
    entry.set("num", entry["num"].integer() + 1);
    // Only collecting writes this time; opening and exchanging change num alone, so spending what
    // was collected does not allow another collection that day.
    entry.set("last_time", request.now());
    return Value::object({{"attr_box_key", boxKey(request).clone()}});
}

Value recordOf(Request& request) {
    // The key holds the zone, so its players read and write one list, created at first use.
    return request.shared(concat("box_gift_record ", request.caller().zone)).ensureArray("lines");
}

Value openBox(Request& request) {
    const Value counts = boxKey(request);
    // An opening uses up one box and one key. These counts and the room are checked before either
    // is taken.
    require(counts[kBox]["num"].integer() > 0 && counts[kKey]["num"].integer() > 0, Code::kNotEnoughMaterial);
    requireHeroRoom(request.caller());
    requirePieceRoom(request, request.caller());
    counts[kBox].set("num", counts[kBox]["num"].integer() - 1);
    counts[kKey].set("num", counts[kKey]["num"].integer() - 1);
    // Cloned because the entry belongs to the table, while this gift goes on into the reply.
    const Value gift = request.dice().pick(request.table("_box_gifts")).clone();
    const Value data = grantAward(request, request.caller(), gift);
    const Value lines = recordOf(request);
    // Newest first, so the trimming below drops the oldest lines from the end.
    lines.insertAt(0, Value::object({{"name", request.player()["name"]}, {"gift", gift.clone()}}));
    while (lines.size() > kRecordKept) lines.removeAt(lines.size() - 1);
    // The totals that the reply names, beside those that the grant changed.
    const Value attrs = attrsOf(request);
    for (const std::string_view field :
         {PlayerRecord::dn_stone, PlayerRecord::sp, PlayerRecord::dust, PlayerRecord::culture_book}) {
        data.set(field, attrs[field]);
    }
    for (const std::string_view field :
         {PlayerRecord::coin, PlayerRecord::gold, PlayerRecord::avatar_soul, PlayerRecord::equip_soul}) {
        data.set(field, request.player()[field]);
    }
    // The reply uses other names than grantAward: heroes and pieces are copied to "get_" keys,
    // empty when there are none, while fragments appear only if granted. The copying must precede
    // the erasing below.
    data.set("get_avatars", data["new_avatars"].orElse(Value::object()));
    data.set("get_equips", data["new_equips"].orElse(Value::object()));
    if (data["new_fragments"].exists()) data.set("get_fragments", Value::object({{"fragment", data["new_fragments"]}}));
    for (const std::string_view added :
         {"new_avatars", "new_equips", "new_fragments", "new_avatar_soul", "new_equip_soul", "box_key"})
        data.erase(added);
    data.set("attr_box_key", counts.clone());
    data.set("gift", gift);
    return data;
}

Value exchange(Request& request) {
    const std::string what = request.textParam("what");
    // Limits the name to the two kinds before it serves as a key, and lets the other kind follow
    // from it.
    require(what == kBox || what == kKey);
    const Value rate = event(request, PlayerRecord::box_key)["exchange"][what];
    const std::string_view other = what == kBox ? kKey : kBox;
    const Value counts = boxKey(request);
    require(counts[what]["num"].integer() >= rate[0].integer(), Code::kNotEnoughMaterial);
    // The rate is [given up, received]: at [2, 1], five boxes and no key become three boxes and
    // one key. One call makes one exchange.
    counts[what].set("num", counts[what]["num"].integer() - rate[0].integer());
    counts[other].set("num", counts[other]["num"].integer() + rate[1].integer());
    return Value::object({{"attr_box_key", counts.clone()}});
}

Value giftRecord(Request& request) {
    return Value::object({{"box_record", recordOf(request).clone()}});
}

/// Someone of the crowd finds a box and its key and opens it, so that the record names others too.
Value openABox(Request& request) {
    const Value counts = boxKey(request);
    for (const std::string_view kind : {kBox, kKey}) {
        // The entry is created if this member of the crowd has none yet. Adding one of each makes
        // sure that openBox finds the pair it takes; last_time is left alone, so this does not
        // count as the day's collection.
        const Value entry = counts.ensureObject(kind);
        entry.set("num", entry["num"].integer() + 1);
    }
    const Value opened = perform(request, "user.box_key_gift");
    return Value::object({{"gift", opened["gift"]}});
}

// openABox calls "user.box_key_gift" by its registered name, so a change of that name must be made
// in both places.
const Feature kWildArea = Feature("wild_area")
                              .operation("user.sign_in", signIn)
                              .operation("user.sign_reward", signReward)
                              .operation("user.check_in", checkIn)
                              .operation("user.expedition", sendOnExpedition)
                              .operation("user.get_box_key", collectBoxOrKey)
                              .operation("user.box_key_gift", openBox)
                              .operation("user.box_key_exchange", exchange)
                              .operation("user.box_gift_record", giftRecord)
                              .newDay(turnCheckInDay)
                              .act("open_a_box", kBoxOpeningsADay, openABox);

}  // namespace
}  // namespace standin
