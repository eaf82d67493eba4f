#pragma once

#include "platform/scene/container.h"

class Image;
class QOZ_HtmlText;
class QOZ_TextField;

/// A text, an icon and a second text in one row that is sized to them: typically a caption, a currency and an amount.
/// Changing a text, the icon or the size builds the row anew, which keeps only the colours and the icon's scale.
class QOZ_MutilTextFieldIcon : public Container {
public:
    /// An empty icon name means no icon.
    QOZ_MutilTextFieldIcon(std::string text1, std::string text2, std::string_view icon, Color color1 = 0xFFFFFF,
                           Color color2 = 0xFFFFFF, double fontSize = 20);

    void text(std::string text1 = {}, std::string text2 = {}, std::string_view icon = {});
    void setTxt1(std::string text);
    void setTxt2(std::string text);
    double fontSize() const { return mFontSize; }
    void setFontSize(double size);
    void setFontColor1(Color color);
    void setFontColor2(Color color);
    void shadowFilter(Color color = 0x171717);

    /// Null when there is none.
    Image* icon() const { return mIcon; }
    /// Moves the icon from where it stands.
    void moveIcon(double dx, double dy);
    double iconScale() const { return mIconScale; }
    void setIconScale(double scale);
    void iconVisible(bool visible = true);

    /// The widths of both fields and the icon, and of the first field and the icon, without the gaps.
    double textFieldWidth() const;
    double textFieldFirstPlusIcon() const;
    /// The widths of the words themselves.
    double text1_Width() const;
    double text2_Width() const;

private:
    void rebuild();
    void arrange();
    Ref<QOZ_TextField> makeField(const std::string& text, double margin, Color color) const;

    std::string mText1;
    std::string mText2;
    std::string mIconName;
    Color mColor1;
    Color mColor2;
    double mFontSize;
    double mIconScale = 1;
    Ref<QOZ_TextField> mField1;
    Ref<QOZ_TextField> mField2;
    Ref<Image> mIcon;
};

/// A warning icon and an HTML text on a translucent bar, for page counters and short notices.
class QOZ_IconText : public Container {
public:
    explicit QOZ_IconText(std::string text, Color color = 0xFFFFFF, double fontSize = 20);

    /// The bar keeps its width.
    void setText(std::string text);
    double bgWidth() const;
    void setBgWidth(double width);
    void setBgVisible(bool visible);
    /// Each puts the other back to the constructor's.
    void setFontColor(Color color);
    void setFontSize(double size);

    std::string shownText() const override;

private:
    Ref<Image> mBg;
    Ref<QOZ_HtmlText> mText;
};
