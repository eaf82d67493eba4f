// The capsule roulette: one free single draw a UTC day, draws of one or ten for coin from a weighted pool, and the
// milestone gifts of the draw count, which come round again in cycles of the largest milestone.

#include <algorithm>

#include "core/tools.h"
#include "rules/event_milestones.h"
#include "rules/player_record.h"
#include "server/feature.h"
#include "server/features/economy.h"

namespace standin {
namespace {

// Runs a timed event in which players draw gifts and later claim extra ones for the number of
// draws made. Both operations first check that the event is open, then work on one state object in
// the player's attributes, which stateOf completes on first use. A draw raises the count there,
// and a claim compares that count with the gifts already taken. Both answer through replyOf, which
// reads the totals from the player's record and so must run after the grants.
constexpr int kNotThisMilestone = 74501;

constexpr std::string_view kRoulette = "roulette";
constexpr std::string_view kCount = "fixed_count";
constexpr std::string_view kLastTime = "last_time";
// Maps a milestone to how often its gift was taken, not to a flag, since it opens again in each
// cycle.
constexpr std::string_view kTaken = "fixed_draw";
constexpr char kPool[] = "6";
constexpr int kTen = 10;
/// Heroes of this many stars are told to the player's ticker.
constexpr int kTickerStars = 5;

Value eventOf(const Request& request) {
    return request.table("ploy_system_simple")[kRoulette];
}

void requireOpen(Request& request, const Value& event) {
    const double now = request.nowMs();
    // Both ends count as open, in milliseconds. Claims pass through here too, so a milestone
    // reached but not claimed by the end time is refused afterwards.
    require(event["start_time"].number() <= now && now <= event["end_time"].number(), Code::kNotOpen);
    require(request.player()[PlayerRecord::lv].integer() >= event["start_lv"].integer(), Code::kLevelTooLow);
}

Value stateOf(Request& request) {
    const Value attrs = request.player()[PlayerRecord::attrs];
    // The object returned is the one in the player's record, so what the callers set on it is kept
    // and shows up in the reply.
    const Value state = attrs.ensureObject(PlayerRecord::roulette);
    if (!state.has(kCount)) state.set(kCount, 0);
    if (!state.has(kLastTime)) state.set(kLastTime, nullptr);
    state.ensureObject(kTaken);
    return state;
}

bool isFreeToday(Request& request, const Value& state) {
    const Value last = state[kLastTime];
    // A null time means that the player has never drawn. Every draw sets the time, so a paid ten
    // also uses up that day's free single.
    return !last.exists() || !Tools::checkIsSameDay(last.number(), request.nowMs());
}

/// The largest milestone, after which they come round again.
int cycleOf(const Value& gifts) {
    int cycle = 0;
    // The keys are numbers written as text, so they are compared as integers: as text, "20" would
    // come after "100".
    for (const std::string& key : gifts.keys()) cycle = std::max(cycle, std::stoi(key));
    return cycle;
}

bool isRare(const Value& gift) {
    const Value heroes = gift["avatar"];
    for (const std::string& id : heroes.keys()) {
        // The last character of a hero's id is its star digit, so an id ending in 5 counts and one
        // ending in 4 does not.
        if (id.size() > 1 && id.back() - '0' >= kTickerStars) return true;
    }
    return false;
}

/// What the reply always carries, and what it carries only when the draw changed it to something.
Value replyOf(Request& request, const Value& granted) {
    const Value& player = request.player();
    const Value attrs = player[PlayerRecord::attrs];
    Value data = request.fields({PlayerRecord::coin, PlayerRecord::gold, PlayerRecord::medal, PlayerRecord::avatar_soul,
                                 PlayerRecord::equip_soul});
    data.set(PlayerRecord::sp, attrs[PlayerRecord::sp]);
    data.set(PlayerRecord::culture_book, attrs[PlayerRecord::culture_book].orElse(0));
    data.set("attr_roulette", attrs[PlayerRecord::roulette]);
    for (const std::string_view field :
         {PlayerRecord::score, PlayerRecord::mark, PlayerRecord::exp, PlayerRecord::lv}) {
        // These four are left out at zero even when granted, while the three below are sent
        // whatever their value.
        if (granted.has(field) && player[field].number() != 0) data.set(field, player[field]);
    }
    for (const std::string_view field : {PlayerRecord::dn_stone, PlayerRecord::dust, PlayerRecord::box_key}) {
        if (granted.has(field)) data.set(field, attrs[field]);
    }
    data.set("get_avatars", granted["new_avatars"].orElse(Value::object()));
    data.set("get_equips", granted["new_equips"].orElse(Value::object()));
    return data;
}

/// Merges what one grant changed into the changes of them all.
void gather(const Value& into, const Value& changes) {
    for (const auto& [key, value] : changes.members()) {
        if (key == "new_avatars" || key == "new_equips") {
            // New heroes and pieces are collected by id, so those of earlier draws stay in the
            // reply.
            const Value bag = into.ensureObject(key);
            for (const auto& [id, piece] : value.members()) bag.set(id, piece);
        } else {
            // Other values are totals, so the latest one replaces the rest: 100 gold and then 150
            // leaves 150.
            into.set(key, value);
        }
    }
}

Value draw(Request& request) {
    const Value event = eventOf(request);
    requireOpen(request, event);
    const int times = request.intParam("num", 1, kTen);
    require(times == 1 || times == kTen);
    Character& caller = request.caller();
    // Room for both kinds is required before paying, because the gifts are not known until the
    // dice fall.
    requireHeroRoom(caller);
    requirePieceRoom(request, caller);

    const Value state = stateOf(request);
    // Must be settled before the time is set below, or no draw would ever be free. A ten is paid
    // in full, at ten times the single price.
    const bool free = times == 1 && isFreeToday(request, state);
    if (!free) payCoin(request, caller, event["coin"].integer() * times);
    state.set(kLastTime, request.now());
    state.add(kCount, times);

    const Value pool = event["random_gift"][kPool];
    std::vector<double> weights;
    // The weights keep the pool's order, so the index that the dice give also finds the gift.
    // Nothing is removed between draws, so a ten can repeat a gift.
    for (const Value& entry : pool.elements()) weights.push_back(entry[1].number());
    const Value granted = Value::object();
    const Value gifts = Value::array();
    const Value told = Value::array();
    for (int i = 0; i < times; ++i) {
        const Value gift = pool[request.dice().weighted(weights)][0];
        gifts.push(gift.clone());
        if (isRare(gift)) told.push(gift.clone());
        gather(granted, grantAward(request, caller, gift));
    }
    Value data = replyOf(request, granted);
    data.set("gift_list", gifts);
    if (!told.empty()) data.set("radio_gift", told);
    return data;
}

Value claimMilestone(Request& request) {
    const Value event = eventOf(request);
    requireOpen(request, event);
    const std::string level = request.textParam("level");
    const Value gifts = event["fixed_gift"];
    // Only a key of the table gets past this, so the text turned into a number below is one that
    // cycleOf has also read.
    require(gifts.has(level), kNotThisMilestone);
    const Value state = stateOf(request);
    const int threshold = std::stoi(level);
    // With a largest milestone of 100, a count of 230 has reached milestone 30 three times, at 30,
    // 130 and 230, so a player who took it twice has one left.
    const int open = Rules::cycledMilestoneClaimable(state[kCount].integer(), cycleOf(gifts), threshold,
                                                     state[kTaken][level].integer());
    require(open > 0, Code::kAlreadyDone);
    const Value gift = gifts[level];
    if (gift.has("avatar")) requireHeroRoom(request.caller());
    if (gift.has("equip")) requirePieceRoom(request, request.caller());
    // Each claim takes one gift, even when several are open.
    state[kTaken].add(level, 1);
    return replyOf(request, grantAward(request, request.caller(), gift));
}

const Feature kRouletteFeature =
    Feature("roulette").operation("user.roulette", draw).operation("user.roulette_lottery", claimMilestone);

}  // namespace
}  // namespace standin
