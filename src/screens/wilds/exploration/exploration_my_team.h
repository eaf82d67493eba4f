/*
 * Declares the screen where a team of up to three heroes is put together before a battle, and the
 * list item that stands for one hero of the army. Items reach their screen through a plain pointer
 * and can ask it whether their hero is placed. The screen keeps the team in two parallel vectors,
 * ids and pictures, so a change to one slot has to touch both.
 */
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/ref.h"
#include "core/value.h"
#include "game/ui/item_base.h"
#include "game/ui/panel_base.h"
#include "platform/scene/geometry.h"

class AvatarImg;
class Container;
class TextField;

namespace ExplorationTeam {

/// The slots of the team before a battle.
inline constexpr int kSlots = 3;

}  // namespace ExplorationTeam

class PanelActivityExplorationMyTeam;

/// A hero of the army: its card, its tick while placed, its fallen state and the modifier's mark.
class ItemExplorationSelectTeam : public ItemBase {
public:
    explicit ItemExplorationSelectTeam(PanelActivityExplorationMyTeam* screen) : mScreen(screen) {}

protected:
    void init(const Value& row) override;
    void layoutWH() override;
    void onTRIGGERED() override;

private:
    // Not owned: the item must not use it once the screen is gone.
    PanelActivityExplorationMyTeam* mScreen;
};

class PanelActivityExplorationMyTeam : public PanelBase {
public:
    explicit PanelActivityExplorationMyTeam(Value opponent) : mirror_data(std::move(opponent)) {}

    // Not to be asked with an empty id: a free slot holds an empty string, so the answer would be
    // true while a slot is free.
    bool isPlaced(const std::string& id) const { return std::ranges::count(mSlots, id) > 0; }
    /// A tap on a living hero's row or image.
    void changeStatus(const std::string& id, Point from);
    void revive(const std::string& id);
    void revived(const Value& reply);
    void rerolled(const Value& reply);

protected:
    void initializeHandler() override;
    void onREMOVED_FROM_STAGE() override;

private:
    int placedCount() const {
        return static_cast<int>(std::ranges::count_if(mSlots, [](auto& s) { return !s.empty(); }));
    }
    Point slotCorner(int slot) const;
    int slotFor(const std::string& id) const;
    void place(const std::string& id, int slot, std::optional<Point> from);
    void takeOut(int slot);
    void addList();
    void updatePower();
    void updateBanner();
    void updataCount();
    void reroll();
    void sendReroll();
    void go();
    void publishSlots();

    Value mirror_data;
    // One id for each slot, empty while the slot is free; the picture in `mAvt_arr` at the same
    // index is null then.
    std::vector<std::string> mSlots = std::vector<std::string>(ExplorationTeam::kSlots);
    std::vector<Ref<AvatarImg>> mAvt_arr = std::vector<Ref<AvatarImg>>(ExplorationTeam::kSlots);
    std::vector<Ref<AvatarImg>> mOppAvt_arr;
    // Price of the next reroll in coin, worked out anew before asking and after each successful
    // reply.
    int _payGold = 0;
    Ref<TextField> mPower_txt;
    Ref<Container> mBuff_spr;
    Ref<TextField> mBuff_txt;
    Ref<Container> mGlodSpend_spr;
    Ref<TextField> mFreshInfo_txt;
};
