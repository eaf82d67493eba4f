// A phone that the driver poses as gives the stage the height asked for, as the desktop does.

#include "drive/posing.h"
#include "app/screen_layout.h"
#include "platform/scene/stage.h"
#include "support/journey.h"

TEST(Posing, APhoneShapedForAStageHeightGivesTheGameAStageOfThatHeightWithoutBorders) {
    for (const Device::Platform platform : {Device::Platform::android, Device::Platform::ios}) {
        for (const int height : {960, 1000, 1137, 1280}) {
            const Device::Facts phone = phoneWithStageHeight(platform, height);
            // The layout is worked out from the phone's screen size alone, so no game has to start
            // for these eight pairs of platform and height.
            const ScreenLayout layout({double(phone.screenWidth), double(phone.screenHeight)}, false);
            // Only the screen's height may be shaped: the width stays that of the platform's
            // typical phone.
            EXPECT_EQ(phone.screenWidth, Device::typical(platform).screenWidth);
            // The match is exact: a phone shaped for 1137 must not come back as 1136 or 1138.
            EXPECT_EQ(layout.stage.height, height) << int(platform);
            EXPECT_FALSE(layout.letterboxed) << int(platform) << ' ' << height;
        }
    }
}

TEST(Posing, ATraditionalEditionOnAPhoneShapedForTheShortStageShowsItsOwnScriptOnAStageOf960) {
    Journey game{Player::veteran, {.device = phoneWithStageHeight(Device::Platform::android, 960), .edition = "ed08"}};
    EXPECT_EQ(Stage::current()->size().height, 960);
    const std::vector<std::string> texts = game.texts();
    // Contains compares whole texts, so some text must be exactly the word in traditional
    // characters, and none may be exactly its simplified form.
    EXPECT_THAT(texts, testing::Contains("體力"));
    EXPECT_THAT(texts, testing::Not(testing::Contains("体力")));
}
