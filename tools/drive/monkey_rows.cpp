#include "drive/monkey.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/strings.h"
#include "drive/scene_search.h"
#include "game/ui/item_base.h"
#include "platform/controls/list.h"
#include "platform/controls/scroller.h"

// How the monkey picks several rows of a list, and scrolls lists to see beyond their edges.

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

}  // namespace

void Monkey::pickMore(const Weak<ListRow>& picked) {
    constexpr double kPicksMore = 0.5;
    constexpr std::uint64_t kMostPicked = 4;
    if (!picked || !picked->parent()) return;
    // Unless the row opened something, what comes next may want it.
    mPickedAt = placeNow();
    mPicked = {picked->name()};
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
        mPicked.insert(other->name());
        mDriver.quickTapAt(*point);
        mDriver.wait(0.1);
        --more;
    }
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
