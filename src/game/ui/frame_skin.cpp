/*
 * Supplies the look that framed panels share: a skin chosen by `FrameSkin::of`, a title, a plate
 * width and two mirrored corner ornaments, plus a plain ground for tips.
 */
#include "game/ui/frame_skin.h"

#include <cmath>

#include "game/global/app_state.h"
#include "game/global/textures.h"

const FrameSkin& FrameSkin::of(bool guild) {
    // Static, so the returned reference stays valid for as long as the program runs.
    static constexpr FrameSkin kUsual{"UI_bg_9slice_1_0000", {83, 94, 88, 100}, "UI_bg_9slice_3_0000", 90, 100,
                                      "UI_btn_9slice_0000",  0xFFCC66};
    static constexpr FrameSkin kGuild{
        "UI_guild_bg_1_0000", {180, 147, 20, 20}, "UI_guild_bg_3_0000", 50, 50, "UI_btn_guild_6_0000", 0xFFFFFF};
    return guild ? kGuild : kUsual;
}

Ref<QOZ_TextField> makeFrameTitle(std::string text, Size box, Color color) {
    const auto title = make<QOZ_TextField>(std::move(text), box.width, box.height);
    title->style({}, 30, color, HAlign::center);
    title->shadowFilter();
    return title;
}

double titlePlateWidth(double titleWidth) {
    // A title 60 wide gets a plate of 150; one of 10 or less gets the minimum of 100.
    return std::max(titleWidth + 90, 100.0);
}

Ref<Image> makeFrameOrnament(bool right) {
    const auto ornament = make<Image>(GlobalFunction::getTexture("UI_bg_9slice_2_0000"));
    // Mirroring makes the picture extend to the left of its position, so `placeFrameOrnaments`
    // measures the right one from the frame's right edge.
    if (right) ornament->setScaleX(-1);
    return ornament;
}

void placeFrameOrnaments(Image& left, Image& right, const Rect& frame) {
    constexpr Point kInset{15, 10};
    left.setPosition(frame.x + kInset.x, std::trunc(frame.y + kInset.y));
    // For a frame from 20 to 420 the ornaments stand at 35 and 405, on the same height.
    right.setPosition(frame.right() - kInset.x, left.y());
}

bool hasTipBackground() {
    return GlobalData::$isGameing;
}

Ref<SlicedImage> makeTipBackground(Size size) {
    const auto background = make<SlicedImage>(GlobalFunction::getTexture("UI_bg_0_9_0000"), Rect{70, 57, 60, 35});
    background->setSize(size.width, size.height);
    return background;
}
