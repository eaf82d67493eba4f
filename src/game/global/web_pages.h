#pragma once

#include <functional>
#include <string>

#include "core/value.h"
#include "platform/scene/container.h"

namespace GlobalFunction {

/// Shows a web page over the whole game, in place of any that is open. `onLocation` hears of every new address, and
/// `onClose` of the player's closing it.
void setWebView(const std::string& address, std::function<void(const std::string&)> onLocation,
                std::function<void()> onClose = {});
void delWebView();
/// The tokens that a social network's binding page leaves after the "#" of its last address, by name.
Value webCallBack(const std::string& address);

struct HelpLink {
    Ref<Container> ui;
    /// The width of the words.
    double w;
};

/// An underlined label that takes touches, for opening a help page; white and 18 points unless told otherwise.
HelpLink get_HelpLink(std::string text, Color color = 0xFFFFFF, double size = 18);

}  // namespace GlobalFunction
