#include "drive/scene_search.h"

#include <cxxabi.h>

#include <cmath>

#include "core/strings.h"
#include "core/tools.h"
#include "game/global/language.h"
#include "game/global/text_markup.h"
#include "game/ui/panel_base.h"
#include "platform/scene/stage.h"

namespace SceneSearch {

namespace {

using Visitor = std::function<void(DisplayObject&, int depth)>;

void visitChildren(DisplayObject& object, int depth, const Visitor& visitor) {
    const auto* container = dynamic_cast<Container*>(&object);
    if (!container || !object.shownText().empty()) return;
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

std::string wordsOf(std::string_view term) {
    if (!term.starts_with('@')) return std::string(term);
    const std::string message = GlobalLanguageStr::textOf(std::string(term.substr(1)));
    return Tools::clearString(Tools::clearHtmlTag(message));
}

std::vector<DisplayObject*> matchesWithin(const std::vector<DisplayObject*>& scopes, std::string_view term) {
    const std::string words = squeezed(wordsOf(term));
    std::vector<DisplayObject*> exact, partial;
    for (DisplayObject* scope : scopes) {
        visitChildren(*scope, 0, [&](DisplayObject& object, int) {
            const std::string shown = squeezed(object.shownText());
            if (object.name() == term || (!shown.empty() && shown == words)) {
                exact.push_back(&object);
            } else if (!words.empty() && contains(shown, words)) {
                partial.push_back(&object);
            }
        });
    }
    return exact.empty() ? partial : exact;
}

std::vector<DisplayObject*> narrow(const std::vector<DisplayObject*>& scopes, std::string_view term) {
    const std::size_t hash = term.rfind('#');
    if (hash == std::string_view::npos || !Tools::strIsNumber(term.substr(hash + 1)))
        return matchesWithin(scopes, term);
    const std::vector<DisplayObject*> matches = matchesWithin(scopes, term.substr(0, hash));
    const std::size_t index = std::stoul(std::string(term.substr(hash + 1)));
    return index < matches.size() ? std::vector{matches[index]} : std::vector<DisplayObject*>{};
}

bool isWithin(const DisplayObject* object, const DisplayObject* ancestor) {
    while (object && object != ancestor) object = object->parent();
    return object != nullptr;
}

/// A label takes no touches itself; the row or button that it lies on does. A whole screen does not count as one.
const DisplayObject* touchTaker(const DisplayObject& object) {
    const DisplayObject* taker = &object;
    for (const DisplayObject* above = &object; above->parent(); above = above->parent()) {
        if (dynamic_cast<const PanelBase*>(above->parent())) break;
        if (!above->touchable()) taker = above->parent();
    }
    return taker == Stage::current() ? &object : taker;
}

}  // namespace

std::vector<DisplayObject*> findAll(std::string_view query) {
    DisplayObject::layOutAll();
    // Words may hold a slash themselves, as in "3/10".
    std::vector<DisplayObject*> found = narrow({Stage::current()}, query);
    if (!found.empty() || !contains(query, "/")) return found;

    found = {Stage::current()};
    for (const std::string& term : split(query, "/")) found = narrow(found, term);
    return found;
}

std::optional<Point> reachablePoint(DisplayObject& object) {
    Stage& stage = *Stage::current();
    const Rect box = object.boundsIn(nullptr).intersected({0, 0, stage.size().width, stage.size().height});
    if (box.empty()) return {};
    const DisplayObject* taker = touchTaker(object);
    for (const double down : {0.5, 0.25, 0.75, 0.1, 0.9}) {
        for (const double across : {0.5, 0.25, 0.75, 0.1, 0.9}) {
            const Point point{box.x + box.width * across, box.y + box.height * down};
            if (isWithin(stage.hitTest(point), taker)) return point;
        }
    }
    return {};
}

std::string className(const DisplayObject& object) {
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
        if (object.name().empty() && shown.empty() && !kind.starts_with("Item") && !kind.starts_with("Panel")) return;
        const Rect box = object.boundsIn(nullptr);
        lines += concat(std::string(depth, ' '), kind, object.name().empty() ? "" : " ", object.name(),
                        shown.empty() ? "" : concat(" \"", shown, '"'), " [", std::round(box.x), ',', std::round(box.y),
                        ' ', std::round(box.width), 'x', std::round(box.height), "]\n");
    });
    return lines;
}

}  // namespace SceneSearch
