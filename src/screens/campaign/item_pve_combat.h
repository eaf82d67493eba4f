#pragma once

#include <memory>
#include <optional>

#include "battle/sim/teams.h"
#include "game/ui/item_base.h"

class GameMapData;

/// A stage's row: its boss, stars, cost and fight button. A tap unfolds it ("status" 1) to show the advised power, the
/// win condition, the story and the drops. An unfolded row, the one the list points to among them, has the pictures
/// of the line-up that its fight button opens decoded ahead.
class ItemPVEcombat : public ItemBase {
protected:
    void init(const Value& item) override;
    void layoutWH() override;

    /// Whether the guide, wandering heroes and VIP levels have a say in this stage.
    virtual bool isPersonal() const { return true; }

private:
    struct Skin;
    const Skin& skin() const;
    int vipNeeded() const;

    void askGuide() const;
    void addWanderer();
    void addFrame();
    void addSummary();
    void addFightButton();
    void addBonusBand();
    void addDetails();
    double advisedPower() const;
    /// Gives false when there are none to show.
    bool addDrops();

    void toggleFold();
    void askForLineUp() const;
    void changeH();

    std::shared_ptr<const GameMapData> mStage;
    std::optional<Wanderer> rndList;
    /// All but the wandering hero, who looks over its top.
    Ref<Container> mBody;
    Ref<Image> mBackground;
    Ref<Container> mArrow;
    Ref<Image> mArrowTip;
    Ref<Container> mDetails;
};

/// A stage of the guild's campaign.
class ItemGuildFight : public ItemPVEcombat {
    bool isPersonal() const override { return false; }
};
