/*
 * Builds the row under the map from the present team and hands touches on it to the placement.
 * update() sets the shared $tempTeam, makes the slots and texts from what LineUpTeam answers, and
 * closes with an event that lets the placement start over. A touched hero travels through the
 * global $tempPVE_drag, while the empty helper's place opens the picker. An exploration gets
 * neither slots nor texts, only the event.
 */
#include "screens/line_up/line_up_strip.h"

#include "core/strings.h"
#include "game/global/global_config.h"
#include "game/global/global_data.h"
#include "game/global/heroes.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/number_texts.h"
#include "game/global/screen_ids.h"
#include "game/global/teams.h"
#include "game/global/text_style.h"
#include "game/ui/effects/display_tools.h"
#include "game/ui/game.h"
#include "game/ui/router.h"
#include "rules/player_record.h"
#include "rules/teams.h"
#include "screens/line_up/line_up_team.h"

using namespace GlobalData;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kPower{90279};
constexpr MessageId kNoLeaderSkill{20139};
constexpr MessageId kNoSkillFromStrangers{20037};

constexpr double kSlotsY = 15;
constexpr double kTextsY = 124;
constexpr double kTextsMargin = 40;
constexpr double kSkillWidth = 165;
constexpr Color kGainColor = 0x62CD62;
constexpr Color kLackColor = 0xD23939;

/// Empty for no hero, or for one without such a skill.
std::string leaderSkillOf(const Value& key, const Value& record = {}) {
    if (!key) return {};
    const Avatar hero(key.text(), record);
    return hero.skill1 ? GlobalFunction::checkSkillName(&*hero.skill1) : "";
}

}  // namespace

void ItemTeamEmbattle::init(const Value& item) {
    // The item of an empty helper's place carries a status and no hero, so it must not reach the
    // base class's init().
    if (isVacantHelper()) {
        setName("chooseHelper");
        return addOpenPlace(true);
    }
    ItemTeam::init(item);
    if (!mAvatar) return;
    // A masked slot refuses to be dragged, so the hero stays out of reach until the placement has
    // looked up whether it stands on the map.
    visibleMask(true);
    setActionNumber();
}

void ItemTeamEmbattle::layoutWH() {
    setSize($iconRec90.width, $iconRec90.height);
}

void ItemTeamEmbattle::setActionNumber() {
    // The helper's number follows the team's: a count of 4 in $tempTeam gives 5. This is why
    // update() sets $tempTeam before it adds the slots.
    const int number = slot() == kHelperSlot ? Tools::getArrayNum($tempTeam) + 1 : data()["index_fight"].integer();
    const auto text = DisplayTools::newTextField(concat(number), GlobalConfig::FONT_LIMIT_1, 25, 0xFFFF00, 72, 24);
    text->setName("number");
    text->setAlpha(0.7);
    addChild(text);
}

void ItemTeamEmbattle::onTouch(TouchEvent& touch) {
    if (touch.began() && mAvatar) {
        // Set before the event, because the listener takes the slot from here.
        $tempPVE_drag = this;
        $mEventDispatcher->dispatch(MainEvent::START_PVE_DRAG);
    }
    if (!mAvatar) ItemTeam::onTouch(touch);
}

void ItemTeamEmbattle::onTRIGGERED() {
    if (!isVacantHelper()) return;
    game().closePopForPanel(Game::kAllPopUps, [] { showPopUp(GlobalConstUIName::CENTER_PVE_FRIEND); });
}

void PanelPVEembattleTeam::update() {
    disposeChildren();
    $tempTeamID = 0;
    $tempTeam = $isExploration() ? LineUpTeam::keys() : $userData()[PlayerRecord::team][0];
    if (!$isExploration()) {
        addSlots();
        showPower();
        setSkillInfo();
    }
    // Sent last, since the listener goes on to look up the slots by name in order to mask them. An
    // exploration has none, but its placement still waits for this event.
    $mEventDispatcher->dispatch(MainEvent::UPDATE_PVE_DRAG);
}

ItemTeamEmbattle* PanelPVEembattleTeam::slot(int index) const {
    // The cast holds because the other named children are texts, whose names do not begin with
    // "slot". A missing child stays null.
    return static_cast<ItemTeamEmbattle*>(childByName(concat("slot", index)));
}

void PanelPVEembattleTeam::addSlots() {
    const bool withHelper = LineUpTeam::hasHelperSlot();
    // With a helper the slots start at 35, 129, 223 and so on, without one at 53, 164, 275; the
    // tighter row leaves the right edge to the helper.
    const double pitch = withHelper ? 94 : 111;
    double x = withHelper ? 35 : 53;
    for (const Value& row : ItemTeam::rowsOfTeam(LineUpTeam::keys())) {
        add(make<ItemTeamEmbattle>(), {x, kSlotsY})->setData(row);
        x += pitch;
    }
    if (!withHelper) return;
    add(make<ItemTeamEmbattle>(), {$mStageWidth - 127, kSlotsY})
        ->setData(LineUpTeam::helperRow().orElse(Value::object({{"status", -1}})));
}

void PanelPVEembattleTeam::addText(std::string name, std::string text, Color color, HAlign align, double x,
                                   double width) {
    add(GlobalTextStyle::getBitmapText(width, 34, std::move(text), 20, color, align), {x, kTextsY})
        ->setName(std::move(name));
}

void PanelPVEembattleTeam::showPower() {
    // The global keeps the team's own power. The helper's share goes into the shown sum alone:
    // 12000 and 3000 read as 15000, while $tempTeamPower stays 12000.
    $tempTeamPower = GlobalFunction::getTeamPower(Rules::teamSlots(LineUpTeam::keys()));
    const double shown = $tempTeamPower + GlobalFunction::getTeamPower({}, LineUpTeam::helper());
    addText("power", getLanguageStr(kPower) + Tools::formateNum(shown), 0xFFFFFF, HAlign::center, $mStageWidth / 4,
            $mStageWidth / 2);
}

void PanelPVEembattleTeam::setSkillInfo() {
    const std::string own = leaderSkillOf(LineUpTeam::keys()[0]);
    addText("leaderSkill", own.empty() ? getLanguageStr(kNoLeaderSkill) : own, 0xFFFFFF, HAlign::left, kTextsMargin,
            kSkillWidth);

    const Value hero = LineUpTeam::helperRow();
    if (!hero) return;
    const bool isFriend = hero["isF"].looseEquals(1);
    // A stranger's skill is not even looked up. A friend without a leader skill also ends with an
    // empty text, so both are drawn in kLackColor and differ in the message.
    const std::string lent = isFriend ? leaderSkillOf(hero["id"], hero) : "";
    addText("helperSkill", lent.empty() ? getLanguageStr(isFriend ? kNoLeaderSkill : kNoSkillFromStrangers) : lent,
            lent.empty() ? kLackColor : kGainColor, HAlign::right, $mStageWidth - kTextsMargin - kSkillWidth,
            kSkillWidth);
}
