// The treasure sea: a boat rocks on four strips of waves over the calendar of box and key days. A box or a key is
// collected once a UTC day, a box opens with a key, boxes and keys are traded, and a ticker tells what others found.

#include "screens/wilds/sea.h"

#include <cmath>

#include "core/strings.h"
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

namespace {

constexpr MessageId kBoxDays{20438}, kKeyDays{20439}, kHowTo{20440}, kGetBox{20441}, kGetKey{20442}, kOpen{20443},
    kTrade{20457}, kTimes{20193}, kCount{20510}, kYouGet{90062}, kBoxName{90186}, kKeyName{90187};
constexpr MessageId kTradeTitle{90506}, kTradeInfo{90185}, kTradeSign{20459}, kTradeButton{20460}, kYouHave{20458},
    kTooFew{90189}, kTraded{90188}, kFound{90531};

constexpr char kSea[] = "UI_box_key_sea_";
constexpr char kBoatFrame[] = "UI_box_key_boat_000";
constexpr char kOpenFrame[] = "UI_box_key_clipBoxOpen_";
constexpr char kBackground[] = "png_boxKey_bg_0";
constexpr int kBoatFrames = 4;
constexpr int kOpenFrames = 15;

constexpr double kDegree = 3.14159265358979323846 / 180;
constexpr Size kInfoFrame{616, 120};
constexpr Size kButton{150, 70};
constexpr double kEdge = 15;
constexpr Size kWindow{595, 425};
constexpr double kTickerWidth = 500;

double nowMs() {
    return SendAndSelect::$systemTimer_nowSecond * 1000;
}

double tabHeight() {
    return $center_height_curr - 121;
}

Value config() {
    return $mConfig_ploy_system_simple[PlayerRecord::box_key];
}

Value counts() {
    return $userData()[PlayerRecord::attrs][PlayerRecord::box_key];
}

std::string kindName(std::string_view kind) {
    return getLanguageStr(kind == PanelActivityBoxKey::TYPE_KEY ? kKeyName : kBoxName);
}

std::string countText(int count) {
    return concat(getLanguageStr(kTimes), count);
}

/// The four numbers of the period shown for a kind, or its first period's when none is; zeros without any.
std::string periodLine(MessageId line, const Value& periods) {
    const auto shown = Rules::shownBoxPeriod(periods, nowMs());
    const Value period = shown ? *shown : Value::array({0, 0, 0, 0});
    return Tools::formatLineX(getLanguageStr(line, period[0], period[1], period[2], period[3]),
                              GlobalTextStyle::COLOR_F_FFCC66, 1000, MainConfig::$isEnglish ? 15 : 20);
}

void storeCounts(const Value& reply) {
    $userData()[PlayerRecord::attrs].set(PlayerRecord::box_key, reply["data"]["attr_box_key"]);
}

/// What the last collection added to the count of its kind held when its answer came; for its card.
double lastCollected = 0;

void storeCollection(const Value& reply) {
    const std::string what = reply["params"]["what"].text();
    lastCollected = reply["data"]["attr_box_key"][what]["num"].number() - counts()[what]["num"].number();
    storeCounts(reply);
}

void storeOpening(const Value& reply) {
    SoundManager::getOnlyExample().playSound("doorOpen");
    SoundManager::getOnlyExample().playSound("cure");
    const Value data = reply["data"];
    const Value& player = $userData();
    const Value attrs = player[PlayerRecord::attrs];
    attrs.set(PlayerRecord::box_key, data["attr_box_key"]);
    for (const std::string_view field : {PlayerRecord::coin, PlayerRecord::gold, PlayerRecord::medal,
                                         PlayerRecord::score, PlayerRecord::mark, PlayerRecord::exp, PlayerRecord::lv,
                                         PlayerRecord::energy, PlayerRecord::avatar_soul, PlayerRecord::equip_soul}) {
        if (data[field].exists()) player.set(field, data[field]);
    }
    for (const std::string_view field :
         {PlayerRecord::sp, PlayerRecord::dust, PlayerRecord::dn_stone, PlayerRecord::fragment_energy,
          PlayerRecord::fragment_energy_extra, PlayerRecord::energy_extra, PlayerRecord::culture_book}) {
        if (data[field].exists()) attrs.set(field, data[field]);
    }
    for (const auto& [key, hero] : data["get_avatars"].members()) player[PlayerRecord::avatars].set(key, hero);
    for (const auto& [key, piece] : data["get_equips"].members()) player[PlayerRecord::my_equips].set(key, piece);
    const Value fragments = data["get_fragments"]["fragment"];
    if (fragments.isObject()) {
        const Value owned = player.ensureObject(PlayerRecord::fragment).ensureObject("equips");
        for (const auto& [key, parts] : fragments.members()) owned.set(key, parts);
    }
    if (data[PlayerRecord::exp].exists())
        topBar().updateExp(player[PlayerRecord::lv].integer(), player[PlayerRecord::exp].number());
    topBar().updateCoin();
    topBar().updateGold();
}

void storeExchange(const Value& reply) {
    SoundManager::getOnlyExample().playSound("beMoved");
    storeCounts(reply);
}

Ref<FrameClip> clipOf(std::string_view stem, int frames, double framesPerSecond) {
    std::vector<Texture> textures;
    for (int i = 1; i <= frames; ++i) textures.push_back(GlobalFunction::getTextureByBD(concat(stem, i)));
    auto clip = make<FrameClip>(std::move(textures), framesPerSecond);
    clip->centerPivot();
    clip->setTouchable(false);
    return clip;
}

}  // namespace

// A strip of waves

ItemBoxKeySea::ItemBoxKeySea(double scaleX, double scaleY, int copies, double startX)
    : mScaleX(scaleX), mScaleY(scaleY), mNum(std::max(copies, 2)), mX(startX) {
    setTouchable(false);
    for (int i = 0; i < mNum; ++i) {
        Ref<Image> copy = GlobalFunction::createImage(kSea, true);
        copy->setScale(mScaleX);
        copy->setScaleY(mScaleY);
        copy->setTouchable(false);
        mMax = copy->width();
        copy->setX(mX + i * mMax);
        addChild(copy);
        mArr.push_back(copy);
    }
}

void ItemBoxKeySea::setVx(double step, double fre, double stepY) {
    mTimer += stepY;
    if (mTimer >= 360) mTimer = 1;
    // Recycles at most one copy, so that the strip always covers the stage.
    if (step < 0 && mArr[1]->x() < -mBor) {
        Ref<Image> first = mArr.front();
        mArr.erase(mArr.begin());
        first->setX(mArr.back()->x() + mMax);
        mArr.push_back(first);
    } else if (step >= 0 && mArr.front()->x() > -mBor) {
        Ref<Image> last = mArr.back();
        mArr.pop_back();
        last->setX(mArr.front()->x() - mMax);
        mArr.insert(mArr.begin(), last);
    }
    const double y = std::abs(std::sin(mTimer * kDegree)) * fre;
    for (const Ref<Image>& copy : mArr) {
        copy->setX(copy->x() + step);
        copy->setY(y);
    }
}

// The tab

PanelActivityBoxKey::Status PanelActivityBoxKey::checkBtnGetStatus() const {
    const Value held = counts();
    Status status{.box = held[TYPE_BOX]["num"].integer(), .key = held[TYPE_KEY]["num"].integer()};
    status.isCan = mWhat && Rules::canCollectToday(held[mWhat->id], nowMs());
    status.isOpen = status.box > 0 && status.key > 0;
    return status;
}

void PanelActivityBoxKey::initializeHandler() {
    setUIs();
    sendGiftRecord();
}

void PanelActivityBoxKey::setUIs() {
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
    const double seaA = height * 2 / 3;
    mClip_sea_D = make<ItemBoxKeySea>(0.3, 0.25, 4);
    mClip_sea_C = make<ItemBoxKeySea>(0.44, 0.37, 4);
    mClip_sea_B = make<ItemBoxKeySea>(0.57, 0.53, 3);
    mClip_sea_A = make<ItemBoxKeySea>(1.44, 1.28, 2);
    mSea->add(mClip_sea_D, {0, seaA - 20});
    mSea->add(mClip_sea_C, {0, seaA - 10});
    mSea->addChild(mBoat);
    mSea->add(mClip_sea_B, {0, seaA});
    mSea->add(mClip_sea_A, {0, seaA});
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

    mWhat = Rules::openBoxPeriod(times, nowMs());
    const Point spot{width - kEdge - kButton.width, infoY - kEdge - kButton.height};
    mBtn_exchange = add(make<QOZ_Scale9Button>(getLanguageStr(kTrade), kButton.width, kButton.height), spot);
    mBtn_exchange->setName("boxKeyExchange");
    mBtn_exchange->setFontSize(25);
    mBtn_exchange->onTap(this, &PanelActivityBoxKey::onTRIGGERED_exchange);
    mBtn_open = add(make<QOZ_Scale9Button>(getLanguageStr(kOpen), kButton.width, kButton.height), spot);
    mBtn_open->setName("boxKeyOpen");
    mBtn_open->setFontSize(MainConfig::$isEnglish ? 17 : 25);
    mBtn_open->onTap(this, &PanelActivityBoxKey::onTRIGGERED_open);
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
    mImg_box->setScale(0.3);
    mImg_box->setPosition(left, middle - mImg_box->height() / 2);
    mImg_box->setTouchable(false);
    mTxt_tagBox =
        add(GlobalFunction::createTextField(70, 40, "", {}, 20, 0xFFFFFF), {left + mImg_box->width() + 6, middle - 20});
    mTxt_tagBox->setName("boxKeyBoxes");
    mImg_key = add(GlobalFunction::createImage("UI_box_key_key_0000"), {});
    mImg_key->setPosition(left + 100, middle - mImg_key->height() / 2);
    mImg_key->setTouchable(false);
    mTxt_tagKey = add(GlobalFunction::createTextField(70, 40, "", {}, 20, 0xFFFFFF),
                      {mImg_key->x() + mImg_key->width() + 4, middle - 20});
    mTxt_tagKey->setName("boxKeyKeys");
    applyStatus();
}

void PanelActivityBoxKey::applyStatus(bool withCounts) {
    const Status status = checkBtnGetStatus();
    mBtn_get->setEnabled(status.isCan);
    mBtn_get->setVisible(status.isCan);
    status.isCan ? mBtn_get->showGlow() : mBtn_get->clearGlow();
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
    if (mTimer_boat >= 360) mTimer_boat = 0;
    const double lift = std::abs(std::sin(mTimer_boat * kDegree));
    mBoat->setY(mY_boat + 10 * lift);
    mBoat->setRotation(5 * lift * kDegree);
    if (mClip_boxOpen && mClip_boxOpen->visible() && !mClip_boxOpen->isPlaying()) endOpening();
    mClip_sea_A->setVx(5, 30, 2);
    mClip_sea_B->setVx(3, 5, 1);
    mClip_sea_C->setVx(2, 10, 2);
    mClip_sea_D->setVx(1, 5, 1);
}

void PanelActivityBoxKey::onTRIGGERED_get() {
    if (!mBtn_get->enabled() || !mWhat) return;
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
    if (!GlobalFunction::check_EquipAvatar_Len()) return;
    SendServiceAMFFun::send_user_box_key_gift(Value::object(), storeOpening,
                                              drawOn(this, &PanelActivityBoxKey::reService_open));
}

void PanelActivityBoxKey::reService_open(const Value& reply) {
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
    mClip_boxOpen->setClock(mClock.get());
    mClip_boxOpen->setCurrentFrame(0);
    mClip_boxOpen->play();
    mBtn_open->setEnabled(false);
}

void PanelActivityBoxKey::endOpening() {
    mClip_boxOpen->stop();
    mClip_boxOpen->setVisible(false);
    mClip_boxOpen->setClock(nullptr);
    for (const auto& [type, value] : mGiftData.members()) {
        GlobalFunction::popAward({.type = type,
                                  .msg = getLanguageStr(kYouGet, GlobalFunction::describeAward(type, value).msg),
                                  .item = value,
                                  .addMsg = false});
    }
    mGiftData = Value::object();
    applyStatus();
    sendGiftRecord();
}

void PanelActivityBoxKey::onTRIGGERED_exchange() {
    setExChangeUIs();
}

void PanelActivityBoxKey::onREMOVED_FROM_STAGE() {
    delExChangeUIs();
}

// The exchange

void PanelActivityBoxKey::setExChangeUIs() {
    delExChangeUIs();
    auto* hub = parent();
    if (!hub) return;
    const double width = $mStageWidth;
    const double height = tabHeight();
    mBox_exchange = hub->add<Container>();
    mBox_exchange->setName("boxKeyTrade");
    auto* veil = mBox_exchange->add(make<Quad>(width, height, 0x000000, 0.75), {0, 0});
    veil->setTouchable(true);
    const Point window{(width - kWindow.width) / 2, height / 2 + 25 - kWindow.height / 2};
    // The hero stands behind the window, 70 above its upper edge, beside the holdings line.
    auto portrait = GameMapTools::newAvatarImgById($mConfig_simple["show_id"][3].text());
    portrait->setScale(0.5);
    portrait->setPosition(window.x + kWindow.width - 110, window.y - 70);
    mBox_exchange->addChild(portrait);
    const FrameSkin& skin = FrameSkin::of(false);
    auto* frame = mBox_exchange->add(make<SlicedImage>(GlobalFunction::getTexture(skin.background), skin.grid), window);
    frame->setSize(kWindow.width, kWindow.height);
    frame->setTouchable(true);
    Image* ornamentLeft = mBox_exchange->add(makeFrameOrnament(false), {});
    placeFrameOrnaments(*ornamentLeft, *mBox_exchange->add(makeFrameOrnament(true), {}),
                        {window.x, window.y, kWindow.width, kWindow.height});
    auto title = makeFrameTitle(getLanguageStr(kTradeTitle), {kWindow.width, 48}, 0xFFCC66);
    title->setTouchable(false);
    auto* plate = mBox_exchange->add(
        SlicedImage::horizontal(GlobalFunction::getTexture(skin.plate), skin.plateEnd, skin.plateMiddle), {});
    plate->setTouchable(false);
    plate->setWidth(titlePlateWidth(title->textBounds().width));
    plate->setPosition(window.x + (kWindow.width - plate->width()) / 2, window.y - plate->height() / 2);
    mBox_exchange->add(title, {window.x, plate->y() + (plate->height() - title->height()) / 2});
    auto* close = mBox_exchange->add(GlobalFunction::createButtonScene("UI_regist_btn_3_0000"), {});
    close->setName("boxKeyTradeClose");
    close->setPosition(window.x + kWindow.width - close->width() + 10, window.y - 10);
    close->onTap(this, &PanelActivityBoxKey::delExChangeUIs);
    auto* info = mBox_exchange->add(make<QOZ_HtmlText>(530, 56, 20, 0xFFFFFF, false, HAlign::center),
                                    {window.x + (kWindow.width - 530) / 2, window.y + 60});
    info->format(getLanguageStr(kTradeInfo), GlobalTextStyle::COLOR_F_FFCC66, 30);

    const Value rates = config()["exchange"];
    const auto row = [&](double y, std::string_view given, std::string_view received, const Value& rate,
                         std::string name) {
        const double x = window.x + 30;
        auto icon = [&](std::string_view kind, double at) {
            auto* image = mBox_exchange->add(
                GlobalFunction::createImage(kind == TYPE_BOX ? "UI_box_key_box_0000" : "UI_box_key_key_0000"), {at, y});
            image->setScale(0.8);
            image->setTouchable(false);
        };
        icon(given, x);
        mBox_exchange
            ->add(GlobalFunction::createTextField(60, 56, countText(rate[0].integer()), {}, 22, 0xFFFFFF), {x + 58, y})
            ->setTouchable(false);
        mBox_exchange
            ->add(GlobalFunction::createTextField(90, 56, getLanguageStr(kTradeSign), {}, 30, 0xFFCC33), {x + 118, y})
            ->setTouchable(false);
        icon(received, x + 210);
        mBox_exchange
            ->add(GlobalFunction::createTextField(60, 56, countText(rate[1].integer()), {}, 22, 0xFFFFFF), {x + 268, y})
            ->setTouchable(false);
        auto button = make<QOZ_Scale9Button>(getLanguageStr(kTradeButton), 125, 50);
        button->setName(std::move(name));
        mBox_exchange->add(button, {window.x + kWindow.width - 30 - 125, y + 3});
        return button;
    };
    mBtn_exchange_bk = row(window.y + 130, TYPE_BOX, TYPE_KEY, rates[TYPE_BOX], "boxKeyTradeBoxes");
    mBtn_exchange_bk->onTap(this, &PanelActivityBoxKey::onTRIGGERED_bk);
    mBtn_exchange_kb = row(window.y + 210, TYPE_KEY, TYPE_BOX, rates[TYPE_KEY], "boxKeyTradeKeys");
    mBtn_exchange_kb->onTap(this, &PanelActivityBoxKey::onTRIGGERED_kb);

    const double stripY = window.y + 300;
    auto strip = make<QOZ_IconText>(getLanguageStr(kYouHave));
    strip->setBgWidth(kWindow.width - 65);
    mBox_exchange->add(strip, {window.x + 32, stripY + 8})->setTouchable(false);
    const auto holding = [&](double x, double y, std::string_view kind, Ref<TextField>& label, std::string name) {
        auto* image = mBox_exchange->add(
            GlobalFunction::createImage(kind == TYPE_BOX ? "UI_box_key_box_0000" : "UI_box_key_key_0000"), {x, y});
        image->setScale(0.5);
        image->setTouchable(false);
        label = mBox_exchange->add(GlobalFunction::createTextField(70, 36, "", {}, 20, 0xFFFFFF), {x + 38, y});
        label->setName(std::move(name));
        label->setTouchable(false);
    };
    holding(window.x + 230, stripY + 7, TYPE_BOX, _txt1, "boxKeyTradeBoxCount");
    holding(window.x + 380, stripY + 7, TYPE_KEY, _txt2, "boxKeyTradeKeyCount");
    auto* over =
        mBox_exchange->add(GlobalFunction::createTextField(160, 36, getLanguageStr(kYouHave), {}, 20, 0xFFFFFF),
                           {window.x, window.y - 70});
    over->setTouchable(false);
    holding(window.x + 170, window.y - 70, TYPE_BOX, mTxt_box, "boxKeyHeldBoxes");
    holding(window.x + 300, window.y - 70, TYPE_KEY, mTxt_key, "boxKeyHeldKeys");

    applyStatus(false);
    showExchangeCounts();
}

void PanelActivityBoxKey::showExchangeCounts() {
    if (!mBox_exchange) return;
    const Status status = checkBtnGetStatus();
    const Value rates = config()["exchange"];
    mBtn_exchange_bk->setEnabled(status.box >= rates[TYPE_BOX][0].integer());
    mBtn_exchange_kb->setEnabled(status.key >= rates[TYPE_KEY][0].integer());
    for (TextField* label : {_txt1.get(), mTxt_box.get()}) label->setText(countText(status.box));
    for (TextField* label : {_txt2.get(), mTxt_key.get()}) label->setText(countText(status.key));
}

void PanelActivityBoxKey::delExChangeUIs() {
    if (mBox_exchange) mBox_exchange->dispose();
    mBox_exchange = nullptr;
    mBtn_exchange_bk = mBtn_exchange_kb = nullptr;
    _txt1 = _txt2 = mTxt_box = mTxt_key = nullptr;
}

void PanelActivityBoxKey::onTRIGGERED_bk() {
    tryExchange(TYPE_BOX);
}

void PanelActivityBoxKey::onTRIGGERED_kb() {
    tryExchange(TYPE_KEY);
}

void PanelActivityBoxKey::tryExchange(const std::string& what) {
    const Value rate = config()["exchange"][what];
    const Status status = checkBtnGetStatus();
    if ((what == TYPE_BOX ? status.box : status.key) < rate[0].integer()) {
        return GlobalFunction::popError(getLanguageStr(kTooFew, rate[0], kindName(what)));
    }
    SendServiceAMFFun::send_user_box_key_exchange(Value::object({{"what", what}}), storeExchange,
                                                  drawOn(this, &PanelActivityBoxKey::re_box_key_exchange));
}

void PanelActivityBoxKey::re_box_key_exchange(const Value& reply) {
    const std::string what = reply["params"]["what"].text();
    const Value rate = config()["exchange"][what];
    applyStatus();
    showExchangeCounts();
    const std::string other = what == TYPE_BOX ? TYPE_KEY : TYPE_BOX;
    GlobalFunction::popError(getLanguageStr(kTraded, rate[0], kindName(what), rate[1], kindName(other)));
}

// The record of gifts

void PanelActivityBoxKey::sendGiftRecord() {
    SendServiceAMFFun::send_user_box_gift_record(Value::object(), {},
                                                 drawOn(this, &PanelActivityBoxKey::box_Gift_Record));
}

void PanelActivityBoxKey::box_Gift_Record(const Value& reply) {
    std::vector<std::string> lines;
    for (const Value& entry : reply["data"]["box_record"].elements()) {
        // The name is the other player's own: it is shown as written, never read as markup.
        const Value name = GlobalLanguageStr::escaped(entry["name"]);
        for (const auto& [type, value] : entry["gift"].members()) {
            lines.push_back(getLanguageStr(kFound, name, GlobalFunction::describeAward(type, value).msg));
        }
    }
    if (!_scrollText) {
        _scrollText = add(make<QOZ_ScrollText>(lines, kTickerWidth, 25, 5, 0xFFFFFF, 15), {20, 150});
        _scrollText->setName("boxKeyTicker");
        _scrollText->setTouchable(false);
        return;
    }
    _scrollText->setData(lines);
}
