// The transformation picker as the player sees it.

#include <cmath>

#include "activities/hub_steps.h"
#include "drive/scene_search.h"
#include "game/ui/item_base.h"
#include "support/journey.h"

namespace {

const ItemBase* rowOf(const DisplayObject* shown) {
    for (const DisplayObject* at = shown; at; at = at->parent()) {
        if (const auto* row = dynamic_cast<const ItemBase*>(at)) return row;
    }
    return nullptr;
}

/// The strongest red drawn inside the place: the red of the pixels whose red stands well above their green and blue.
int strongestRed(const Bitmap& shot, const Rect& place, double scale) {
    int strongest = 0;
    for (int y = static_cast<int>(place.y * scale); y < std::floor(place.bottom() * scale); ++y) {
        for (int x = static_cast<int>(place.x * scale); x < std::floor(place.right() * scale); ++x) {
            const std::uint32_t pixel = shot.pixel(x, y);
            const int red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
            if (red > 2 * green && red > 2 * blue) strongest = std::max(strongest, red);
        }
    }
    return strongest;
}

}  // namespace

// A team member below its level cap cannot transform and is greyed; its band still says, in its own red, that it is in
// the team.
TEST(TransformationPicker, TheTeamBandOfAGreyedHeroReadsInItsOwnRed) {
    Journey game{Player::veteran};
    game.open("morph_select");
    game.settle();
    const Bitmap shot = game.host().capture();
    const std::vector<DisplayObject*> bands = SceneSearch::findAll("morphHeroes/@25046");
    ASSERT_FALSE(bands.empty());
    for (const DisplayObject* band : bands) {
        const ItemBase* row = rowOf(band);
        ASSERT_TRUE(row);
        EXPECT_TRUE(row->isMasked()) << row->name();
        // The band's words are drawn in 0xD23939; a darkened band shows them near black.
        EXPECT_GE(strongestRed(shot, band->boundsIn(nullptr), game.host().pixelsPerUnit()), 0xB0) << row->name();
    }
}

// The event's picture stands in the middle of the stage, and on a taller stage the slot, which keeps to the bottom
// with the note, does not fall away from under it.
TEST(TransformationTab, ThePictureStandsInTheStagesMiddleWithTheSlotJustUnderIt) {
    for (const int height : {960, 1136}) {
        Journey game{Player::veteran, {.height = height}};
        HubSteps::openHub(game, "morph");
        const Rect picture = game.find("morphPicture")->boundsIn(nullptr);
        EXPECT_NEAR(picture.y + picture.height / 2, height / 2.0, 1) << height;
        EXPECT_LE(game.find("morphSlot")->boundsIn(nullptr).y - picture.bottom(), 80) << height;
    }
}
