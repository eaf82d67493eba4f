#pragma once

#include "game/ui/item_base.h"

/// Chooses the helper of the coming campaign fight, or without one none, and opens the line-up.
void lineUpWithHelper(const Value& helper);

/// Another player as a row: the leader hero, and beside it a card. As it stands, it offers that player as a helper;
/// rows of friends, mails and rankings put their own content on the card.
///
/// Its item has "uid", "name", "lv", "vip_lv", "current_rank" and the hero's record as "avatar". "isF" is 1 for a
/// friend, 0 for anyone else, and -1 for an entry that stands for no helper at all.
class ItemPVEfriend : public ItemBase {
public:
    static constexpr double ITEM_PVE_FRIEND_HEIGHT = 130;

protected:
    void init(const Value& player) override;
    void layoutWH() override;
    void onTouch(TouchEvent& touch) override;

    /// Add the hero's icon, and the card's content.
    virtual void setAvatarUI();
    virtual void setUI();
    /// A tap anywhere on the row chooses the helper.
    void onTRIGGERED() override;
    /// Follows it for a tap on the hero, and shows that hero's details.
    virtual void onTRIGGERED_avatar();

    /// The name, and below it the VIP badge, the level and the arena title.
    void addIdentity();

    Ref<Image> m9x9_bg;
    /// The card's right and lower edges.
    double mRight_ruler = 0;
    double mBottom_ruler = 0;
    /// For what takes no touches.
    Ref<Container> mBox_info;
    bool isFriend = false;

private:
    void addRibbon();
    void addBenefits();
};
