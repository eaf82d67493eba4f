/*
 * Rebuilds a list row for each item that exists, and runs the marks and touches of its hero icon.
 * setData clears the old content, calls init, then starts the caption fade and lays the row out.
 * init may call setAvatar, which fills mAvatarData and mAvatar; the marks hang on that icon, so
 * they are added after it. Members for parts that were not built stay null, and the code tests
 * them for that. A touch goes to ListRow first, and only then to the press lights.
 */
#include "game/ui/item_base.h"

#include <cmath>

#include "core/strings.h"
#include "game/global/language.h"
#include "game/global/sound_manager.h"
#include "game/global/stage_metrics.h"
#include "game/global/teams.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/ui/panel_base.h"

using GlobalFunction::createImage;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kLevel{20017};
constexpr MessageId kMaxLevel{20180};
constexpr MessageId kPhase{20292};
constexpr MessageId kMaxPhase{20314};
constexpr MessageId kListNumber{20181};
constexpr MessageId kLeader{20015};
constexpr MessageId kMember{10134};
constexpr MessageId kTeamNumber{20012};

constexpr double kIconSide = GlobalData::$iconRec90.width;
constexpr double kCaptionHeight = 35;
constexpr double kCaptionHoldSeconds = 2;
constexpr double kCaptionFadeSeconds = 0.5;

struct BandLook {
    MessageId message;
    Color color;
};
/// In the order of `TeamBand`, without `none`.
constexpr BandLook kBands[] = {{25046, 0xD23939}, {25047, 0xFFCC66}, {25048, 0xD23939},
                               {25049, 0xD23939}, {25050, 0xFFCC66}, {kTeamNumber, 0xD23939}};

// An index of -1 picks the band's own message, 0 the leader's, and 2 the member's with 2 after it;
// a numbered team puts any index into its message.
std::string bandText(const BandLook& band, int index) {
    if (band.message == kTeamNumber) return getLanguageStr(kTeamNumber, index);
    if (index == -1) return getLanguageStr(band.message);
    return index == 0 ? getLanguageStr(kLeader) : concat(getLanguageStr(kMember), index);
}

Ref<QOZ_TextField> makeCaption(const std::string& text, Color color) {
    return GlobalTextStyle::getBitmapText(kIconSide, kCaptionHeight, text, 20, color, HAlign::center);
}

/// Lays a hidden mark over the icon's lower right corner, which it overhangs.
Image* addCornerMark(Container& icon, const Ref<Image>& mark, Point overhang) {
    mark->setTouchable(false);
    mark->setVisible(false);
    return icon.add(mark, Point{kIconSide - mark->width(), kIconSide - mark->height()} + overhang);
}

}  // namespace

ItemBase::ItemBase() = default;

ItemBase::~ItemBase() = default;

void ItemBase::soundTriggered(bool isReturn) {
    SoundManager::getOnlyExample().playSound(isReturn ? "btn2" : "btn1");
}

void ItemBase::setData(Value item) {
    // Stores the item first, because setAvatar reads it back through data().
    ListRow::setData(item);
    if (!item.exists()) return;
    clear();
    // Buttons inside the row report their own taps through it.
    on(Events::kTriggered, this, [this](const Event& tap) {
        if (tap.target == this) onTRIGGERED();
    });
    init(item);
    mBuilt = true;
    // Needs both captions that init may have made, so it can't run earlier.
    setLvClip();
    layoutWH();
}

void ItemBase::setIndex(int newIndex) {
    // Compared before ListRow stores the new index. An index of -1 causes no layout, and a row
    // without content waits for setData.
    const bool moved = newIndex != -1 && newIndex != index();
    ListRow::setIndex(newIndex);
    if (moved && mBuilt) layoutWH();
}

void ItemBase::clear() {
    setPivot(0, pivot().y);
    delClock();
    disposeChildren();
    endBindings();
    mAvatarData.reset();
    discard(mAvatar);
    // These belonged to the content just disposed, and the null tests elsewhere rely on the reset;
    // a new mark needs its place here. mTouchB and mIsAvatarTouch keep their values, so a row that
    // sets them by item has to do so for each item.
    mImgLight = mUI_mask = mUI_lock = mUI_select = nullptr;
    mTxt_lv = mUI_team = mLv_ = nullptr;
}

// mAvatar holds the icon, and the result is a plain pointer to it, good until clear or another
// call. From getLvMax on, a word replaces the level: with a maximum of 30, level 29 shows its
// number and level 30 the word.
HeroCard* ItemBase::setAvatar(std::string_view id, Caption caption, const Value& record, bool number) {
    const Avatar& hero = mAvatarData.emplace(id, record.exists() ? record : data());
    mAvatar = getAvatarRes(hero);
    mUI_team_type = TeamBand::none;
    // Added first, so that the captions, the lock, the tick and the band lie over the shade.
    mUI_mask = mAvatar->add(createImage("UI_bg_card_2_0004"), {});
    mUI_mask->setAlpha(0.65);
    mUI_mask->setTouchable(false);
    mUI_mask->setVisible(false);

    if (caption == Caption::level || caption == Caption::levelAndPhase) {
        const bool atMax = hero.lv >= hero.getLvMax();
        const Value level = atMax ? Value(getLanguageStr(kMaxLevel)) : Value(hero.lv);
        addCaption(getLanguageStr(kLevel, level), atMax ? 0xFFCC00 : 0xFFFFFF, 95, -5);
    }
    if ((caption == Caption::phase || caption == Caption::levelAndPhase) && hero.phase != 0) addPhaseCaption();
    if (number) addCaption(getLanguageStr(kListNumber, data()["numberIndex"]), 0xFFFFFF, 90, 0);
    return mAvatar;
}

void ItemBase::addCaption(const std::string& text, Color color, double y, double textY) {
    mTxt_lv = mAvatar->add<Container>();
    mTxt_lv->add(makeCaption(text, color), {0, textY});
    mTxt_lv->setTouchable(false);
    mTxt_lv->setPosition(std::trunc((kIconSide - mTxt_lv->width()) / 2), y);
}

void ItemBase::addPhaseCaption() {
    const int phase = mAvatarData->phase;
    const bool atMax = phase == Avatar::getPhaseMax(mAvatarData->avatarData().id);
    mLv_ = mAvatar->add(makeCaption(atMax ? getLanguageStr(kMaxPhase) : getLanguageStr(kPhase, phase), 0xD0FF00),
                        {-3, 90});
}

void ItemBase::setLvClip() {
    if (mTxt_lv && mLv_ && mAvatarData->phase > 0) crossFade(mTxt_lv, mLv_);
}

// Swaps two captions without end: a hold of 2 seconds, a fade of 0.5, then a call with the roles
// exchanged, so a caption's turn comes round every 5 seconds.
void ItemBase::crossFade(DisplayObject* shown, DisplayObject* hidden) {
    shown->setAlpha(1);
    hidden->setAlpha(0);
    tween(hidden, kCaptionFadeSeconds).delay(kCaptionHoldSeconds).fadeTo(1);
    tween(shown, kCaptionFadeSeconds).delay(kCaptionHoldSeconds).fadeTo(0).onComplete(hidden, [=, this] {
        crossFade(hidden, shown);
    });
}

void ItemBase::visibleMask(bool visible) {
    if (mUI_mask) mUI_mask->setVisible(visible);
}

// The lock is made at the first call after setAvatar, even a call that hides it, and is reused
// until clear.
void ItemBase::visibleLock(bool visible) {
    if (!mAvatar) return;
    if (!mUI_lock) {
        const Ref<Image> lock = createImage("UI_icon_lock_1_0000");
        // Scaled before addCornerMark, which places the mark by its width and height.
        lock->setScale(0.6);
        mUI_lock = addCornerMark(*mAvatar, lock, {10, 15});
    }
    mUI_lock->setVisible(visible);
}

void ItemBase::setUISelect() {
    mUI_select = addCornerMark(*mAvatar, createImage("UI_tag_2_0000"), {5, 10});
}

void ItemBase::visibleSelect(bool visible) {
    if (mUI_select) mUI_select->setVisible(visible);
}

// Records the type and drops the old band before any early return, so TeamBand::none removes the
// band, and mUI_team_type is set even without an icon.
void ItemBase::visibleTeam(TeamBand type, int index) {
    mUI_team_type = type;
    discard(mUI_team);
    if (type == TeamBand::none || !mAvatar) return;
    // TeamBand::none has no entry, hence the -1: mainTeam, value 1, reads entry 0 and
    // numberedTeam, value 6, entry 5. A new band needs its entry at the matching place.
    const BandLook& band = kBands[static_cast<int>(type) - 1];
    const std::string text = bandText(band, index);
    if (text.empty()) return;

    mUI_team = mAvatar->add<Container>();
    mUI_team->setTouchable(false);
    mUI_team->add(make<Quad>(92, 17, 0x171717), {0, 58});
    mUI_team->add(GlobalTextStyle::getTextField(text, 15, band.color, HAlign::center, 95, 50), {0, 54});
}

bool ItemBase::isMasked() const {
    return mUI_mask && mUI_mask->visible();
}

bool ItemBase::isTicked() const {
    return mUI_select && mUI_select->visible();
}

ItemBase::Offer ItemBase::getBettrGiveOther() const {
    const int given = mAvatarData ? mAvatarData->getOfferExp() : 0;
    return {given, given};
}

bool ItemBase::checkIsTeam() const {
    return GlobalFunction::checkIsTeamMember(data()["id"].text());
}

PanelBase* ItemBase::getPanelBase() const {
    return list() ? dynamic_cast<PanelBase*>(list()->parent()) : nullptr;
}

void ItemBase::setListSelectIndex(int index) {
    if (list()) list()->setSelectedIndex(index < 0 ? mPrevIndexID : index);
}

void ItemBase::setLight(std::string_view texture, Point position) {
    if (mImgLight || texture.empty()) return;
    mImgLight = add(createImage(texture), position);
    mImgLight->setTouchable(false);
    mImgLight->setVisible(false);
}

void ItemBase::setClock() {
    if (mClock) return;
    mClock = make<AnimationClock>();
    on(Events::kEnterFrame, mClock, [this](const FrameEvent& frame) { mClock->advance(frame.passedSeconds); });
}

void ItemBase::delClock() {
    discard(mClock);
}

void ItemBase::onTouch(TouchEvent& touch) {
    // Read before ListRow acts on the touch; afterwards the tapped row could already be selected,
    // and setListSelectIndex would have nothing to go back to.
    if (touch.ended() && list()) mPrevIndexID = list()->selectedIndex();
    ListRow::onTouch(touch);
    // A tap handler may have disposed the row by now, and its members must then be left alone.
    // Below, phases other than began count as an end.
    if (touch.moved() || isDisposed()) return;

    touch.began() ? onTouchBEGAN() : onTouchENDED();
    if (mAvatar && mAvatar->contains(touch.touched())) touch.began() ? onTouchAvatarB() : onTouchAvatarE();
}

void ItemBase::onTouchBEGAN() {
    if (mImgLight && !mIsAvatarTouch) mImgLight->setVisible(true);
}

void ItemBase::onTouchENDED() {
    if (mImgLight && !mIsAvatarTouch) mImgLight->setVisible(false);
}

void ItemBase::onTouchAvatarB() {
    if (mIsAvatarTouch) mAvatar->setPressed(true);
}

void ItemBase::onTouchAvatarE() {
    if (mIsAvatarTouch) mAvatar->setPressed(false);
}

void ItemBase::onRemovedFromStage() {
    ListRow::onRemovedFromStage();
    onREMOVED_FROM_STAGE();
}
