#pragma once

#include "game/ui/item_base.h"

/// The icon of a hero that was won, which opens its details: its item is a record with a key or template as "id".
/// The item {"id": "dn_stone", "num"} shows that many formation stones instead.
class ItemAvatarAward : public ItemBase {
public:
    ItemAvatarAward() { ItemAvatarAward::layoutWH(); }

    /// What stands under a hero. Set it before the item.
    Caption mFunIndex = Caption::levelAndPhase;

protected:
    void init(const Value& award) override;
    void layoutWH() override { setSize(104, 104); }
    void onTRIGGERED() override;
};
