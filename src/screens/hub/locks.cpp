/*
 * Words the hub's refusals and counts the current team.
 */
#include "screens/hub/locks.h"

#include "core/tools.h"
#include "game/global/dialogs.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/schedules.h"
#include "rules/player_record.h"

using namespace GlobalData;

void Locks::refuse(MessageId message, int level) {
    GlobalFunction::popError(GlobalLanguageStr::getLanguageStr(message, level), false, GlobalFunction::gatekeeper());
}

// The team is looked up by $tempTeamID on each call, so the count follows a change of team.
int Locks::teamSize() {
    return Tools::getArrayNum($userData()[PlayerRecord::team][$tempTeamID]);
}
