#pragma once

#include <functional>
#include <string>

namespace GlobalFunction {

/// A system message with one or two buttons: the device's own alert on a phone, and the game's dialog on the desktop.
/// The message is markup. `closed` runs on the desktop only.
void tipsOS_ios(std::string title, std::string message, std::string firstLabel = "OK", std::function<void()> first = {},
                std::string secondLabel = {}, std::function<void()> second = {}, std::function<void()> closed = {});

}  // namespace GlobalFunction
