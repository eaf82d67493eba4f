/*
 * Builds a graph of places joined by the controls that led from one to another, and searches it
 * for the first step toward something untried. Taps and arrivals feed the counts, from which the
 * search works out afresh what is still new at each place. Whether a control counts as tried is
 * judged by its family, while its tries and destination are kept per exact kind. The whole state
 * except the wear counts can be written to a Value and read back.
 */
#include "drive/monkey_map.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <limits>

#include "drive/held_bytes.h"

// Dropping the digits makes "skill_1" and "skill_12" both "skill_", whereas a kind that ends in
// the own-family mark keeps its numbers and stays distinct.
std::string MonkeyMap::familyOf(const std::string& kind) {
    if (kind.ends_with(kOwnFamily)) return kind;
    std::string family = kind;
    std::erase_if(family, [](unsigned char c) { return std::isdigit(c); });
    return family;
}

// The count per kind is kept beside the family set because lookAgain rebuilds that set from the
// counts.
void MonkeyMap::tried(const std::string& kind) {
    ++mExperience[kind].tries;
    mTriedFamilies.insert(familyOf(kind));
}

void MonkeyMap::arrived(const std::string& from, const std::string& kind, const std::string& to) {
    // An act without a control, or one that stays in place, records no way but still counts below
    // as a visit and an act.
    if (!kind.empty() && from != to) {
        mWays[from][kind] = to;
        mExperience[kind].leadsTo = to;
    }
    ++mVisits[to];
    mToLookAt.erase(to);
    auto& [untriedBefore, acts] = mSinceNew[to];
    const int untried = untriedAt(to);
    // A change in either direction restarts the count, since newly seen controls raise the number
    // and tried ones lower it. With three families untried, the first arrival stores 3 and 0 acts;
    // twelve more arrivals with 3 still untried bring the acts to 12, and the place is worn.
    if (untried != untriedBefore) {
        untriedBefore = untried;
        acts = 0;
    } else {
        ++acts;
    }
}

void MonkeyMap::forgetWay(const std::string& from, const std::string& kind) {
    if (const auto ways = mWays.find(from); ways != mWays.end()) ways->second.erase(kind);
}

int MonkeyMap::visits(const std::string& place) const {
    const auto found = mVisits.find(place);
    return found == mVisits.end() ? 0 : found->second;
}

int MonkeyMap::untriedAt(const std::string& place) const {
    const auto kinds = mKindsAt.find(place);
    if (kinds == mKindsAt.end()) return 0;
    // A set, so that an untried "skill_1" and "skill_2" count as one.
    std::set<std::string> untried;
    for (const std::string& kind : kinds->second) {
        if (!familyTried(kind)) untried.insert(familyOf(kind));
    }
    return int(untried.size());
}

bool MonkeyMap::holdsSomethingNew(const std::string& place) const {
    if (mToLookAt.contains(place)) return true;
    const auto since = mSinceNew.find(place);
    // A place without a count, as after lookAgain or recall, is not worn yet.
    return untriedAt(place) > 0 && (since == mSinceNew.end() || since->second.second < kActsUntilWorn);
}

bool MonkeyMap::familyTried(const std::string& kind) const {
    return mTriedFamilies.contains(familyOf(kind));
}

std::optional<std::string> MonkeyMap::wayOn(const std::string& from) const {
    // Breadth first, so that each place reached keeps the first step of a shortest way there. Of the places that hold
    // something new, the one seen least is chosen, and of those the nearest: a feature's screen seen once or twice
    // holds more that is new than the hero's card seen hundreds of times, though the card always shows an untried
    // control or two.
    std::map<std::string, std::string> firstStep{{from, {}}};
    // The start is already in firstStep, so a way that loops back never makes it the choice.
    std::deque<std::string> queue{from};
    std::optional<std::string> chosen;
    int fewestVisits = std::numeric_limits<int>::max();
    while (!queue.empty()) {
        const std::string place = queue.front();
        queue.pop_front();
        const auto ways = mWays.find(place);
        if (ways == mWays.end()) continue;
        for (const auto& [kind, to] : ways->second) {
            if (firstStep.contains(to)) continue;
            const std::string& step = place == from ? kind : firstStep[place];
            // The strict comparison leaves a tie with the place reached earlier, which is no
            // farther away. If x leads to B, seen 5 times, and y leads from there to C, seen
            // twice, C replaces B but the answer is still x.
            if (holdsSomethingNew(to) && visits(to) < fewestVisits) {
                chosen = step;
                fewestVisits = visits(to);
            }
            firstStep.emplace(to, step);
            queue.push_back(to);
        }
    }
    return chosen;
}

void MonkeyMap::lookAgain() {
    // A control that a closed feature refuses leads nowhere and asks nothing of the server.
    mTriedFamilies.clear();
    for (auto& [kind, experience] : mExperience) {
        if (experience.leadsTo.empty() && !experience.callsServer) experience.tries = 0;
        // One member that keeps its tries marks the whole family as tried again, even if the
        // others were reset.
        if (experience.tries > 0) mTriedFamilies.insert(familyOf(kind));
        // What the server shows there may be other hours later, such as a bout's inspiration in the war's schedule
        // while the sides get ready, and its controls are unknown until they are seen.
        if (experience.callsServer && !experience.leadsTo.empty()) mToLookAt.insert(experience.leadsTo);
    }
    mSinceNew.clear();
}

namespace {

Value textsOf(const std::set<std::string>& texts) {
    Value list = Value::arrayWithRoom(int(texts.size()));
    for (const std::string& text : texts) list.push(text);
    return list;
}

std::set<std::string> textsIn(const Value& list) {
    std::set<std::string> texts;
    for (const Value& text : list.elements()) texts.insert(text.text());
    return texts;
}

}  // namespace

Value MonkeyMap::remembered() const {
    const Value experience = Value::object(), kindsAt = Value::object(), ways = Value::object(),
                visits = Value::object();
    for (const auto& [kind, tried] : mExperience) {
        // recall reads these three by position, so their order must match there.
        experience.set(kind, Value::array({tried.tries, Value(tried.callsServer), tried.leadsTo}));
    }
    for (const auto& [place, kinds] : mKindsAt) kindsAt.set(place, textsOf(kinds));
    for (const auto& [from, toward] : mWays) {
        const Value each = ways.ensureObject(from);
        for (const auto& [kind, to] : toward) each.set(kind, to);
    }
    for (const auto& [place, times] : mVisits) visits.set(place, times);
    return Value::object({{"experience", experience},
                          {"kinds", kindsAt},
                          {"tried", textsOf(mTriedFamilies)},
                          {"ways", ways},
                          {"visits", visits},
                          {"to_look_at", textsOf(mToLookAt)}});
}

// Tried families and places to look at are replaced outright; the other notes are merged in, with
// an entry of the same key overwritten rather than added to.
void MonkeyMap::recall(const Value& remembered) {
    for (const auto& [kind, tried] : remembered["experience"].members()) {
        mExperience[kind] = {.tries = tried[0].integer(), .callsServer = tried[1].truthy(), .leadsTo = tried[2].text()};
    }
    for (const auto& [place, kinds] : remembered["kinds"].members()) mKindsAt[place] = textsIn(kinds);
    mTriedFamilies = textsIn(remembered["tried"]);
    for (const auto& [from, toward] : remembered["ways"].members()) {
        for (const auto& [kind, to] : toward.members()) mWays[from][kind] = to.text();
    }
    for (const auto& [place, times] : remembered["visits"].members()) mVisits[place] = times.integer();
    mToLookAt = textsIn(remembered["to_look_at"]);
    mSinceNew.clear();
}

std::size_t MonkeyMap::heldBytes() const {
    // Experience entries are summed by hand: a tree node for each, plus what its two strings hold.
    std::size_t bytes =
        mExperience.size() * HeldBytes::block(HeldBytes::kTreeNodeHeader + sizeof(decltype(mExperience)::value_type));
    for (const auto& [kind, experience] : mExperience) bytes += HeldBytes::of(kind) + HeldBytes::of(experience.leadsTo);
    return bytes + HeldBytes::of(mKindsAt) + HeldBytes::of(mTriedFamilies) + HeldBytes::of(mWays) +
           HeldBytes::of(mVisits) + HeldBytes::of(mSinceNew) + HeldBytes::of(mToLookAt);
}
