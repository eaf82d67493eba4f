// The treasure sea's trade: boxes for keys and keys for boxes, in a window over the tab.

#include "screens/wilds/sea.h"

#include <algorithm>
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

#include "screens/wilds/sea_parts.h"

using namespace GlobalData;
using GlobalLanguageStr::getLanguageStr;
using namespace TreasureSea;

namespace {

// kTooFew is filled with the count that a trade needs and the name of its kind; kTraded with the
// count and kind given, then the count and kind received.
constexpr MessageId kTradeTitle{90506}, kTradeInfo{90185}, kTradeSign{20459}, kTradeButton{20460}, kYouHave{20458},
    kTooFew{90189}, kTraded{90188};

constexpr Size kWindow{595, 425};
/// The sides of the box's and the key's icons in a row of the exchange and on the holdings lines.
constexpr double kRowIcon = 56, kHoldingIcon = 35;

// Uses the reply alone and no member of the panel. It puts the new counts into the player's
// record, from which re_box_key_exchange then redraws, so it has to run before that one.
void storeExchange(const Value& reply) {
    SoundManager::getOnlyExample().playSound("beMoved");
    storeCounts(reply);
}

}  // namespace

// Builds the window anew each time: an earlier one is taken down first, so two never lie over each
// other. Without a parent nothing is built, and the members stay null, which showExchangeCounts
// takes as "no window".
void PanelActivityBoxKey::setExChangeUIs() {
    delExChangeUIs();
    auto* hub = parent();
    if (!hub) return;
    const double width = $mStageWidth;
    const double height = tabHeight();
    // The window is a child of the hub and not of this panel, so it covers the whole tab and has
    // to be taken away through delExChangeUIs.
    mBox_exchange = hub->add<Container>();
    mBox_exchange->setName("boxKeyTrade");
    // Added first, so it lies under the rest of the window, and touchable, so that taps beside the
    // window end here and do not reach the tab below.
    auto* veil = mBox_exchange->add(make<Quad>(width, height, 0x000000, 0.75), {0, 0});
    veil->setTouchable(true);
    // Centred across the stage and 25 below the middle of the tab. On a stage 640 wide with a tab
    // 800 high, the corner is at x (640 - 595) / 2 = 22.5 and y 400 + 25 - 212.5 = 212.5.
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
    // Made before the plate, whose width follows from the bounds of this text, but added after it,
    // so that the words lie on top.
    auto title = makeFrameTitle(getLanguageStr(kTradeTitle), {kWindow.width, 48}, 0xFFCC66);
    title->setTouchable(false);
    auto* plate = mBox_exchange->add(
        SlicedImage::horizontal(GlobalFunction::getTexture(skin.plate), skin.plateEnd, skin.plateMiddle), {});
    plate->setTouchable(false);
    plate->setWidth(titlePlateWidth(title->textBounds().width));
    // Needs the width set just above, as the centring reads it. Half of the plate's height stands
    // above the window's edge.
    plate->setPosition(window.x + (kWindow.width - plate->width()) / 2, window.y - plate->height() / 2);
    mBox_exchange->add(title, {window.x, plate->y() + (plate->height() - title->height()) / 2});
    auto* close = mBox_exchange->add(GlobalFunction::createButtonScene("UI_regist_btn_3_0000"), {});
    close->setName("boxKeyTradeClose");
    close->setPosition(window.x + kWindow.width - close->width() + 10, window.y - 10);
    close->onTap(this, &PanelActivityBoxKey::delExChangeUIs);
    auto* info = mBox_exchange->add(make<QOZ_HtmlText>(530, 56, 20, 0xFFFFFF, false, HAlign::center),
                                    {window.x + (kWindow.width - 530) / 2, window.y + 60});
    info->format(getLanguageStr(kTradeInfo), GlobalTextStyle::COLOR_F_FFCC66, 30);

    // The box's picture is drawn larger than the key's; here both stand as large as each other.
    const auto addIcon = [this](std::string_view kind, Point at, double side) {
        auto* image = mBox_exchange->add(
            GlobalFunction::createImage(kind == TYPE_BOX ? "UI_box_key_box_0000" : "UI_box_key_key_0000"), at);
        // Scales by width: a picture 112 wide gets 0.5 for a side of 56. The floor of 1 keeps a
        // picture without width from causing a division by zero.
        image->setScale(side / std::max(1.0, image->width()));
        image->setTouchable(false);
    };
    // Keyed by the kind that is given up; each rate is a pair, the count given at 0 and the count
    // received at 1.
    const Value rates = config()["exchange"];
    const auto row = [&](double y, std::string_view given, std::string_view received, const Value& rate,
                         std::string name) {
        // The offsets in a row count from here. The last count ends at 30 + 268 + 60 = 358 from
        // the window's left edge, and the button starts at 595 - 30 - 125 = 440, which leaves 82
        // between them.
        const double x = window.x + 30;
        auto icon = [&](std::string_view kind, double at) { addIcon(kind, {at, y}, kRowIcon); };
        icon(given, x);
        mBox_exchange
            ->add(GlobalFunction::createTextField(60, 56, countText(rate[0].integer()), {}, 22, 0xFFFFFF), {x + 58, y})
            ->setTouchable(false);
        // A longer word of the sign shrinks into its place rather than break in two.
        auto* sign = mBox_exchange->add(
            GlobalFunction::createTextField(90, 56, getLanguageStr(kTradeSign), {}, 30, 0xFFCC33), {x + 118, y});
        sign->setWordWrap(false);
        sign->setAutoScale(true);
        sign->setTouchable(false);
        icon(received, x + 210);
        mBox_exchange
            ->add(GlobalFunction::createTextField(60, 56, countText(rate[1].integer()), {}, 22, 0xFFFFFF), {x + 268, y})
            ->setTouchable(false);
        auto button = make<QOZ_Scale9Button>(getLanguageStr(kTradeButton), 125, 50);
        button->setName(std::move(name));
        // The 3 centres the button, 50 high, on a row of icons 56 high.
        mBox_exchange->add(button, {window.x + kWindow.width - 30 - 125, y + 3});
        return button;
    };
    // The name of each button's member follows the trade's direction: bk gives boxes for keys, kb
    // gives keys for boxes.
    mBtn_exchange_bk = row(window.y + 130, TYPE_BOX, TYPE_KEY, rates[TYPE_BOX], "boxKeyTradeBoxes");
    mBtn_exchange_bk->onTap(this, &PanelActivityBoxKey::onTRIGGERED_bk);
    mBtn_exchange_kb = row(window.y + 210, TYPE_KEY, TYPE_BOX, rates[TYPE_KEY], "boxKeyTradeKeys");
    mBtn_exchange_kb->onTap(this, &PanelActivityBoxKey::onTRIGGERED_kb);

    const double stripY = window.y + 300;
    auto strip = make<QOZ_IconText>(getLanguageStr(kYouHave));
    strip->setBgWidth(kWindow.width - 65);
    mBox_exchange->add(strip, {window.x + 32, stripY + 8})->setTouchable(false);
    // Takes the label by reference, so that the call fills the panel's own member. The text stays
    // empty until showExchangeCounts writes the count.
    const auto holding = [&](double x, double y, std::string_view kind, Ref<TextField>& label, std::string name) {
        addIcon(kind, {x, y}, kHoldingIcon);
        label = mBox_exchange->add(GlobalFunction::createTextField(70, 36, "", {}, 20, 0xFFFFFF), {x + 38, y});
        label->setName(std::move(name));
        label->setTouchable(false);
    };
    holding(window.x + 230, stripY + 7, TYPE_BOX, _txt1, "boxKeyTradeBoxCount");
    holding(window.x + 380, stripY + 7, TYPE_KEY, _txt2, "boxKeyTradeKeyCount");
    // A second holdings line, 70 above the window. It shows the same two counts as the strip
    // inside, through labels of its own.
    auto* over =
        mBox_exchange->add(GlobalFunction::createTextField(160, 36, getLanguageStr(kYouHave), {}, 20, 0xFFFFFF),
                           {window.x, window.y - 70});
    over->setTouchable(false);
    holding(window.x + 170, window.y - 70, TYPE_BOX, mTxt_box, "boxKeyHeldBoxes");
    holding(window.x + 300, window.y - 70, TYPE_KEY, mTxt_key, "boxKeyHeldKeys");

    applyStatus(false);
    // Has to come last, as it writes to both buttons and all four labels without testing them.
    showExchangeCounts();
}

// Called on building and after each trade's reply. The reply can arrive when the player has
// already closed the window, hence the test for it.
void PanelActivityBoxKey::showExchangeCounts() {
    if (!mBox_exchange) return;
    const Status status = checkBtnGetStatus();
    const Value rates = config()["exchange"];
    // Holding exactly the price is enough: at a rate of 5 boxes the button is off with 4 and on
    // with 5.
    mBtn_exchange_bk->setEnabled(status.box >= rates[TYPE_BOX][0].integer());
    mBtn_exchange_kb->setEnabled(status.key >= rates[TYPE_KEY][0].integer());
    for (TextField* label : {_txt1.get(), mTxt_box.get()}) label->setText(countText(status.box));
    for (TextField* label : {_txt2.get(), mTxt_key.get()}) label->setText(countText(status.key));
}

// Clears every member that points into the window, since showExchangeCounts judges by
// mBox_exchange whether there is anything to write to. Without an open window it changes nothing.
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

// The kind named here is the one given up, and it also picks the rate. The holdings are checked
// again at the tap; if they fall short, a message names the price and no request goes out.
void PanelActivityBoxKey::tryExchange(const std::string& what) {
    const Value rate = config()["exchange"][what];
    const Status status = checkBtnGetStatus();
    if ((what == TYPE_BOX ? status.box : status.key) < rate[0].integer()) {
        return GlobalFunction::popError(getLanguageStr(kTooFew, rate[0], kindName(what)));
    }
    // The request carries only the kind, no counts. The first callback stores the reply, the
    // second draws it on this panel.
    SendServiceAMFFun::send_user_box_key_exchange(Value::object({{"what", what}}), storeExchange,
                                                  drawOn(this, &PanelActivityBoxKey::re_box_key_exchange));
}

// Reads the traded kind from the parameters in the reply, so the panel need not remember which
// button was tapped. The message appears even if the window has been closed meanwhile.
void PanelActivityBoxKey::re_box_key_exchange(const Value& reply) {
    const std::string what = reply["params"]["what"].text();
    const Value rate = config()["exchange"][what];
    applyStatus();
    showExchangeCounts();
    const std::string other = what == TYPE_BOX ? TYPE_KEY : TYPE_BOX;
    // For boxes at a rate of 5 to 1 the message gets 5, the box's name, 1 and the key's name.
    GlobalFunction::popError(getLanguageStr(kTraded, rate[0], kindName(what), rate[1], kindName(other)));
}
