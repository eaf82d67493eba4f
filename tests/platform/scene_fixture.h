/*
 * Gives the tests a host whose 100 by 100 stage can be stepped and read back pixel by pixel, and a
 * matcher that forgives rounding.
 */
#pragma once

#include <gmock/gmock.h>

#include "platform/host/host.h"
#include "platform/scene/image.h"

/// An off-screen host with a small stage.
class SceneTest : public testing::Test {
protected:
    void runFor(double seconds) {
        // Rounds to whole steps, so a time below half a step runs none.
        for (long steps = std::lround(seconds / Host::kStepSeconds); steps > 0; --steps) host.step();
    }
    Color shownAt(int x, int y) { return host.capture().pixel(x, y) & 0xFFFFFF; }
    static Texture plainTexture(int width, int height, Color color) {
        return Texture::fromBitmap(Bitmap(width, height, 0xFF000000 | color));
    }

    Host host{{.stageSize = {100, 100}, .offscreen = true}};
    // Must follow host, which it is initialised from.
    Stage* stage = host.stage();
};

MATCHER_P(LooksLike, expected, "") {
    *result_listener << "which is 0x" << std::hex << arg;
    // Compares red, green and blue and ignores alpha; 0x50 matches 0x52 but not 0x53.
    for (const int shift : {0, 8, 16}) {
        if (std::abs(static_cast<int>(arg >> shift & 255) - static_cast<int>(expected >> shift & 255)) > 2)
            return false;
    }
    return true;
}
