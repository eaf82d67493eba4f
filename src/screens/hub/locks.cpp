#include "screens/hub/locks.h"

#include "core/tools.h"
#include "game/global/dialogs.h"
#include "game/global/global_data.h"
#include "game/global/language.h"

using namespace GlobalData;

void Locks::refuse(MessageId message, int level) {
    constexpr int kGatekeeper = 8;
    GlobalFunction::popError(GlobalLanguageStr::getLanguageStr(message, level), false,
                             $mConfig_simple["show_id"][kGatekeeper].text());
}

int Locks::teamSize() {
    return Tools::getArrayNum($userData()["team"][$tempTeamID]);
}
