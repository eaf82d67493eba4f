/*
 * Reads from the live scene how a control presents itself: a suffix for its look, a weight for how
 * strongly it draws a tap, and the control under the game's pointing hand. The result of
 * `pointedAt` is meant for `pullOf`, which compares it by address.
 */
#include "drive/control_looks.h"

#include <limits>

#include "drive/scene_search.h"
#include "game/ui/item_base.h"
#include "game/ui/widgets/buttons.h"
#include "platform/controls/text_input.h"
#include "platform/render/filter.h"

std::string_view ControlLooks::lookOf(const DisplayObject& object) {
    if (const auto* item = dynamic_cast<const ItemBase*>(&object); item && item->isMasked()) return kGreyed;
    // A button that cannot be pressed yet, as one that waits for a choice, is another control once it can.
    if (const auto* button = dynamic_cast<const QOZ_ButtonBase*>(&object))
        return !button->enabled() ? kGreyed : button->isGlowing() ? "/glowing" : "";
    if (object.filter() == Filter::grey()) return kGreyed;
    if (const auto* box = dynamic_cast<const Container*>(&object)) {
        // One greyed direct child is enough; deeper descendants are not searched.
        for (int i = 0; i < box->numChildren(); ++i) {
            if (box->childAt(i)->filter() == Filter::grey()) return kGreyed;
        }
    }
    return {};
}

double ControlLooks::pullOf(DisplayObject& control, const DisplayObject* pointedAt) {
    constexpr double kEmptyBoxPull = 5, kGlowingPull = 8, kPointedAtPull = 15;
    // The strongest reason comes first and they do not add up: a glowing button under the hand
    // gives 15, not 23.
    if (&control == pointedAt) return kPointedAtPull;
    if (const auto* button = dynamic_cast<QOZ_ButtonBase*>(&control); button && button->isGlowing())
        return kGlowingPull;
    const auto* input = dynamic_cast<TextInput*>(&control);
    return input && input->text().empty() ? kEmptyBoxPull : 1;
}

const DisplayObject* ControlLooks::pointedAt(const std::vector<DisplayObject*>& controls) {
    const DisplayObject* smallest = nullptr;
    double smallestArea = std::numeric_limits<double>::max();
    for (const DisplayObject* pointer : SceneSearch::findAll("pointer")) {
        // Keeps only objects with exactly this name, whatever else the search matches.
        if (pointer->name() != "pointer") continue;
        const Point tip = pointer->localToGlobal({});
        for (const DisplayObject* control : controls) {
            const Rect bounds = control->boundsIn(nullptr);
            // Of nested controls the inner one wins: a 60 by 40 button (2400) beats the 200 by 100
            // row (20000) around it. Equal areas keep the one found first.
            if (bounds.contains(tip) && bounds.width * bounds.height < smallestArea) {
                smallest = control;
                smallestArea = bounds.width * bounds.height;
            }
        }
    }
    return smallest;
}
