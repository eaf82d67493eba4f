// The spending ranking: who spent the most coin in the event's ranking period, from the coin ledger, and the gifts of
// the spending milestones, each taken once while the ranking runs.

#include <algorithm>
#include <limits>

#include "core/clock.h"
#include "core/strings.h"
#include "rules/player_record.h"
#include "server/feature.h"
#include "server/features/economy.h"
#include "server/features/place_rewards.h"

namespace standin {
namespace {

/// Within "attrs": the spending milestones whose gifts were taken.
constexpr std::string_view kSpendRank = "spend_rank";
constexpr std::string_view kFixedGift = "fixed_gift";

/// However many spent, the ranking holds this many.
constexpr int kRanked = 1000;
constexpr int kNotSpentEnough = 74511;
constexpr int kNotThisMilestone = 74512;
using Clock::kMinuteMs;
constexpr int kRewardOfPlace = 74513;

/// The hero that a ranking row shows, the leader, with what a hero icon reads: its level and phase.
Value shownHero(const Value& compact) {
    // The columns of a compact hero row.
    constexpr int kKey = 0, kLv = 1, kPhase = 7;
    return Value::object({{"aid", compact[kKey]}, {"lv", compact[kLv]}, {"phase", compact[kPhase]}});
}

/// The ranking of a zone for a ranking period, best first as "rows", with what everyone spent as "spent_by", so that
/// someone beyond the ranking still sees what they spent.
Value rankingOf(Context& context, const std::string& zone, double fromMs, double toMs) {
    return context.keptReading(concat("spending ", zone, ' ', fromMs, ' ', toMs), [&] {
        std::vector<std::string> uids;
        const Value spentBy = Value::object();
        for (const auto& [uid, spent] : context.coinSpent(zone, fromMs, toMs, std::numeric_limits<int>::max())) {
            spentBy.set(uid, spent);
            if (std::ssize(uids) < kRanked) uids.push_back(uid);
        }
        const Value rows = Value::array();
        for (const Person& person : context.people(uids)) {
            if (person.zone != zone) continue;
            rows.push(Value::object({{"uid", person.uid},
                                     {"zone", person.zone},
                                     {"name", person.name},
                                     {"vip_lv", person.vipLv},
                                     {"lv", person.lv},
                                     {"avatar", person.heroes[0] ? shownHero(person.heroes[0]) : Value()}}));
        }
        return Value::object({{"rows", rows}, {"spent_by", spentBy}});
    });
}

/// The ranking of the caller's zone for the ranking period, best first, with the caller's own spending.
Value spendingRanks(Request& request) {
    const Value event = request.table("ploy_system_simple")[kSpendRank];
    require(event["start_time"].exists(), Code::kNotOpen);
    const double fromMs = event["start_time"].number();
    const double toMs = fromMs + event["duration"].number() * kMinuteMs;
    const Value ranking = rankingOf(request, request.caller().zone, fromMs, toMs);
    const Value taken = request.player()[PlayerRecord::attrs][PlayerRecord::spend_rank][kFixedGift];
    return Value::object({{"fixed_gift", taken.isArray() ? taken.clone() : Value::array()},
                          {"my_coin_num", ranking["spent_by"][request.caller().uid].numberOr(0)},
                          {"rank_list", ranking["rows"]}});
}

/// A spending milestone's gift, once the caller has spent as much within the ranking period, which must still run.
Value takeMilestone(Request& request) {
    const Value event = request.table("ploy_system_simple")[kSpendRank];
    require(event["start_time"].exists(), Code::kNotOpen);
    const double fromMs = event["start_time"].number();
    const double toMs = fromMs + event["duration"].number() * kMinuteMs;
    require(fromMs <= request.nowMs() && request.nowMs() < toMs, Code::kNotOpen);
    const std::string key = request.textParam("key");
    const Value gift = event["fixed_gift"][key];
    require(gift.exists(), kNotThisMilestone);
    const int threshold = std::stoi(key);

    double spent = 0;
    for (const auto& [uid, coin] :
         request.coinSpent(request.caller().zone, fromMs, toMs, std::numeric_limits<int>::max())) {
        if (uid == request.caller().uid) spent = coin;
    }
    require(spent >= threshold, kNotSpentEnough);
    const Value taken =
        request.player()[PlayerRecord::attrs].ensureObject(PlayerRecord::spend_rank).ensureArray(kFixedGift);
    for (const Value& had : taken.elements()) require(had.integer() != threshold, Code::kAlreadyDone);
    if (gift.has("avatar")) requireHeroRoom(request.caller());
    if (gift.has("equip")) requirePieceRoom(request, request.caller());
    grantAward(request, request.caller(), gift);
    taken.push(threshold);

    const Value attrs = request.player()[PlayerRecord::attrs];
    Value data = request.fields({PlayerRecord::gold, PlayerRecord::medal, PlayerRecord::energy, PlayerRecord::avatars,
                                 PlayerRecord::my_equips, PlayerRecord::avatar_soul, PlayerRecord::equip_soul});
    data.set(PlayerRecord::sp, attrs[PlayerRecord::sp]);
    data.set(PlayerRecord::dust, attrs[PlayerRecord::dust]);
    data.set("attr_energy_extra", attrs[PlayerRecord::energy_extra].orElse(0));
    data.set(PlayerRecord::culture_book, attrs[PlayerRecord::culture_book].orElse(0));
    return data;
}

/// The table's rewards of a place, each a list of [name, count], as awards: a name with "A_" is a hero, with "E_" a
/// piece of equipment, any other the kind of the award.
Value rewardsByPlace(const Value& gifts) {
    const Value table = Value::object();
    for (const auto& [place, pairs] : gifts.members()) {
        const Value award = Value::object();
        for (const Value& pair : pairs.elements()) {
            const std::string name = pair[0].text();
            const std::string_view kind = contains(name, "A_") ? "avatar" : contains(name, "E_") ? "equip" : "";
            if (kind.empty()) {
                award.add(name, pair[1].number());
            } else {
                award.ensureObject(kind).add(name, pair[1].integer());
            }
        }
        table.set(place, award);
    }
    return table;
}

/// When the ranking period ends, every player of every zone who spent finds the reward of the place held then in the
/// mail box, once for each period.
void handOutRewards(Context& context) {
    const Value event = context.table("ploy_system_simple")[kSpendRank];
    if (!event["start_time"].exists()) return;
    const double fromMs = event["start_time"].number();
    const double toMs = fromMs + event["duration"].number() * kMinuteMs;
    if (context.nowMs() < toMs) return;
    const Value paid = context.shared("spend_rank/paid");
    const std::string period = concat(fromMs);
    if (paid.has(period)) return;
    paid.set(period, true);

    const Value rewards = rewardsByPlace(event["gift"]);
    std::vector<std::string> zones;
    for (const Character* player : context.characters("")) {
        if (std::ranges::find(zones, player->zone) == zones.end()) zones.push_back(player->zone);
    }
    for (const std::string& zone : zones) {
        const Value rows = rankingOf(context, zone, fromMs, toMs)["rows"];
        for (int place = 1; place <= rows.size(); ++place) {
            mailRewardOfPlace(context, rows[place - 1]["uid"].text(), rewards, place, kRewardOfPlace);
        }
    }
}

const Feature kSpendingRanking = Feature("spending_ranking")
                                     .operation("user.get_consume_ranks", spendingRanks)
                                     .operation("user.get_spend_fixed_gift", takeMilestone)
                                     .settle(handOutRewards);

}  // namespace
}  // namespace standin
