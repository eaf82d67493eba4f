#pragma once

#include "game/ui/item_base.h"

/// The base of the rows that show an owned hero, whose item is its record with the key as "id".
class ItemOwnedAvatar : public ItemBase {
protected:
    std::string key() const { return data()["id"].text(); }
    /// Shows the lock, and whatever else depends on it.
    virtual void checkLock();
    /// Has this row redraw when the hero's lock is flipped on its card, for as long as it shows this hero.
    void followLock();
    /// The band of the first team or of the formation board. With `withSlot` it names the place in the team.
    void showTeamBand(bool withSlot);
};

/// A plain hero icon, which opens the hero's details.
class ItemAvatar : public ItemOwnedAvatar {
protected:
    void init(const Value& hero) override;
    void layoutWH() override { setSize(104, 104); }
    void onTRIGGERED() override;
};
