#pragma once

#include "game/ui/panel_base.h"
#include "platform/scene/display_object.h"
#include "rules/wild_area.h"

class QOZ_ProgressBar;

/// The watering can that pours once over the plant and then goes.
class JugMc : public Container {
public:
    void start();

private:
    Ref<Image> mCan;
    Weak<DisplayObject> mWater;
};

/// The wild area's streak sign-in, which the hub shows when no other tab is asked for.
class PanelActivitySign : public PanelBase {
public:
    /// What the record, the configuration and the server clock give now.
    static Rules::SignState checkSignResult();

protected:
    void initializeHandler() override;
    void onREMOVED_FROM_STAGE() override;

private:
    void addLight();
    void greyGift(bool grey);
    static Ref<Image> plantFor(const std::string& mcID);
    void setPlant(const std::string& mcID);
    void breathe();
    void stopBreathing();
    void changeInfo(const Rules::SignState& state);
    void updateSign();
    void onTouchPlant();
    void onTRIGGERED_sign(std::string_view name);
    void re_sign_in(const Value& reply);
    void re_sign_reward(const Value& reply);
    void resetPlantUI();
    /// The watering and the growth, which hold every touch of the game for their four seconds.
    void tempFun();
    void plantBreed();
    void endGrowth();
    void stopRecheck();

    Ref<Image> _bg;
    Ref<Container> _planeSpr;
    Ref<Container> _bubbleSpr;
    Ref<Image> mPlant;
    std::string mShownMc;
    Weak<Animation> _tween;
    Ref<Image> mLight;
    Ref<QOZ_ProgressBar> mBar;
    Ref<Image> liftBox;
    Ref<Container> mLabel;
    Ref<QOZ_Scale9Button> mBtn_sign;
    Ref<QOZ_Scale9Button> mBtn_reward;
    Weak<Animation> mTimer_sign;
    Ref<Container> _change;
    Ref<JugMc> _jug;
    bool mGrowing = false;
};
