#pragma once

#include <vector>

#include "core/strings.h"
#include "core/value.h"
#include "game/global/message_id.h"
#include "game/ui/item_base.h"
#include "game/ui/panel_list_base.h"

class TextField;
class QOZ_Scale9Button;

/// The two working stores of peak squads: the defence editor's and the attack set-up's. Each holds "team0" to "team2",
/// five slots each, a slot being a hero record with "aid", "team012", "teamNum", "isSelect", "loX" and "loY", or null.
struct PeakStore {
    bool attack;

    Value& teams() const;
    int& selected() const;
    Weak<DisplayObject>& lastRow() const;

    Value team(int squad) const { return teams()[concat("team", squad)]; }
    /// The squad and slot that hold a hero, or -1.
    std::pair<int, int> placeOf(const Value& aid) const;
    void empty() const;
};

/// A hero of the picking list, 104 by 104: ticked while in the squad being edited, masked in another, with a band
/// naming its squad. A tap puts it into the first free slot, takes it out, or shows a hero of another squad.
class ItemPeakPicker : public ItemBase {
public:
    explicit ItemPeakPicker(bool attack) : mStore{attack} {}

protected:
    void init(const Value& item) override;
    void layoutWH() override { setSize(104, 104); }
    void onTRIGGERED() override;

private:
    void showMarks();
    void clearMarks();
    void putIn();
    void takeOut();

    PeakStore mStore;
};

/// The attack set-up's picking row, on the attack's store.
class ItemPVPBattleOfThePeakDefense : public ItemPeakPicker {
public:
    ItemPVPBattleOfThePeakDefense() : ItemPeakPicker(true) {}
};

/// The defence editor's picking row, on the defence's store.
class ItemPVPBattleOfThePeak : public ItemPeakPicker {
public:
    ItemPVPBattleOfThePeak() : ItemPeakPicker(false) {}
};

/// What the defence editor and the attack set-up share: a squad bar of five slots with the heroes' pictures flying
/// in and out, the squad's power and leadership, and the picking list.
class PeakSquadEditor : public PanelListBase {
protected:
    explicit PeakSquadEditor(bool attack) : mStore{attack} {}

    void initializeHandler() override;
    void onREMOVED_FROM_STAGE() override;

    virtual std::string title() const = 0;
    virtual double frameHeight() const = 0;
    /// The squads to open with: three of five entries, each [owned hero, ...] or "".
    virtual Value startingSquads() const = 0;
    /// Where the own squad's heading stands, from the frame's top.
    virtual double ownTop() const = 0;
    /// Redraws the buttons, and anything else that goes with the squad on show.
    virtual void showExtras(int squad) = 0;

    void onSelect(int squad);
    /// Heroes in the squad being edited, and the leader's slot.
    int filledSlots() const;
    bool hasLeader() const;
    bool isOverLeadership() const;
    /// Forgets what was kept of a squad's line-up, since it no longer shows what was placed.
    virtual void dropKept(int squad);
    void dropAllKept();
    QOZ_Scale9Button* addButton(MessageId label, std::string_view name, double x);
    void clearButtons();

    double frameTop() const;
    /// The side of a slot's frame in the own squad's bar.
    static constexpr double kSlotSide = 90;
    /// The top left of a slot's frame in the own squad's bar.
    Point slotPosition(int slot) const;

    PeakStore mStore;
    int leaderNum = 0;
    double powerNum = 0;

private:
    void loadSquads();
    void addSquadBar();
    void rebuildList();
    void getTeamLeader();
    void showPortrait(const Value& record, Point from, bool animated);
    void onTeamUp(const Value& record);
    void onUpCoin(DisplayObject* portrait);

    Ref<TextField> mHeading;
    Ref<TextField> mLeadership;
    Ref<Container> mPortraits;
    std::vector<Ref<DisplayObject>> mButtons;
    bool mLeaving = false;
};
