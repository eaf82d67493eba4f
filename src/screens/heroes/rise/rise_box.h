#pragma once

#include "game/global/message_id.h"
#include "game/module/avatar.h"
#include "platform/scene/container.h"

/// A hero before or after its next phase or star, without trained points and equipment.
class RiseBox : public Container {
public:
    static constexpr Size kSize{275, 440};

    enum class Side { now, afterPhase, afterStar };

    /// The record has the key as "id".
    RiseBox(const Value& record, Side side);

private:
    void addHeading(const Value& record);
    void addFigures(Side side);
    void addSkill(MessageId label, const std::string& name, double y, bool isLeaderSkill);

    Avatar mHero;
};
