#pragma once

#include <array>

#include "platform/scene/container.h"

class QOZ_TextField;

/// The four kinds of dust, which selling gives and magic of the same kind costs.
namespace Dust {

inline constexpr std::array<Color, 4> TXT_COLOR{0x00CC66, 0x0099FF, 0xB842FF, 0xFFCC33};

/// The player's balances, by kind.
Value held();
std::string name(int kind);
std::string icon(int kind);

}  // namespace Dust

/// "You have", and the player's dust of each kind.
class DustBar : public Container {
public:
    DustBar();

    void updateDustNum();

private:
    std::array<QOZ_TextField*, 4> mCounts;
};
