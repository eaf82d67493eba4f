/*
 * Puts an icon on a background that sits at the origin, centring it there unless a place is given;
 * an empty icon name leaves the background bare.
 */
#include "game/ui/widgets/panel_icon_base_sprite.h"

#include "game/global/textures.h"

PanelIconBaseSprite::PanelIconBaseSprite(std::string_view background, std::string_view icon,
                                         std::optional<Point> iconPosition) {
    const Image* ground = add(GlobalFunction::createImage(background), {});
    if (icon.empty()) return;
    Image* picture = add(GlobalFunction::createImage(icon), iconPosition.value_or(ground->bounds().center()));
    if (!iconPosition) picture->centerPivot();
}
