// The spending ranking: who spent the most coin in the event's ranking period, from the coin ledger.

#include <limits>

#include "core/strings.h"
#include "rules/player_record.h"
#include "server/feature.h"

namespace standin {
namespace {

/// Within "attrs": the spending milestones whose gifts were taken.
constexpr std::string_view kSpendRank = "spend_rank";
constexpr std::string_view kFixedGift = "fixed_gift";

/// However many spent, the ranking holds this many.
constexpr int kRanked = 1000;
constexpr double kMinuteMs = 60'000;

/// The hero that a ranking row shows, the leader, with what a hero icon reads: its level and phase.
Value shownHero(const Value& compact) {
    // The columns of a compact hero row.
    constexpr int kKey = 0, kLv = 1, kPhase = 7;
    return Value::object({{"aid", compact[kKey]}, {"lv", compact[kLv]}, {"phase", compact[kPhase]}});
}

/// The ranking of the caller's zone for the ranking period, best first, with the caller's own spending.
Value spendingRanks(Request& request) {
    const Value event = request.table("ploy_system_simple")[kSpendRank];
    require(event["start_time"].exists(), Code::kNotOpen);
    const double fromMs = event["start_time"].number();
    const double toMs = fromMs + event["duration"].number() * kMinuteMs;

    // Everyone who spent, so that someone beyond the ranking still sees what they spent.
    const std::string& zone = request.caller().zone;
    const Value ranking = request.keptReading(concat("spending ", zone, ' ', fromMs, ' ', toMs), [&] {
        std::vector<std::string> uids;
        const Value spentBy = Value::object();
        for (const auto& [uid, spent] : request.coinSpent(zone, fromMs, toMs, std::numeric_limits<int>::max())) {
            spentBy.set(uid, spent);
            if (std::ssize(uids) < kRanked) uids.push_back(uid);
        }
        const Value rows = Value::array();
        for (const Person& person : request.people(uids)) {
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
    const Value taken = request.player()[PlayerRecord::attrs][kSpendRank][kFixedGift];
    return Value::object({{"fixed_gift", taken.isArray() ? taken.clone() : Value::array()},
                          {"my_coin_num", ranking["spent_by"][request.caller().uid].numberOr(0)},
                          {"rank_list", ranking["rows"]}});
}

const Feature kSpendingRanking = Feature("spending_ranking").operation("user.get_consume_ranks", spendingRanks);

}  // namespace
}  // namespace standin
