/*
 * Draws a small dark panel of debugging figures and refreshes it once a second, so the pictures
 * counted between two refreshes are themselves the frame rate.
 */
#include "app/scene_statistics.h"

#include "core/strings.h"
#include "platform/host/host.h"
#include "platform/scene/quad.h"
#include "platform/text/text_field.h"

namespace {

constexpr Size kSize{110, 60};
constexpr double kFontSize = 14;

}  // namespace

SceneStatistics::SceneStatistics() {
    setName("statistics");
    setTouchable(false);
    add<Quad>(kSize.width, kSize.height, 0x000000, 0.6);
    mFigures = add<TextField>(kSize.width, kSize.height, "", "", kFontSize, 0xFFFFFF);
    mFigures->setHAlign(HAlign::left);
    refresh();
    mTimer.start();
}

void SceneStatistics::refresh() {
    const int pictures = Host::current()->picturesDrawn();
    // `std::exchange` stores the new count and returns the old one: 1060 after 1000 shows 60.
    mFigures->setText(concat("FPS: ", pictures - std::exchange(mPicturesBefore, pictures),
                             "\nObjects: ", RefCounted::liveCount(), "\nTextures: ", Texture::liveCount()));
}
