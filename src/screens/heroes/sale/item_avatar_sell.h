#pragma once

#include "game/ui/item_avatar.h"

class Selection;

/// A hero that a tap picks for sale, or unpicks. One that is held is masked, and a tap shows its card.
/// A subclass picks for something else by naming another selection.
class ItemAvatarSell : public ItemOwnedAvatar {
protected:
    struct Basket {
        Selection& selection;
        int limit;
        /// Dispatched on the global bus after each change.
        std::string_view event;
    };
    virtual Basket basket() const;
    virtual bool isHeld() const;

    void init(const Value& hero) override;
    void layoutWH() override { setSize(94, 114); }
    void checkLock() override;
    void onTRIGGERED() override;
    /// A tap on a hero that is not held.
    virtual void checkSelectData();

private:
    void pick();
};
