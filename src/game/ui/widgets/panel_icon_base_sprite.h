#pragma once

#include "platform/scene/container.h"

/// A background with an icon on it, such as an empty equipment slot.
class PanelIconBaseSprite : public Container {
public:
    /// The icon is centred, unless it is given a place for its top left corner.
    explicit PanelIconBaseSprite(std::string_view background, std::string_view icon = {},
                                 std::optional<Point> iconPosition = {});
};
