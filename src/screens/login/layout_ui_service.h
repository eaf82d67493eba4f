#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/ui/layout_ui.h"

/// The layer before the game proper. It shows the login screen under some weather, and later a new player's first
/// choices. The root makes one after loading and after every logout.
class LayoutUIService : public LayoutUI {
public:
    /// The pictures that the login screen's first picture shows, its weather's among them, at least one of each page,
    /// so that they can be decoded while the game loads.
    static std::vector<std::string> picturesShownFirst();

    /// Empties the layer and shows "service_main" or "service_masterName". Any other id leaves it empty.
    void showPanel(std::string_view id);
    void addWeather();
    void removeWeather();

private:
    void init() override;

    Weak<DisplayObject> mWeather;
};

/// Null while the player is in the game.
LayoutUIService* loginLayer();
