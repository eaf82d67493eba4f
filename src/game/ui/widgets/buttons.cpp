/*
 * Builds buttons from a label above two copies of one picture, the upper copy blended additively
 * as the highlight of a press. The base class follows touches and turns a finished tap into a
 * sound and a `kTriggered` event. Derived classes must call `setPictures` in their constructors,
 * because the touch code uses the highlight without checking for it. One of them takes its size
 * from its texture, the other stretches a skin from a table to a given size.
 */
#include "game/ui/widgets/buttons.h"

#include "core/log.h"
#include "game/global/edition_checks.h"
#include "game/global/sound_manager.h"
#include "game/global/textures.h"
#include "game/ui/effects/display_tools.h"
#include "platform/render/filter.h"
#include "platform/scene/frame_clip.h"

namespace {

/// How far a press may stray from the button and still be a tap.
constexpr double kDragTolerance = 25;
/// Keeps a label that must shrink off the rim. A narrow button has no room to spare.
constexpr double kLabelMargin = 7;
constexpr double kNarrowWidth = 80;
constexpr Point kTextPointBias{2, 4};
constexpr int kScale9FontSize = 25;

// An entry that leaves out the last two fields gets ink lettering and no shift of the label.
struct Skin {
    std::string_view texture;
    Rect grid;
    Color labelColor = QOZ_TextField::kInk;
    double labelY = 0;
};

using Skins = QOZ_Scale9Button;
constexpr Rect kNormalGrid{60, 38, 20, 8};
// The normal skin must stay first, since `skinNamed` returns the first entry for an empty name.
constexpr Skin kSkins[] = {
    {Skins::BUTTON_NORMAL, kNormalGrid},
    {Skins::BUTTON_SMALL, {30, 20, 50, 15}},
    {Skins::BUTTON_BLACK, {12, 12, 45, 10}},
    {Skins::BUTTON_RED, {18, 18, 55, 20}, 0xFFFFFF},
    {Skins::BUTTON_ENTERGAME, {18, 18, 55, 20}},
    // The guild's own buttons are lettered in white, but for the shop's small one.
    {Skins::BUTTON_NO_GUILD, {60, 20, 20, 8}, 0xFFFFFF},
    {Skins::BUTTON_GUILD_AMEND, kNormalGrid, 0xFFFFFF, -3},
    {Skins::BUTTON_GUILD_SHOP, {20, 20, 20, 8}},
    {Skins::BUTTON_GUILD_RED, {60, 20, 20, 8}, 0xFFFFFF},
    {Skins::BUTTON_STONE, kNormalGrid, 0xFFFFFF, -3},
    {Skins::BUTTON_GUILDFIGHT0, kNormalGrid, 0xFFFFFF},
    {Skins::BUTTON_GUILDFIGHT1, kNormalGrid, 0xFFFFFF},
};

/// Any other texture is cut like the normal skin.
Skin skinNamed(std::string_view name) {
    // For an unknown name the result holds only a view of the caller's text, so it must be used
    // while that text lives.
    const Skin* found = name.empty() ? kSkins : std::ranges::find(kSkins, name, &Skin::texture);
    return found == std::end(kSkins) ? Skin{name, kNormalGrid} : *found;
}

Ref<Image> makePicture(const Skin& skin, Size size) {
    // The null skin has no texture and is fully transparent, but still gets the button's size.
    const bool blank = skin.texture == Skins::BUTTON_NULL;
    const auto picture = make<SlicedImage>(blank ? Texture() : GlobalFunction::getTexture(skin.texture), skin.grid);
    picture->setSize(size.width, size.height);
    picture->setAlpha(blank ? 0 : 1);
    return picture;
}

std::shared_ptr<const Filter> disabledLook() {
    // Made at the first use and then shared by all disabled buttons.
    static const auto filter = Filter::color(ColorMatrix().brightness(-0.2).contrast(-0.2).saturation(-0.8));
    return filter;
}

}  // namespace

QOZ_ButtonBase::QOZ_ButtonBase(std::string text, Size size, bool overShow)
    : mText(add<QOZ_TextField>(std::move(text), size.width, size.height)),
      mTextBounds{0, 0, size.width, size.height},
      mPress(kDragTolerance),
      mOverShow(overShow) {
    mText->setHAlign(HAlign::center);
    // A button 80 wide gets the margin, one 79 wide does not.
    if (size.width >= kNarrowWidth) mText->textfield()->setFitMargin(kLabelMargin);
    on(Events::kTouch, this, &QOZ_ButtonBase::onTouch);
}

// May be called again: the old pair is discarded first. The new pair goes in at 0 and 1, beneath
// the label that the constructor has already added.
void QOZ_ButtonBase::setPictures(Ref<Image> normal, Ref<Image> over) {
    discard(mNormal);
    discard(mOver);
    mNormal = std::move(normal);
    mOver = std::move(over);
    mOver->setBlend(Blend::add());
    mOver->setTouchable(false);
    mOver->setVisible(false);
    addChildAt(mNormal, 0);
    addChildAt(mOver, 1);
}

void QOZ_ButtonBase::onTouch(const TouchEvent& touch) {
    const bool tapped = mPress.follow(touch, *this);
    // Set at each touch event, so the highlight goes out as soon as the press ends.
    mOver->setVisible(mOverShow && mPress.isDown());
    if (!tapped) return;
    SoundManager::getOnlyExample().playSound("btn1");
    dispatch(Events::kTriggered, Value::object({{"x", touch.position.x}, {"y", touch.position.y}}), true);
}

// A button removed in the middle of a press may not see its end, so the press is dropped and the
// highlight put out here.
void QOZ_ButtonBase::onRemovedFromStage() {
    mPress.cancel();
    mOver->setVisible(false);
    Container::onRemovedFromStage();
}

void QOZ_ButtonBase::setEnabled(bool enabled) {
    mEnabled = enabled;
    setFilter(enabled ? nullptr : disabledLook());
    // Enabling the button again does not bring the glow back; `showGlow` must be called anew.
    if (!enabled) clearGlow();
}

void QOZ_ButtonBase::setFontSize(int size) {
    mText->setFontSize(GlobalFunction::getPF_Size(size));
}

void QOZ_ButtonBase::style(std::string_view font, double size, Color color, HAlign hAlign, VAlign vAlign) {
    mText->style(font, size, color, hAlign, vAlign);
}

void QOZ_ButtonBase::setTextPoint(Point offset) {
    // Adds to the present position, so calls build up: an offset of {5, 0} moves a label from {0,
    // 0} to {7, 4}, and a second time to {14, 8}.
    mText->setPosition(mText->position() + offset + kTextPointBias);
}

void QOZ_ButtonBase::setTexture(const Texture& texture) {
    mNormal->setTexture(texture);
    mOver->setTexture(texture);
}

// Resizes and moves the button as a whole; the bounds are also what `addRectClick` centres its
// area on.
void QOZ_ButtonBase::setTextBounds(const Rect& bounds) {
    mTextBounds = bounds;
    setSize(bounds.width, bounds.height);
    setPosition(bounds.x, bounds.y);
}

void QOZ_ButtonBase::addRectClick(double width, double height) {
    removeRectClick();
    // The area is an invisible quad and may be larger than the button: 140 by 90 on bounds of 100
    // by 50 starts at {-20, -20}.
    mHitArea =
        add(make<Quad>(width, height, 0, 0), {(mTextBounds.width - width) / 2, (mTextBounds.height - height) / 2});
}

void QOZ_ButtonBase::removeRectClick() {
    discard(mHitArea);
}

void QOZ_ButtonBase::showGlow(double x, double y, double larger) {
    // A second call changes nothing, even with other offsets, until `clearGlow`.
    if (mGlow) return;
    // Measured before the glow is added, so that the glow does not count towards its own size.
    const Rect box = localBounds();
    const Ref<FrameClip> glow = DisplayTools::newMc("button_glow", box.center().x + x, box.center().y + y);
    // `mGlow` stays empty here, so a later call tries again.
    if (!glow) return Log::fault("Missing animation: button_glow");
    glow->setClock(&AnimationClock::main());
    glow->setSize(box.width + larger, box.height + larger);
    addChild(glow);
    mGlow = glow;
}

void QOZ_ButtonBase::clearGlow() {
    discard(mGlow);
}

QOZ_Button::QOZ_Button(std::string text, std::string_view textureName, bool overShow)
    : QOZ_Button(std::move(text), GlobalFunction::getTexture(textureName), overShow) {}

QOZ_Button::QOZ_Button(std::string text, const Texture& texture, bool overShow)
    : QOZ_ButtonBase(std::move(text), {texture.width(), texture.height()}, overShow) {
    setPictures(make<Image>(texture), make<Image>(texture));
}

QOZ_Scale9Button::QOZ_Scale9Button(std::string text, int width, int height, std::string_view skin, bool overShow)
    : QOZ_ButtonBase(std::move(text), {static_cast<double>(width), static_cast<double>(height)}, overShow),
      mSize{textBounds().width, textBounds().height} {
    // Needs `mSize`, which the initializer list has set by now.
    setTextures(skin);
    setFontSize(kScale9FontSize);
    setFontColor(skinNamed(skin).labelColor);
    label()->setY(skinNamed(skin).labelY);
}

// Changes the pictures only. The label keeps the colour and height that the constructor took from
// the first skin.
void QOZ_Scale9Button::setTextures(std::string_view skin) {
    setPictures(makePicture(skinNamed(skin), mSize), makePicture(skinNamed(skin), mSize));
}
