/*
 * Turns the name of a tapped hub control into a screen, a pop-up or a refusal. enter looks the
 * name up in a table of plain functions; the guild is handled apart, because its request needs the
 * hub object. The entrances with a level rule check it first and refuse through Locks, and shared
 * globals that go with a screen, such as the shop tab, are set before showScreen.
 */
#include "screens/hub/entrances.h"

#include "game/global/global_data.h"
#include "game/global/schedules.h"
#include "game/global/screen_ids.h"
#include "game/ports/chat_link.h"
#include "game/ui/router.h"
#include "game/ui/team_set.h"
#include "net/operations.h"
#include "rules/player_record.h"
#include "screens/hub/locks.h"
#include "screens/hub/panel_center_main.h"
#include "screens/hub/town.h"

using namespace GlobalConstUIName;
using namespace GlobalData;
using GlobalFunction::checkGameFunIsOpenByType;

namespace {

constexpr MessageId kEquipmentOpensAtLevel{90126};
constexpr MessageId kAlchemyClosed{90537};

/// Says so when the player is below the level.
bool hasReached(int level) {
    if ($userData()[PlayerRecord::lv].integer() >= level) return true;
    Locks::refuse(Locks::kOpensAtLevel, level);
    return false;
}

void enterBoard() {
    if (!hasReached(Entrances::boardLevel())) return;
    $tempTeamSelect = {};
    showScreen(EQUIP_FUN_CHANGE, std::string(ItemTeam::SHOW_TYPE_DN));
}

void enterAltar() {
    constexpr int kDrawsTab = 0;
    $shopHubTab = kDrawsTab;
    showScreen(CENTER_SHOPANDVIP);
}

void enterSmithy() {
    // checkGameFunIsOpenByType gives the level still needed, or a negative number once the
    // function is open.
    if (const int level = checkGameFunIsOpenByType(EQUIP_FUN_CHANGE); level >= 0) {
        return Locks::refuse(kEquipmentOpensAtLevel, level);
    }
    $tempEquipFunId = 0;
    showScreen(EQUIP_FUN_CHANGE_BASE);
}

void enterSoulShop() {
    // Once the shop is open the check gives a negative level, which a player of any level has
    // reached.
    if (hasReached(checkGameFunIsOpenByType(CENTER_SCENCE))) showScreen(PANEL_GOLD_METALLURGY);
}

void enterAlchemy() {
    constexpr int kAlchemyLevel = 20;
    // The town decides whether alchemy is open; the config is read only to choose the reason for a
    // refusal. The 20 is an index into start_lv, not a level.
    if (Town::isOpen(CENTER_ALCHEMY)) return showScreen(EQUIP_FUN_PANEL_ALCHEMY);
    const bool switchedOff = $mConfig_simple["equip_alchemy"]["open_status"].integer() == 0;
    Locks::refuse(switchedOff ? kAlchemyClosed : Locks::kOpensAtLevel,
                  $mConfig_simple["start_lv"][kAlchemyLevel].integer());
}

/// The guild opens from the hub only while the player is still there when the reply comes.
void enterGuild(DisplayObject& hub) {
    if (!hasReached($mGuild_simple["the_guild_info"]["user_level_limit"].integer())) return;
    SendServiceAMFFun::send_user_associatione_is(
        Value::object(), {}, drawOn(&hub, [](DisplayObject&, const Value& reply) { showScreen(PANEL_GUILD, reply); }));
}

void enterChat() {
    // The room raises the flag again when it closes.
    if (!std::exchange($chatBtnTouchable, false)) return;
    if (chatLink().connected()) return chatLink().openRoom();
    // openRoom is not called on this path, so the init callback has to raise the flag, or later
    // taps would be dropped.
    chatLink().init([] { $chatBtnTouchable = true; });
}

// The actions are plain function pointers, so none of them can capture anything.
constexpr std::pair<std::string_view, void (*)()> kEntrances[] = {
    {Entrances::kBoardButton, enterBoard},
    {CENTER_CASINO, enterAltar},
    {CENTER_MAIN_AVATAR, [] { showScreen(CENTER_SOCIAL_MAIN_AVATAR); }},
    {CENTER_EQUIP, enterSmithy},
    {CENTER_SCENCE, enterSoulShop},
    {CENTER_ALCHEMY, enterAlchemy},
    {CENTER_CHECKIN, [] { showPopUp(PANEL_EVERYDAYSIGN); }},
    {CENTER_AWARD, [] { hub().gotoOpenActivityPanel(); }},
    {CENTER_SOCIAL, [] { showScreen(CENTER_SOCIAL); }},
    {PanelCenterMain::CHATROOM_BTN, enterChat},
    {CENTER_MAIL,
     [] {
         showScreen(CENTER_SOCIAL_MAIL, Value::object({{"canBackHome", true}}));
     }},
};

}  // namespace

void Entrances::enter(std::string_view control, DisplayObject& hub) {
    if (control == CENTER_GUILD) return enterGuild(hub);
    for (const auto& [name, action] : kEntrances) {
        if (name == control) return action();
    }
}

int Entrances::boardLevel() {
    constexpr int kUnlockLevel = 2;
    return $mConfig_simple["dn"]["1"][kUnlockLevel].integer();
}
