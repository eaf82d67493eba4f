#pragma once

#include <string>
#include <string_view>

#include "platform/scene/container.h"
#include "platform/scene/image.h"

/// Textures and images by name. None of these fails: a missing texture is a logged fault and shows `TEXTURE_DEFAULT`.
/// No texture needs releasing, since its pixels go when nothing shows or caches it.
namespace GlobalFunction {

inline constexpr char TEXTURE_DEFAULT[] = "guideClick0000";
inline constexpr std::size_t TEXTURE_MAX = 10;

/// The `TEXTURE_MAX` pack pictures asked for last stay in memory, so that they need not be decoded again.
Texture getTexture(std::string_view name);
/// For large backgrounds, which stay out of that cache.
Texture getTextureByBD(std::string_view name);

Ref<Image> createImage(std::string_view textureName, bool isBD = false);
/// From a piece's picture name.
Ref<Image> getEquipUI(std::string_view picture);
/// It is named "icon" and takes no touches.
Ref<Image> getAvatarIcon(std::string_view heroId = "A_1001_2");
/// The full picture. The id may have a serial.
Ref<Image> getAvatarUI(std::string_view heroId = "A_1001_2");
/// The mark of an equipment set. It takes no touches.
Ref<Image> getSympUI(int mark = 0, bool fullSize = true);
/// The backdrop of the hero screens, centred on the design screen. It takes no touches.
Ref<Image> get_png_bg_avatar();
std::string getServiceIconUIname(int serverGroup);
/// An award's icon centred on a background. The type is one or two digits, or else a texture's name.
Ref<Container> createGiftSprite(std::string_view type, std::string_view background = "UI_gift_bg_0000");

/// An empty name is the ordinary button. Unless both sizes are above 0, the image has the texture's.
Ref<SlicedImage> createScale9Image(std::string_view textureName, double width, double height, const Rect& grid);
/// The first region keeps its width, and the second stretches.
Ref<SlicedImage> createScale3Image(std::string_view textureName, double firstRegion, double secondRegion, double width);
/// The ordinary panel background.
Ref<SlicedImage> getUI_BG_9SLICE_0();

}  // namespace GlobalFunction
