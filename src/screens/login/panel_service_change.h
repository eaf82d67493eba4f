#pragma once

#include <vector>

#include "game/ui/panel_base.h"
#include "screens/login/zones.h"

/// The pop-up that pages through the areas and their open zones. A tap on a zone sets `GlobalData::$mServiceID` and
/// dispatches "update_service_change".
class PanelServiceChange : public PanelBase {
private:
    void initializeHandler() override;
    Ref<QOZ_Button> addArrow(std::string name, int step);
    /// An index beyond either end shows the page at that end.
    void showPage(int index);

    std::vector<Zones::Zone> mZones;
    std::vector<int> mAreas;
    int mPage = -1;
    Ref<Image> mAreaIcon;
    Ref<QOZ_Button> mPrevious;
    Ref<QOZ_Button> mNext;
};
