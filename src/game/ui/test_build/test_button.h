#pragma once

#include "platform/scene/container.h"

/// The column of buttons over the offline battle of test builds: replay it, start it again, switch the token style.
class TestButton : public Container {
public:
    TestButton();

private:
    void addButton(std::string label, void (*action)());
};
