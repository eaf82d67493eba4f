#pragma once

#include "game/module/equip.h"
#include "platform/scene/container.h"

namespace AlchemyViews {

/// A piece's name, followed by a step marker in the colour of its star.
Ref<DisplayObject> makeName(const Equip& piece, const std::string& marker);

}  // namespace AlchemyViews

/// A piece in one state of its alchemy, with all its values.
class AlchemyStateBox : public Container {
public:
    static constexpr Size kSize{270, 405};

    explicit AlchemyStateBox(const Equip& piece);

    /// The middle of the picture.
    static constexpr Point kPictureMiddle{60, 60};
};
