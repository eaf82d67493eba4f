// The pop-up of an open slot of the formation board: its hero, that hero's bonds with the team, and its level.

#include <algorithm>

#include "core/strings.h"
#include "game/global/dialogs.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/palettes.h"
#include "game/global/screen_ids.h"
#include "game/global/sound_manager.h"
#include "game/global/text_markup.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_names.h"
#include "game/module/bond_texts.h"
#include "game/ui/effects/display_tools.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/scrolling_texts.h"
#include "net/operations.h"
#include "screens/heroes/card/card_header.h"
#include "screens/teams/board_slot.h"
#include "screens/teams/panel_detail_base.h"
#include "screens/teams/panel_team_avatar.h"

using namespace GlobalConstUIName;
using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;

namespace {

// These are numbers of texts in the language tables. Those passed to getLanguageStr with a second
// argument, such as kBonusNow and kCost, have that value put into the text.
constexpr MessageId kRaiseHero{25051};
constexpr MessageId kLevelUp{25036};
constexpr MessageId kChangeHero{25037};
constexpr MessageId kBonusNow{25038};
constexpr MessageId kBonusNext{25039};
constexpr MessageId kCost{25040};
constexpr MessageId kAtTopLevel{90513};
constexpr MessageId kReallyLevelUp{90430};
constexpr MessageId kTooFewStones{90431};
constexpr MessageId kPickerTitle{90452};
constexpr MessageId kEmptySlot{10127};
constexpr MessageId kBondsOfTheHeroToCome{25058};
constexpr MessageId kLevelUpWord{50006};

constexpr int kButtons = 3;
constexpr double kFrameHeight = 860;
// The three boxes are stacked by hand in the pop-up's coordinates: the window ends at 80 + 420 =
// 500, the bond box runs from 502 to 627, and the level box from 630 to 758. A change to one
// height has to be carried into the boxes below it.
constexpr Rect kWindow{32, 80, 576, 420};
constexpr Rect kBondBox{32, 502, 576, 125};
/// The box wraps its lines itself.
constexpr int kBoxWraps = 1000;
constexpr Rect kLevelBox{32, 630, 576, 128};
/// Within the window: the name bar, how far into the backdrop it begins, and where the figure stands.
constexpr double kHeaderHeight = 54;
constexpr double kBackdropInset = 120;
// Measured inside the window, not the pop-up: 288 is half of the window's 576.
constexpr Point kAnchor{288, 365};

// One limit holds for every slot of the board. It is read from the configuration at each call, so
// nothing here keeps a copy.
int topLevel() {
    return $mConfig_simple["dn_lv"].integer();
}

class PanelDetailDN : public PanelDetailBase {
    void initializeHandler() override;
    // Built anew at each call instead of being kept, so that showLevel() finds the level that
    // sendLevelUp() has just stored.
    BoardSlot slot() const { return {mKey, BoardSlot::ownBoard()}; }

    void addHeroWindow();
    void addFigure(Container& window);
    void addPlaceholder(Container& window);
    void addBonds();
    void addLevelBlock();
    void showLevel();

    void openPicker();
    void up_Triggered();
    void sendLevelUp();
    void celebrate();

    // The base class is constructed before this member, so its _data can be read here. The key is
    // const: the pop-up stays with one slot for its whole life.
    const std::string mKey = _data["indexID_s"].text();
    Ref<TextField> mLevelText;
    Ref<QOZ_Scale9Button> _up;
};

void PanelDetailDN::initializeHandler() {
    // A locked slot gets a bare frame and nothing else. The level text and the button stay null,
    // and no listener is added that could reach them.
    if (slot().isLocked) return setPopPanelBg(" ");
    setPopPanelBg(slot().name(), {.height = kFrameHeight});
    addHeroWindow();
    addBonds();
    addLevelBlock();

    addRiseButton(kRaiseHero, kButtons);
    // Kept because showLevel() switches it on and off; showLevel() must therefore run after both
    // this line and addLevelBlock().
    _up = addButton("levelUp", kLevelUp, 1, kButtons, [this] { up_Triggered(); });
    addButton("replace", kChangeHero, 2, kButtons, [this] { openPicker(); });
    showLevel();
    // The handler captures nothing of the pop-up. It only passes the change on as the event that
    // sendLevelUp() also uses to have the board redrawn.
    $mEventDispatcher->on(MainEvent::CHANGE_TEAM_MEMBER, this,
                          [] { $mEventDispatcher->dispatch(MainEvent::UPDATE_DN_TEAM_UI); });
}

void PanelDetailDN::addHeroWindow() {
    Container* window = add(make<Container>(), {kWindow.x, kWindow.y});
    // The backdrop begins 120 above the window, so without the clip it would be drawn over the
    // title.
    window->setClipRect(Rect{0, 0, kWindow.width, kWindow.height});
    Image* backdrop = window->add(createImage(UI_BG_0_10_, true), {0, -kBackdropInset});
    backdrop->centerX(kWindow.width / 2);
    _avatar ? addFigure(*window) : addPlaceholder(*window);
}

void PanelDetailDN::addFigure(Container& window) {
    auto* figure = window.add(make<QOZ_Button>("", getAvatarUI(_avatar->avatarData().res)->texture()), kAnchor);
    figure->setName("figure");
    // The pivot lies at 85% of the picture's height and is put on the anchor; the scale then keeps
    // the top below the name bar. A picture 400 high has 340 above the pivot, and (365 - 54) / 340
    // gives a scale of about 0.91. One 300 high has 255 above it, fits as it is, and stays at 1,
    // since pictures are never enlarged.
    const double above = figure->height() * 0.85;
    figure->setPivot(figure->width() / 2, above);
    figure->setScale(std::min(1.0, (kAnchor.y - kHeaderHeight) / above));
    figure->onTap(this, &PanelDetailDN::openPicker);
    if (_avatar->morph > 0) window.add(DisplayTools::newImg("z_morph"), kAnchor + Point{0, 10})->setScale(0.75);

    // The top strip and the name bar are added after the figure so that they lie over it.
    window.add(createImage("UI_bg_top_1_0000"), {})->setWidth(kWindow.width);
    window.addChild(makeCardHeader(*_avatar, kWindow.width, true));
}

void PanelDetailDN::addPlaceholder(Container& window) {
    auto* shape = window.add<QOZ_Button>("", UI_BG_HEROBG);
    shape->setName("emptySlot");
    // The shape has to be centred before the text is added, because the line, 44 high, is placed
    // from the shape's final y.
    shape->centerAt({kAnchor.x, kWindow.height / 2 + 30});
    shape->onTap(this, &PanelDetailDN::openPicker);
    window.add(
        GlobalTextStyle::getBitmapText(kWindow.width, 44, getLanguageStr(kEmptySlot), 25, 0xFFFFFF, HAlign::center),
        {0, shape->y() - 44});
}

void PanelDetailDN::addBonds() {
    add(createScale9Image(UI_BG_9SLICE_5, kBondBox.width, kBondBox.height, {30, 20, 50, 30}), {kBondBox.x, kBondBox.y});
    add(DisplayTools::newImg(UI_ICON_1_0000), {kBondBox.x + 50, kBondBox.center().y});
    // Without a hero there are no bonds to look up, and the box shows a general line instead.
    const std::string lines = _avatar ? Tools::formatHtmlTextBr(BondTexts::getDestinyByDN(_avatar->id))
                                      : Tools::formatLineX(getLanguageStr(kBondsOfTheHeroToCome),
                                                           GlobalTextStyle::COLOR_destiny_false, kBoxWraps);
    // The text begins 100 into the box, right of the icon, and is 115 narrower than it, which
    // leaves 15 at the right edge. The 24 taken from the height is 12 above and 12 below.
    add(make<ScrollScreenForTxt>(lines, kBondBox.width - 115, kBondBox.height - 24),
        {kBondBox.x + 100, kBondBox.y + 12})
        ->setName("bonds");
}

void PanelDetailDN::addLevelBlock() {
    add(getUI_BG_9SLICE_0(), {kLevelBox.x, kLevelBox.y})->setSize(kLevelBox.width, kLevelBox.height);
    add(DisplayTools::newImg(UI_BTN_SUPERTEAMBG), {kLevelBox.x + 72, kLevelBox.center().y});
    add(DisplayTools::newImg(UI_BTN_SUPERTEAM), {kLevelBox.x + 72, kLevelBox.center().y});
    // The y of 0 is provisional: showLevel() centres the field once it has a text and so a height.
    mLevelText = add(GlobalTextStyle::getHtmlTextRenderer(), {kLevelBox.x + 140, 0});
    mLevelText->setName("level");
}

void PanelDetailDN::showLevel() {
    const BoardSlot shown = slot();
    const int level = shown.entry.level;
    const bool isAtTop = level >= topLevel();
    // There are three lines at any level. At level 4 they are the bonus of 4, the bonus of 5 and
    // the cost of leaving 4. At the top the middle line stays empty, and neither the next bonus
    // nor a cost is asked for, so no level beyond the top is looked up.
    const std::string lines = concat(
        getLanguageStr(kBonusNow, shown.bonusAt(level)), '\n',
        isAtTop ? "" : getLanguageStr(kBonusNext, shown.bonusAt(level + 1)), '\n',
        isAtTop ? getLanguageStr(kAtTopLevel, topLevel()) : getLanguageStr(kCost, shown.config.stonesToRaise(level)));
    mLevelText->setText(Tools::formatLineX(lines, GlobalTextStyle::COLOR_4B2C1B_990000));
    // Needed after each new text, as the height of the field may change with its lines.
    mLevelText->centerY(kLevelBox.center().y);
    _up->setEnabled(!isAtTop);
}

void PanelDetailDN::openPicker() {
    // The picker reads its target from $tempTeamSelect in its constructor, so the slot must be set
    // before the pop-up is opened.
    $tempTeamSelect = _data;
    showPopUp(PANEL_TEAM_AVATAR, HeroPickerRequest{.isOnBoard = true, .title = getLanguageStr(kPickerTitle)});
}

void PanelDetailDN::up_Triggered() {
    const BoardSlot shown = slot();
    // The level is read again at the tap and not taken from the state of the button, which dates
    // from the last showLevel().
    if (shown.entry.level >= topLevel()) return popError(getLanguageStr(kAtTopLevel, topLevel()));
    const double cost = shown.config.stonesToRaise(shown.entry.level);
    // Having exactly the cost is enough: with a cost of 20, 20 stones pass and 19 are refused.
    if (BoardSlot::stones() < cost) return popError(getLanguageStr(kTooFewStones, cost));
    // The answer comes later, when this pop-up may be gone, hence the whileAlive around a callback
    // that uses it.
    popQuestion("", getLanguageStr(kReallyLevelUp, cost), askTo(whileAlive(this, [this] { sendLevelUp(); })));
}

void PanelDetailDN::sendLevelUp() {
    // The team's power is redrawn after the celebration has shown the new level.
    const auto redrawPower = [] { $mEventDispatcher->dispatch(MainEvent::UPDATE_TEAM_POWER); };
    // "lv" is the level before the raise, as it is stored now. The reply handler captures nothing
    // of the pop-up, so storing the new level does not depend on the pop-up being open.
    SendServiceAMFFun::send_user_dn_lvup(
        Value::object({{"key", mKey}, {"lv", slot().entry.level}}),
        [](const Value& reply) {
            BoardSlot::store(reply);
            $mEventDispatcher->dispatch(MainEvent::UPDATE_DN_TEAM_UI);
        },
        drawOn(this, [](PanelDetailDN& shown) {
            // The level must already be stored here, since celebrate() reads it through slot().
            // The power is announced on both ways: after the celebration if the pop-up is there,
            // or by redrawPower if it is not.
            shown.celebrate();
            $mEventDispatcher->dispatch(MainEvent::UPDATE_TEAM_POWER);
        }).orElse(redrawPower));
}

void PanelDetailDN::celebrate() {
    SoundManager::getOnlyExample().playSound("doorOpen");
    showLevel();
    // The word may be null, so it is moved only if there is one.
    if (Container* word = overlay().popSuperWord(kLevelUpWord, WordEntrance::stamp, 0.6, 0, 1)) word->moveBy(0, 50);
}

const ScreenTable kScreens{Screen::popUp<PanelDetailDN>(PANEL_DETAILDN)};

}  // namespace
