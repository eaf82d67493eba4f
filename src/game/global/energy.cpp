/*
 * Passes the tables, the player's record and the server's current second to the shared rules. Each
 * result describes the moment of the call, so a screen that counts energy up has to ask again.
 */
#include "game/global/energy.h"

#include "game/global/config_tables.h"
#include "game/global/player.h"
#include "net/server_clock.h"
#include "rules/levels.h"

namespace GlobalFunction {

double getCurrLvMaxEXP(int level) {
    return Rules::expForLevel(GlobalData::tables(), level);
}

Rules::EnergyState getEnergy() {
    return Rules::campaignEnergy(GlobalData::tables(), GlobalData::$userData(), SendAndSelect::$systemTimer_nowSecond);
}

Rules::EnergyState getFragmentPower() {
    return Rules::fragmentEnergy(GlobalData::tables(), GlobalData::$userData(), SendAndSelect::$systemTimer_nowSecond);
}

}  // namespace GlobalFunction
