/*
 * Builds the whole row in the constructor; a maximum of 0 or less adds no star and leaves the
 * width 0.
 */
#include "game/ui/widgets/qoz_star_level.h"

#include "game/global/textures.h"

namespace {

constexpr double kStarGap = 2;

}  // namespace

QOZ_StarLevel::QOZ_StarLevel(int lv, int max, double scale) {
    for (int number = 1; number <= max; ++number) {
        const bool filled = number <= lv;
        const auto star =
            GlobalFunction::createImage(filled ? "UI_icon_avatarStar_0_0000" : "UI_icon_avatarStar_0_0002");
        star->centerPivot();
        star->setScale(scale);
        star->setTouchable(false);
        // Counting from 1, stars 20 wide have their centres at 22, 44 and 66.
        mWidth = number * (star->width() + kStarGap);
        add(star, {mWidth, filled ? 0.0 : -1.0});
    }
}
