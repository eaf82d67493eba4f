/*
 * Makes lists with the game's defaults, and a new scroll bar for each list that gets one, since a
 * display object can have just one parent.
 */
#include "game/ui/widgets/lists.h"

#include "game/global/textures.h"
#include "platform/scene/image.h"

Ref<ScrollBar> GlobalData::verticalScrollBarFactory() {
    constexpr double kLeastThumbHeight = 10;
    constexpr double kInset = 4;
    const auto thumb = SlicedImage::vertical(GlobalFunction::getTexture("UI_bar_0_0000"), 5, 10);
    thumb->setHeight(kLeastThumbHeight);
    return make<ScrollBar>(thumb, kInset);
}

Ref<List> makeList(Size size, const ListLayout& layout) {
    const auto list = make<List>(size, layout);
    list->setSelectable(false);
    // Every flow other than horizontal gets the bar.
    if (layout.flow != ListLayout::Flow::horizontal) list->setScrollBar(GlobalData::verticalScrollBarFactory());
    return list;
}
