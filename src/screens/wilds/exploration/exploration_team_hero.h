#pragma once

#include <optional>
#include <string>

#include "core/value.h"
#include "game/module/avatar.h"
#include "platform/scene/container.h"

class HeroCard;

/// A hero's picture over a slot of the exploration team, with its hit points, its fallen band and the modifier's mark.
class AvatarImg : public Container {
public:
    static constexpr double kSide = 90;

    /// An own hero (`side` 1) from its army entry, or an opponent's hero from its array.
    AvatarImg(std::string heroId, const Value& data, int side, bool isNpc);
    ~AvatarImg() override;

    void markModifier();

    std::string id;
    double self_power = 0;
    Point point;

private:
    std::optional<Avatar> mHero;
    Ref<HeroCard> mCard;
    int mSide;
};
