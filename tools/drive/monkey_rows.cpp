#include "drive/monkey.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/strings.h"
#include "drive/scene_search.h"
#include "game/ui/item_base.h"
#include "platform/controls/list.h"
#include "platform/controls/scroller.h"

// How the monkey picks several rows of a list, scrolls lists to see beyond their edges, and heads for something new.

namespace {

void collectScrollers(DisplayObject& object, std::vector<Scroller*>& found) {
    if (!object.visible() || !object.touchable()) return;
    auto* scroller = dynamic_cast<Scroller*>(&object);
    if (scroller && scroller->maxScrollPosition() > 0) found.push_back(scroller);
    if (auto* container = dynamic_cast<Container*>(&object)) {
        for (int i = 0; i < container->numChildren(); ++i) collectScrollers(*container->childAt(i), found);
    }
}

bool isMasked(const ListRow& row) {
    const auto* item = dynamic_cast<const ItemBase*>(&row);
    return item && item->isMasked();
}

/// Rows that a player picks several of are of one kind, as the heroes of a list are: of one class, with names that
/// differ only in their numbers, and all bright or all greyed. Rows of other names, such as the tabs of the
/// activities' strip, each open something of their own, and one is looked at before the next.
bool ofOneKind(const ListRow& picked, const ListRow& other) {
    return typeid(picked) == typeid(other) && isMasked(picked) == isMasked(other) &&
           MonkeyMap::familyOf(picked.name()) == MonkeyMap::familyOf(other.name());
}

/// The list that a control lies in, if it can be scrolled.
Scroller* scrollerOf(DisplayObject& object) {
    for (DisplayObject* at = object.parent(); at; at = at->parent()) {
        if (auto* scroller = dynamic_cast<Scroller*>(at); scroller && scroller->maxScrollPosition() > 0)
            return scroller;
    }
    return nullptr;
}

}  // namespace

void Monkey::pickMore(const Weak<ListRow>& picked) {
    constexpr double kPicksMore = 0.5;
    constexpr std::uint64_t kMostPicked = 4;
    if (!picked || !picked->parent()) return;
    // Unless the row opened something, what comes next may want it.
    mPickedAt = placeNow();
    if (unit() >= kPicksMore) return;
    const Container& list = *picked->parent();
    std::vector<Weak<ListRow>> others;
    for (int i = 0; i < list.numChildren(); ++i) {
        auto* row = dynamic_cast<ListRow*>(list.childAt(i));
        if (row && row != picked.get() && ofOneKind(*picked.get(), *row)) others.emplace_back(row);
    }
    std::ranges::shuffle(others, mDice);
    std::uint64_t more = 1 + mDice() % kMostPicked;
    for (const Weak<ListRow>& other : others) {
        if (more == 0) break;
        // A tap may have taken the list away.
        const std::optional<Point> point = other ? SceneSearch::reachablePoint(*other.get()) : std::nullopt;
        if (!point) continue;
        note(concat("tap ", std::round(point->x), ' ', std::round(point->y), " another row"));
        mDriver.quickTapAt(*point);
        mDriver.wait(0.1);
        --more;
    }
}

std::optional<Point> Monkey::aimAlongTheWayOn(const std::vector<Control>& controls, const std::string& here) {
    const std::optional<std::string> way = mMap.wayOn(here);
    if (!way) return {};
    const std::string toward = concat(here, ' ', *way);
    if (auto point = aimAtAny(controls, [&](const Control& control) { return control.kind == *way; })) {
        note("on the way to something new");
        mScrollsToward.erase(toward);
        return point;
    }
    // A way that begins beyond the edge of a list, as a tab of the activities' strip does, is scrolled to, a few times
    // at most: it may be covered rather than beyond the edge.
    constexpr int kMostScrollsToward = 3;
    if (std::ranges::any_of(
            controls, [&](const Control& control) { return control.kind == *way && scrollerOf(*control.object); }) &&
        ++mScrollsToward[toward] <= kMostScrollsToward) {
        mScrollToward = {here, *way};
        return {};
    }
    mScrollsToward.erase(toward);
    mMap.forgetWay(here, *way);
    return {};
}

bool Monkey::scrollTowardTheWayOn() {
    const auto [at, kind] = std::exchange(mScrollToward, {});
    if (kind.empty() || at != placeNow()) return false;
    std::vector<Control> controls;
    collect(*Stage::current(), "Stage", {}, controls);
    return std::ranges::any_of(
        controls, [&](const Control& control) { return control.kind == kind && scrollToward(*control.object, kind); });
}

bool Monkey::scrollToward(DisplayObject& object, const std::string& what) {
    Scroller* list = scrollerOf(object);
    const std::optional<Point> from = list ? SceneSearch::reachablePoint(*list) : std::nullopt;
    if (!from) return false;
    const Rect shown = list->boundsIn(nullptr), target = object.boundsIn(nullptr);
    const bool across = list->content()->width() > list->width() && list->content()->height() <= list->height();
    // How far its middle lies from the list's, by most of the list's length at a time.
    const double most = 0.6 * (across ? shown.width : shown.height);
    const double beyond = std::clamp(across ? target.x + target.width / 2 - shown.x - shown.width / 2
                                            : target.y + target.height / 2 - shown.y - shown.height / 2,
                                     -most, most);
    const Point to = across ? Point{from->x - beyond, from->y} : Point{from->x, from->y - beyond};
    note(concat("scroll ", SceneSearch::className(*list), ' ', list->name(), " toward ", what));
    mDriver.drag(*from, to, 0.3);
    return true;
}

bool Monkey::scrollAList() {
    std::vector<Scroller*> lists;
    collectScrollers(*Stage::current(), lists);
    // The one scrolled least, since what lies beyond its edge is what it has not seen.
    Scroller* chosen = nullptr;
    std::optional<Point> from;
    int fewest = std::numeric_limits<int>::max();
    std::ranges::shuffle(lists, mDice);
    const auto keyOf = [this](const Scroller& list) {
        return concat(mPlace, ' ', SceneSearch::className(list), '/', list.name());
    };
    for (Scroller* list : lists) {
        const int scrolled = mScrolls[keyOf(*list)];
        if (scrolled >= fewest) continue;
        if (const auto point = SceneSearch::reachablePoint(*list)) {
            chosen = list;
            from = point;
            fewest = scrolled;
        }
    }
    if (!chosen) return false;
    ++mScrolls[keyOf(*chosen)];
    // Onwards from the start, back from the end, and either way between.
    const double position = chosen->scrollPosition();
    const double forwards = position <= 0 ? 1 : position >= chosen->maxScrollPosition() ? -1 : unit() < 0.5 ? 1 : -1;
    // A list scrolls along the way that its rows run beyond it.
    const bool across = chosen->content()->width() > chosen->width() && chosen->content()->height() <= chosen->height();
    const double distance = -forwards * (across ? chosen->width() : chosen->height()) * (0.3 + unit() * 0.4);
    const Point to = across ? Point{from->x + distance, from->y} : Point{from->x, from->y + distance};
    note(concat("scroll ", SceneSearch::className(*chosen), ' ', chosen->name(), forwards > 0 ? " onwards" : " back"));
    mDriver.drag(*from, to, 0.2 + unit() * 0.3);
    return true;
}
