#pragma once

/// The hands that point from the campaign screens to a function which has just opened.
namespace ModuleHints {

/// At the bottom menu's first button, which leads to the hub.
void pointAtHub();
/// At the menu's way to the arena, once the team is large enough for it.
void pointAtArena();

}  // namespace ModuleHints
