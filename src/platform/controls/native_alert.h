#pragma once

#include <functional>
#include <string>
#include <vector>

/// The device's own alert. It needs no assets, and stands above everything until one of its buttons is pressed.
namespace NativeAlert {

struct Button {
    std::string label;
    std::function<void()> action;
};

/// The message may hold markup. The buttons are named "button0", "button1" and so on.
void show(const std::string& title, const std::string& message, const std::vector<Button>& buttons);

/// As `show`, for a page of the device's own, such as a store's, that a phone's back key leaves as by its last button:
/// the key is the page's, and never reaches the game beneath.
void showLeftByBack(const std::string& title, const std::string& message, const std::vector<Button>& buttons);

}  // namespace NativeAlert
