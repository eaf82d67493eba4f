#pragma once

#include <functional>
#include <string>

/// What the paid-line confirmation asks and does.
struct ChatPayRequest {
    std::string title;
    /// Markup.
    std::string info;
    double width = 600;
    double height = 370;
    /// With 1 when the do-not-ask-again box is ticked, else 0.
    std::function<void(int flag)> ok;
    std::function<void()> no;
};
