#include "drive/monkey_map.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <limits>

std::string MonkeyMap::familyOf(std::string_view kind) {
    std::string family(kind);
    if (kind.ends_with(kOwnFamily)) return family;
    std::erase_if(family, [](unsigned char c) { return std::isdigit(c); });
    return family;
}

void MonkeyMap::saw(std::string_view place, std::string_view kind) {
    NotesMemory::Set& kinds = NotesMemory::entry(mKindsAt, place);
    if (!kinds.contains(kind)) kinds.emplace(kind);
}

void MonkeyMap::tried(const std::string& kind) {
    ++experienceOf(kind).tries;
    const std::string family = familyOf(kind);
    if (!mTriedFamilies.contains(family)) mTriedFamilies.emplace(family);
}

void MonkeyMap::arrived(const std::string& from, const std::string& kind, const std::string& to) {
    if (!kind.empty() && from != to) {
        NotesMemory::entry(NotesMemory::entry(mWays, from), kind) = to;
        experienceOf(kind).leadsTo = to;
    }
    ++NotesMemory::entry(mVisits, to);
    if (const auto seen = mToLookAt.find(to); seen != mToLookAt.end()) mToLookAt.erase(seen);
    auto& [untriedBefore, acts] = NotesMemory::entry(mSinceNew, to);
    const int untried = untriedAt(to);
    if (untried != untriedBefore) {
        untriedBefore = untried;
        acts = 0;
    } else {
        ++acts;
    }
}

void MonkeyMap::forgetWay(const std::string& from, const std::string& kind) {
    const auto ways = mWays.find(from);
    if (ways == mWays.end()) return;
    if (const auto way = ways->second.find(kind); way != ways->second.end()) ways->second.erase(way);
}

int MonkeyMap::visits(std::string_view place) const {
    const auto found = mVisits.find(place);
    return found == mVisits.end() ? 0 : found->second;
}

int MonkeyMap::untriedAt(std::string_view place) const {
    const auto kinds = mKindsAt.find(place);
    if (kinds == mKindsAt.end()) return 0;
    std::set<std::string> untried;
    for (const NotesMemory::Text& kind : kinds->second) {
        if (!familyTried(kind)) untried.insert(familyOf(kind));
    }
    return int(untried.size());
}

bool MonkeyMap::holdsSomethingNew(std::string_view place) const {
    if (mToLookAt.contains(place)) return true;
    const auto since = mSinceNew.find(place);
    return untriedAt(place) > 0 && (since == mSinceNew.end() || since->second.second < kActsUntilWorn);
}

bool MonkeyMap::familyTried(std::string_view kind) const {
    return mTriedFamilies.contains(familyOf(kind));
}

std::optional<std::string> MonkeyMap::wayOn(const std::string& from) const {
    // Breadth first, so that each place reached keeps the first step of a shortest way there. Of the places that hold
    // something new, the one seen least is chosen, and of those the nearest: a feature's screen seen once or twice
    // holds more that is new than the hero's card seen hundreds of times, though the card always shows an untried
    // control or two.
    std::map<std::string, std::string, NotesMemory::ByText> firstStep{{from, {}}};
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
            const std::string step = place == from ? std::string(kind) : firstStep.find(place)->second;
            if (holdsSomethingNew(to) && visits(to) < fewestVisits) {
                chosen = step;
                fewestVisits = visits(to);
            }
            firstStep.emplace(std::string(to), step);
            queue.emplace_back(to);
        }
    }
    return chosen;
}

void MonkeyMap::lookAgain() {
    // A control that a closed feature refuses leads nowhere and asks nothing of the server.
    mTriedFamilies.clear();
    for (auto& [kind, experience] : mExperience) {
        if (experience.leadsTo.empty() && !experience.callsServer) experience.tries = 0;
        if (experience.tries > 0) mTriedFamilies.emplace(familyOf(kind));
        // What the server shows there may be other hours later, such as a bout's inspiration in the war's schedule
        // while the sides get ready, and its controls are unknown until they are seen.
        if (experience.callsServer && !experience.leadsTo.empty()) mToLookAt.insert(experience.leadsTo);
    }
    mSinceNew.clear();
}

namespace {

Value textsOf(const NotesMemory::Set& texts) {
    Value list = Value::arrayWithRoom(int(texts.size()));
    for (const NotesMemory::Text& text : texts) list.push(std::string_view(text));
    return list;
}

NotesMemory::Set textsIn(const Value& list) {
    NotesMemory::Set texts;
    for (const Value& text : list.elements()) texts.emplace(text.text());
    return texts;
}

}  // namespace

Value MonkeyMap::remembered() const {
    const Value experience = Value::object(), kindsAt = Value::object(), ways = Value::object(),
                visits = Value::object();
    for (const auto& [kind, tried] : mExperience) {
        experience.set(std::string_view(kind),
                       Value::array({tried.tries, Value(tried.callsServer), std::string_view(tried.leadsTo)}));
    }
    for (const auto& [place, kinds] : mKindsAt) kindsAt.set(std::string_view(place), textsOf(kinds));
    for (const auto& [from, toward] : mWays) {
        const Value each = ways.ensureObject(std::string_view(from));
        for (const auto& [kind, to] : toward) each.set(std::string_view(kind), std::string_view(to));
    }
    for (const auto& [place, times] : mVisits) visits.set(std::string_view(place), times);
    return Value::object({{"experience", experience},
                          {"kinds", kindsAt},
                          {"tried", textsOf(mTriedFamilies)},
                          {"ways", ways},
                          {"visits", visits},
                          {"to_look_at", textsOf(mToLookAt)}});
}

void MonkeyMap::recall(const Value& remembered) {
    for (const auto& [kind, tried] : remembered["experience"].members()) {
        experienceOf(kind) = {.tries = tried[0].integer(),
                              .callsServer = tried[1].truthy(),
                              .leadsTo = NotesMemory::Text(tried[2].text())};
    }
    for (const auto& [place, kinds] : remembered["kinds"].members())
        NotesMemory::entry(mKindsAt, place) = textsIn(kinds);
    mTriedFamilies = textsIn(remembered["tried"]);
    for (const auto& [from, toward] : remembered["ways"].members()) {
        auto& ways = NotesMemory::entry(mWays, from);
        for (const auto& [kind, to] : toward.members()) NotesMemory::entry(ways, kind) = to.text();
    }
    for (const auto& [place, times] : remembered["visits"].members())
        NotesMemory::entry(mVisits, place) = times.integer();
    mToLookAt = textsIn(remembered["to_look_at"]);
    mSinceNew.clear();
}
