/*
 * Finds textures by name and builds the images that screens show from them. Most makers go through
 * createImage, which either uses getTexture, where pack pictures are remembered, or
 * getTextureByBD, which skips that memory. Both fall back to the default texture. The remembered
 * pictures are held in one RecentPictures per stage, and this is the state that lookups share.
 */
#include "game/global/textures.h"

#include <algorithm>

#include "core/strings.h"
#include "platform/assets/asset_store.h"
#include "platform/scene/one_per_stage.h"

namespace {

constexpr Size kDesignScreen{640, 960};
constexpr double kSmallMarkScale = 0.35;
constexpr int kSpecialServerGroup = 999;
constexpr int kSpecialServerIcon = 3;
constexpr Rect kPanelGrid{110, 55, 70, 20};

class RecentPictures : public RefCounted {
public:
    // Erasing before adding moves a picture that is asked for again to the end and prevents
    // duplicates. When an eleventh different picture comes in, the first one, unused for longest,
    // is dropped.
    void use(const Texture& texture) {
        std::erase(mTextures, texture);
        mTextures.push_back(texture);
        if (mTextures.size() > GlobalFunction::TEXTURE_MAX) mTextures.erase(mTextures.begin());
    }

private:
    /// The least recently used comes first.
    std::vector<Texture> mTextures;
};

Ref<Image> untouchable(Ref<Image> image) {
    image->setTouchable(false);
    return image;
}

Texture skinTexture(std::string_view name) {
    return GlobalFunction::getTexture(name.empty() ? "UI_btn_normalFun_0000" : name);
}

}  // namespace

namespace GlobalFunction {

Texture getTexture(std::string_view name) {
    const Texture texture = getTextureByBD(name);
    if (AssetStore::shared().isInPack(name)) onePerStage<RecentPictures>().use(texture);
    return texture;
}

Texture getTextureByBD(std::string_view name) {
    AssetStore& store = AssetStore::shared();
    const Texture texture = store.texture(name);
    // The default is fetched only if the store has it; otherwise the empty texture is returned as
    // it is.
    return texture || !store.hasTexture(TEXTURE_DEFAULT) ? texture : store.texture(TEXTURE_DEFAULT);
}

Ref<Image> createImage(std::string_view textureName, bool isBD) {
    return make<Image>(isBD ? getTextureByBD(textureName) : getTexture(textureName));
}

Ref<Image> getEquipUI(std::string_view picture) {
    return createImage(concat(picture, "0000"));
}

Ref<Image> getAvatarIcon(std::string_view heroId) {
    const Ref<Image> icon = createImage(concat(heroId, "_icon0000"));
    icon->setName("icon");
    return untouchable(icon);
}

Ref<Image> getAvatarUI(std::string_view heroId) {
    // Cuts off a serial after the bar, so "A_1001_2|57" asks for the picture "A_1001_2".
    return createImage(field(heroId, "|", 0));
}

Ref<Image> getSympUI(int mark, bool fullSize) {
    const Ref<Image> image = createImage(concat("UI_magic_icon_000", mark));
    if (!fullSize) image->setScale(kSmallMarkScale);
    return untouchable(image);
}

Ref<Image> get_png_bg_avatar() {
    const Ref<Image> image = createImage("png_bg_avatar", true);
    // Cut to whole numbers, so the picture does not start at half a pixel: a width of 601 gives
    // 19, not 19.5.
    image->setPosition(cutToInt((kDesignScreen.width - image->width()) / 2),
                       cutToInt((kDesignScreen.height - image->height()) / 2));
    return untouchable(image);
}

std::string getServiceIconUIname(int serverGroup) {
    // Icons count from 0 and groups from 1, so group 1 gives UI_service_icon_0000; group 999 is
    // mapped to icon 3 instead of 998.
    return concat("UI_service_icon_000", serverGroup == kSpecialServerGroup ? kSpecialServerIcon : serverGroup - 1);
}

Ref<Container> createGiftSprite(std::string_view type, std::string_view background) {
    const auto gift = make<Container>();
    const Image* ground = gift->add(createImage(background), {});
    // One or two characters are a type number, padded to four for the texture's name. Anything
    // longer is used as the name itself.
    const std::string icon = type.size() > 2 ? std::string(type) : "UI_award_ui_type_" + padLeft(type, 4);
    gift->add(createImage(icon), {})->centerAt(ground->bounds().center());
    return gift;
}

Ref<SlicedImage> createScale9Image(std::string_view textureName, double width, double height, const Rect& grid) {
    const auto image = make<SlicedImage>(skinTexture(textureName), grid);
    // Both sizes must be above 0. getUI_BG_9SLICE_0 passes 0 for both to keep the texture's own
    // size.
    if (width > 0 && height > 0) image->setSize(width, height);
    return image;
}

Ref<SlicedImage> createScale3Image(std::string_view textureName, double firstRegion, double secondRegion,
                                   double width) {
    const auto image = SlicedImage::horizontal(skinTexture(textureName), firstRegion, secondRegion);
    if (width > 0) image->setWidth(width);
    return image;
}

Ref<SlicedImage> getUI_BG_9SLICE_0() {
    return createScale9Image("UI_bg_9slice_0_0000", 0, 0, kPanelGrid);
}

}  // namespace GlobalFunction
