/*
 * Walks the stage's display tree to find objects by query, to pick a point where a touch would
 * reach one, and to report what is shown as text. The queries and listings share one depth-first
 * walk over visible objects, while the crowding check has its own, since it must carry clipping
 * and opacity down the tree. A query is narrowed term by term, the matches of one term being the
 * scopes of the next. The entry points that read the whole stage lay it out first, so that places
 * and words are current. The pointers returned own nothing and hold only while their objects live.
 */
#include "drive/scene_search.h"

#include <cxxabi.h>

#include <cmath>

#include "core/strings.h"
#include "core/tools.h"
#include "game/global/language.h"
#include "game/global/text_markup.h"
#include "game/ui/panel_base.h"
#include "platform/scene/stage.h"
#include "platform/text/text_field.h"

namespace SceneSearch {

namespace {

using Visitor = std::function<void(DisplayObject&, int depth)>;

// Calls the visitor on the visible descendants, each parent before its children, but not on the
// object itself. An object that shows words is a leaf here: its inner parts are not visited, so a
// button and the label inside it do not both match. A hidden child takes its whole subtree with
// it.
void visitChildren(DisplayObject& object, int depth, const Visitor& visitor) {
    const auto* container = dynamic_cast<Container*>(&object);
    if (!container || !object.shownText().empty()) return;
    // A copy, so the system layer can be added at the end, and its references keep the children
    // alive while the visitor runs.
    std::vector<Ref<DisplayObject>> children = container->children();
    if (&object == Stage::current()) children.emplace_back(Stage::current()->systemLayer());
    for (const Ref<DisplayObject>& child : children) {
        if (!child->visible()) continue;
        visitor(*child, depth);
        visitChildren(*child, depth + 1, visitor);
    }
}

/// Wrapping puts breaks anywhere, so words are compared without their white space.
std::string squeezed(std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
    return text;
}

// A term that starts with "@" is looked up as a message and loses its markup, to be comparable
// with what the stage shows; another term stands as it is.
std::string wordsOf(std::string_view term) {
    if (!term.starts_with('@')) return std::string(term);
    const std::string message = GlobalLanguageStr::textOf(std::string(term.substr(1)));
    return Tools::clearString(Tools::clearHtmlTag(message));
}

std::vector<DisplayObject*> matchesWithin(const std::vector<DisplayObject*>& scopes, std::string_view term) {
    // Names are compared with the raw term, shown words with this squeezed form: "Buy now" matches
    // a label broken as "Buy\nnow".
    const std::string words = squeezed(wordsOf(term));
    std::vector<DisplayObject*> exact, partial;
    for (DisplayObject* scope : scopes) {
        visitChildren(*scope, 0, [&](DisplayObject& object, int) {
            const std::string shown = squeezed(object.shownText());
            // Without the check for empty words, a term that squeezes to nothing would match every
            // object that shows none.
            if (object.name() == term || (!shown.empty() && shown == words)) {
                exact.push_back(&object);
            } else if (!words.empty() && contains(shown, words)) {
                partial.push_back(&object);
            }
        });
    }
    // One exact match anywhere in the scopes discards all the partial ones, so "Buy" does not also
    // give "Buy all" when a plain "Buy" is there.
    return exact.empty() ? partial : exact;
}

// The number after the last "#" counts from zero over the matches of all scopes together. If what
// follows is no number, the "#" is part of the words. An index past the end gives an empty result,
// not an error.
std::vector<DisplayObject*> narrow(const std::vector<DisplayObject*>& scopes, std::string_view term) {
    const std::size_t hash = term.rfind('#');
    if (hash == std::string_view::npos || !Tools::strIsNumber(term.substr(hash + 1)))
        return matchesWithin(scopes, term);
    const std::vector<DisplayObject*> matches = matchesWithin(scopes, term.substr(0, hash));
    const std::size_t index = std::stoul(std::string(term.substr(hash + 1)));
    return index < matches.size() ? std::vector{matches[index]} : std::vector<DisplayObject*>{};
}

// An object counts as within itself, and null is within nothing, as when a hit test finds no
// object.
bool isWithin(const DisplayObject* object, const DisplayObject* ancestor) {
    while (object && object != ancestor) object = object->parent();
    return object != nullptr;
}

/// A label takes no touches itself; the row or button that it lies on does. A whole screen does not count as one.
const DisplayObject* touchTaker(const DisplayObject& object) {
    // Climbs towards the root, and each untouchable object on the way hands the touch to its
    // parent. For an untouchable label in an untouchable icon in a touchable row, the taker moves
    // from label to icon to row.
    const DisplayObject* taker = &object;
    for (const DisplayObject* above = &object; above->parent(); above = above->parent()) {
        if (dynamic_cast<const PanelBase*>(above->parent())) break;
        if (!above->touchable()) taker = above->parent();
    }
    // If the climb ends at the stage, any hit would count as reaching the object, so the object
    // itself must be hit instead.
    return taker == Stage::current() ? &object : taker;
}

}  // namespace

std::vector<DisplayObject*> findAll(std::string_view query) {
    DisplayObject::layOutAll();
    // Words may hold a slash themselves, as in "3/10".
    std::vector<DisplayObject*> found = narrow({Stage::current()}, query);
    if (!found.empty() || !contains(query, "/")) return found;

    // The whole query matched nothing, so the search starts afresh from the stage. Once a term
    // finds nothing, the later ones have no scopes and the result stays empty.
    found = {Stage::current()};
    for (const std::string& term : split(query, "/")) found = narrow(found, term);
    return found;
}

// Tries 25 points of the part of the box that lies on the stage, and returns the first whose
// topmost hit is the taker or something inside it. It gives nothing if the box is off the stage or
// covered at all those points.
std::optional<Point> reachablePoint(DisplayObject& object) {
    Stage& stage = *Stage::current();
    const Rect box = object.boundsIn(nullptr).intersected({0, 0, stage.size().width, stage.size().height});
    if (box.empty()) return {};
    const DisplayObject* taker = touchTaker(object);
    // The centre comes first and the edges last: a box from 100 to 300 is tried across at 200,
    // 150, 250, 120 and 280.
    for (const double down : {0.5, 0.25, 0.75, 0.1, 0.9}) {
        for (const double across : {0.5, 0.25, 0.75, 0.1, 0.9}) {
            const Point point{box.x + box.width * across, box.y + box.height * down};
            if (isWithin(stage.hitTest(point), taker)) return point;
        }
    }
    return {};
}

std::string className(const DisplayObject& object) {
    // The demangler allocates the name with malloc, so it must be released with free.
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, nullptr), std::free);
    return replaceAll(name.get(), "(anonymous namespace)::", "");
}

std::vector<std::string> texts() {
    DisplayObject::layOutAll();
    std::vector<std::string> all;
    visitChildren(*Stage::current(), 0, [&](DisplayObject& object, int) {
        if (std::string shown = object.shownText(); !shown.empty()) all.push_back(std::move(shown));
    });
    return all;
}

std::string tree() {
    DisplayObject::layOutAll();
    std::string lines;
    visitChildren(*Stage::current(), 0, [&](DisplayObject& object, int depth) {
        const std::string kind = className(object);
        const std::string shown = object.shownText();
        // This return drops only the object's own line; its children are still visited and keep
        // their true depth, so the indentation can jump by more than one.
        if (object.name().empty() && shown.empty() && !kind.starts_with("Item") && !kind.starts_with("Panel")) return;
        const Rect box = object.boundsIn(nullptr);
        lines += concat(std::string(depth, ' '), kind, object.name().empty() ? "" : " ", object.name(),
                        shown.empty() ? "" : concat(" \"", shown, '"'), " [", std::round(box.x), ',', std::round(box.y),
                        ' ', std::round(box.width), 'x', std::round(box.height), "]\n");
    });
    return lines;
}

namespace {

/// A title may be drawn twice, once darker a few pixels off, as its own shadow.
bool isShadowOf(const TextField* one, const TextField* other) {
    // The reach holds for each axis on its own, and the words must be equal.
    constexpr double kShadowReach = 4;
    const Point a = one->localToGlobal({0, 0});
    const Point b = other->localToGlobal({0, 0});
    return one->shownText() == other->shownText() && std::abs(a.x - b.x) <= kShadowReach &&
           std::abs(a.y - b.y) <= kShadowReach;
}

}  // namespace

std::string crowding() {
    DisplayObject::layOutAll();
    struct Shown {
        const TextField* field;
        Rect text;
        const DisplayObject* screen;
    };
    // Words of a pop-up may lie over those of the screen under it.
    const auto screenOf = [](const DisplayObject& object) {
        // Climbs until only two ancestors are left above: for root, layer, panel, row and label it
        // stops at the panel.
        const DisplayObject* screen = &object;
        while (screen->parent() && screen->parent()->parent() && screen->parent()->parent()->parent())
            screen = screen->parent();
        return screen;
    };
    std::vector<Shown> shown;
    std::string lines;
    const Stage& stage = *Stage::current();
    const Rect screen{0, 0, stage.size().width, stage.size().height};
    // Two labels that take turns in one place cross-fade: while one fades in the other fades out, so at most one of
    // them is more than half seen, and only such words are read as lying over others.
    constexpr double kHalfSeen = 0.5;
    // The clip and the opacity are passed by value, so what one branch narrows or dims does not
    // touch its siblings. Unlike the shared walk it goes on into containers that show words, down
    // to the text fields themselves.
    std::function<void(DisplayObject&, std::optional<Rect>, double)> visit =
        [&](DisplayObject& object, std::optional<Rect> clip, double alpha) {
            if (!object.visible() || object.alpha() <= 0) return;
            // Opacity multiplies down the tree: a field at 0.8 in a parent at 0.6 comes to 0.48
            // and is left out of the overlaps, though its box and stage checks still run.
            alpha *= object.alpha();
            if (const auto* field = dynamic_cast<const TextField*>(&object); field && !field->shownText().empty()) {
                const Rect local = field->textBounds();
                const Point a = field->localToGlobal({local.x, local.y});
                const Point b = field->localToGlobal({local.right(), local.bottom()});
                const Rect text{a.x, a.y, b.x - a.x, b.y - a.y};
                const Rect box = field->boundsIn(nullptr);
                const std::string what =
                    concat('"', field->shownText(), "\" [", std::round(text.x), ',', std::round(text.y), ' ',
                           std::round(text.width), 'x', std::round(text.height), "]");
                // Only the sides are checked, with three pixels of slack, and on the whole text
                // before any clipping.
                if (text.x < box.x - 3 || text.right() > box.right() + 3)
                    lines += concat("runs off its box ", std::round(box.x), ',', std::round(box.y), ' ',
                                    std::round(box.width), 'x', std::round(box.height), ": ", what, "\n");
                // Words that a box clips, as a scrolling text's are, are judged by their part that is seen.
                const Rect seen = clip ? text.intersected(*clip) : text;
                if (!seen.empty() && (seen.x < screen.x || seen.right() > screen.right() + 1 || seen.y < screen.y ||
                                      seen.bottom() > screen.bottom() + 1))
                    lines += concat("off the stage: ", what, "\n");
                if (!seen.empty() && alpha > kHalfSeen) shown.push_back({field, seen, screenOf(*field)});
                return;
            }
            const auto* container = dynamic_cast<Container*>(&object);
            if (!container) return;
            if (container->clipRect()) {
                const Rect c = *container->clipRect();
                const Point a = object.localToGlobal({c.x, c.y});
                const Point b = object.localToGlobal({c.right(), c.bottom()});
                const Rect global{a.x, a.y, b.x - a.x, b.y - a.y};
                // Nested clips can only shrink: 0 to 300 within 200 to 500 leaves 200 to 300.
                clip = clip ? clip->intersected(global) : global;
            }
            std::vector<Ref<DisplayObject>> children = container->children();
            if (&object == Stage::current()) children.emplace_back(Stage::current()->systemLayer());
            for (const Ref<DisplayObject>& child : children) visit(*child, clip, alpha);
        };
    visit(*Stage::current(), std::nullopt, 1);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const Rect both = shown[i].text.intersected(shown[j].text);
            // An overlap must be at least three pixels both ways: 40 by 2 is passed over, 40 by 3
            // is reported.
            if (shown[i].screen != shown[j].screen || both.width < 3 || both.height < 3) continue;
            if (isShadowOf(shown[i].field, shown[j].field)) continue;
            lines += concat("overlap: \"", shown[i].field->shownText(), "\" and \"", shown[j].field->shownText(),
                            "\" at ", std::round(both.x), ',', std::round(both.y), ' ', std::round(both.width), 'x',
                            std::round(both.height), "\n");
        }
    }
    return lines;
}

}  // namespace SceneSearch
