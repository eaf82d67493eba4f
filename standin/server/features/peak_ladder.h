// What the peak's operations share: the ladder of places that every zone shares, when the peak is open, and the
// squads that defend a place and that an attack sends.

#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/strings.h"
#include "rules/arena.h"
#include "rules/ids.h"
#include "rules/peak.h"
#include "server/features/population.h"
#include "server/request.h"

namespace standin::peak {

void requireOpen(Request& request);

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

/// The squads that someone defends with, each five line-up entries or "". Someone the server plays, who never saved
/// any, defends with the first team in every squad, the lanes taking turns.
Value squadsOf(const Character& character);
/// The holder of the place that the parameters name; refuses a place that someone else holds now.
std::string holderOfSentPlace(Request& request, const PeakLadder& ladder);
/// The three squads that the parameters send, each manning both lanes, no hero in two of them.
Value sentSquads(Request& request);

}  // namespace standin::peak
