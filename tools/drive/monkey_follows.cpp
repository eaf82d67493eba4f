#include <algorithm>

#include "drive/control_looks.h"
#include "drive/monkey.h"
#include "drive/monkey_kinds.h"
#include "drive/scene_search.h"
#include "platform/controls/scroller.h"
#include "platform/controls/text_input.h"

// How the monkey goes on with what its last acts began: a pop-up's work, a question, the rows that it picked.

using MonkeyKinds::inARow;
using MonkeyKinds::undoes;

namespace {

bool isAnEmptyBox(DisplayObject& object) {
    const auto* input = dynamic_cast<TextInput*>(&object);
    return input && input->text().empty() && SceneSearch::reachablePoint(object);
}

}  // namespace

std::optional<Point> Monkey::aimAtWhatFollows(const std::vector<Control>& controls, const std::string& here,
                                              const std::set<std::string>* before) {
    // Once a pop-up has done its work, a player who has more of the same to do mostly goes on with it, as the peak's
    // three squads are placed one after the other: what he does in between, such as taking a hero off the next squad,
    // mostly undoes it.
    constexpr double kFollowsOn = 0.7, kGoesOnWithTheWork = 0.9;
    const std::string pickedAt = std::exchange(mPickedAt, {});
    const std::set<std::string> rows = namesOfRows(controls);
    const auto showsThePick = [&](const Control& control) { return showsARowsPick(control, rows); };
    const auto [backAt, opener] = std::exchange(mBackFrom, {});
    const bool itsWorkDone = std::exchange(mBackFromItsWork, false);
    const bool asked = std::exchange(mAsked, false);
    const bool again = std::exchange(mDoingItAgain, false);
    const bool goesOn = again || asked || (itsWorkDone && backAt == here);
    // A pop-up that a control opened, whose work it has never done, is mostly done as it opens, as a player who opens
    // his saved squads to keep them again confirms them: what he tries there first mostly changes what it shows.
    constexpr double kDoesItsWorkAsItOpens = 0.5;
    if (std::exchange(mJustOpened, {}) == here && unit() < kDoesItsWorkAsItOpens) {
        if (auto point = aimAtAny(controls, [](const Control& control) {
                return MonkeyKinds::confirms(control.kind) && !inARow(*control.object) &&
                       !control.kind.ends_with(ControlLooks::kGreyed);
            })) {
            note("its work as it opens");
            // A pop-up that this opens, and whose work it did before, is done as before.
            mDoingItAgain = mFinishedBy.contains(mMap.experienceOf(mLastKind).leadsTo);
            return point;
        }
    }
    if (unit() >= (goesOn ? kGoesOnWithTheWork : kFollowsOn)) return {};
    // Doing again what a pop-up did before, it does it as before, as each of the peak's squads is confirmed in turn.
    if (const auto finished = mFinishedBy.find(here); again && finished != mFinishedBy.end()) {
        if (auto point = aimAtAny(controls, [&](const Control& control) { return control.kind == finished->second; })) {
            note("as before");
            return point;
        }
    }
    // Asked whether he means what he pressed, as whether to keep a squad or to sell, a player mostly does.
    if (asked) {
        if (auto point =
                aimAtAny(controls, [](const Control& control) { return control.kind.ends_with("/dialog/ok"); })) {
            note("yes to the question");
            return point;
        }
    }
    // What a tap brought up at its place, as a chest's gifts with the button that claims them, is looked at next.
    if (before) {
        if (auto point = aimAtAny(controls, [&](const Control& control) {
                return !before->contains(control.kind) && !inARow(*control.object) && !undoes(control.kind) &&
                       !control.kind.ends_with(ControlLooks::kGreyed) && !showsThePick(control);
            })) {
            note("what the tap brought");
            return point;
        }
    }
    // A button that changed what its place shows without leaving it, as the attack's set-up goes on to its next squad
    // when the last is kept, is pressed again, as often as a set-up has squads.
    constexpr int kMostPressesInARow = 3;
    const std::string pressed = std::exchange(mPressedAgain, {});
    const bool pressedAgain = !mLastTapped.empty() && pressed == mLastTapped;
    const int presses = pressedAgain ? mPressesInARow : 1;
    if (before && !mLastTapped.empty() && presses < kMostPressesInARow && !undoes(mLastTapped) &&
        std::ranges::any_of(controls, [&](const Control& control) { return !before->contains(control.kind); })) {
        if (auto point = aimAtAny(controls, [&](const Control& control) {
                return control.kind == mLastTapped && !inARow(*control.object);
            })) {
            note("again, as it went on");
            mPressedAgain = mLastTapped;
            mPressesInARow = presses + 1;
            return point;
        }
    }
    // Rows that were picked want a button that takes them, not one that puts them back.
    if (pickedAt == here) {
        if (auto point = aimAtAny(controls, [&](const Control& control) {
                return !inARow(*control.object) && !undoes(control.kind) && !showsThePick(control);
            })) {
            note("after the rows");
            return point;
        }
    }
    // Back from a picker that a control opened, the next one: a control beside it, tried less often, or the same
    // control again once the picker has done its work, as the peak's defence squads are set in turn from one button;
    // never one that takes back what was done, as the squads' reset does.
    if (backAt == here) {
        // What the pop-up's work made possible, as the button that a picker's choice lit up, comes first.
        const auto left = mKindsWhenLeft.find(here);
        if (itsWorkDone && left != mKindsWhenLeft.end()) {
            if (auto point = aimAtAny(controls, [&](const Control& control) {
                    return !left->second.contains(control.kind) && !inARow(*control.object) && !undoes(control.kind) &&
                           !control.kind.ends_with(ControlLooks::kGreyed) && !showsThePick(control);
                })) {
                note("what the work of " + opener + " brought");
                return point;
            }
        }
        const std::string beside = opener.substr(0, opener.rfind('/') + 1);
        const int openerTries = mMap.experienceOf(opener).tries;
        if (auto point = aimAtAny(controls, [&](const Control& control) {
                if (itsWorkDone && control.kind == opener) return true;
                // A list beside it, which a tap only scrolls, is no next step.
                return control.kind.starts_with(beside) && control.kind.find('/', beside.size()) == std::string::npos &&
                       !dynamic_cast<const Scroller*>(control.object) &&
                       mMap.experienceOf(control.kind).tries < openerTries && !undoes(control.kind);
            })) {
            note("the next one after " + opener);
            mDoingItAgain = itsWorkDone && mLastKind == opener;
            return point;
        }
    }
    // A form is never done with while a box of it is empty: what it sends depends on what is typed.
    if (mMap.holdsSomethingNew(here) ||
        std::ranges::any_of(controls, [](const Control& control) { return isAnEmptyBox(*control.object); }))
        return {};
    // Nothing new here: on along the shortest known way to something new.
    return aimAlongTheWayOn(controls, here);
}

bool Monkey::hasWorkInHand() const {
    return mAsked || mDoingItAgain || !mJustOpened.empty() || (mBackFromItsWork && !mBackFrom.first.empty());
}

std::set<std::string> Monkey::namesOfRows(const std::vector<Control>& controls) {
    std::set<std::string> names;
    for (const Control& control : controls) {
        if (dynamic_cast<const ListRow*>(control.object) && !control.object->name().empty())
            names.insert(control.object->name());
    }
    return names;
}

bool Monkey::showsARowsPick(const Control& control, const std::set<std::string>& rows) {
    return rows.contains(control.object->name()) && !inARow(*control.object);
}

std::optional<Point> Monkey::aimAtAnyButAPicksEcho(const std::vector<Control>& controls) {
    // A player takes a hero out of a squad from his row as well, and seldom from where the squad shows him.
    constexpr double kLeavesTheEchoes = 0.85;
    if (unit() < kLeavesTheEchoes) {
        const std::set<std::string> rows = namesOfRows(controls);
        if (auto point = aimAtAny(controls, [&](const Control& control) { return !showsARowsPick(control, rows); }))
            return point;
    }
    return aimAt(controls);
}
