// A phone that the driver poses as gives the stage the height asked for, as the desktop does.

#include "drive/posing.h"
#include "app/screen_layout.h"
#include "support/journey.h"

TEST(Posing, APhoneShapedForAStageHeightGivesTheGameAStageOfThatHeightWithoutBorders) {
    for (const Device::Platform platform : {Device::Platform::android, Device::Platform::ios}) {
        for (const int height : {960, 1000, 1137, 1280}) {
            const Device::Facts phone = phoneWithStageHeight(platform, height);
            const ScreenLayout layout({double(phone.screenWidth), double(phone.screenHeight)}, false);
            EXPECT_EQ(phone.screenWidth, Device::typical(platform).screenWidth);
            EXPECT_EQ(layout.stage.height, height) << int(platform);
            EXPECT_FALSE(layout.letterboxed) << int(platform) << ' ' << height;
        }
    }
}
