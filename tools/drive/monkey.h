#pragma once

#include <deque>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "drive/driver.h"

class ListRow;
class TextInput;

/// A player without a plan. It mostly taps controls that a finger can reach, the least tried first, so that it gets
/// deep into every screen, and heads for the places where it has left controls untried and away from those that it
/// has worn out; now and then it drags, presses a key, buys coins or taps anywhere at all.
///
/// Into a box that it has tapped it types something: a name, an address, a phone number or a password, often one that
/// it typed before, so that it can log in with what it registered; or else nonsense. Mostly it goes on to fill in the
/// other empty boxes of the form, and then often sends it with one of its buttons, as a player who has filled in a
/// form does.
///
/// A player who has an account of his own knows its name and password, and types them more often than any other; at
/// the login screen he now and then goes back into the game as himself, in his own zone, whatever other accounts and
/// zones he has looked at, so that a veteran goes on playing as the veteran.
class Monkey {
public:
    Monkey(Driver& driver, std::uint64_t seed);

    /// One tap or drag, and a pause. Throws `std::runtime_error` at a dead end: when nothing can be touched for
    /// minutes, or no touch leads anywhere.
    void act();

    /// After hours away, such as the night before a boss comes, it looks again at whatever led nowhere as if it were
    /// new to it: what was closed before may be open now.
    void lookAgain();

    /// The classes of the screens and pop-ups on which it could touch something.
    const std::set<std::string>& screens() const { return mScreens; }
    /// The ids of the centre screens and pop-ups that it has been on.
    const std::set<std::string>& screenIds() const { return mScreenIds; }
    /// For how many acts it was in the game, and for how many of those as the player of the walk's own account.
    int actsInTheGame() const { return mActsInTheGame; }
    int actsAsItself() const { return mActsAsItself; }
    /// What it did last, for the report of a failure.
    std::string lastActs() const;

private:
    struct Control {
        /// Controls that do the same, such as one button in all the rows of a list, are of one kind.
        std::string kind;
        std::string screen;
        DisplayObject* object;
    };

    /// What it has found out about one kind of control.
    struct Experience {
        int tries = 0;
        bool callsServer = false;
        std::string leadsTo;
    };

    void collect(DisplayObject& object, const std::string& screen, const std::string& path,
                 std::vector<Control>& found);
    std::optional<Point> aimAtControl();
    /// Draws one of these, and notes it as tried.
    std::optional<Point> aimAt(const std::vector<Control>& controls);
    Point awaitControl();
    void learn();
    double appealOf(const Experience& control);
    /// How many of the kinds of control that it has seen in a place it has never tried.
    int untriedAt(const std::string& place) const;
    void checkProgress();
    /// Often goes on to tap other rows of the list that a row was tapped in, as a player picks several of its heroes.
    void pickMore(const Weak<ListRow>& picked);
    void typeSomething(TextInput& input);
    void typeInto(const TextInput& input);
    void fillInTheRest(const TextInput& begun);
    void sendTheForm(const TextInput& filledIn);
    std::string aName();
    std::string aPassword();
    std::string nonsense();
    std::string recalledOr(std::deque<std::string>& recalled, std::string fresh);
    /// Whether it stands at the login screen with nothing under way, as the player of an account of its own.
    bool canComeHome() const;
    void comeHome();
    void buySomething();
    void buyOnThePayPopUp();
    void note(const std::string& act);
    [[noreturn]] void giveUp(std::string_view why) const;

    double unit() { return std::uniform_real_distribution<>()(mDice); }
    Point anywhere();

    Driver& mDriver;
    std::mt19937_64 mDice;
    std::map<std::string, Experience> mExperience;
    Experience* mLastUsed = nullptr;
    Weak<ListRow> mLastRow;
    /// A place is a screen together with its topmost pop-up.
    std::string mPlace;
    std::map<std::string, int> mVisits;
    std::map<std::string, std::set<std::string>> mKindsAt;
    std::set<std::string> mScreens;
    std::set<std::string> mScreenIds;
    std::deque<std::string> mLastActs;
    /// What it typed lately that a form could take.
    std::deque<std::string> mNames;
    std::deque<std::string> mPasswords;
    /// The screens that were touched lately, and for how many acts no other has been.
    std::deque<std::string> mRecentScreens;
    int mActsInCircles = 0;
    int mActsInTheGame = 0;
    int mActsAsItself = 0;
};
