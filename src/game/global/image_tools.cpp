/*
 * Finds textures and XML by name, builds blends, and empties or copies parts of the display tree.
 * Texture lookup tries the exact name first, then the name with a frame number, and ends in a
 * blank square so that callers get something to draw. The tree helpers work on live scene objects.
 */
#include "game/global/image_tools.h"

#include "core/log.h"
#include "platform/assets/asset_store.h"
#include "platform/render/bitmap.h"

namespace {

constexpr std::string_view kFirstFrame = "0000";
constexpr int kBlankSide = 50;

// An empty or unknown name gives the normal blend; only "auto" gives a default-constructed one.
Blend blendNamed(std::string_view mode) {
    using enum Blend::Factor;
    if (mode == "add") return Blend::add();
    if (mode == "none") return Blend::none();
    if (mode == "multiply") return {destinationColor, oneMinusSourceAlpha};
    if (mode == "screen") return {one, oneMinusSourceColor};
    if (mode == "erase") return {zero, oneMinusSourceAlpha};
    return mode == "auto" ? Blend() : Blend::normal();
}

}  // namespace

Ref<Quad> Tools::newQuad(double width, double height, double x, double y, Color color) {
    const auto quad = make<Quad>(width, height, color);
    quad->setPosition(x, y);
    return quad;
}

std::string Tools::withFrameNumber(std::string_view name) {
    // The length test comes first because the subtraction would wrap on a shorter name. "hero0012"
    // stays as it is, while "hero" becomes "hero0000" and "a12" becomes "a120000".
    const bool numbered = name.size() >= kFirstFrame.size() &&
                          name.find_first_not_of("0123456789", name.size() - kFirstFrame.size()) == name.npos;
    return concat(name, numbered ? "" : kFirstFrame);
}

Texture Tools::getTexture(std::string_view name) {
    AssetStore& store = AssetStore::shared();
    const Texture texture = store.texture(store.hasTexture(name) ? std::string(name) : withFrameNumber(name));
    return texture ? texture : Texture::fromBitmap(Bitmap(kBlankSide, kBlankSide));
}

const XmlNode* Tools::getXML(std::string_view name) {
    return AssetStore::shared().xml(name);
}

Blend Tools::getBlendMode(std::string_view mode, double r, double g, double b) {
    Blend blend = blendNamed(mode);
    blend.tint = {static_cast<float>(r), static_cast<float>(g), static_cast<float>(b)};
    return blend;
}

void DisplayTreeTools::removeChildrenClear(Container* container, bool dispose) {
    if (!container) return;
    if (dispose) return container->disposeChildren();
    // Children are emptied before they are detached, so the list is not changed by this level
    // while it is walked. A child that is no container casts to null, and the call returns at
    // once.
    for (DisplayObject* child : container->children()) {
        child->setFilter(nullptr);
        removeChildrenClear(dynamic_cast<Container*>(child), false);
    }
    container->removeChildren();
}

Ref<Image> DisplayTreeTools::cloneImage(DisplayObject& object) {
    // Pending layout must run first, or the bounds could be out of date.
    DisplayObject::layOutAll();
    const Rect bounds = object.localBounds();
    const auto image = make<Image>(Texture::snapshot(object, bounds));
    // The snapshot starts at the corner of the bounds, so the pivot shifts by that corner. With
    // pivot x 10 and bounds starting at -5, the image's pivot x is 15, which is the same point of
    // the picture.
    image->setPivot(object.pivot().x - bounds.x, object.pivot().y - bounds.y);
    image->setPosition(object.position());
    image->setScale(object.scaleX(), object.scaleY());
    image->setRotation(object.rotation());
    return image;
}
