#pragma once

/// Points a hand at the function that the player should try next, or at the guild while its war takes sign-ups.
void showHubHint();
