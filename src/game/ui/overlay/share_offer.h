#pragma once

class Hero;

/// On the editions that can share, offers to tell friends of the player's first hero of five stars, and of six.
void showTipShare(const Hero& hero);
