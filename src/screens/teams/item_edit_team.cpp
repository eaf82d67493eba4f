/*
 * Builds one row of the order editor: a plate, the hero or an empty place, and a button if the
 * slot has a role. The row keeps no editing state of its own. It asks the `Editor` for its role
 * while it is built and reports taps back by index, so a new role shows once `init` runs again.
 * Touches on the button are kept from the row, so that one tap is not reported twice.
 */
#include "screens/teams/item_edit_team.h"

#include "core/strings.h"
#include "game/global/language.h"
#include "game/global/stage_metrics.h"
#include "game/global/teams.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/panel_icon_base_sprite.h"
#include "platform/render/filter.h"
#include "screens/teams/team_slots.h"

using GlobalData::$mStageWidth;
using GlobalLanguageStr::getLanguageStr;
using GlobalTextStyle::getTextField;

namespace {

constexpr MessageId kLevel{20004};
constexpr MessageId kMoveHere{25022};
constexpr MessageId kPickLeader{25062};
constexpr MessageId kPickMember{25063};

constexpr double kPlateX = 100;
constexpr double kPlateHeight = 95;
constexpr Point kCardCorner{0, 2};
constexpr double kTextX = kPlateX + 22;
constexpr Size kButton{125, 45};
constexpr Color kInk = 0x4B2C1B;

}  // namespace

void ItemEditTeam::init(const Value& record) {
    setName(concat("order", index()));
    const bool isOpen = GlobalFunction::isTeamItemUnlock(index());
    const Role role = mEditor.roleOf(index());

    // The plate leaves 100 free on either side: on a stage 640 wide it is 440 wide.
    SlicedImage* plate = add(GlobalFunction::getUI_BG_9SLICE_0(), {kPlateX, 0});
    plate->setSize($mStageWidth - 2 * kPlateX, kPlateHeight);
    if (!isOpen) plate->setFilter(Filter::color(ColorMatrix().brightness(-0.1).saturation(-0.8)));
    if (role == Role::chosen) plate->setFilter(Filter::color(ColorMatrix().brightness(-0.25)));

    record["id"] ? addHero(record) : addEmptyPlace(isOpen);
    if (role != Role::none) addButton(role, plate->bounds());
}

void ItemEditTeam::addHero(const Value& record) {
    // The card takes no touches itself, so a tap on the portrait counts for the row.
    add(Ref<HeroCard>(setAvatar(record["id"].text())), kCardCorner)->setTouchable(false);
    // `mAvatar` here and `mAvatarData` below belong to the hero given to `setAvatar`, so the card
    // has to be made first.
    if (index() == 0) TeamSlots::addLeaderTag(*mAvatar);
    add(getTextField(mAvatarData->avatarData().name, 24, kInk, HAlign::left, 260, 38), {kTextX, 12});
    add(getTextField(getLanguageStr(kLevel, mAvatarData->lv), 20, 0x990000, HAlign::left, 260, 32), {kTextX, 50});
}

void ItemEditTeam::addEmptyPlace(bool isOpen) {
    // Only an open place gets the icon on its card; a closed one has its own background and an
    // empty icon name.
    add(make<PanelIconBaseSprite>(isOpen ? "UI_bg_card_2_0002" : "UI_bg_card_2_0001", isOpen ? "UI_icon_0_0000" : ""),
        kCardCorner);
}

void ItemEditTeam::addButton(Role role, const Rect& plate) {
    // Being the target outweighs the position: slot 0 as a target says "move here" and asks for a
    // leader only when it is the chosen slot.
    const MessageId label = role == Role::target ? kMoveHere : index() == 0 ? kPickLeader : kPickMember;
    auto* button = add(
        make<QOZ_Scale9Button>(getLanguageStr(label), kButton.width, kButton.height, QOZ_Scale9Button::BUTTON_SMALL),
        {plate.right() - kButton.width - 20, (plate.height - kButton.height) / 2});
    button->setName(role == Role::target ? "move" : "pick");
    button->setFontSize(22);
    button->onTap(this, [this] { mEditor.onButtonTapped(index()); });
    mButton = button;
}

void ItemEditTeam::layoutWH() {
    setSize($mStageWidth - 40, kPlateHeight + 10);
}

void ItemEditTeam::onTouch(TouchEvent& touch) {
    // Passing a touch on the button to the base as well would let the same tap reach
    // `onSlotTapped` besides `onButtonTapped`. A row without a button hands on all its touches.
    if (!mButton || !mButton->contains(touch.touched())) ItemBase::onTouch(touch);
}
