#include "drive/posing.h"

#include <cmath>

#include "app/screen_layout.h"

Device::Facts phoneWithStageHeight(Device::Platform platform, int stageHeight) {
    Device::Facts phone = Device::typical(platform);
    // Rounded up, since the game drops the fraction of the height that it works out from the screen.
    phone.screenHeight = int(std::ceil(phone.screenWidth * stageHeight / ScreenLayout::BASE_WIDTH));
    return phone;
}
