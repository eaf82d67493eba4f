#pragma once

#include "screens/equipment/common/panel_equip_list.h"
#include "screens/equipment/workshop/equip_function.h"

/// One tab of the equipment screen: the pieces that its function applies to, the worn ones first.
class PanelEquipSelect : public PanelEquipList {
public:
    explicit PanelEquipSelect(EquipFunction function) : mFunction(function) {}

protected:
    void initializeHandler() override;
    void addList() override;
    /// While the hint to raise or wash a piece is due, points at the first piece, or at the tab that lists them.
    void checkGuide();

private:
    EquipFunction mFunction;
};
