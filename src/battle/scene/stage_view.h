#pragma once

class Owner;

/// Lets the battle stage answer the controller (`BattleView`) and the rest of the game (`BattleStage`), for as long as
/// the owner lives.
void connectBattleStage(const Owner* owner);
