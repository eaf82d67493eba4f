#pragma once

#include "game/ui/panel_base.h"
#include "platform/scene/quad.h"
#include "screens/heroes/feeding/item_better_element.h"
#include "screens/heroes/sale/item_avatar_sell.h"

class QOZ_HtmlText;
class TextField;

/// A hero card of the expedition: with "status" 0 or less a slot of the tab, empty or showing a picked hero; with 1 a
/// hero who came back, whose tap shows the hero's card.
class ItemActivityExpedition : public ItemBetterElement {
protected:
    void init(const Value& row) override;
    void onTRIGGERED() override;
};

/// The wild area's expedition tab: five slots over a turning ring, and the button that sends the picked heroes.
class PanelActivityExpedition : public PanelBase {
protected:
    void initializeHandler() override;
    void onREMOVED_FROM_STAGE() override;

private:
    void onEnterFrame();
    void setSlots();
    void openPicker();
    void onSend();
    void send();
    /// The sent cards fly into the button; then the result opens.
    void re_expedition(const Value& reply);

    double mDnStone = 0;
    std::string mTalent;
    /// A degree a frame.
    double mClip_rotation = 3.14159265358979323846 / 180;
    double mClip_scale = 0;
    Ref<Image> mBg;
    Ref<Image> mRing;
    Ref<QOZ_Button> mBtn_send;
    Ref<SlicedImage> mInfo;
    Ref<QOZ_HtmlText> mTxt_info;
    Ref<Quad> mBand;
    Ref<Container> mBox;
    Ref<Container> mBoxShow;
};

/// A hero who may go: a tap picks or unpicks, up to five.
class ItemActivityExpeditionSelect : public ItemAvatarSell {
protected:
    Basket basket() const override;
};

/// The heroes who may go on an expedition. The choice outlives it; closing it, by either button, keeps the choice.
class PanelActivityExpeditionSelect : public PanelBase {
public:
    void update() override;

protected:
    void initializeHandler() override;
    void onREMOVED_FROM_STAGE() override;
    void onTRIGGERED_closePanel() override;

private:
    static std::vector<Value> rows();
    void formatTxtInfo();
    void onClear();
    void gotoExpedition();

    int mNum_select = 0;
    Ref<SlicedImage> mFoot;
    Ref<QOZ_Scale9Button> mBtn_clear;
    Ref<QOZ_Scale9Button> mBtn_sell;
    Ref<QOZ_HtmlText> mTxt_info;
};

/// What came back from an expedition: the heroes received, and the board stones when there were any.
class PanelActivityExpeditionAward : public PanelBase {
public:
    explicit PanelActivityExpeditionAward(Value heroes);

protected:
    void initializeHandler() override;

private:
    Value mHeroes;
    Ref<Container> mStrip;
};
