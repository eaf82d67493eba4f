#pragma once

#include "game/ui/panel_base.h"

/// The player's new arena badge taking the place of the one below it, with turning glows. It takes no touches, so
/// the alert queue closes it at the next touch.
class PanelPopPVPup : public PanelBase {
public:
    /// The badge of a tier, counted from 1.
    static std::string badgeOf(int tier);

protected:
    void initializeHandler() override;

private:
    void growGlows();

    Ref<Container> mBox;
    Ref<Image> mGlow1;
    Ref<Image> mGlow2;
    Ref<Image> mIncoming;
    Ref<Image> mCaption;
    double mGlowScale = 1;
};
