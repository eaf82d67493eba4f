#include "drive/monkey.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <typeindex>

#include "core/log.h"
#include "drive/control_looks.h"
#include "drive/held_bytes.h"
#include "drive/monkey_kinds.h"
#include "drive/scene_search.h"
#include "game/ui/panel_base.h"
#include "game/ui/router.h"
#include "net/request_layer.h"
#include "platform/controls/list.h"
#include "platform/controls/tab_bar.h"
#include "platform/controls/text_input.h"
#include "platform/controls/toggle_button.h"

namespace {

/// Longer than any fight's uninterrupted stretch, and than the timeout of a request.
constexpr double kPatienceSeconds = 180;
constexpr int kMostActsInCircles = 600;
/// A screen and the dialog that it keeps showing make a circle.
constexpr std::size_t kScreensOfACircle = 2;
constexpr std::size_t kActsRemembered = 25;

const std::string& classOf(const DisplayObject& object) {
    static std::map<std::type_index, std::string> names;
    std::string& name = names[typeid(object)];
    if (name.empty()) name = SceneSearch::className(object);
    return name;
}

/// Keys such as "e12" and "M_001_3" only tell rows apart.
std::string withoutNumbers(std::string name) {
    std::erase_if(name, [](unsigned char c) { return std::isdigit(c); });
    return name;
}

/// Whether a list is a strip of tabs: one that runs across, whose rows are of more than one family, each opening
/// something of its own, as the activities' and the wilds' are, rather than the chapters of the campaign.
bool isATabStrip(const List& list) {
    if (list.layout().flow != ListLayout::Flow::horizontal) return false;
    std::set<std::string> families;
    const Container& rows = *list.content();
    for (int i = 0; i < rows.numChildren(); ++i) {
        if (dynamic_cast<const ListRow*>(rows.childAt(i))) families.insert(withoutNumbers(rows.childAt(i)->name()));
    }
    return families.size() > 1;
}

/// Each tab of a bar or a strip shows controls of its own, such as the guild's boss and war or the activities' group
/// buy and welfare, and so makes a place of its own.
void addChosenTabs(DisplayObject& object, std::string& place) {
    if (!object.visible()) return;
    if (const auto* bar = dynamic_cast<const TabBar*>(&object)) place += concat('#', bar->selectedIndex());
    if (const auto* strip = dynamic_cast<const List*>(&object);
        strip && strip->selectedIndex() >= 0 && isATabStrip(*strip))
        place += concat('#', strip->selectedIndex());
    if (auto* container = dynamic_cast<Container*>(&object)) {
        for (int i = 0; i < container->numChildren(); ++i) addChosenTabs(*container->childAt(i), place);
    }
}

/// Whether a dialog shows that asks for an answer, such as whether to keep a squad or to sell the heroes picked.
bool asksForAnAnswer() {
    return std::ranges::any_of(SceneSearch::findAll("dialog"), [](DisplayObject* dialog) {
        const auto* box = dynamic_cast<const Container*>(dialog);
        return dialog->name() == "dialog" && box && box->childByName("ok");
    });
}

TextInput* focusedInput(DisplayObject& object) {
    auto* input = dynamic_cast<TextInput*>(&object);
    return input && input->hasFocus() ? input : nullptr;
}

}  // namespace

Monkey::Monkey(Driver& driver, std::uint64_t seed) : mDriver(driver), mDice(seed) {
    if (const auto& account = mDriver.account()) {
        mNames.push_back(account->name);
        mPasswords.push_back(account->password);
    }
}

void Monkey::act() {
    // With work in hand, as the second of three squads to confirm or a question to answer, a player keeps his finger
    // on it rather than tapping about, scrolling or shopping: each of those mostly undid a squad or led away.
    noticeALateArrival(placeNow());
    if (goOnWithThePlan()) {
        finishAct();
        return;
    }
    const double chance = hasWorkInHand() ? 1 : unit();
    if (scrollTowardTheWayOn()) {
    } else if (chance < 0.08) {
        const Point point = anywhere();
        note(concat("tap ", std::round(point.x), ' ', std::round(point.y)));
        mDriver.quickTapAt(point);
    } else if (chance < 0.16) {
        const Point from = awaitControl();
        note("and drag it");
        mDriver.drag(from, anywhere(), 0.05 + unit() * 0.25);
    } else if (chance < 0.165) {
        note("key back");
        mDriver.host().pressKey(Key::back);
    } else if (chance < 0.2 && scrollAList()) {
    } else if (chance < 0.215 && canShop()) {
        buySomething();
    } else if (chance < 0.535 && canComeHome()) {
        // Mostly, since the login screen's own button goes on as whoever the device last played, a guest that it made
        // or an account that it registered, and then stays so through every restart of the game.
        comeHome();
    } else {
        const Point point = awaitControl();
        press(point);
        mTappedSinceSeen = true;
        // An impatient second tap finds whatever the first left behind.
        if (unit() < 0.05) mDriver.quickTapAt(point);
        TextInput* typedInto = nullptr;
        for (DisplayObject* hit = Stage::current()->hitTest(point); hit && !typedInto; hit = hit->parent()) {
            typedInto = focusedInput(*hit);
        }
        if (typedInto) {
            typeSomething(*typedInto);
        } else {
            pickMore(std::exchange(mLastRow, {}));
        }
    }
    finishAct();
}

void Monkey::finishAct() {
    // Often in haste, since that is when screens are caught halfway.
    mDriver.wait(unit() < 0.05 ? 1.5 : unit() * 0.45);
    learn();
    checkProgress();
}

void Monkey::press(const Point& point) {
    const std::size_t requestsBefore = SendAndSelect::pendingMethods().size();
    mDriver.quickTapAt(point);
    if (mLastUsed && SendAndSelect::pendingMethods().size() > requestsBefore) mLastUsed->callsServer = true;
}

void Monkey::learn() {
    for (const std::string& id : {mDriver.screen(), mDriver.popUp()}) {
        if (!id.empty()) mScreenIds.insert(id);
    }
    // A centre screen that was opened without becoming the current one, as the boss's last blow or a ranking of an
    // event is, has been seen all the same; it bears its id as its name.
    if (router() && router()->numChildren() > 0 && !router()->childAt(0)->name().empty())
        mScreenIds.insert(router()->childAt(0)->name());
    // A player who changed his password knows the new one.
    mDriver.keepNewPassword();
    if (router() && router()->isOnStage()) {
        ++mActsInTheGame;
        if (mDriver.account() && SendAndSelect::$uid == mDriver.account()->uid) ++mActsAsItself;
    }
    const std::string place = placeNow();
    mMap.arrived(mPlace, mLastKind, place);
    // As it arrives, and again once what the place asked the server for has come.
    if (const int visits = mMap.visits(place); visits == 1 || visits == 3) readTheScreen();
    arriveAt(place, mLastKind);
    // A question that a control of the game asked, rather than one of the dialog's own buttons.
    const bool asked = asksForAnAnswer();
    const bool askedBefore = std::exchange(mWasAsked, asked);
    mAsked = asked && !askedBefore && !mLastKind.empty() && mLastKind.find("/dialog/") == std::string::npos;
    if (mAsked) mAskedBy = mLastKind;
    mLastUsed = nullptr;
    mLastTapped = std::exchange(mLastKind, {});
}

void Monkey::arriveAt(const std::string& place, const std::string& by) {
    if (place == mPlace) return;
    const bool isNewWork = !by.empty() && !mDriver.popUp().empty() && !mFinishedBy.contains(place);
    mJustOpened = isNewWork ? place : "";
    if (mKindsSeenAt == mPlace) mKindsWhenLeft[mPlace] = mKindsSeen;
    const auto opened = mOpenedFrom.find(mPlace);
    if (opened != mOpenedFrom.end() && opened->second.first == place) {
        mBackFrom = opened->second;
        mBackFromItsWork = !MonkeyKinds::leavesWithoutDoing(by);
        // What did the pop-up's work: the control that asked the question answered, or the last one.
        if (mBackFromItsWork) mFinishedBy[mPlace] = by.ends_with("/dialog/ok") ? mAskedBy : by;
    } else if (!by.empty()) {
        // Only a way forward opens a place: one come back to, as the replacement is once its picker has chosen, keeps
        // the control that opened it, whose work the picker's choice went on with.
        mOpenedFrom[place] = {mPlace, by};
    }
    mPlace = place;
}

void Monkey::noticeALateArrival(const std::string& here) {
    // A pop-up that closes takes a moment: the place that the last tap led to may show only now.
    if (here == mPlace) return;
    mMap.arrived(mPlace, mLastTapped, here);
    arriveAt(here, std::exchange(mLastTapped, {}));
}

std::string Monkey::placeNow() const {
    // While no screen is the current one, as between the peak's squads, whose line-up is opened as the current screen,
    // the place is the centre screen shown, by the id that it bears: the squads are set at one place.
    std::string screen = mDriver.screen();
    if (screen.empty() && router() && router()->numChildren() > 0) screen = router()->childAt(0)->name();
    std::string place = concat(screen, '/', mDriver.popUp());
    addChosenTabs(*Stage::current(), place);
    return place;
}

double Monkey::appealOf(const std::string& kind, const Experience& control) {
    // A control never tried is worth as much as one that is known to reach the server, unless one of its family has
    // been tried.
    constexpr double kUntriedAppeal = 6;
    constexpr double kUntriedOfATriedFamilyAppeal = 2;
    const double untriedAppeal = mMap.familyTried(kind) ? kUntriedOfATriedFamilyAppeal : kUntriedAppeal;
    const double novelty = control.tries == 0 ? untriedAppeal : std::pow(1 + control.tries, -0.8);
    // A control that asks the server for the screen that it opens, such as the guild's door, counts as the way to
    // that screen as well, when that is worth more.
    const double asksTheServer = control.callsServer ? 6 * novelty : 0;
    if (control.leadsTo.empty()) return std::max(asksTheServer, novelty);
    // Towards places that it has seen less of than this one, and most of all towards those that still hold controls
    // that it never tried: a way that it knows to something new is worth more than one more try at something old.
    constexpr int kMostUntriedCounted = 8;
    const double fewerVisits = std::clamp((1.0 + mMap.visits(mPlace)) / (1 + mMap.visits(control.leadsTo)), 0.2, 8.0);
    const double frontier = mMap.holdsSomethingNew(control.leadsTo)
                                ? 1 + std::min(mMap.untriedAt(control.leadsTo), kMostUntriedCounted)
                                : 1;
    return std::max(asksTheServer, novelty * fewerVisits * frontier);
}

void Monkey::collect(DisplayObject& object, const std::string& screen, const std::string& path,
                     std::vector<Control>& found) {
    if (!object.visible() || !object.touchable()) return;
    const auto* container = dynamic_cast<Container*>(&object);
    const bool listens = object.hasListener(Events::kTouch);
    if (!container && !listens) return;

    const std::string& kind = classOf(object);
    const bool isScreen = dynamic_cast<PanelBase*>(&object) || kind.ends_with("Layer") || kind.ends_with("Alert");
    const bool isRow = dynamic_cast<ListRow*>(&object);
    const std::string& here = isScreen ? kind : screen;
    std::string name = isScreen ? kind : path;
    if (isRow) {
        // Rows that differ only in their numbers, such as heroes or items, do the same; rows of other names, such as
        // the tabs of a strip, each open something of their own.
        name += '/' + kind;
        if (!object.name().empty()) name += '/' + withoutNumbers(object.name());
    } else if (!isScreen && !object.name().empty()) {
        name += '/' + (listens ? object.name() : withoutNumbers(object.name()));
        // The tabs of a bar are numbered, but each shows something else.
        if (dynamic_cast<ToggleButton*>(&object) && dynamic_cast<TabBar*>(object.parent()))
            name += MonkeyMap::kOwnFamily;
    }
    if (!isScreen && (listens || isRow)) name += ControlLooks::lookOf(object);
    if (listens || isRow) found.push_back({name, here, &object});
    if (!container) return;
    for (int i = 0; i < container->numChildren(); ++i) collect(*container->childAt(i), here, name, found);
}

std::optional<Point> Monkey::aimAtControl() {
    DisplayObject::layOutAll();
    std::vector<Control> controls;
    collect(*Stage::current(), "Stage", {}, controls);
    collect(*Stage::current()->systemLayer(), "Stage", {}, controls);
    const std::string here = placeNow();
    noticeALateArrival(here);
    std::set<std::string> kinds;
    for (const Control& control : controls) {
        mMap.saw(here, control.kind);
        kinds.insert(control.kind);
    }
    const bool tappedHere = std::exchange(mTappedSinceSeen, false) && mKindsSeenAt == here;
    const std::set<std::string> before = std::exchange(mKindsSeen, std::move(kinds));
    mKindsSeenAt = here;
    if (const auto point = aimAtWhatFollows(controls, here, tappedHere ? &before : nullptr)) return point;
    return aimAtAnyButAPicksEcho(controls);
}

std::optional<Point> Monkey::aimAtAny(const std::vector<Control>& controls,
                                      const std::function<bool(const Control&)>& which) {
    std::vector<Control> chosen;
    std::ranges::copy_if(controls, std::back_inserter(chosen), which);
    return chosen.empty() ? std::nullopt : aimAt(chosen);
}

std::optional<Point> Monkey::aimAt(const std::vector<Control>& controls) {
    // A weighted lottery, drawn in advance, so that only the winners need a hit test.
    std::map<std::string_view, int> ofKind;
    std::vector<DisplayObject*> objects;
    for (const Control& control : controls) {
        ++ofKind[control.kind];
        objects.push_back(control.object);
    }
    const DisplayObject* pointed = ControlLooks::pointedAt(objects);
    std::multimap<double, const Control*> order;
    for (const Control& control : controls) {
        const double rarity = ofKind[control.kind] / appealOf(control.kind, mMap.experienceOf(control.kind)) /
                              ControlLooks::pullOf(*control.object, pointed);
        order.emplace(-std::log(1 - unit()) * rarity, &control);
    }

    for (const auto& [ticket, control] : order) {
        const std::optional<Point> point = SceneSearch::reachablePoint(*control->object);
        if (!point) continue;
        mLastUsed = &mMap.experienceOf(control->kind);
        mLastKind = control->kind;
        mMap.tried(control->kind);
        mLastRow = Weak<ListRow>(dynamic_cast<ListRow*>(control->object));
        mScreens.insert(control->screen);
        if (std::ranges::count(mRecentScreens, control->screen) == 0) {
            mRecentScreens.push_back(control->screen);
            if (mRecentScreens.size() > kScreensOfACircle) mRecentScreens.pop_front();
            mActsInCircles = 0;
        }
        note(concat("tap ", std::round(point->x), ' ', std::round(point->y), ' ', control->kind));
        return point;
    }
    return {};
}

Point Monkey::awaitControl() {
    constexpr double kLookEverySeconds = 0.5;
    for (double waited = 0; waited < kPatienceSeconds; waited += kLookEverySeconds) {
        if (const auto point = aimAtControl()) return *point;
        if (mDriver.host().hasQuit()) return {};
        mDriver.quickTapAt(anywhere());
        mDriver.wait(kLookEverySeconds);
    }
    giveUp("Nothing can be touched");
}

void Monkey::lookAgain() {
    mMap.lookAgain();
    mStepsPlanned = 0;
}

void Monkey::checkProgress() {
    // A fight that goes from round to round is getting somewhere, though it may offer no touch but its speed's: three
    // bouts of the peak at the lowest speed outlast the acts allowed in circles.
    std::string round;
    for (const DisplayObject* shown : SceneSearch::findAll("hud/round")) round += shown->shownText();
    if (round != std::exchange(mFightsRound, round) && !round.empty()) {
        mActsInCircles = 0;
        return;
    }
    if (++mActsInCircles > kMostActsInCircles) giveUp("No touch leads anywhere");
}

Point Monkey::anywhere() {
    const Size size = Stage::current()->size();
    return {unit() * size.width, unit() * size.height};
}

void Monkey::note(const std::string& act) {
    Log::debug("monkey: ", act);
    mLastActs.push_back(act);
    if (mLastActs.size() > kActsRemembered) mLastActs.pop_front();
}

std::string Monkey::lastActs() const {
    std::string lines = "Last acts:\n";
    for (const std::string& act : mLastActs) lines += concat("  ", act, '\n');
    return lines;
}

std::size_t Monkey::notesBytes() const {
    using HeldBytes::of;
    return mMap.heldBytes() + of(mOpenedFrom) + of(mScrolls) + of(mScrollsToward) + of(mFinishedBy) + of(mKindsSeen) +
           of(mKindsWhenLeft) + of(mScreens) + of(mScreenIds) + of(mLastActs) + of(mNames) + of(mPasswords) +
           of(mRead) + of(mRecentScreens) + mDriver.notesBytes();
}

void Monkey::giveUp(std::string_view why) const {
    throw std::runtime_error(concat("Dead end: ", why, ". ", lastActs(), "Shown:\n", mDriver.tree()));
}
