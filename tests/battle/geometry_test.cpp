/*
 * Checks the scene's coordinate conversions and grid helpers against worked numbers.
 */
#include "battle/scene/game_map_config.h"
#include "battle/scene/grid_tools.h"
#include "support/journey.h"

using testing::ElementsAre;

TEST(Geometry, ConvertsBetweenTheFieldAndTheView) {
    Journey game{Player::beginner};
    using namespace GameMapConfig;
    using namespace GameMapTools;
    // Set before the conversions so that they run with three lanes.
    setLanes(3);
    EXPECT_THAT((std::vector{lineToPixel(1), posToPixel(3000), sideOffset}), ElementsAre(320, 880, 480));
    EXPECT_EQ(pixelToPos(320, 370), (Point{1200, 1500}));

    const WallHit hit = getHitTime({0, 0}, {1000, 0}, {-50, 0, 100, 100});
    EXPECT_TRUE(hit.isSide);
    EXPECT_EQ(hit.pos, (Point{50, 0}));
    // A step of 5 spends 2 sideways and the remaining 3 upwards.
    EXPECT_EQ(checkStep({0, 0}, {2, -9}, 5).point, (Point{2, -3}));
    EXPECT_EQ(checkStep({0, 0}, {2, -9}, 5).dir, DIR_UP);
    // Both ends are left out.
    EXPECT_THAT(*getBetweenPosList({0, 5}, {0, 2}), ElementsAre(Point{0, 4}, Point{0, 3}));
    EXPECT_THAT(getCrossPosList({2, 2}, 1),
                ElementsAre(Point{2, 2}, Point{1, 2}, Point{3, 2}, Point{2, 1}, Point{2, 3}));
    // The diamond's centre is outside the ring, which leaves its four neighbours.
    EXPECT_EQ(getIntersectionPosList(getRingPosList({}, 1, 2), getDiamondPosList({}, 1)).size(), 4u);
}
