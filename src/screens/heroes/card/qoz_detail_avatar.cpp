// The card's frame and what it shows of the hero. Its equipment row and bonds are in qoz_detail_avatar_team.cpp.

#include "screens/heroes/card/qoz_detail_avatar.h"

#include <cmath>

#include "core/strings.h"
#include "game/global/global_data.h"
#include "game/global/heroes.h"
#include "game/global/main_event.h"
#include "game/global/screen_ids.h"
#include "game/global/sound_manager.h"
#include "game/global/ui_factories.h"
#include "game/global/ui_names.h"
#include "game/module/talent.h"
#include "game/ui/effects/display_tools.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/widgets/icon_labels.h"
#include "game/ui/widgets/scrolling_texts.h"
#include "rules/player_record.h"
#include "screens/heroes/card/card_header.h"
#include "screens/heroes/card/card_sheet.h"
#include "screens/heroes/hero_dialogs.h"
#include "screens/heroes/hero_texts.h"

using GlobalFunction::createImage;
using GlobalFunction::createScale9Image;
using GlobalLanguageStr::getLanguageStr;
using GlobalTextStyle::getBitmapText;

namespace {

constexpr MessageId kPhase{20292};
constexpr MessageId kEmptySlot{10127};
constexpr MessageId kLocked{90455};
constexpr MessageId kUnlocked{90456};

constexpr double kTop = 25;
constexpr double kWindowHeight = 640;
constexpr double kTagRowHeight = 45;
constexpr double kPowerLineHeight = 30;
constexpr double kTalentSide = 56;
constexpr Size kPithArea{180, 40};
/// The width that a column of equipment takes at either edge.
constexpr double kEquipColumn = 100;
constexpr double kMargin = 15;
/// An info card on the shortest stage; a taller one gives its bonds up to two more lines.
constexpr double kShortInfoCard = 665;
constexpr double kBondLine = 26;
constexpr double kMostExtraBondLines = 2;
/// How much less high the bonds' text is than its box.
constexpr double kBondTextInset = 25;

}  // namespace

// Keeps the arguments and draws nothing; the layers are made when the card reaches the stage.
QOZ_DetailAvatar::QOZ_DetailAvatar(Value data, int width, int height, Mode type, bool isShowLock, bool playRoleSound)
    : _data(std::move(data)),
      _width(width),
      _height(height),
      _type(type),
      _isShowLock(isShowLock),
      _playRoleSound(playRoleSound) {
    setName("heroCard");
}

QOZ_DetailAvatar::~QOZ_DetailAvatar() = default;

// _uiMain tells whether the layers exist already. redraw empties and fills them, so init has to
// come first.
void QOZ_DetailAvatar::onAddedToStage() {
    if (_uiMain) return;
    init();
    redraw();
}

void QOZ_DetailAvatar::onRemovedFromStage() {
    disposeChildren();
}

// Off the stage the new record is just stored, as there may be no layers to draw on;
// onAddedToStage draws it later.
void QOZ_DetailAvatar::bind(Value data, bool playRoleSound) {
    _data = std::move(data);
    _playRoleSound = playRoleSound;
    if (isOnStage()) redraw();
}

// The figure's area in the card's coordinates, moved by the caller's offset. Without an offset it
// begins at 90, 75.
Rect QOZ_DetailAvatar::getRoleRect(int xx, int yy) const {
    return {90.0 + xx, kTop + 50 + yy, 430, 310};
}

// Looks the hero's id up among the player's own; an empty slot is not owned.
bool QOZ_DetailAvatar::isOwned() const {
    return _avatar && GlobalData::$userData()[PlayerRecord::avatars].has(_avatar->id);
}

// Where things at the right edge must end. A card 580 wide gives 480 beside an equipment column
// and 565 without one.
double QOZ_DetailAvatar::freeRight() const {
    return _width - (hasEquipRow() ? kEquipColumn : kMargin);
}

// _topXY comes first, since the background is placed from its bottom. The bar is made early for
// its height but added after the background, so that it lies over it. The two layers added last
// hold the content that changes, above the frame, with the equipment on top.
void QOZ_DetailAvatar::init() {
    _topXY = {0, kTop, static_cast<double>(_width), 0};
    const Ref<Image> bar = hasEquipRow() ? createImage("UI_bg_top_1_0000") : nullptr;
    if (bar) {
        bar->setWidth(_width);
        _topXY.height = bar->height();
    }
    addBackground();
    if (bar) add(bar, {0, kTop});
    addBottom();
    _uiMain = add<Container>();
    _euqipMain = add<Container>();
}

void QOZ_DetailAvatar::addBackground() {
    const Ref<Image> picture = createImage(GlobalConstUIName::UI_BG_0_10_, true);
    picture->setTouchable(false);
    // How far into the picture the window begins.
    double inset = 150;
    if (_type == Mode::team) {
        inset = std::abs((GlobalData::$center_height - _topXY.height - picture->height()) / 2 - 20);
    } else if (_type != Mode::rival) {
        // A picture 900 high in a card of 740 gives (900 - 230 - 140) / 2 - 120 = 145, so its top
        // 145 units are hidden above the window.
        inset = (picture->height() - (_height - 510) - 140) / 2 - 120;
    }
    const Point corner{std::trunc((_width - picture->width()) / 2), _topXY.bottom() - std::trunc(inset)};
    // The point that the figure, the morph mark and the empty slot are placed from: the card's
    // middle across, and a little below the picture's middle.
    mAnchor = {_width / 2.0, corner.y + picture->height() / 2 + (isCompact() ? 20 : 40)};

    Container* window = add<Container>();
    // The window is at most 640 high and, except in the compact form, ends at least 30 above the
    // card's foot.
    const double foot = std::min<double>(_topXY.bottom() + kWindowHeight, _height - (isCompact() ? 0 : 30));
    window->setClipRect(Rect{0, _topXY.bottom(), _topXY.width, foot - _topXY.bottom()});
    window->add(picture, corner);
    // A child of the clipped window, so a figure that is too large is cut off at its edges.
    _roleMain = window->add<Container>();
}

// Makes the panel's background and the bonds' box once. Their pieces are added without a place,
// because placeBondBox sets it at the end, when all of them exist.
void QOZ_DetailAvatar::addBottom() {
    const double width = _width;
    switch (_type) {
        case Mode::team: mPanel = {8, _height - 180.0, width - 16, 180}; break;
        case Mode::rival: mPanel = {0, _height - 245.0, width, 245}; break;
        // Begins 185 above the card's foot but is 245 high, so it runs 60 past it.
        default: mPanel = {0, _height - 185.0, width, 245};
    }
    add(createScale9Image("UI_bg_9slice_0_0000", mPanel.width, mPanel.height, {110, 55, 70, 20}), {mPanel.x, mPanel.y})
        ->setTouchable(false);

    mBondEmblem = createImage("UI_icon_1_0000");
    mBondEmblem->setTouchable(false);
    mLeastBondHeight = isCompact() ? 90 : hasEquipRow() ? 95 : isMemberPage() ? 160 : 120;
    mMostBondHeight = mLeastBondHeight;
    if (_type == Mode::info) {
        // A card 700 high gives floor(35 / 26) = 1 line, so the least height grows by 26. Below
        // 665 the count is clamped to 0. The greatest height gains both lines, 52, on any stage.
        const double extraLines = std::floor((_height - kShortInfoCard) / kBondLine);
        mLeastBondHeight += std::clamp(extraLines, 0.0, kMostExtraBondLines) * kBondLine;
        mMostBondHeight += kMostExtraBondLines * kBondLine;
    }
    // The box begins 20 before the emblem's right edge; the emblem is added after the frame and
    // overlaps it.
    const double boxX = mPanel.x + mBondEmblem->width() - 20;
    mBondBox = {boxX, mPanel.y, mPanel.right() - boxX, 0};
    mBondFrame = add(createScale9Image("UI_bg_9slice_5_0000", mBondBox.width, mLeastBondHeight, {30, 20, 50, 30}), {});
    mBondFrame->setTouchable(false);
    add(mBondEmblem, {});

    mTxt_destiny = add(make<ScrollScreenForTxt>("", mBondBox.width - 34, 0), {});
    mTxt_destiny->setName("bonds");
    // A bond too long for a short stage is dragged into view; a mark astride the frame's foot says so.
    mMoreBonds = createImage("UI_icon_more_0000");
    mMoreBonds->setName("moreBonds");
    mMoreBonds->setTouchable(false);
    mTxt_destiny->setMoreMark(add(mMoreBonds, {}));
    mDestinyBox = add(make<Container>(), {});
    mDestinyBox->setTouchable(false);
    placeBondBox(mLeastBondHeight);
}

// The box stands on the panel, so a greater height moves its top up: on a panel at y 500, a height
// of 120 puts it at 380. This moves the box's own pieces and no others. The portrait, lock, talent
// and pith line read mBondBox when they are added, so a new height has to be set before them.
void QOZ_DetailAvatar::placeBondBox(double height) {
    mBondBox.y = mPanel.y - height;
    mBondBox.height = height;
    mBondFrame->setHeight(height);
    mBondFrame->setPosition(mBondBox.x, mBondBox.y);
    mEmblemTop = mBondBox.center().y - mBondEmblem->height() / 2;
    mBondEmblem->setPosition(mPanel.x, mEmblemTop);

    const Point textCorner{mBondBox.x + 24, mBondBox.y + 12};
    mTxt_destiny->setPosition(textCorner.x, textCorner.y);
    // The text starts 12 below the top of the box and is 25 less high, which leaves 13 free at the
    // foot.
    mTxt_destiny->setRecWH(-1, height - kBondTextInset);
    mMoreBonds->setPosition(mBondBox.center().x - mMoreBonds->width() / 2,
                            mBondBox.bottom() - mMoreBonds->height() / 2);
    mDestinyBox->setPosition(textCorner.x, mBondBox.y + 2);
}

// Rebuilds all that depends on the record; the frame from init stays. A record without an id
// leaves _avatar empty, and the card then shows the empty slot.
void QOZ_DetailAvatar::redraw() {
    _avatar.reset();
    if (_data["id"]) _avatar.emplace(_data["id"].text(), _data);
    _roleMain->disposeChildren();
    _uiMain->disposeChildren();
    // The lock and the pith line were children of the layer just emptied, so their pointers must
    // go too; update_Lock and addPithLine read _lockImg.
    _lockImg = nullptr;
    mFoster = nullptr;

    hasEquipRow() ? updateEquip() : describeBonds();
    addBottomContent();
    if (!_avatar) return addEmptySlot();

    addPortrait();
    addHeader();
    // Comes before the pith line, which is placed to the left of the lock if there is one.
    update_Lock();
    if (_avatar->talent) addTalent();
    if (_avatar->getPithNum() > 0) addPithLine();
    // The hero at index 0 is the leader, which is passed on to the reckoning of its power.
    if (isCompact()) update_Power(_data["index"].looseEquals(0));
    if (_data["isSoul"]) addSoulIcon();
}

void QOZ_DetailAvatar::addBottomContent() {
    using Form = CardSheet::Form;
    const Form form = isCompact() ? Form::compact : isMemberPage() ? Form::member : Form::full;
    _uiMain->add(make<CardSheet>(_avatar, mPanel.width, form), {mPanel.x, mPanel.y});
    if (!isCompact() || !_avatar) return;
    // Invisible and over the bonds' box, it makes a touch there open the details, as a tap on the
    // figure does. The larger forms do without it, so their bonds can be dragged.
    Quad* strip = _uiMain->add(make<Quad>(mPanel.width, mBondBox.height, 0, 0), {mPanel.x, mBondBox.y});
    strip->setName("bondStrip");
    strip->onTouchEnded(this, [this] { openSlot(GlobalConstUIName::PANEL_DETAILALL); });
}

void QOZ_DetailAvatar::addPortrait() {
    const Texture texture = GlobalFunction::getAvatarUI(_avatar->avatarData().res)->texture();
    // On a short stage the figure shrinks, so that it stands on the bonds' box and not behind it.
    const double foot = std::min(mAnchor.y + texture.height() * (isCompact() ? 0.15 : 0.1), mBondBox.y + 10);
    const double head = _topXY.bottom() + (isCompact() ? kPowerLineHeight : 0);
    QOZ_Button* figure = _roleMain->add(make<QOZ_Button>("", texture), {mAnchor.x, foot});
    figure->setName("figure");
    // The pivot is at the middle of the feet, so scaling leaves them where they stand.
    figure->setPivot(texture.width() / 2, texture.height());
    // Shrinks to fit and never enlarges. With the anchor at 400, a texture 500 high and the box at
    // 420, the feet are at min(450, 430) = 430; below a top of 25 the scale is 405 / 500 = 0.81.
    figure->setScale(std::min(1.0, (foot - head) / texture.height()));
    figure->setTouchable(isCompact());
    figure->onTap(this, [this] { openSlot(GlobalConstUIName::PANEL_DETAILALL); });

    if (_avatar->morph > 0) {
        _uiMain->add(DisplayTools::newImg("z_morph"), {mAnchor.x, std::min(mAnchor.y + 10, mBondBox.y - 18)})
            ->setScale(0.75);
    }
    // The compact card speaks when its caller asked for it, the member page stays silent, and the
    // other forms speak at each redraw that has a hero.
    if (isCompact() ? _playRoleSound : !isMemberPage())
        SoundManager::getOnlyExample().playAvatar(_avatar->avatarData().soundId());
}

void QOZ_DetailAvatar::addEmptySlot() {
    QOZ_Button* shape = _roleMain->add<QOZ_Button>("", "UI_bg_herobg0000");
    shape->setName("emptySlot");
    // Halfway between the top and the bonds' box, with a small shift. This comes before the hint,
    // which in the compact form takes its height from the shape.
    shape->centerAt({mAnchor.x, (_topXY.bottom() + mBondBox.y) / 2 + (isCompact() ? 20 : -15)});
    shape->setTouchable(isCompact());
    // An empty slot leads to the choice of a hero, where a filled one leads to the details.
    shape->onTap(this, [this] { openSlot(GlobalConstUIName::PANEL_TEAM_AVATAR); });

    const auto hint =
        getBitmapText(400, 44, getLanguageStr(kEmptySlot), isCompact() ? 25 : 30, 0xFFFFFF, HAlign::center);
    _uiMain->add(hint, {mAnchor.x - 200, isCompact() ? shape->y() - 40 : mBondBox.y - 46});
}

void QOZ_DetailAvatar::addHeader() {
    _uiMain->add(makeCardHeader(*_avatar, _width, hasEquipRow()), {0, kTop});
    if (_avatar->phase > 0) {
        _uiMain->add(getBitmapText(120, 34, getLanguageStr(kPhase, _avatar->phase), 25, 0xD0FF00, HAlign::right),
                     {freeRight() - 120, kTop + (isCompact() ? 96 : 48)});
    }

    // The header itself takes no touches, so this invisible strip over it does. Stopping the event
    // keeps the same touch from also reaching the containers around it.
    Quad* area = _uiMain->add(make<Quad>(_width, kTagRowHeight, 0, 0), {0, kTop});
    area->setName("type");
    area->onTouchEnded(this, [this](TouchEvent& touch) {
        HeroDialogs::explainType(*_avatar);
        touch.stopPropagation();
    });
}

void QOZ_DetailAvatar::addSoulIcon() {
    // The place is in the card's coordinates and is read at each redraw; a place set later shows
    // at the next one.
    Image* icon = _uiMain->add(createImage("UI_icon_fragment_0000"), mSoulIconPlace);
    icon->setName("soul");
    icon->onTouchEnded(this, [this] { HeroDialogs::explainSouls(*_avatar); });
}

void QOZ_DetailAvatar::addTalent() {
    // The picture's foot is 4 above the bonds' box. With an equipment row it starts clear of the
    // left column, at x 112.
    const Point corner{hasEquipRow() ? kEquipColumn + 12 : mBondBox.x, mBondBox.y - kTalentSide - 4};
    Container* picture = _uiMain->add(Talent::getImage(_avatar->talent->id), corner);
    picture->setName("talent");
    picture->setSize(kTalentSide, kTalentSide);
    picture->onTouchEnded(this, [this] { HeroDialogs::explainTalent(*_avatar); });

    // Added after the picture got its size, because its centre comes from the picture's bounds.
    FrameClip* glow = _uiMain->add(DisplayTools::newMc("button_glow"), picture->bounds().center());
    glow->setSize(kTalentSide + 12, kTalentSide + 20);
    glow->setClock(&AnimationClock::main());
}

void QOZ_DetailAvatar::addPithLine() {
    mFoster = _uiMain->add<Container>();
    mFoster->setName("pith");
    // Gives the container a touch area of 180 by 40, however short the text is.
    mFoster->add<Quad>(kPithArea.width, kPithArea.height, 0, 0);
    const std::string text = getLanguageStr(HeroText::kPith, HeroText::pithPoints(_avatar->getPithNum()));
    const auto label = getBitmapText(kPithArea.width - 6, 30, text, 20, HeroText::kGold, HAlign::right);
    // Gold alone would be lost against the sky.
    const double plate = label->textBounds().width + 14;
    // The plate fits the text and ends at the area's right edge. A text 100 wide gets a plate of
    // 114 from x 66; the text runs from 74 to 174, which leaves 8 at its left and 6 at its right.
    mFoster->add(make<Quad>(plate, 28, 0x0A1028, 0.7), {kPithArea.width - plate, 8});
    mFoster->add(label, {0, 6});
    mFoster->onTouchEnded(this, [this](TouchEvent& touch) {
        HeroDialogs::explainPith(*_avatar);
        touch.stopPropagation();
    });
    const double right = _lockImg ? _lockImg->x() - 4 : freeRight();
    mFoster->setPosition(right - kPithArea.width, mBondBox.y - kPithArea.height);
}

// Shows nothing for a hero the player doesn't own. The power is cut to a whole number, not
// rounded.
void QOZ_DetailAvatar::update_Power(bool isLeader) {
    if (!isOwned()) return;
    const int power = cutToInt(_avatar->getPower(isLeader, Hero::kOwn, true));
    auto* line =
        _uiMain->add(make<QOZ_IconText>(concat(getLanguageStr(HeroText::kPower), power)), {90, _topXY.bottom() + 10});
    line->setName("power");
    line->setBgWidth(_width - 190);
    line->setTouchable(false);
}

// Serves both redraw and a tap: it discards the old button and makes one for the state that
// checkLock reports. The button's name is the action, so a locked hero has "unlock".
void QOZ_DetailAvatar::update_Lock() {
    if (!_isShowLock || !isOwned() || !isOnStage()) return;
    discard(_lockImg);
    const bool locked = GlobalFunction::checkLock(_avatar->id);
    _lockImg = GlobalFunction::createButton_5("", locked ? "UI_icon_lock_1_0000" : "UI_icon_lock_0_0000");
    _lockImg->setName(locked ? "unlock" : "lock");
    _lockImg->setScale(0.8);
    _lockImg->onTap(this, &QOZ_DetailAvatar::onTRIGGERED_lock);
    _uiMain->add(_lockImg, {freeRight() - _lockImg->width(), mBondBox.y - _lockImg->height()});
}

void QOZ_DetailAvatar::onTRIGGERED_lock() {
    // The state to change to, the opposite of the present one. It is stored before update_Lock,
    // which reads the state back to choose the picture.
    const bool locked = !GlobalFunction::checkLock(_avatar->id);
    GlobalFunction::changeLock(_avatar->id, locked);
    update_Lock();
    // Lets whoever registered the callback follow the change. It has to run before the member page
    // clears it below.
    if (GlobalData::$tempLockItemRefresh) GlobalData::$tempLockItemRefresh();
    // The member page gives up the remembered item and its callback after one change, then
    // announces the change with the hero's record.
    if (isMemberPage()) {
        GlobalData::$tempLockItem = {};
        GlobalData::$tempLockItemRefresh = nullptr;
        GlobalData::$mEventDispatcher->dispatch(MainEvent::CHANGE_TEAM_MEMBER_LOCK, _data);
    }
    overlay().popWords(getLanguageStr(locked ? kLocked : kUnlocked));
}
