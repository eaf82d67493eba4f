#pragma once

#include "game/ui/item_team.h"

/// A slot under the line-up's map. It is masked while its hero stands on the map, and a touch starts a drag.
/// The item {"status": -1} is the place of a helper who was not chosen, and leads back to the picker.
class ItemTeamEmbattle : public ItemTeam {
protected:
    void init(const Value& item) override;
    void layoutWH() override;
    void onTouch(TouchEvent& touch) override;
    void onTRIGGERED() override;
    bool invitesHero() const override { return false; }

private:
    bool isVacantHelper() const { return data()["status"] == -1; }
    void setActionNumber();
};

/// The slots of the team and the helper, and below them the two leader skills with the team's power in between.
class PanelPVEembattleTeam : public Container {
public:
    /// Builds it all anew, and dispatches "update_pve_drag".
    void update();
    /// By "indexID_s"; null when it is not shown.
    ItemTeamEmbattle* slot(int index) const;

private:
    void addSlots();
    void addText(std::string name, std::string text, Color color, HAlign align, double x, double width);
    void showPower();
    void setSkillInfo();
};
