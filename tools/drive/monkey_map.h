#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "core/value.h"

/// What a player without a plan remembers of the places of the game (a screen together with its topmost pop-up and its
/// chosen tabs): the kinds of control that he saw in each, how often he tried each kind, and where the controls that he
/// tapped took him. From that he knows a shortest way to the place, of those that still hold something that he never
/// tried, that he has seen least.
///
/// Controls whose names differ only in their numbers, such as a screen's four skills, are of one family: once one of
/// them has been tried, the others hold little that is new.
class MonkeyMap {
public:
    struct Experience {
        int tries = 0;
        bool callsServer = false;
        /// Where it led the last time, if anywhere.
        std::string leadsTo;
    };

    /// Acts at a place without anything new tried there, after which it no longer counts as holding something new:
    /// some of the controls that it shows may be covered, or out of the screen, for good.
    static constexpr int kActsUntilWorn = 12;

    /// Ends the kind of a control that is a family of its own whatever its numbers, such as a tab of a bar.
    static constexpr char kOwnFamily = '#';

    static std::string familyOf(const std::string& kind);

    Experience& experienceOf(const std::string& kind) { return mExperience[kind]; }
    void saw(const std::string& place, const std::string& kind) { mKindsAt[place].insert(kind); }
    /// Notes that a control of `kind` has been tapped.
    void tried(const std::string& kind);
    /// Notes that tapping `kind` at `from` led to `to`, and counts one act spent at `to`; `kind` is empty for an act
    /// other than a tap on a control.
    void arrived(const std::string& from, const std::string& kind, const std::string& to);
    /// Forgets a way that turned out not to be there, as when its control is covered.
    void forgetWay(const std::string& from, const std::string& kind);

    int visits(const std::string& place) const;
    /// How many families of control that it saw at a place it has never tried.
    int untriedAt(const std::string& place) const;
    bool holdsSomethingNew(const std::string& place) const;
    /// Whether another control of its family has been tried.
    bool familyTried(const std::string& kind) const;
    /// The kind of control at `from` that begins the shortest known way to the other place that holds something new
    /// and has been seen least, the nearest of those.
    std::optional<std::string> wayOn(const std::string& from) const;

    /// What led nowhere is looked at again as if new to it, no place counts as worn any more, and the places that a
    /// control asked the server for hold something new until they are seen again.
    void lookAgain();

    /// What it remembers, for a monkey of another process of the same walk to take up: the same player, back in the
    /// game after it was killed. No place counts as worn for the one who takes it up.
    Value remembered() const;
    void recall(const Value& remembered);

    /// What these notes hold on the heap.
    std::size_t heldBytes() const;

private:
    std::map<std::string, Experience> mExperience;
    std::map<std::string, std::set<std::string>> mKindsAt;
    /// The families that it has tried a control of.
    std::set<std::string> mTriedFamilies;
    std::map<std::string, std::map<std::string, std::string>> mWays;
    std::map<std::string, int> mVisits;
    /// Per place, how many families were untried when it last found something new there, and how many acts ago.
    std::map<std::string, std::pair<int, int>> mSinceNew;
    std::set<std::string> mToLookAt;
};
