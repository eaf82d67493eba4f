/*
 * The common part of the detail pop-ups: it holds the chosen slot's record and hero, lays out
 * buttons along the foot and handles the ways out. The constructor reads `$tempTeamSelect`, so the
 * opener has to set it beforehand, and a CHANGE_TEAM_MEMBER event closes the panel. Leaving the
 * stage sends PANEL_DETAILALL_CLOSE with `_isGuide`, which `leaveFor` clears when the panel gives
 * way to another screen.
 */
#include "screens/teams/panel_detail_base.h"

#include <cmath>

#include "core/numbers.h"
#include "game/global/dialogs.h"
#include "game/global/global_data.h"
#include "game/global/heroes.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/screen_ids.h"
#include "game/ui/router.h"

using namespace GlobalData;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kCannotRise{90644};
constexpr MessageId kNoHero{90675};

constexpr int kCreatureKind = 2;
constexpr double kButtonsFromFoot = 95;
constexpr double kButtonMargin = 30;
constexpr double kButtonGap = 10;
constexpr int kButtonHeight = 65;

}  // namespace

PanelDetailBase::PanelDetailBase() {
    setSlot($tempTeamSelect);
    $mEventDispatcher->on(MainEvent::CHANGE_TEAM_MEMBER, this, [this] { closeSelf(); });
}

void PanelDetailBase::setSlot(Value record) {
    _data = std::move(record);
    // A panel opened on a slot without a hero keeps `_avatar` empty, so it has to be tested before
    // use.
    if (_data["id"]) _avatar.emplace(_data["id"].text(), _data);
}

QOZ_Scale9Button* PanelDetailBase::addButton(std::string name, MessageId label, int position, int count,
                                             Callback action) {
    // One gap is added back because the last button needs none after it. For a width of 640 and 4
    // buttons, (640 - 60 + 10) / 4 is rounded down to 147, so each is 137 wide and the second
    // starts at 177.
    const double pitch = std::floor((_width - 2 * kButtonMargin + kButtonGap) / count);
    auto* button = add(make<QOZ_Scale9Button>(getLanguageStr(label), cutToInt(pitch - kButtonGap), kButtonHeight),
                       {kButtonMargin + position * pitch, _height - kButtonsFromFoot});
    button->setName(std::move(name));
    button->onTap(this, std::move(action));
    return button;
}

void PanelDetailBase::addRiseButton(MessageId label, int count) {
    // The button is disabled for an empty slot and for a hero whose highest level is 1. Testing
    // `_avatar` first keeps the second test from reading an empty one.
    addButton("rise", label, 0, count, [this] { rise_Triggered(); })->setEnabled(_avatar && _avatar->getLvMax() != 1);
}

void PanelDetailBase::rise_Triggered() {
    if (!_avatar) return GlobalFunction::popError(getLanguageStr(kNoHero));
    if (_avatar->getLvMax() == 1) return GlobalFunction::popError(getLanguageStr(kCannotRise));
    // Creatures are not covered by the button's enabled state, so they are refused here.
    if (isCreature()) return GlobalFunction::popAlert("", getLanguageStr(kCannotRise));
    $tempAvatarBetter = _data;
    leaveFor(GlobalConstUIName::CENTER_BETTER_START);
}

bool PanelDetailBase::isCreature() const {
    // Dereferences `_avatar`, so callers have to make sure there is a hero first.
    return GlobalFunction::checkSearchTypeByType(_avatar->avatarData().id, kCreatureKind);
}

void PanelDetailBase::leaveFor(const char* screenId, const std::any& data) {
    // Has to be cleared before `closeSelf`, since removal from the stage sends the flag along with
    // the closing event.
    _isGuide = false;
    closeSelf();
    showPopUp(screenId, data);
}

void PanelDetailBase::onTRIGGERED_closePanel() {
    // Closing by hand also resets the router's last panel, which `leaveFor` does not do.
    router()->reSetLastPanel_ID();
    closeSelf();
}

void PanelDetailBase::onREMOVED_FROM_STAGE() {
    $mEventDispatcher->dispatch(MainEvent::PANEL_DETAILALL_CLOSE, Value::object({{"isGuide", _isGuide}}));
}
