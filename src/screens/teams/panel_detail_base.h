#pragma once

#include <any>

#include "game/global/message_id.h"
#include "game/module/avatar.h"
#include "game/ui/panel_base.h"

/// What the details of a team member and of a slot of the board share: the slot `GlobalData::$tempTeamSelect`, a row of
/// buttons at the foot, the way to the hero's level-up, and closing once the slot has another hero.
class PanelDetailBase : public PanelBase {
protected:
    PanelDetailBase();

    /// The slot's record, and its hero if it has one.
    void setSlot(Value record);
    /// Whether the hero is of the kinds that can fight but never grow.
    bool isCreature() const;
    /// The button at `position` of `count`, under the frame's content.
    QOZ_Scale9Button* addButton(std::string name, MessageId label, int position, int count, Callback action);
    void addRiseButton(MessageId label, int count);
    /// Closes this pop-up for a screen that improves the hero.
    void leaveFor(const char* screenId, const std::any& data = {});

    void onTRIGGERED_closePanel() override;
    void onREMOVED_FROM_STAGE() override;

    Value _data;
    std::optional<Avatar> _avatar;

private:
    void rise_Triggered();

    /// Whether the screen below is to show its hints again afterwards.
    bool _isGuide = true;
};
