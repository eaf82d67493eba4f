/*
 * Lays out two kinds of label by measuring their words first and sizing the fields to them. In the
 * two-text row, new texts or a new font size go through `rebuild`, which makes the parts again and
 * ends in `arrange`; a new icon scale needs `arrange` alone, and colours are set on the existing
 * fields. The notice sizes its bar once, in the constructor, and later refits just its text box.
 */
#include "game/ui/widgets/icon_labels.h"

#include "game/global/textures.h"
#include "game/ui/widgets/html_text.h"
#include "game/ui/widgets/qoz_text_field.h"

namespace {

/// A text is measured in a box of this width, and so shrinks or wraps if it is wider.
constexpr double kMeasuringWidth = 200;
constexpr double kFirstMargin = 10;
constexpr double kSecondMargin = 20;
constexpr double kPartGap = 2;
constexpr double kLoneIconDrop = 3;

constexpr Size kNoticeBox{600, 30};
constexpr double kNoticeGap = 10;

}  // namespace

QOZ_MutilTextFieldIcon::QOZ_MutilTextFieldIcon(std::string text1, std::string text2, std::string_view icon,
                                               Color color1, Color color2, double fontSize)
    : mColor1(color1), mColor2(color2), mFontSize(fontSize) {
    text(std::move(text1), std::move(text2), icon);
}

void QOZ_MutilTextFieldIcon::text(std::string text1, std::string text2, std::string_view icon) {
    mText1 = std::move(text1);
    mText2 = std::move(text2);
    mIconName = icon;
    rebuild();
}

void QOZ_MutilTextFieldIcon::setTxt1(std::string text) {
    mText1 = std::move(text);
    rebuild();
}

void QOZ_MutilTextFieldIcon::setTxt2(std::string text) {
    mText2 = std::move(text);
    rebuild();
}

void QOZ_MutilTextFieldIcon::setFontSize(double size) {
    // An unchanged size skips the rebuild, which would undo `moveIcon`, `iconVisible` and
    // `shadowFilter`.
    if (std::exchange(mFontSize, size) != size) rebuild();
}

void QOZ_MutilTextFieldIcon::setFontColor1(Color color) {
    // The colour is stored as well as applied, because `rebuild` makes new fields from the stored
    // one.
    mField1->setFontColor(mColor1 = color);
}

void QOZ_MutilTextFieldIcon::setFontColor2(Color color) {
    mField2->setFontColor(mColor2 = color);
}

void QOZ_MutilTextFieldIcon::shadowFilter(Color color) {
    mField1->shadowFilter(color);
    mField2->shadowFilter(color);
}

void QOZ_MutilTextFieldIcon::moveIcon(double dx, double dy) {
    if (mIcon) mIcon->moveBy(dx, dy);
}

void QOZ_MutilTextFieldIcon::setIconScale(double scale) {
    if (std::exchange(mIconScale, scale) != scale) arrange();
}

void QOZ_MutilTextFieldIcon::iconVisible(bool visible) {
    // The row isn't arranged again: a hidden icon keeps its place and still counts in the widths.
    if (mIcon) mIcon->setVisible(visible);
}

double QOZ_MutilTextFieldIcon::textFieldWidth() const {
    // Field widths include their margins: words 80 and 50 wide with an icon of 30 give 90 + 30 +
    // 70 = 190, whereas `text1_Width` gives 80.
    return textFieldFirstPlusIcon() + mField2->getWidth();
}

double QOZ_MutilTextFieldIcon::textFieldFirstPlusIcon() const {
    return mField1->getWidth() + (mIcon ? mIcon->width() : 0);
}

double QOZ_MutilTextFieldIcon::text1_Width() const {
    return mField1->textBounds().width;
}

double QOZ_MutilTextFieldIcon::text2_Width() const {
    return mField2->textBounds().width;
}

Ref<QOZ_TextField> QOZ_MutilTextFieldIcon::makeField(const std::string& text, double margin, Color color) const {
    const double height = std::trunc(2 * mFontSize);
    // The ruler is never added to the row. It needs the same font size as the field, or the
    // measured width wouldn't fit the words.
    const auto ruler = make<QOZ_TextField>(text, kMeasuringWidth, height);
    ruler->setFontSize(mFontSize);
    const auto field = make<QOZ_TextField>(text, std::trunc(ruler->textBounds().width + margin), height);
    field->setFontSize(mFontSize);
    field->setFontColor(color);
    return field;
}

// The parts are made in the order they stand in the row. `mIcon` has to be null when there is no
// icon name, since the other methods test it to know whether there is an icon.
void QOZ_MutilTextFieldIcon::rebuild() {
    discard(mField1);
    discard(mIcon);
    discard(mField2);
    mField1 = add(makeField(mText1, kFirstMargin, mColor1), {});
    mField1->setHAlign(HAlign::right);
    if (!mIconName.empty()) mIcon = add(GlobalFunction::createImage(mIconName), {});
    mField2 = add(makeField(mText2, kSecondMargin, mColor2), {});
    arrange();
}

// Positions are worked out afresh, so a shift made by `moveIcon` is lost here. With words 80 wide
// and an icon of 30, the first field spans 0 to 90, the icon starts at 92 and the second field at
// 124. Without a second text the first field starts at 80 / 2 + 10 = 50 instead.
void QOZ_MutilTextFieldIcon::arrange() {
    mField1->setX(mText2.empty() ? text1_Width() / 2 + kFirstMargin : 0);
    double x = mField1->x() + mField1->getWidth() + kPartGap;
    if (mIcon) {
        // The scale must be set before the icon's width and height are read below.
        mIcon->setScale(mIconScale);
        const double textHeight = (mText2.empty() ? mField1 : mField2)->textBounds().height;
        mIcon->setPosition(x,
                           mText1.empty() || mText2.empty() ? (textHeight - mIcon->height()) / 2 + kLoneIconDrop : 0);
        x += mIcon->width() + kPartGap;
    }
    mField2->setX(x);
}

QOZ_IconText::QOZ_IconText(std::string text, Color color, double fontSize)
    : mBg(add(GlobalFunction::createScale3Image("UI_bg_time_bar_0000", 40, 20, 0), {})) {
    const Image* icon = add(GlobalFunction::createImage("UI_tag_warn_0_0000"), {kNoticeGap / 2, 0});
    mText = add(make<QOZ_HtmlText>(kNoticeBox.width, kNoticeBox.height, fontSize, color), {icon->bounds().right(), 0});
    mText->setText(std::move(text));
    mText->setWidth(mText->textBounds().right() + kNoticeGap / 2);
    // An icon of 30 and words ending at 100 give a text box of 105 and a bar of 145. The box
    // starts at 35 and ends at 140, which leaves 5 on the right as on the left.
    mBg->setWidth(icon->width() + mText->width() + kNoticeGap);
    mBg->setAlpha(0.5);
}

void QOZ_IconText::setText(std::string text) {
    // The box follows its words, as when it was made; the bar keeps the width that its owner gave it.
    mText->setWidth(kNoticeBox.width);
    // The box must be wide again by now: in one still fitted to a short old text, a longer one
    // would be measured against too little room.
    mText->setText(std::move(text));
    mText->setWidth(mText->textBounds().right() + kNoticeGap / 2);
}

double QOZ_IconText::bgWidth() const {
    return mBg->width();
}

void QOZ_IconText::setBgWidth(double width) {
    mBg->setWidth(width);
}

void QOZ_IconText::setBgVisible(bool visible) {
    mBg->setVisible(visible);
}

void QOZ_IconText::setFontColor(Color color) {
    mText->textformat({}, color);
}

void QOZ_IconText::setFontSize(double size) {
    mText->textformat(size);
}

std::string QOZ_IconText::shownText() const {
    return mText->shownText();
}
