#pragma once

#include "game/ui/item_avatar.h"

/// A hero from which a task may start. One from which it cannot is masked.
class ItemAvatarTask : public ItemOwnedAvatar {
protected:
    virtual bool isEligible() const = 0;

    void init(const Value& hero) override;
    void layoutWH() override { setSize(94, 114); }
    void checkLock() override;
};

/// Leads to feeding. With "type" `kPlainList` in its item it only shows the hero's card.
class ItemAvatarBetter : public ItemAvatarTask {
public:
    static constexpr int kLevelUp = 0, kPlainList = 1;

protected:
    bool isEligible() const override;
    void onTRIGGERED() override;
};

/// Leads to the next phase or star.
class ItemAvatarStarUp : public ItemAvatarTask {
protected:
    bool isEligible() const override;
    void onTRIGGERED() override;
};

class ItemAvatarFoster : public ItemAvatarTask {
protected:
    bool isEligible() const override;
    void onTRIGGERED() override;
};
