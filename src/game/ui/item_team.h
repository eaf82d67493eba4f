#pragma once

#include "game/ui/item_base.h"

/// One slot of a team strip: a hero, an empty or locked place, or the entry to the formation board.
///
/// Its item has "id" (the hero's key, if any), "indexID_s" (the slot) and "type" (the kind of strip, which decides what
/// a tap does). The item of a hero is that hero's record.
class ItemTeam : public ItemBase {
public:
    /// The hub's strip, whose slots open the team's pages.
    static constexpr char SHOW_TYPE_MAIN[] = "show_type_main";
    /// The strip above those pages, and in any strip the entry to the board.
    static constexpr char SHOW_TYPE_TEAM[] = "show_type_team";
    static constexpr char SHOW_TYPE_DN[] = "show_type_dn";
    /// Another player's team.
    static constexpr char SHOW_TYPE_DYNAMIC[] = "show_type_dynamic";

    static constexpr int kBoardSlot = 5;
    static constexpr int kHelperSlot = 6;

    /// The selected entry of the team strips, or -1.
    static int $mCurrIndex;

    /// The items of a team's five slots. Each also gets "index_fight": how many heroes there are up to that slot.
    static std::vector<Value> rowsOfTeam(const Value& keys);

    int slot() const { return data()["indexID_s"].integer(); }
    void setSelected(bool selected) override;

protected:
    void init(const Value& item) override;
    void layoutWH() override;
    void onTouch(TouchEvent& touch) override;
    void onTRIGGERED() override;

    /// The ground of a place that can be filled, and the plus sign on it.
    void addOpenPlace(bool withPlus);
    /// Whether an empty, open slot asks to be filled.
    virtual bool invitesHero() const { return !isOthers(); }

    /// The kind of strip; empty in one that handles the taps itself.
    std::string _type;

private:
    bool isOthers() const { return data()["type"] == SHOW_TYPE_DYNAMIC; }
    bool isBoardEntry() const { return data()["type"] == SHOW_TYPE_DN && slot() == kBoardSlot; }
    void addHero(const std::string& key);
    void addBoardEntry();
    void showSelection();
    /// Says why, when the slot is not open yet.
    bool refuseIfLocked() const;
    void selectOwn();
    void selectOthers();
    void announceSelection();

    Ref<Container> mSelectionFrame;
};
