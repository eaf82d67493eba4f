#pragma once

#include <deque>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "drive/driver.h"
#include "drive/monkey_map.h"

class ListRow;
class TextInput;

/// A player without a plan. It mostly taps controls that a finger can reach, the least tried first, so that it gets
/// deep into every screen, and heads for the places where it has left controls untried and away from those that it
/// has worn out: from a place where nothing is new it mostly takes the shortest way that it knows to the place that
/// still holds something new and that it has seen least. Where the game points its hand, as at the next stage of a
/// run, it mostly taps. Now and then it scrolls a list, drags, presses a key, buys coins or taps anywhere at all.
///
/// It finishes what takes several steps: after picking rows of a list it often presses a button of the same place, as
/// the heroes of an army are picked and then sent; back from a pop-up that a control had opened, it often goes on
/// with the control beside that one, as the line-ups of several teams are set in turn. Asked by a dialog whether it
/// means what it just pressed, it mostly says yes. It picks more rows only of the kind that it picked, as heroes
/// are: the tabs of a strip are rows too, and each is looked at before the next.
///
/// Into a box that it has tapped it types something: a name, an address, a phone number or a password, often one that
/// it typed before, so that it can log in with what it registered; or else nonsense. Mostly it goes on to fill in the
/// other empty boxes of the form, and then often sends it with one of its buttons, as a player who has filled in a
/// form does. Now and then it types a word that it has read on the screen, or a number near one.
///
/// A player who has an account of his own knows its name and password, and types them more often than any other; at
/// the login screen he now and then goes back into the game as himself, in his own zone, whatever other accounts and
/// zones he has looked at, so that a veteran goes on playing as the veteran.
///
/// It has one plan of its own. A player who has learned as many of his guild's research skills as his VIP level
/// allows, in a guild that has opened one that he has not learned, means to swap one of his for it: as his own player
/// he takes the next step toward that wherever one shows, from the hub's guild door to the question's yes, until the
/// skills that he has learned change, or a few dozen steps have led nowhere; after hours away he tries again.
class Monkey {
public:
    Monkey(Driver& driver, std::uint64_t seed);

    /// One tap or drag, and a pause. Throws `std::runtime_error` at a dead end: when nothing can be touched for
    /// minutes, or no touch leads anywhere.
    void act();

    /// After hours away, such as the night before a boss comes, it looks again at whatever led nowhere as if it were
    /// new to it: what was closed before may be open now.
    void lookAgain();

    /// What it remembers of the game's places, for a monkey of the same walk in another process of the client.
    Value remembered() const { return mMap.remembered(); }
    void recall(const Value& remembered) { mMap.recall(remembered); }

    /// The classes of the screens and pop-ups on which it could touch something.
    const std::set<std::string>& screens() const { return mScreens; }
    /// The ids of the centre screens and pop-ups that it has been on.
    const std::set<std::string>& screenIds() const { return mScreenIds; }
    /// For how many acts it was in the game, and for how many of those as the player of the walk's own account.
    int actsInTheGame() const { return mActsInTheGame; }
    int actsAsItself() const { return mActsAsItself; }
    /// What it did last, for the report of a failure.
    std::string lastActs() const;
    /// What its notes (its map of the places and what it keeps of the acts, the screens and the words seen lately)
    /// and its driver's hold on the heap, which is the walk's and not the game's.
    std::size_t notesBytes() const;

private:
    struct Control {
        /// Controls that do the same, such as one button in all the rows of a list, are of one kind.
        std::string kind;
        std::string screen;
        DisplayObject* object;
    };

    using Experience = MonkeyMap::Experience;

    void collect(DisplayObject& object, const std::string& screen, const std::string& path,
                 std::vector<Control>& found);
    std::optional<Point> aimAtControl();
    /// A control that goes on with what the last acts began, if any. `before` holds the kinds of control that the
    /// place showed before the tap just made there, if it was one.
    /// Whether the last acts began something that the next goes on with: a question to answer, a pop-up just opened or
    /// opened again for the same work, or a place come back to by a pop-up's work, as the next of three squads.
    bool hasWorkInHand() const;
    std::optional<Point> aimAtWhatFollows(const std::vector<Control>& controls, const std::string& here,
                                          const std::set<std::string>* before);
    /// A control elsewhere at the place that bears the name of one of its rows, as a hero placed in the squad being set
    /// up does, shows that row's pick, whether it was just picked or came picked: tapping it mostly takes it back.
    static std::set<std::string> namesOfRows(const std::vector<Control>& controls);
    static bool showsARowsPick(const Control& control, const std::set<std::string>& rows);
    /// Mostly draws a control other than one that shows a row's pick.
    std::optional<Point> aimAtAnyButAPicksEcho(const std::vector<Control>& controls);
    /// Draws one of these, and notes it as tried.
    std::optional<Point> aimAt(const std::vector<Control>& controls);
    std::optional<Point> aimAtAny(const std::vector<Control>& controls,
                                  const std::function<bool(const Control&)>& which);
    Point awaitControl();
    void learn();
    double appealOf(const std::string& kind, const Experience& control);
    std::string placeNow() const;
    /// Notes that the place has changed to `place`, after a tap on a control of kind `by` if that is not empty: where
    /// it came from, and whether it is back from a pop-up, by its work or not.
    void arriveAt(const std::string& place, const std::string& by);
    /// Notes the place that the last tap led to if it shows only now, as when a pop-up closes a moment later.
    void noticeALateArrival(const std::string& here);
    /// Drags a list that it has scrolled less than the others at this place, to see what lies beyond its edge.
    bool scrollAList();
    /// On along the shortest known way to something new, from a place where nothing is new.
    std::optional<Point> aimAlongTheWayOn(const std::vector<Control>& controls, const std::string& here);
    /// Drags the list that holds the first control of the way on that lies beyond its edge toward it, if there is one.
    bool scrollTowardTheWayOn();
    /// The pause after an act, and what it learns from it.
    void finishAct();
    /// A tap on a control that `aimAt` drew.
    void press(const Point& point);
    /// Drags the list that holds `target` toward it, if it lies in one that scrolls and can be reached.
    bool scrollToward(DisplayObject& target, const std::string& what);
    /// Whether it means to swap a skill of its guild's research, and the next step of that taken if one shows.
    bool meansToSwapASkill();
    bool goOnWithThePlan();
    void checkProgress();
    /// Often goes on to tap other rows of the list that a row was tapped in, as a player picks several of its heroes.
    void pickMore(const Weak<ListRow>& picked);
    void typeSomething(TextInput& input);
    void typeInto(const TextInput& input);
    void fillInTheRest(const TextInput& begun);
    void sendTheForm(const TextInput& filledIn);
    std::string aName();
    /// Keeps the words that a place shows, such as the names and ids of other players, to type them later.
    void readTheScreen();
    std::string aWordRead();
    std::string aPassword();
    std::string nonsense();
    std::string recalledOr(std::deque<std::string>& recalled, std::string fresh);
    /// Whether it stands at the login screen with nothing under way, as the player of an account of its own.
    bool canComeHome() const;
    /// Whether it is at an open screen of the game, from which a player reaches the shop, with nothing under way.
    bool canShop() const;
    void comeHome();
    void buySomething();
    void buyOnThePayPopUp();
    void note(const std::string& act);
    [[noreturn]] void giveUp(std::string_view why) const;

    double unit() { return std::uniform_real_distribution<>()(mDice); }
    Point anywhere();

    Driver& mDriver;
    std::mt19937_64 mDice;
    MonkeyMap mMap;
    Experience* mLastUsed = nullptr;
    std::string mLastKind;
    /// The kind of control tapped in the last act, until the place that it led to has shown.
    std::string mLastTapped;
    Weak<ListRow> mLastRow;
    /// A place is a screen together with its topmost pop-up and the tabs chosen in the bars shown.
    std::string mPlace;
    /// Where rows were just picked, which wants a button that takes them.
    std::string mPickedAt;
    /// For each place, the place and the kind of control that it was last opened from.
    std::map<std::string, std::pair<std::string, std::string>> mOpenedFrom;
    /// How often it has scrolled each list of each place.
    std::map<std::string, int> mScrolls;
    /// The place and the kind of the control that begins the way on, lying beyond the edge of its list; and how often
    /// it has scrolled toward each such control in vain.
    std::pair<std::string, std::string> mScrollToward;
    std::map<std::string, int> mScrollsToward;
    /// Back at a place from what a control there opened: the place and that control's kind.
    std::pair<std::string, std::string> mBackFrom;
    /// Whether it came back from there by a control that did what the pop-up was for, rather than by closing it.
    bool mBackFromItsWork = false;
    /// Whether the last tap on a control of the game brought a question, and whether one showed before it.
    bool mAsked = false;
    bool mWasAsked = false;
    /// The control whose question was answered last.
    std::string mAskedBy;
    /// For each pop-up, the control that last did its work; and whether the control just tapped opens it again to
    /// do the same.
    std::map<std::string, std::string> mFinishedBy;
    bool mDoingItAgain = false;
    /// The button that it pressed again because its last press changed what its place showed, and how often in a row.
    std::string mPressedAgain;
    int mPressesInARow = 0;
    /// A pop-up that a control just opened, whose work it has never done.
    std::string mJustOpened;
    /// The kinds of control that it saw at its last look, and where; and whether it has tapped a control since.
    std::set<std::string> mKindsSeen;
    std::string mKindsSeenAt;
    /// The kinds of control that each place showed when it was last left.
    std::map<std::string, std::set<std::string>> mKindsWhenLeft;
    bool mTappedSinceSeen = false;
    std::set<std::string> mScreens;
    std::set<std::string> mScreenIds;
    std::deque<std::string> mLastActs;
    /// What it typed lately that a form could take.
    std::deque<std::string> mNames;
    std::deque<std::string> mPasswords;
    /// Words that it read on the places that it has been to.
    std::deque<std::string> mRead;
    /// The screens that were touched lately, and for how many acts no other has been.
    std::deque<std::string> mRecentScreens;
    int mActsInCircles = 0;
    /// The round that a fight on the stage shows, if any, when last looked at.
    std::string mFightsRound;
    /// The skills that it had learned when it first meant to swap one, and whether it has; the steps of the plan taken
    /// since it last came back after hours, and the last of them.
    std::string mSkillsWhenPlanned;
    bool mSwapped = false;
    int mStepsPlanned = 0;
    std::string_view mLastStepPlanned;
    int mActsInTheGame = 0;
    int mActsAsItself = 0;
};
