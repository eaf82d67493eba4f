/*
 * Draws heroes as cards from which a task can start. `checkLock` asks the subclass's `isEligible`,
 * keeps the answer in `mTouchB` and masks the card when it is no. A tap then opens the task's
 * pop-up, or else shows the hero's card or a message.
 */
#include "screens/heroes/lists/task_rows.h"

#include "game/global/dialogs.h"
#include "game/global/global_data.h"
#include "game/global/heroes.h"
#include "game/global/language.h"
#include "game/global/navigation.h"
#include "game/global/screen_ids.h"
#include "game/ports/guide.h"
#include "game/ui/router.h"
#include "rules/heroes/training.h"
#include "rules/player_record.h"
#include "screens/heroes/hero_lists.h"

using namespace GlobalFunction;

namespace {

constexpr MessageId kCannotBeFostered{90645};

}  // namespace

void ItemAvatarTask::init(const Value&) {
    setName(key());
    addChild(setAvatar(key(), Caption::levelAndPhase));
    showTeamBand(true);
    checkLock();
}

void ItemAvatarTask::checkLock() {
    mTouchB = isEligible();
    visibleMask(!mTouchB);
    ItemOwnedAvatar::checkLock();
}

bool ItemAvatarBetter::isEligible() const {
    if (data()["type"] == kPlainList) return true;
    // `sort_1` must already be in the row: `PanelAvatarBetter::addList` puts it there, and 1 rules
    // the hero out.
    return mAvatarData->getLvMax() > 1 && data()["sort_1"] != 1 && !checkSearchTypeByType(key(), HeroLists::kCreatures);
}

void ItemAvatarBetter::onTRIGGERED() {
    followLock();
    if (data()["type"] == kPlainList || !mTouchB) return setDetaiAvatar(data(), true);

    // Materials pass `isEligible` and are not masked, yet a tap only shows their card. The guide
    // still moves on, as it does after the pop-up.
    if (checkSearchTypeByType(key(), HeroLists::kMaterials)) {
        setDetaiAvatar(data(), true);
    } else {
        GlobalData::$tempAvatarBetter = data();
        showPopUp(GlobalConstUIName::CENTER_BETTER_START);
        if (List* heroes = HeroLists::heroScreenList()) heroes->setVisible(false);
    }
    guide().nextGuideStep();
}

bool ItemAvatarStarUp::isEligible() const {
    return mAvatarData->getPhaseType() != Hero::kNoAdvance && !checkSearchTypeByType(key(), HeroLists::kCreatures);
}

void ItemAvatarStarUp::onTRIGGERED() {
    followLock();
    if (!mTouchB) return setDetaiAvatar(data());
    // Set before `showPopUp`, because the pop-up takes its hero's key from this variable while it
    // is being constructed.
    GlobalData::$tempAvatarStarUp = data();
    showPopUp(GlobalConstUIName::CENTER_STARUP_START);
}

bool ItemAvatarFoster::isEligible() const {
    const Rules::CultureConfig culture(GlobalData::tables());
    // The player's level must have opened fostering, and the hero itself must be admitted; either
    // one failing masks the card.
    return culture.isOpenAt(GlobalData::$userData()[PlayerRecord::lv].integer()) && culture.admits(*mAvatarData);
}

void ItemAvatarFoster::onTRIGGERED() {
    followLock();
    if (!mTouchB) return popMsg(GlobalLanguageStr::getLanguageStr(kCannotBeFostered));
    showPopUp(GlobalConstUIName::CENTER_AVATAR_FOSTER, data());
}
