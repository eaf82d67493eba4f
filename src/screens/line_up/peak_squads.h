#pragma once

#include "core/value.h"

class GameMap;
class PanelBase;

/// The battle of the peak takes three line-ups, which are placed one after another and sent together.
namespace PeakSquads {

/// The line-ups placed so far, by squad, each without its empty slots: what the editor has confirmed and not yet sent.
/// They are the editor's, not the player's record, and last until they are sent, dropped or the player logs out: a
/// reply that brings `attrs` replaces it whole, which would lose them between two squads, and the server keeps no such
/// field.
Value& keptLineUps();

/// The line-up on screen is the last of an attack, so confirming it starts the fight.
bool startsAttack();

/// Keeps the map's line-up for the selected squad; with the last squad it saves the defence or attacks. Unless a fight
/// follows, the screen closes once that is done.
void confirm(PanelBase* screen, GameMap* map);

/// Sends the attack: each squad from its kept line-up by slot, or reused whole from the last attack
/// ("sendFightData.oldteams"). The fight starts while `screen` is shown, on the line-up's controller or on one of its
/// own.
void attack(PanelBase* screen, bool fromLineUp);

}  // namespace PeakSquads
