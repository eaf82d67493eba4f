#pragma once

#include "game/ui/item_avatar.h"

/// The place for which a hero is being picked.
struct PickTarget {
    bool isOnBoard = false;
    /// A slot of the team, or the key of a slot of the board.
    Value slot;
    /// Who stands there now; empty for nobody.
    std::string heroKey;
    /// What the rest of the team uses.
    int otherLeadership = 0;
};

/// A hero of the picker, marked by where it stands and whether it may go to the target. A tap puts it there.
/// The item with an empty "id" clears the target instead.
class ItemAvatarForTeam : public ItemOwnedAvatar {
public:
    explicit ItemAvatarForTeam(PickTarget target) : mTarget(std::move(target)) {}

protected:
    void init(const Value& hero) override;
    void layoutWH() override { setSize(104, 104); }
    void onTRIGGERED() override;

private:
    TeamBand chooseBand() const;
    /// The leader only ever changes places with another hero.
    bool wouldVacateLead() const;
    void putIntoTeam();

    const PickTarget mTarget;
};
