#pragma once

#include "game/ui/item_base.h"
#include "rules/souls.h"

/// The souls of one hero or piece, with the button that exchanges a complete set. Its item is that hero's or piece's
/// id.
class ItemSoul : public ItemBase {
public:
    /// Where in its list the last exchange was asked for, or -1: the list opens there again.
    static inline int currSoulIndex = -1;

    explicit ItemSoul(Rules::SoulKind kind) : mKind(kind) {}

protected:
    void init(const Value& id) override;
    void layoutWH() override;

private:
    Rules::SoulSet souls() const;
    std::string prizeName() const;
    void tellProgress();
    void exchange();

    Rules::SoulKind mKind;
};
