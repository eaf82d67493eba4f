/*
 * Draws a star and the number of stars won in a chapter, and optionally a button that claims the
 * chapter's gift. passBattleInfo() is read anew for each decision, so the button's text, its
 * enabled state and the refusal message follow the current standing. A tap goes through claim(),
 * whose reply is stored by storeGift() and whose redraw runs showState(). Without the button the
 * constructor stops early, and neither showState() nor claim() has anything to work on.
 */
#include "screens/campaign/star_gift.h"

#include "core/numbers.h"
#include "game/global/awards.h"
#include "game/global/campaign.h"
#include "game/global/dialogs.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/sound_manager.h"
#include "game/global/text_style.h"
#include "game/global/ui_factories.h"
#include "game/ports/top_bar.h"
#include "net/operations.h"
#include "rules/player_record.h"
#include "screens/campaign/campaign_lists.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kClaim{90239};
constexpr MessageId kClaimed{20377};
constexpr MessageId kAlreadyTaken{90244};
constexpr MessageId kStarsMissing{90245};
constexpr MessageId kReceived{90033};

constexpr double kMiddleY = 44;

// The old balance must be read before storing, because the gain shown is the difference in the
// stored balance: 500 before and 650 after announces 150. Subtracting in double keeps the
// difference from overflowing int before cutToInt().
void storeGift(const Value& data) {
    const int before = $userData()[PlayerRecord::coin].integer();
    PlayerRecord::storeIfFits($userData(), PlayerRecord::coin, data[PlayerRecord::coin]);
    PlayerRecord::storeIfFits($userData(), PlayerRecord::combat_score, data[PlayerRecord::combat_score]);
    const int gain = cutToInt(static_cast<double>($userData()[PlayerRecord::coin].integer()) - before);
    topBar().updateCoin();
    SoundManager::getOnlyExample().playSound("sound03");
    popAward({.type = "coin",
              .msg = getLanguageStr(kReceived, describeAward("coin", gain).msg),
              .item = gain,
              .addMsg = false});
}

}  // namespace

// Both flags are needed to end it: a standing with getGift but without isPass still counts as due.
bool StarGift::isDue(const std::string& chapterId) {
    const BattleStanding standing = passBattleInfo(chapterId);
    return !$isForceGuide() && !(standing.isPass && standing.getGift);
}

StarGift::StarGift(std::string chapterId, bool withButton) : mChapterId(std::move(chapterId)) {
    setName("starGift");
    Image* star = add(createImage("UI_icon_avatarStar_0_0000"), {0.3 * $mSceneStageWidth, 0});
    star->setScale(withButton ? 0.5 : 0.6);
    star->centerY(kMiddleY);

    TextField* count = add(GlobalTextStyle::getHtmlTextRenderer(), {star->bounds().right() + 2, 0});
    count->setText(getBattleStarById(mChapterId, $tempPVE_type));
    if (!withButton) count->setScale(1.5);
    count->centerY(kMiddleY);
    if (!withButton) return;

    _getAward = add(createButton_normal({}), {count->bounds().right() + 20, 10});
    _getAward->setName("claim");
    _getAward->onTap(this, &StarGift::claim);
    showState();
}

void StarGift::showState() {
    const BattleStanding standing = passBattleInfo(mChapterId);
    _getAward->setText(getLanguageStr(standing.getGift ? kClaimed : kClaim));
    // Needs isAll and a gift not yet taken; claim() relies on this state rather than testing the
    // standing again.
    _getAward->setEnabled(standing.isAll && !standing.getGift);
}

void StarGift::claim() {
    // A tap on a disabled button ends here with the reason: the gift is taken, or stars are
    // missing.
    if (!_getAward->enabled())
        return popMsg(getLanguageStr(passBattleInfo(mChapterId).getGift ? kAlreadyTaken : kStarsMissing));

    // Outside the main campaign the difficulty goes out as -1. storeGift() needs nothing from this
    // object, while the redraw is bound to it.
    SendServiceAMFFun::send_user_get_pass_battle_gift(
        Value::object({{"bid", mChapterId}, {"diff", CampaignLists::isMainCampaign() ? $diff() : -1}}),
        [](const Value& reply) { storeGift(reply["data"]); }, drawOn(this, &StarGift::showState));
}
