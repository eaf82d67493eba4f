/*
 * Fills the layer with one panel at a time and one weather effect above the game's start. `init`
 * shows the login screen before it adds the weather, because `showPanel` empties the whole layer.
 * The weather comes from the effect table, or at random from the built-in list.
 */
#include "screens/login/layout_ui_service.h"

#include "core/json.h"
#include "core/tools.h"
#include "game/global/screen_ids.h"
#include "game/ui/effects/effect_player.h"
#include "game/ui/game.h"
#include "screens/login/panel_service_main.h"
#include "screens/login/panel_service_master_name.h"

namespace {

/// Snow, rain, mist and wind, for when the effect table has no "weather".
constexpr char kWeathers[] = R"([
    {"id": "p10", "xml": "px91", "x": 320, "y": -20, "sc": 1, "m": "add", "rate": 0.3,
     "ep": {"maxp": 50, "r1v": 3, "r2v": 3, "eav": 0.2, "sv": 5}},
    {"id": "p25", "xml": "px91", "x": 320, "y": -50, "sc": 1.2,
     "ep": {"s1": 6, "s1v": 2, "s2": 6, "s2v": 2, "maxp": 100, "r1": 0.1, "r2": 0.1, "s": 700, "ea": 1.67, "sv": 5}},
    {"id": "p09", "xml": "px14", "x": 320, "y": 190, "sc": 4, "m": "add", "rate": 0.4, "i": 1000, "a": 0.6},
    {"id": "p90", "xml": "px90", "x": -150, "sc": 1.6, "m": "add", "ep": {"maxp": 50}}
])";

/// The weather that the effect table gives, or else every one that may be drawn.
std::vector<Effect> weathers() {
    // An entry in the table rules out the built-in list, so just its picture is needed. Without
    // one, all four are returned, since the draw in `addWeather` happens later and any of them may
    // come up.
    if (Effect weather = DisplayTools::getAttrs("weather")) return {weather};
    std::vector<Effect> all;
    for (const Value& weather : Json::parse(kWeathers).elements()) all.emplace_back(weather);
    return all;
}

}  // namespace

std::vector<std::string> LayoutUIService::picturesShownFirst() {
    std::vector<std::string> names = PanelServiceMain::picturesShownFirst();
    for (const Effect& weather : weathers()) names.push_back(weather["id"].text());
    return names;
}

// The cast relies on the game's login slot holding nothing but this class.
LayoutUIService* loginLayer() {
    return static_cast<LayoutUIService*>(game().mLayoutUIService.get());
}

void LayoutUIService::init() {
    showPanel(GlobalConstUIName::SERVICE_MAIN);
    addWeather();
}

void LayoutUIService::showPanel(std::string_view id) {
    disposeChildren();
    if (id == GlobalConstUIName::SERVICE_MAIN) add<PanelServiceMain>();
    if (id == GlobalConstUIName::SERVICE_MASTERNAME) add<PanelServiceMasterName>();
}

void LayoutUIService::addWeather() {
    // The old effect goes first, so repeated calls do not pile up effects.
    removeWeather();
    Effect weather = DisplayTools::getAttrs("weather");
    if (!weather) weather = Effect(Tools::getArrayRandom(Json::parse(kWeathers)));
    mWeather = DisplayTools::addEffectOne(weather.in(this));
}

void LayoutUIService::removeWeather() {
    // The reference is weak and does not keep the effect alive; it may already be empty, for
    // instance before the first weather.
    if (mWeather) mWeather->dispose();
}
