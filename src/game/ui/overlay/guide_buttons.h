#pragma once

#include "platform/scene/container.h"

/// The row at the top of a guide step: the skip button, and in a test build the buttons for working on the guide.
class GuideButtons : public Container {
public:
    /// True in a test build, and otherwise during the two opening guides.
    static bool wanted();

    GuideButtons();
    /// The test buttons are offered only outside a battle.
    void refresh();

private:
    Ref<Container> mTestButtons;
};
