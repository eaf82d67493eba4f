#pragma once

#include <string>

#include "core/value.h"
#include "game/ui/item_base.h"

class Image;
class TextField;

/// What the welfare lottery's tab and its purchase result share.
namespace Welfare {

/// The colours of dust, one row each.
inline constexpr int kColours = 4;
/// The winning number before the draw.
inline constexpr int kNotDrawn = -1;

Value config();
/// The lottery numbers of a colour's row.
int numberPool();
/// The text colour of each dust colour, 0 to 3.
unsigned textColour(int colour);
/// Item `colour` of a message whose items are separated by "$".
std::string itemOf(int message, int colour);

}  // namespace Welfare

/// One lottery number of a colour's row: its gift picture and the tickets held on it.
/// Its item is {"mainIndex": colour, "index": picture, "count": tickets, "data": the colour's prize}.
class ItemWelfare : public ItemBase {
public:
    /// Stores the count, shows it, and pulses the picture.
    void updateTag(int count);
    Image* picture() const { return mPicture; }

protected:
    void init(const Value& item) override;
    void layoutWH() override;

private:
    void showCount(int count);

    Image* mPicture = nullptr;
    TextField* mCount = nullptr;
};
