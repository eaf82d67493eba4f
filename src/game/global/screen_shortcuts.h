#pragma once

/// The ways from the shared prompts to the screens that they suggest. Each first closes the pop-up panels.
namespace ScreenShortcuts {

enum class HeroTab { lastShown = -1, feed = 1, sell = 4 };
enum class EquipmentTab { rise = 0, wash = 1, sell = 4 };

void openHeroes(HeroTab tab);
void openEquipment(EquipmentTab tab);

}  // namespace ScreenShortcuts
