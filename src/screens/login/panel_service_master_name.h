#pragma once

#include "game/ui/panel_base.h"

/// The screen on which a new player picks the first hero, `GlobalData::$mInitAvatarID`, and goes on to choose a name.
class PanelServiceMasterName : public PanelBase {
public:
    /// Shows the chosen hero.
    void updateEx();

private:
    void initializeHandler() override;
    void addInfoBox();
    void showFigure(const std::string& id, const std::string& picture);
    double infoBoxY() const;

    Ref<Container> mHeroLayer;
    Ref<Container> mInfoBox;
    Ref<TextField> mHeroName;
    Ref<DisplayObject> mDescription;
};
