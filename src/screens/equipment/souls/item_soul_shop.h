#pragma once

#include "game/global/awards.h"
#include "game/ui/item_base.h"

/// One good of the mystery shop. Its item has "data" and "pay", each an award map of one entry, "isBought", and what a
/// purchase sends: "s_type", "index" and "time".
///
/// A purchase is announced by `MainEvent::UPDATE_SOULSHOP_LIST` with {"b", "s_type", "time"}.
class ItemSoulShop : public ItemBase {
public:
    static constexpr Size kSize{285, 135};

protected:
    void init(const Value& offer) override;
    void layoutWH() override { setSize(kSize.width, kSize.height); }

private:
    void addBuyButton();
    void addBoughtMark();
    bool refuseIfShort() const;
    /// As markup.
    std::string question() const;
    void btn_Triggered();

    AwardText mAward;
    Value mGoods;
    std::string mCurrency;
    int mPrice = 0;
};
