#pragma once

#include <string>
#include <string_view>

#include "core/ref.h"

class DisplayObject;

/// What follows the main guide: which module guides and stories the player has seen, and where the hand should point
/// next. Progress is kept on the device, for each player and zone; the server knows nothing of it.
namespace GuideTools {

inline constexpr int DO_GUIDE_MAX = 100;

// The hints.
inline constexpr char NULL_GUIDE_TYPE[] = "0";
inline constexpr char PVE_MAIN_GUIDE_TYPE[] = "1";
inline constexpr char PVE_HARD_GUIDE_TYPE[] = "2";
inline constexpr char EQUIP_GUIDE_TYPE[] = "3";
inline constexpr char EQUIP_RISE_GUIDE_TYPE[] = "4";
inline constexpr char PVP_GUIDE_TYPE[] = "5";
inline constexpr char EQUIP_WASH_GUIDE_TYPE[] = "6";
inline constexpr char PVE_PLOY_GUIDE_TYPE[] = "7";
inline constexpr char AVATAR_FOSTER_TYPE[] = "9";
inline constexpr char PANEL_GUILD_TYPE[] = "10";

/// The module guide that ends by showing the starting equipment.
inline constexpr char EQUIP_START_SPEAK[] = "M3_1";

/// Reads the progress of the player who has just logged in.
void loadGuide();
/// Adds to the progress of a module guide, a hint or a stage's story, and saves it.
void doModuleGuide(std::string_view type, int num = DO_GUIDE_MAX);
/// Whether its progress is full, or the record shows that the player has outgrown it.
bool hasDoneGuideType(std::string_view type);
bool hasDonePreStory(std::string_view combatId);

/// Whether the arena is open, and the player has yet to fight there.
bool checkShouldPVP();
/// The most useful hint just now. There is none until the main guide is through, nor while any guide runs.
std::string checkGuideType();
/// `PANEL_GUILD_TYPE` while the guild war is still to be pointed out.
std::string checkGuildFight();

/// A black rectangle the size of the stage.
Ref<DisplayObject> newAllMask(double alpha);

}  // namespace GuideTools
