#pragma once

/// Asking the player to review the game in the store, for a gift.
namespace GlobalFunction {

/// Asks at every so many levels, until the player has taken the gift or declined for good.
void levelup();
/// Asks, or without the dialog goes to the store at once. Does nothing on an edition without a store page.
void popAppleComment(bool withDialog = true);

}  // namespace GlobalFunction
