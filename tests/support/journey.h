#pragma once

#include <gmock/gmock.h>

#include "drive/driver.h"

/// A test's way through the real client; see `Driver`. It fails the test on a logged fault, which a missing texture or
/// text is, and on objects that outlive the client.
///
///     TEST(Chests, OpeningOneCostsAKey) {
///         Journey game{Player::veteran};
///         game.open("panel_chest");
///         game.tap("open");
///         EXPECT_EQ(game.player()["key"], game.server().player()["key"]);
///     }
class Journey : public Driver {
public:
    using Driver::Driver;

    /// Closes the message that a step into a feature still to come has brought up, if there is one.
    void dismissNotOpenYet() {
        if (shows("@90046")) tapAt({5, 5});
    }

    ~Journey() { EXPECT_THAT(finish(), testing::IsEmpty()); }
};
