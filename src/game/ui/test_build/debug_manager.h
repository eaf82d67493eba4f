#pragma once

#include <deque>

#include "platform/scene/container.h"

class Stage;
class TextField;

/// The console of test builds: the newest lines of the request layer, above the game. The Home key shows and hides it.
class DebugManager {
public:
    static DebugManager& instance();

    /// Builds the console on the stage, with which it ends. Until then lines are dropped.
    void registerOn(Stage& stage);
    /// Adds a line of plain text.
    void debug(const std::string& line, Color color = 0xFFFFFF);

private:
    Weak<TextField> mBody;
    std::deque<std::string> mLines;
};
