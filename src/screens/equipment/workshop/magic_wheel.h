#pragma once

#include <array>

#include "platform/scene/container.h"

class ItemMagicIcon;

/// The four set marks and "none" on a ring seen from the side, around the origin. The piece's own mark is in front.
class MagicWheel : public Container {
public:
    /// It turns to the mark as it appears.
    explicit MagicWheel(int mark);

    /// Turns forward until a mark, or -1 for none, is in front.
    void showSymp(int mark);

private:
    std::array<ItemMagicIcon*, 5> mArr_icon;
};
