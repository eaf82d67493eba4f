#pragma once

#include "game/ui/widgets/qoz_text_field.h"
#include "platform/controls/control.h"
#include "platform/scene/image.h"

/// What the game's buttons share. A tap plays the click and dispatches a bubbling `Events::kTriggered` whose data holds
/// the stage position as `x` and `y`. A disabled button is grey but still reports taps: its owner explains the refusal.
///
///     add(make<QOZ_Scale9Button>(label, 160, 60), {240, 700})->onTap(this, &PanelChest::open);
class QOZ_ButtonBase : public Container {
public:
    /// Short for listening to `Events::kTriggered`.
    template <class OwnerType, class Handler>
    void onTap(OwnerType* owner, Handler handler) {
        on(Events::kTriggered, owner, std::move(handler));
    }

    bool enabled() const { return mEnabled; }
    /// Disabling also clears the glow.
    void setEnabled(bool enabled);

    QOZ_TextField* label() const { return mText; }
    const std::string& text() const { return mText->text(); }
    void setText(std::string text) { mText->setText(std::move(text)); }
    void setFontColor(Color color) { mText->setFontColor(color); }
    /// Adjusted for the edition, unlike the size given to `style`.
    void setFontSize(int size);
    void style(std::string_view font = {}, double size = 20, Color color = 0x000000, HAlign hAlign = HAlign::center,
               VAlign vAlign = VAlign::center);
    /// Moves the label from where it is, by the offset and a further (2, 4).
    void setTextPoint(Point offset);

    const Texture& texture() const { return mNormal->texture(); }
    /// Swaps the picture and keeps the size.
    void setTexture(const Texture& texture);

    /// The nominal rectangle, which neither hit area nor glow changes. Setting it moves and scales the button.
    Rect textBounds() const { return mTextBounds; }
    void setTextBounds(const Rect& bounds);

    /// An invisible hit area, centred on the nominal rectangle. It counts in the button's width and height.
    void addRectClick(double width, double height);
    void removeRectClick();

    /// The looping glow that points the player at the button, moved from its centre by the offset and larger than it
    /// by `larger` in both directions.
    void showGlow(double x = 0, double y = 0, double larger = 0);
    void clearGlow();
    bool isGlowing() const { return mGlow != nullptr; }

    std::string shownText() const override { return mText->shownText(); }

protected:
    QOZ_ButtonBase(std::string text, Size size, bool overShow);

    /// The picture and its copy, which lights it up during a press.
    void setPictures(Ref<Image> normal, Ref<Image> over);
    void onRemovedFromStage() override;

private:
    void onTouch(const TouchEvent& touch);

    Ref<Image> mNormal;
    Ref<Image> mOver;
    Ref<QOZ_TextField> mText;
    Ref<DisplayObject> mHitArea;
    Ref<DisplayObject> mGlow;
    Rect mTextBounds;
    PressTracker mPress;
    bool mOverShow;
    bool mEnabled = true;
};

/// A button of one texture at its own size, with a dark label of size 20. `overShow` lights it up while pressed.
class QOZ_Button : public QOZ_ButtonBase {
public:
    QOZ_Button(std::string text, std::string_view textureName, bool overShow = false);
    QOZ_Button(std::string text, const Texture& texture, bool overShow = false);
};

/// A button stretched to a size, in one of the skins below, with a label of size 25.
class QOZ_Scale9Button : public QOZ_ButtonBase {
public:
    static constexpr std::string_view BUTTON_NORMAL = "UI_btn_normalFun_0000";
    static constexpr std::string_view BUTTON_SMALL = "UI_btn_enterGame_0_0000";
    static constexpr std::string_view BUTTON_BLACK = "UI_btn_3_0000";
    static constexpr std::string_view BUTTON_RED = "UI_btn_smallFun_1_0000";
    static constexpr std::string_view BUTTON_ENTERGAME = "UI_btn_enterGame_1_0000";
    /// Only the label shows.
    static constexpr std::string_view BUTTON_NULL = "null";
    static constexpr std::string_view BUTTON_GUILDFIGHT0 = "UI_btn_guild_0_0000";
    static constexpr std::string_view BUTTON_GUILDFIGHT1 = "UI_btn_guild_1_0000";
    static constexpr std::string_view BUTTON_NO_GUILD = "UI_btn_guild_2_0000";
    static constexpr std::string_view BUTTON_GUILD_AMEND = "UI_btn_guild_4_0000";
    static constexpr std::string_view BUTTON_GUILD_SHOP = "UI_btn_guild_3_0000";
    static constexpr std::string_view BUTTON_GUILD_RED = "UI_btn_guild_2_red_0000";
    static constexpr std::string_view BUTTON_STONE = "UI_btn_guild_5_0000";

    /// An empty skin is `BUTTON_NORMAL`.
    explicit QOZ_Scale9Button(std::string text, int width = 125, int height = 45, std::string_view skin = {},
                              bool overShow = true);

    /// Changes the skin; the label keeps its colour and place.
    void setTextures(std::string_view skin);
    void setTextColor(Color color) { setFontColor(color); }

private:
    Size mSize;
};
