// The results screen's row of buttons, and the automatic repeat that stands in for it.

#include "battle/scene/game_map.h"
#include "battle/scene/results/panel_game_end_award.h"
#include "battle/scene/results/result_pages.h"
#include "game/global/campaign.h"
#include "game/global/dialogs.h"
#include "game/global/energy.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/local_store.h"
#include "game/global/main_event.h"
#include "game/global/prompts.h"
#include "game/global/purchases.h"
#include "game/global/screen_ids.h"
#include "game/ports/battle_stage.h"
#include "game/ports/edition_sdk.h"
#include "game/ui/effects/display_tools.h"
#include "game/ui/game.h"
#include "game/ui/layout_ui_pop.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "net/operations.h"
#include "rules/player_record.h"

using namespace GlobalData;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kReplay{20464}, kFightAgain{20295}, kShare{95020}, kClose{20465};
constexpr MessageId kRepeating{32006}, kNoTriesLeft{90031};
constexpr int kShareFight = 4;
/// Positions in "start_lv".
constexpr int kReplayUnlock = 14, kFightAgainUnlock = 15;

// The pause gives the player time to stop the repeat; toAutoFight asks again when it ends.
constexpr double kRepeatSeconds = 2.5;
constexpr double kButtonStep = 200;
constexpr int kButtonHeight = 70;

/// On the shortest stage, a share button below the row just fits.
double rowY() {
    return $mStageHeight * 0.66 + 75;
}

bool hasReached(int unlock) {
    return $userData()[PlayerRecord::lv].number() >= $mConfig_simple["start_lv"][unlock].number();
}

// Looks the stage up by the id kept from the fight. It can come back empty, so addButtons and
// checkRepeat test it before use.
GameMapManager::Map foughtStage() {
    return GameMapManager::getOnlyExample().getData($tempPVE_combatID);
}

// The limit must be greater than the count: with a limit of 3, a count of 2 leaves a try and a
// count of 3 leaves none.
bool hasTriesLeft(const GameMapData& stage) {
    return stage.getLimit($diff()) > GlobalFunction::getUserCombat($tempPVE_type, $tempPVE_combatID);
}

// Each of these shows its own dialog when it fails, and any dialog ends the repeat.

bool checkEnergy(const GameMapData& stage) {
    const bool enough = GlobalFunction::getEnergy().energy >= stage.getEnergy($diff());
    if (!enough) GlobalFunction::popEnergy();
    return enough;
}

bool checkBags() {
    // A bag filled exactly to its length is already full: 50 heroes with a length of 50 fail.
    if ($userData_avatarNum() >= $userData()[PlayerRecord::attrs][PlayerRecord::avatar_len].integer()) {
        GlobalFunction::popAvatarLen();
        return false;
    }
    // On difficulty 0 the equipment bag is not looked at; on the others it needs at least one free
    // place.
    const bool piecesFit = $diff() == 0 || $userData()[PlayerRecord::my_equips].size() < tables().equipment().bagSize();
    if (!piecesFit) GlobalFunction::popEquipFull();
    return piecesFit;
}

// Gives no result. A failed check ends the repeat through its dialog, so the caller must ask
// isAutoFighting again afterwards.
void checkRepeat() {
    if (!checkBags()) return;
    const GameMapManager::Map stage = foughtStage();
    // No dialog is shown on this path, so the repeat has to be stopped directly.
    if (!$isPVE() || !stage) return battleStage().stopAutoFighting();
    // The tries are looked at only when the energy suffices, so a stage that lacks both raises one
    // dialog, not two.
    if (checkEnergy(*stage) && !hasTriesLeft(*stage)) GlobalFunction::popError(getLanguageStr(kNoTriesLeft));
}

/// The fight has been paid for, so it is played even when the player has stopped the repeat meanwhile.
void reAutoFight(const Value& reply) {
    // The reply arrives some time after the request, and by then there may be no router; the event
    // is then not sent.
    if (!router()) return;
    $mEventDispatcher->dispatch(MainEvent::STAGE_GAME, Value::object({{"fun", MainEvent::FIGHT_AUTO}, {"re", reply}}));
}

}  // namespace

// Runs the repeat's checks first, then either schedules the next fight behind a notice or leaves
// the buttons in view.
void PanelGameEndAward::checkReplayAndNext() {
    if (battleStage().isAutoFighting()) checkRepeat();
    // Asked a second time because checkRepeat may just have stopped the repeat.
    if (battleStage().isAutoFighting()) {
        after(this, kRepeatSeconds, [this] { toAutoFight(); });
        mAutoTF = DisplayTools::newTextField(getLanguageStr(kRepeating), {}, 25, 0xFFFFFF, $mStageWidth / 2,
                                             rowY() + kButtonHeight / 2.0, 400, 50);
        addChild(mAutoTF);
        // The row is only hidden, and is filled below all the same, so that autoOff needs no more
        // than to show it.
        mBox_btn->setVisible(false);
    }
    addButtons();
}

QOZ_Scale9Button* PanelGameEndAward::addButton(Container& parent, std::string name, int label, int width) {
    QOZ_Scale9Button* button = parent.add<QOZ_Scale9Button>(getLanguageStr(label), width, kButtonHeight);
    button->setName(std::move(name));
    return button;
}

void PanelGameEndAward::addButtons() {
    int places = 0;
    // The counter gives both the place and the number of buttons so far, so one that is left out
    // leaves no gap: the places are at x 0, 200 and 400.
    const auto addNext = [&](std::string name, MessageId label) {
        QOZ_Scale9Button* button = addButton(*mBox_btn, std::move(name), label.number);
        button->setX(kButtonStep * places++);
        return button;
    };

    // A peak match cannot be replayed, and its one button stands alone.
    const bool canRepeat = GameMap::lastRe && !GameMap::lastRe["data"]["random_av"] && !$isBattleOfThePeak();
    if (canRepeat && hasReached(kReplayUnlock)) addNext("replay", kReplay)->onTap(this, &PanelGameEndAward::rePlay);
    if (const GameMapManager::Map stage = foughtStage();
        canRepeat && hasReached(kFightAgainUnlock) && $isPVE() && stage && hasTriesLeft(*stage)) {
        addNext("again", kFightAgain)->onTap(this, &PanelGameEndAward::reFight);
        holdLineUpPictures();
    }
    if (GlobalLocalStore::isEdition({"ed28", "ed08"}) && isShow_ShareBtn && $gameEndAwardObj) {
        QOZ_Scale9Button* share = addNext("share", kShare);
        share->onTap(this, [] { editionSdk().pfShare(kShareFight, {}); });
        // As the third button, share moves below the second one, to x 200 and y 70, and gives its
        // place back. Close then takes x 400, and the row stays three wide.
        if (places == 3) share->setPosition(kButtonStep * (--places - 1), kButtonHeight);
    }
    addNext("close", kClose)->onTap(this, [this] {
        onTRIGGERED_self();
        hasGuide = true;
    });
    mBox_btn->setY(rowY());
    // Centred last, when the row has all its buttons and so its final width.
    mBox_btn->centerX($mStageWidth / 2);
}

// The repeat may have been stopped during the pause, in which case nothing is sent.
void PanelGameEndAward::toAutoFight() {
    // The request gets its own copy, so that setting a field on it leaves the params in lastRe as
    // they were for the next round.
    if (battleStage().isAutoFighting())
        SendServiceAMFFun::send_user_pk_combat_main(GameMap::lastRe["params"].shallowCopy(), reAutoFight);
}

void PanelGameEndAward::autoOff() {
    mBox_btn->setVisible(true);
    discard(mAutoTF);
}

// Outside the campaign a tap does nothing until the prize cards have been closed; a campaign fight
// can be replayed at once.
void PanelGameEndAward::rePlay() {
    if (_isFightAward || $isPVE())
        $mEventDispatcher->dispatch(MainEvent::STAGE_GAME, Value::object({{"fun", MainEvent::FIGHT_REPLAY}}));
}

void PanelGameEndAward::reFight() {
    // The stage is used without a test because addButtons makes this button only after finding it.
    // The checks stop at the first failure, so one dialog appears at most.
    if (!checkEnergy(*foughtStage()) || !checkBags()) return;
    if (GameMap::canHelp($tempPVE_combatID)) {
        showPopUp(GlobalConstUIName::CENTER_PVE_FRIEND);
    } else {
        $isNoFriendToPVE = true;
        // Emptied so that a helper chosen earlier is not carried into a line-up without one.
        $tempHelpAvatar = {};
        showPopUp(GlobalConstUIName::CENTER_PVE_EMBATTLE);
    }
    if (PanelBase* opened = game().mLayoutUIPop->top()) bringStarsBackAfter(*opened);
}

void PanelGameEndAward::holdLineUpPictures() {
    // A stage that takes a helper opens the helpers' list first, which asks for the line-up itself.
    if (!GameMap::canHelp($tempPVE_combatID))
        mLineUpAhead = ScreenTable::decodeAhead(GlobalConstUIName::CENTER_PVE_EMBATTLE);
}

// Listens for one removal only, and registers itself again on the next pop-up, so it follows a
// chain of them to its end.
void PanelGameEndAward::bringStarsBackAfter(PanelBase& popUp) {
    popUp.once(Events::kRemovedFromStage, this, [this] {
        // A step later, when a pop-up that this one led to is in its place.
        after(this, 0, [this] {
            // The screen itself may have gone in that step, and the stars stand in the overlay,
            // where they would be left over the next screen.
            if (!isOnStage()) return;
            if (PanelBase* next = game().mLayoutUIPop->top()) return bringStarsBackAfter(*next);
            // Without the flight, since the player has already seen the stars come in.
            ResultPages::campaignStars(mRewards, false);
        });
    });
}
