#pragma once

#include <string_view>

#include "game/global/awards.h"
#include "game/global/message_id.h"
#include "game/global/text_style.h"
#include "game/ui/item_base.h"
#include "platform/scene/geometry.h"

/// What the tournament rewards pop-up and the rows of its tables share.
namespace TournamentRewards {

/// Texts on the parchment rows.
inline constexpr const Palette& kOnPaper = GlobalTextStyle::COLOR_4B2C1B_990000;
constexpr Size kRow{570, 110};
/// Heroes and equipment show smaller than the other kinds.
constexpr double kPartialScale = 0.8;
/// The placings that the table names; the champion's is a picture.
constexpr int kPlacingsShown[] = {1, 2, 4, 8, 16};
constexpr char kChampionPicture[] = "UI_extreme_bg_0160000";
constexpr MessageId kAuditionRow{90334};

/// Heroes and equipment, and their souls: the kinds that are given by id.
bool isOwnedKind(std::string_view kind);

/// Adds an award's icon to a row at x, its box halfway down the row. A hero's or a piece's card reaches above its
/// stated height, so the box that is shown is what is centred.
void addMiddled(ItemBase& row, const AwardView& view, double x);

/// How wide an award's icon is drawn: heroes and equipment at their smaller scale, so that a row of them is spaced
/// evenly.
double shownWidth(const AwardView& view);

/// A row of the placings table: the placing's name, then its rewards from the right edge leftwards.
class ItemPVPBattleGift : public ItemBase {
protected:
    void init(const Value& row) override;
    void layoutWH() override { setSize(kRow.width, kRow.height); }
};

/// A row of the fan rewards: its text, and its dust, equipment and heroes right-aligned.
class ItemPVPFlowerGift : public ItemBase {
public:
    static constexpr int CONTENT_ID = 90324;

protected:
    void init(const Value& row) override;
    void layoutWH() override { setSize(kRow.width, kRow.height); }
};

/// A kind of the audition gift: the text, and for gold its amount.
class ItemPVPAudGift : public ItemBase {
protected:
    void init(const Value& row) override;
    void layoutWH() override { setSize(kRow.width, kRow.height); }
};

}  // namespace TournamentRewards
