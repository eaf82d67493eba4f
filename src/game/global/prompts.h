#pragma once

#include <functional>
#include <string>
#include <string_view>

/// Dialogs that lead the player somewhere. Those that sell something are in purchases.h.
namespace GlobalFunction {

void popEquipFull();
/// True when both bags have room; otherwise it shows the prompt of the first that is full.
bool check_EquipAvatar_Len();

/// Advice after a lost fight, and before a hard one.
void popLoseGuide(bool isFragment = false);
void popHardGuide(std::function<void()> fightAnyway);

/// Asks whether to go through the newbie guide.
void popAskGuide();
/// Offers the transformation event; after a level-up, it waits behind the report.
void popAskMorph(bool levelledUp = false);
/// These lead to the draw for score, and to that for coin.
void popCasion_A();
void popCasion_B(std::string_view text = {});

/// Points at the bottom menu while the zone boss is being announced. Only the id `STATUS_BOSS` does anything.
void openPrompt(std::string_view id, double x = 370, double y = 900, double offsetY = 100);
void clearPromptAnimation();

/// Opens the results of the fight whose reply is in `GlobalData::$gameEndAwardObj`.
void openGameEndAward();

}  // namespace GlobalFunction
