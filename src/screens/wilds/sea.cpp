// The treasure sea: a boat rocks on four strips of waves over the calendar of box and key days. A box or a key is
// collected once a UTC day, a box opens with a key, and a ticker tells what others found. The strips of waves are in
// sea_waves.cpp, the trade of boxes and keys in sea_exchange.cpp.

#include "screens/wilds/sea.h"
#include "screens/wilds/sea_parts.h"

#include <cmath>

#include "core/strings.h"
#include "game/command/hero_managers.h"
#include "game/global/app_state.h"
#include "game/global/awards.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/player.h"
#include "game/global/prompts.h"
#include "game/global/sound_manager.h"
#include "game/global/stage_metrics.h"
#include "game/global/teams.h"
#include "game/global/text_markup.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/ports/top_bar.h"
#include "game/ui/frame_skin.h"
#include "game/ui/hero_pictures.h"
#include "game/ui/widgets/html_text.h"
#include "game/ui/widgets/icon_labels.h"
#include "game/ui/widgets/scrolling_texts.h"
#include "net/operations.h"
#include "net/server_clock.h"
#include "platform/scene/image.h"
#include "platform/scene/quad.h"
#include "platform/text/text_field.h"
#include "rules/player_record.h"

using namespace GlobalData;
using GlobalLanguageStr::getLanguageStr;
using namespace TreasureSea;

namespace {

constexpr MessageId kBoxDays{20438}, kKeyDays{20439}, kHowTo{20440}, kGetBox{20441}, kGetKey{20442}, kOpen{20443},
    kTrade{20457}, kTimes{20193}, kCount{20510}, kYouGet{90062}, kBoxName{90186}, kKeyName{90187};
constexpr MessageId kFound{90531};

// Frame names are this stem plus a number counted from 1 without padding, as clipOf builds them:
// the boat runs from UI_box_key_boat_0001 to UI_box_key_boat_0004, the opening from
// UI_box_key_clipBoxOpen_1 to UI_box_key_clipBoxOpen_15. A boat of ten or more frames would
// therefore get names one digit longer.
constexpr char kBoatFrame[] = "UI_box_key_boat_000";
constexpr char kOpenFrame[] = "UI_box_key_clipBoxOpen_";
constexpr char kBackground[] = "png_boxKey_bg_0";
constexpr int kBoatFrames = 4;
constexpr int kOpenFrames = 15;

// Radians in one degree. The boat's timer and tilt are reckoned in degrees and multiplied by this
// where they are used.
constexpr double kDegree = 3.14159265358979323846 / 180;
constexpr Size kInfoFrame{616, 120};
constexpr Size kButton{150, 70};
constexpr double kEdge = 15;
constexpr double kBoxIconScale = 0.3;
/// Room for a count after its icon.
constexpr double kCountWidth = 70;
constexpr double kTickerWidth = 500;

/// The four numbers of the period shown for a kind, or its first period's when none is; zeros without any.
std::string periodLine(MessageId line, const Value& periods) {
    // This period is for the text alone. What may be collected is decided by openBoxPeriod in
    // setUIs, so a line can show dates while nothing is on offer.
    const auto shown = Rules::shownBoxPeriod(periods, SendAndSelect::serverNowMs());
    const Value period = shown ? *shown : Value::array({0, 0, 0, 0});
    return Tools::formatLineX(getLanguageStr(line, period[0], period[1], period[2], period[3]),
                              GlobalTextStyle::COLOR_F_FFCC66, 1000, MainConfig::$isEnglish ? 15 : 20);
}

/// What the last collection added to the count of its kind held when its answer came; for its card. Counts are whole,
/// and one that is missing or no number counts as none.
int lastCollected = 0;

void storeCollection(const Value& reply) {
    const std::string what = reply["params"]["what"].text();
    // The gain must be worked out before storeCounts runs, because counts() reads the record that
    // storeCounts updates. With 3 boxes held and 5 in the reply the gain is 2; in the other order
    // it would come out as 0.
    lastCollected = reply["data"]["attr_box_key"][what]["num"].integer() - counts()[what]["num"].integer();
    storeCounts(reply);
}

/// A field that a spoilt reply gives as another kind is left out, and so is a hero or a piece that is no record: a coin
/// that is no number would read as none on the top bar.
void storeOpening(const Value& reply) {
    SoundManager::getOnlyExample().playSound("doorOpen");
    SoundManager::getOnlyExample().playSound("cure");
    const Value data = reply["data"];
    const Value& player = $userData();
    const Value attrs = player[PlayerRecord::attrs];
    PlayerRecord::storeIfFits(attrs, PlayerRecord::box_key, data["attr_box_key"]);
    // These fields lie on the player record itself, while those of the next loop lie in its attrs.
    // A new field has to go in the list that matches its place, or its readers will not find it.
    for (const std::string_view field : {PlayerRecord::coin, PlayerRecord::gold, PlayerRecord::medal,
                                         PlayerRecord::score, PlayerRecord::mark, PlayerRecord::exp, PlayerRecord::lv,
                                         PlayerRecord::energy, PlayerRecord::avatar_soul, PlayerRecord::equip_soul}) {
        PlayerRecord::storeIfFits(player, field, data[field]);
    }
    for (const std::string_view field :
         {PlayerRecord::sp, PlayerRecord::dust, PlayerRecord::dn_stone, PlayerRecord::fragment_energy,
          PlayerRecord::fragment_energy_extra, PlayerRecord::energy_extra, PlayerRecord::culture_book}) {
        PlayerRecord::storeIfFits(attrs, field, data[field]);
    }
    for (const auto& [key, hero] : data["get_avatars"].members()) {
        // Heroes are set one key at a time, so a hero already owned is left alone unless the reply
        // names the same key.
        if (PlayerRecord::heroEntryFits(PlayerRecord::avatars, key, hero, *heroTables()))
            player[PlayerRecord::avatars].set(key, hero);
    }
    for (const auto& [key, piece] : data["get_equips"].members()) {
        if (piece.isObject()) player[PlayerRecord::my_equips].set(key, piece);
    }
    const Value fragments = data["get_fragments"]["fragment"];
    if (fragments.isObject()) {
        // The objects on the way to the fragments are ensured first, so that a player who has none
        // yet still has somewhere to put them. Fragments the reply doesn't name keep their
        // entries.
        const Value owned = player.ensureObject(PlayerRecord::fragment).ensureObject("equips");
        for (const auto& [key, parts] : fragments.members()) owned.set(key, parts);
    }
    // The bar is fed from the player record, not from the reply, so this has to follow the loops
    // that store lv and exp.
    if (data[PlayerRecord::exp].exists())
        topBar().updateExp(player[PlayerRecord::lv].integer(), player[PlayerRecord::exp].number());
    topBar().updateCoin();
    topBar().updateGold();
}

Ref<FrameClip> clipOf(std::string_view stem, int frames, double framesPerSecond) {
    std::vector<Texture> textures;
    // The count runs from 1 up to and including the frame total, so the total is also the number
    // of the last picture.
    for (int i = 1; i <= frames; ++i) textures.push_back(GlobalFunction::getTextureByBD(concat(stem, i)));
    auto clip = make<FrameClip>(std::move(textures), framesPerSecond);
    // With the pivot in the middle, a position given to the clip is that of its centre, and a
    // rotation turns it about that point.
    clip->centerPivot();
    clip->setTouchable(false);
    return clip;
}

}  // namespace

double TreasureSea::tabHeight() {
    return $center_height_curr - 121;
}

Value TreasureSea::config() {
    return $mConfig_ploy_system_simple[PlayerRecord::box_key];
}

Value TreasureSea::counts() {
    return $userData()[PlayerRecord::attrs][PlayerRecord::box_key];
}

std::string TreasureSea::kindName(std::string_view kind) {
    // Whatever is not the key type is named as a box.
    return getLanguageStr(kind == PanelActivityBoxKey::TYPE_KEY ? kKeyName : kBoxName);
}

std::string TreasureSea::countText(int count) {
    return concat(getLanguageStr(kTimes), count);
}

void TreasureSea::storeCounts(const Value& reply) {
    PlayerRecord::storeIfFits($userData()[PlayerRecord::attrs], PlayerRecord::box_key, reply["data"]["attr_box_key"]);
}

// The tab

PanelActivityBoxKey::Status PanelActivityBoxKey::checkBtnGetStatus() const {
    // The record is read afresh at each call, so a stored reply shows up at the next applyStatus
    // without anything being passed along.
    const Value held = counts();
    Status status{.box = held[TYPE_BOX]["num"].integer(), .key = held[TYPE_KEY]["num"].integer()};
    // Without an open period there is nothing to collect, and the test on mWhat also keeps it from
    // being read while empty.
    status.isCan = mWhat && Rules::canCollectToday(held[mWhat->id], SendAndSelect::serverNowMs());
    // Opening takes one of each: 2 boxes and no key give false.
    status.isOpen = status.box > 0 && status.key > 0;
    return status;
}

void PanelActivityBoxKey::initializeHandler() {
    setUIs();
    sendGiftRecord();
}

void PanelActivityBoxKey::setUIs() {
    // The clock has to be set up before the boat is handed mClock a few lines on.
    setClock();
    const double height = tabHeight();
    const double width = $mStageWidth;
    mBg = add(GlobalFunction::createImage(kBackground, true), {0, 0});
    mBg->setTouchable(false);

    mBoat = clipOf(kBoatFrame, kBoatFrames, 30);
    mBoat->setClock(mClock.get());
    mBoat->play();
    mSea = add<Container>();
    mSea->setTouchable(false);
    // The waterline lies two thirds of the way down: for a tab 600 high it is at 400, with strip D
    // at 380 and strip C at 390.
    const double seaA = height * 2 / 3;
    mClip_sea_D = make<ItemBoxKeySea>(0.3, 0.25, 4);
    mClip_sea_C = make<ItemBoxKeySea>(0.44, 0.37, 4);
    mClip_sea_B = make<ItemBoxKeySea>(0.57, 0.53, 3);
    mClip_sea_A = make<ItemBoxKeySea>(1.44, 1.28, 2);
    mSea->add(mClip_sea_D, {0, seaA - 20});
    mSea->add(mClip_sea_C, {0, seaA - 10});
    // The boat is added between strips C and B, so D and C are drawn behind it and B and A in
    // front of its hull. Moving this line changes what covers the boat.
    mSea->addChild(mBoat);
    mSea->add(mClip_sea_B, {0, seaA});
    mSea->add(mClip_sea_A, {0, seaA});
    // The boat is placed by its centre, so half its height is added to bring its top edge 200
    // above strip C. This is the resting height, from which the frame handler measures the
    // rocking.
    mY_boat = mClip_sea_C->y() - 200 + mBoat->height() / 2;
    mBoat->setPosition(width / 2 - (MainConfig::$idCenter_DN ? 150 : 100), mY_boat);
    on(Events::kEnterFrame, this, &PanelActivityBoxKey::onENTER_FRAME_clip);

    const double infoY = height - kInfoFrame.height;
    add(GlobalFunction::createScale9Image("UI_bg_9slice_4_0000", kInfoFrame.width, kInfoFrame.height,
                                          {30, 30, 230, 50}),
        {(width - kInfoFrame.width) / 2, infoY})
        ->setTouchable(false);
    const Value times = config()["time"];
    mTxt_info =
        add(make<QOZ_HtmlText>(kInfoFrame.width - 20, kInfoFrame.height - 16, 20, 0xFFFFFF, false, HAlign::center),
            {(width - kInfoFrame.width) / 2 + 10, infoY + 12});
    mTxt_info->setName("boxKeyInfo");
    mTxt_info->setText(
        Tools::formatHtmlTextBr({periodLine(kBoxDays, times[TYPE_BOX]), periodLine(kKeyDays, times[TYPE_KEY]),
                                 Tools::formatLineX(getLanguageStr(kHowTo), GlobalTextStyle::COLOR_F_FFCC66, 1000,
                                                    MainConfig::$isEnglish ? 15 : 20)},
                                HAlign::center));

    // Found once while the tab is built; the collect button's label and its request both follow
    // this value, so they can't disagree about the kind. It must be set before applyStatus runs
    // below.
    mWhat = Rules::openBoxPeriod(times, SendAndSelect::serverNowMs());
    // The three buttons share this one spot, and the later one covers the earlier: collect lies
    // over open, and open over trade. applyStatus hides the upper two when they don't apply, so a
    // player with a box, a key and nothing to collect sees open, and one lacking either sees
    // trade.
    const Point spot{width - kEdge - kButton.width, infoY - kEdge - kButton.height};
    mBtn_exchange = add(make<QOZ_Scale9Button>(getLanguageStr(kTrade), kButton.width, kButton.height), spot);
    mBtn_exchange->setName("boxKeyExchange");
    mBtn_exchange->setFontSize(25);
    mBtn_exchange->onTap(this, &PanelActivityBoxKey::onTRIGGERED_exchange);
    mBtn_open = add(make<QOZ_Scale9Button>(getLanguageStr(kOpen), kButton.width, kButton.height), spot);
    mBtn_open->setName("boxKeyOpen");
    mBtn_open->setFontSize(25);
    mBtn_open->onTap(this, &PanelActivityBoxKey::onTRIGGERED_open);
    // With no open period the label falls back to the box, which goes unseen because applyStatus
    // then hides the button.
    mBtn_get = add(make<QOZ_Scale9Button>(getLanguageStr(mWhat && mWhat->id == TYPE_KEY ? kGetKey : kGetBox),
                                          kButton.width, kButton.height),
                   spot);
    mBtn_get->setName("boxKeyGet");
    mBtn_get->setFontSize(25);
    mBtn_get->onTap(this, &PanelActivityBoxKey::onTRIGGERED_get);

    // The small box and the key stand on one middle line above the frame's left end, each count beside its icon.
    const double middle = infoY - 42;
    const double left = (width - kInfoFrame.width) / 2 + 10;
    mImg_box = add(GlobalFunction::createImage("UI_box_key_box_0000"), {});
    // The scale is set before the position, since the centring and the place of the count beside
    // it go by the scaled size.
    mImg_box->setScale(kBoxIconScale);
    mImg_box->setPosition(left, middle - mImg_box->height() / 2);
    mImg_box->setTouchable(false);
    mTxt_tagBox = add(GlobalFunction::createTextField(kCountWidth, 40, "", {}, 20, 0xFFFFFF),
                      {left + mImg_box->width() + 6, middle - 20});
    mTxt_tagBox->setName("boxKeyBoxes");
    mImg_key = add(GlobalFunction::createImage("UI_box_key_key_0000"), {});
    // The key starts after the full width reserved for the box count, so it doesn't shift as that
    // number grows.
    mImg_key->setPosition(mTxt_tagBox->x() + kCountWidth, middle - mImg_key->height() / 2);
    mImg_key->setTouchable(false);
    mTxt_tagKey = add(GlobalFunction::createTextField(kCountWidth, 40, "", {}, 20, 0xFFFFFF),
                      {mImg_key->x() + mImg_key->width() + 4, middle - 20});
    mTxt_tagKey->setName("boxKeyKeys");
    applyStatus();
}

void PanelActivityBoxKey::applyStatus(bool withCounts) {
    const Status status = checkBtnGetStatus();
    mBtn_get->setEnabled(status.isCan);
    mBtn_get->setVisible(status.isCan);
    status.isCan ? mBtn_get->showGlow() : mBtn_get->clearGlow();
    // The clip exists only after a first opening and is visible only while one is shown. Meanwhile
    // the open button stays in sight but disabled, even if another box and key are left.
    const bool animating = mClip_boxOpen && mClip_boxOpen->visible();
    mBtn_open->setEnabled(status.isOpen && !animating);
    mBtn_open->setVisible(status.isOpen);
    if (!withCounts) return;
    mTxt_tagBox->setText(countText(status.box));
    mTxt_tagKey->setText(countText(status.key));
}

void PanelActivityBoxKey::onENTER_FRAME_clip() {
    // The tab's clock follows the main one; the rocking and the waves count frames.
    mTimer_boat += 2;
    // The timer runs from 0 to 358 in steps of 2. Since the sine is taken without its sign, one
    // rise and fall lasts 90 frames: after 45 of them the timer is at 90, the boat stands 10 lower
    // and is tilted by 5 degrees.
    if (mTimer_boat >= 360) mTimer_boat = 0;
    const double lift = std::abs(std::sin(mTimer_boat * kDegree));
    mBoat->setY(mY_boat + 10 * lift);
    mBoat->setRotation(5 * lift * kDegree);
    // The end of the clip is noticed by polling: it doesn't loop, so it stops by itself while
    // still visible. endOpening hides it, which keeps this from firing again on the next frame.
    if (mClip_boxOpen && mClip_boxOpen->visible() && !mClip_boxOpen->isPlaying()) endOpening();
    // The nearer a strip, the faster it drifts: 5 pixels a frame for A in front, down to 1 for D
    // at the back.
    mClip_sea_A->setVx(5, 30, 2);
    mClip_sea_B->setVx(3, 5, 1);
    mClip_sea_C->setVx(2, 10, 2);
    mClip_sea_D->setVx(1, 5, 1);
}

void PanelActivityBoxKey::onTRIGGERED_get() {
    if (!mBtn_get->enabled() || !mWhat) return;
    // storeCollection updates the record and lastCollected, and reService_get then draws from
    // both, so it relies on the storing having been done.
    SendServiceAMFFun::send_user_get_box_key(Value::object({{"what", mWhat->id}}), storeCollection,
                                             drawOn(this, &PanelActivityBoxKey::reService_get));
}

void PanelActivityBoxKey::reService_get(const Value& reply) {
    const std::string what = reply["params"]["what"].text();
    mNum = lastCollected;
    SoundManager::getOnlyExample().playSound("drop");
    applyStatus();
    if (!mWhat) return;
    GlobalFunction::popAward({.type = what,
                              .msg = concat(kindName(mWhat->id), getLanguageStr(kCount), static_cast<int>(mNum)),
                              .item = mNum});
}

void PanelActivityBoxKey::onTRIGGERED_open() {
    if (!mBtn_open->enabled()) return;
    // When this check fails, no request is sent and the box and key are kept.
    if (!GlobalFunction::check_EquipAvatar_Len()) return;
    SendServiceAMFFun::send_user_box_key_gift(Value::object(), storeOpening,
                                              drawOn(this, &PanelActivityBoxKey::reService_open));
}

void PanelActivityBoxKey::reService_open(const Value& reply) {
    // The gift is held back for the cards that endOpening shows. storeOpening has already dealt
    // with the winnings themselves, so mGiftData serves for display alone. A reply without a gift
    // leaves an empty object and so no cards.
    mGiftData = reply["data"]["gift"].orElse(Value::object());
    applyStatus();
    if (!mClip_boxOpen) {
        mClip_boxOpen = clipOf(kOpenFrame, kOpenFrames, 15);
        mClip_boxOpen->setLoops(false);
        mClip_boxOpen->setName("boxKeyOpening");
        mClip_boxOpen->setPosition(mBg->width() / 2, mBg->height() / 2);
        addChild(mClip_boxOpen);
    }
    mClip_boxOpen->setVisible(true);
    // endOpening takes the clock away and leaves the clip at its end, so a reused clip needs its
    // clock back and a rewind before it plays.
    mClip_boxOpen->setClock(mClock.get());
    mClip_boxOpen->setCurrentFrame(0);
    mClip_boxOpen->play();
    // applyStatus above ran while the clip was still missing or hidden and may have enabled the
    // button, so it is disabled here until endOpening.
    mBtn_open->setEnabled(false);
}

void PanelActivityBoxKey::endOpening() {
    mClip_boxOpen->stop();
    // Hiding the clip has to come before applyStatus below, which would otherwise still count the
    // opening as running and leave the open button disabled.
    mClip_boxOpen->setVisible(false);
    mClip_boxOpen->setClock(nullptr);
    // One card is shown for each entry of the gift, so a gift of two kinds brings up two.
    for (const auto& [type, value] : mGiftData.members()) {
        GlobalFunction::popAward({.type = type,
                                  .msg = getLanguageStr(kYouGet, GlobalFunction::describeAward(type, value).msg),
                                  .item = value,
                                  .addMsg = false});
    }
    mGiftData = Value::object();
    applyStatus();
    // The record is asked for again after each opening, which refreshes the ticker's lines.
    sendGiftRecord();
}

void PanelActivityBoxKey::onTRIGGERED_exchange() {
    setExChangeUIs();
}

void PanelActivityBoxKey::onREMOVED_FROM_STAGE() {
    delExChangeUIs();
}

// The record of gifts

void PanelActivityBoxKey::sendGiftRecord() {
    // There is nothing to store from this answer, so the storing step is left empty and the reply
    // goes to the ticker alone.
    SendServiceAMFFun::send_user_box_gift_record(Value::object(), {},
                                                 drawOn(this, &PanelActivityBoxKey::box_Gift_Record));
}

void PanelActivityBoxKey::box_Gift_Record(const Value& reply) {
    std::vector<std::string> lines;
    for (const Value& entry : reply["data"]["box_record"].elements()) {
        // The name is the other player's own: it is shown as written, never read as markup.
        const Value name = GlobalLanguageStr::escaped(entry["name"]);
        for (const auto& [type, value] : entry["gift"].members()) {
            // Each kind in a gift gets its own line: a player who found two kinds in one box
            // appears twice.
            lines.push_back(getLanguageStr(kFound, name, GlobalFunction::describeAward(type, value).msg));
        }
    }
    // The ticker is made when the first answer arrives, with its lines given at once; later
    // answers only replace them.
    if (!_scrollText) {
        _scrollText = add(make<QOZ_ScrollText>(lines, kTickerWidth, 25, 5, 0xFFFFFF, 15), {20, 150});
        _scrollText->setName("boxKeyTicker");
        _scrollText->setTouchable(false);
        return;
    }
    _scrollText->setData(lines);
}
