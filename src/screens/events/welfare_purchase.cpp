// The welfare lottery's purchase pop-up: one ticket of a colour or ten, for gold or coin, the first one free where
// the colour allows it; and the tickets that fly to their numbers once the purchase result is closed.

#include "screens/events/welfare_tab.h"

#include <algorithm>
#include <cmath>
#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/awards.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/fixed_texts.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/merge.h"
#include "game/global/number_texts.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/sound_manager.h"
#include "game/global/stage_metrics.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/global/ui_names.h"
#include "game/ui/frame_skin.h"
#include "game/ui/hero_pictures.h"
#include "game/ui/panel_base.h"
#include "game/ui/router.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/html_text.h"
#include "game/ui/widgets/icon_labels.h"
#include "game/ui/widgets/qoz_effect_light.h"
#include "game/ui/widgets/time_status.h"
#include "net/operations.h"
#include "net/server_clock.h"
#include "platform/animation/animation_clock.h"
#include "platform/animation/tween.h"
#include "platform/render/filter.h"
#include "platform/scene/image.h"
#include "platform/scene/quad.h"
#include "rules/player_record.h"

using namespace GlobalData;
using namespace GlobalFunction;
using namespace GlobalConstUIName;
using GlobalLanguageStr::getLanguageStr;

namespace {

// Takes a purchase from the box to the server and its tickets back to the rows. `openBuyBox`
// offers one ticket or ten; a paid choice passes the checks of `purchase`, while the free one goes
// straight to `send`. `onPurchase` keeps the reply in `mData` and opens the result panel. The
// tickets reach the rows only later, when the tab's event calls `applyPurchase`, which reads that
// same `mData`. `mFree` and `mCoinTimes`, renewed by each purchase, decide whether a first coin
// purchase is confirmed.
constexpr MessageId kBuyTitle{97702}, kBuyText{97814}, kFree{97087}, kGoldShort{10023}, kFirstCoin{90547};
constexpr MessageId kOneDrawInEnglish{98173}, kTenDrawsInEnglish{98174};
constexpr MessageId kColourName{90478}, kTake{20146};
constexpr MessageId kNotice{90010}, kCoinShort{90051};
constexpr int kDustNames = 90197, kSecondWords = 97815;
constexpr Palette kPricePalette{0xFFFFFF, 0x33CCFF, 0xFFFF00, 0xFF9900};

/// The hero or resource that stands for a prize: the last key of its data.
std::string figureOf(const Value& prize) {
    // The first prize that has any keys decides: {"avatar": {"A_2009_5": 1}} gives "A_2009_5".
    // With no keys anywhere the result is empty, and the box shows no hero.
    for (const auto& [type, data] : prize.members()) {
        const std::vector<std::string> keys = data.keys();
        if (!keys.empty()) return keys.back();
    }
    return {};
}

}  // namespace

// The purchase pop-up. It lies over the tab and goes with it, and closes once the draw is known.

void PanelActivityWelfare::openBuyBox(int colour) {
    // Drops a box that is still open, so there is never more than one.
    closeBuyBox();
    mBuyBox = add<Container>();
    mBuyBox->setName("buy_box");
    auto veil = make<Quad>($mStageWidth, $center_height, 0x000000, 0.75);
    mBuyBox->add(veil, {0, -140});
    const double top = 170;
    const double left = ($mStageWidth - 595) / 2;
    const std::string figure = figureOf(Welfare::config()["reward"][colour]);
    // Only hero ids begin with "A_"; any other prize leaves the place above the window empty.
    if (figure.starts_with("A_")) {
        Ref<Image> hero = GameMapTools::newAvatarImgById(figure, $mStageWidth / 2, top - 60);
        hero->setScale(0.6);
        mBuyBox->add(hero, hero->position())->setTouchable(false);
    }
    // A framed window of its own, which the rows under the veil do not show through.
    const FrameSkin& skin = FrameSkin::of(false);
    auto* frame = mBuyBox->add(make<SlicedImage>(getTexture(skin.background), skin.grid), {left, top});
    frame->setSize(595, 380);
    // Takes the touches that land on the window itself.
    frame->setTouchable(true);
    Image* ornamentLeft = mBuyBox->add(makeFrameOrnament(false), {});
    placeFrameOrnaments(*ornamentLeft, *mBuyBox->add(makeFrameOrnament(true), {}), {left, top, 595, 380});
    mBuyBox->add(createTextField(595, 40, getLanguageStr(kBuyTitle), {}, 26, 0xFFCC66, true), {left, top + 16});
    auto close = make<QOZ_Button>("", UI_BTN_HELP_CLOSE);
    close->setName("buy_close");
    close->onTap(this, [this] { closeBuyBox(); });
    mBuyBox->add(close, {left + 595 - close->width() + 10, top - 10});

    const Welfare::Price one = Welfare::priceOf(colour, false);
    const Welfare::Price ten = Welfare::priceOf(colour, true);
    const std::string dustName = Welfare::itemOf(kDustNames, colour);
    const std::string word = Welfare::itemOf(kSecondWords, colour);
    auto text = make<QOZ_HtmlText>(520, 90, 20, 0xFFFFFF);
    text->format(getLanguageStr(kBuyText, one.dust, dustName, word, ten.dust, dustName, word), kPricePalette, 24);
    mBuyBox->add(text, {left + 40, top + 70});

    // Two conditions: the config grants this colour a free ticket, and the record counts none used
    // for it.
    const bool free = Welfare::config()["free_times"][colour].integer() == 1 &&
                      $userData()[PlayerRecord::records][PlayerRecord::welfare_times][colour].integer() == 0;
    // Kept in a member because the tap handler clears it while the box stays open.
    mBuyFree = free;
    addPriceButton(colour, false, one, {left + 100, top + 190}, free);
    // The ten-purchase is never free.
    addPriceButton(colour, true, ten, {left + 345, top + 190}, false);
}

void PanelActivityWelfare::addPriceButton(int colour, bool ten, const Welfare::Price& price, Point at, bool free) {
    auto button = make<QOZ_Scale9Button>(free ? getLanguageStr(kFree) : "", 150, 70);
    button->setName(ten ? "buy_ten" : "buy_one");
    Container* placed = mBuyBox->add(button, at);
    auto figure = make<QOZ_MutilTextFieldIcon>("", Tools::formateNum(price.count),
                                               price.type == "gold" ? UI_MONEY_GOLD_0_0000 : UI_MONEY_COIN_0_0000,
                                               0x171717, 0x171717, 22);
    figure->setName("price");
    // The price lies over the button and must let the taps through to it.
    figure->setTouchable(false);
    figure->setVisible(!free);
    // Centred on the 150-wide button: a price 90 wide starts 30 in. The button's own text is empty
    // while the price shows.
    mBuyBox->add(figure, {at.x + (150 - figure->width()) / 2, at.y + 18});
    auto gets = make<QOZ_MutilTextFieldIcon>(getLanguageStr(kTake), price.dust, concat(UI_MAGIC_MONEY_, colour),
                                             0xFFFFFF, 0xFFFFFF, 18);
    gets->setTouchable(false);
    mBuyBox->add(gets, {at.x + (150 - gets->width()) / 2, at.y + 80});
    // The raw pointers to the button and the price refer to children of the same box, so they last
    // as long as the handler's button does.
    button->onTap(this, [this, colour, ten, button = static_cast<QOZ_Scale9Button*>(placed), figure = figure.get()] {
        if (!ten && mBuyFree) {
            // From now on it is the paid single purchase.
            mBuyFree = false;
            button->setText("");
            figure->setVisible(true);
            // The flag is -1 for the free ticket, 0 for a paid one and 1 for ten. The free one
            // skips the price check and the question.
            return send(colour, -1);
        }
        purchase(colour, ten ? 1 : 0);
    });
}

void PanelActivityWelfare::closeBuyBox() {
    if (mBuyBox) mBuyBox->dispose();
    // The null lets a second close do nothing, and tells `onInfo` that no box is open.
    mBuyBox = nullptr;
}

void PanelActivityWelfare::purchase(int colour, int flag) {
    // Looked up again for the flag, and checked against the record's balance as it is now. Any
    // type other than "gold" is checked against coin.
    const Welfare::Price price = Welfare::priceOf(colour, flag == 1);
    const Value record = $userData();
    if (price.type == "gold") {
        if (record[PlayerRecord::gold].number() < price.count)
            return popError(getLanguageStr(kGoldShort), false, "A_6999_3");
    } else if (record[PlayerRecord::coin].number() < price.count) {
        // Yes leads to the payment panel only; the purchase itself is dropped and needs another
        // tap.
        DialogOptions options = askTo([] { router()->showPanel(CENTER_PVP_PAY, false, true); });
        options.aid = "A_2009_5";
        return popQuestion(getLanguageStr(kNotice), getLanguageStr(kCoinShort, price.count), options);
    }
    // Asks before the first coin purchase: no coin purchase counted yet, the colour's free tickets
    // used up, and the colour not before the first one sold for coin. If that is colour 2, colours
    // 2 and 3 ask while 0 and 1 go straight on.
    if (mCoinTimes < 1 && mFree[colour].integer() >= Welfare::config()["free_times"][colour].integer() &&
        colour >= mFirstCoinColour) {
        const std::string times = flag == 1 ? GlobalLanguageStr::fixedOrEnglish("十", kTenDrawsInEnglish)
                                            : GlobalLanguageStr::fixedOrEnglish("一", kOneDrawInEnglish);
        popAlert("",
                 getLanguageStr(kFirstCoin, price.count, price.dust,
                                getLanguageStr(MessageId{kColourName.number + colour}), times),
                 askTo(whileAlive(this, [this, colour, flag] { send(colour, flag); })));
        // The answer alone decides now; going on from here would send without waiting for it.
        return;
    }
    send(colour, flag);
}

void PanelActivityWelfare::send(int colour, int flag) {
    // The draw may have become known while the question stood open. The row is then a claim row,
    // so nothing is bought.
    if (mActive) return claim(colour);
    // The first callback brings the record up to date even without the tab; the second one runs
    // `onPurchase` on the tab.
    SendServiceAMFFun::send_user_welfare_buy_dust(
        Value::object({{"color", colour}, {"flag", flag}}),
        [](const Value& reply) {
            // A field that a spoilt reply leaves out or gives as another kind keeps the record's.
            storeFields(reply["data"], {PlayerRecord::coin, PlayerRecord::gold, PlayerRecord::dust,
                                        PlayerRecord::welfare_times, PlayerRecord::vip_exp, PlayerRecord::vip_lv});
        },
        drawOn(this, &PanelActivityWelfare::onPurchase));
}

void PanelActivityWelfare::onPurchase(const Value& reply) {
    // A purchase whose reply a spoilt one gives as no record has no result to show.
    if (!reply["data"].isObject()) return;
    // A copy, because the prices are added to it below and the reply itself should stay as it
    // came.
    mData = reply["data"].clone();
    mFree = mData["welfare_times"];
    mCoinTimes = mData["coin_times"].integer();
    const Value prices = Value::array();
    for (int colour = 0; colour < Welfare::kColours; ++colour) {
        const Welfare::Price one = Welfare::priceOf(colour, false);
        const Welfare::Price ten = Welfare::priceOf(colour, true);
        // One entry per colour, in colour order, with the single price under the plain names and
        // the ten price under those ending in 10.
        prices.push(Value::object({{"dust", one.dust},
                                   {"type", one.type},
                                   {"count", one.count},
                                   {"dust10", ten.dust},
                                   {"type10", ten.type},
                                   {"count10", ten.count}}));
    }
    mData.set("getInfos", prices);
    router()->showPanel(PANEL_WELFAREINFO, false, true, mData);
}

void PanelActivityWelfare::applyPurchase(const Value&) {
    // The event can arrive before any purchase was made in this tab; there are no tickets to place
    // then.
    if (!mData) return;
    // The sale may have ended while the result was open. After the draw this is skipped, as it
    // would overwrite the claim buttons.
    if (mInfo["number"].integer() == Welfare::kNotDrawn && Welfare::isSaleClosed()) closeSale();
    const Value tickets = mData["welfare_info"];
    if (mData["flag"].integer() == 1) {
        // Goes by number and not by ticket, so each number gets at most one flight. If several
        // entries name the same number, the last one's count holds: 3 and then 5 on number 2 fly
        // once, with 5.
        for (int number = 0; number < 5; ++number) {
            int count = 0;
            for (const Value& ticket : tickets.elements()) {
                if (ticket["pos_x"].integer() == number) count = ticket["num"].integer();
            }
            if (count != 0) flyTicket(mIndex, number, count);
        }
    } else {
        // A single purchase gives one object instead of a list, and names its own colour in pos_y.
        flyTicket(tickets["pos_y"].integer(), tickets["pos_x"].integer(), tickets["num"].integer());
    }
    findFirstCoinColour();
}

void PanelActivityWelfare::flyTicket(int colour, int number, int count) {
    // A number at or beyond the pool has no cell in the row and is ignored.
    if (colour < 0 || colour >= Welfare::kColours || number < 0 ||
        number >= static_cast<int>(mRows[colour].cells.size()))
        return;
    // Replaces the count instead of adding to it, so the reply's figure stands for all tickets
    // held on the number. Stored before the flight, so rows rebuilt meanwhile show it.
    mTags[colour][number] = count;
    ItemWelfare* cell = mRows[colour].cells[number];
    Ref<Image> copy = make<Image>(cell->picture()->texture());
    GlobalFunction::setPivot(copy.get());
    copy->setScale(2);
    // The cell lies inside a row inside the box, while the copy is added to the tab, so the
    // position is converted through global coordinates.
    const Point target = globalToLocal(cell->localToGlobal(cell->picture()->position()));
    // Starts at double size, 50 to the left of and 100 above the target, then shrinks and fades
    // while it moves there.
    Image* flying = add(copy, {target.x - 50, target.y - 100});
    flying->setTouchable(false);
    AnimationClock::main()
        .tween(flying, 0.8)
        .moveTo(target)
        .scaleTo(1)
        .fadeTo(0)
        // Rows loaded again meanwhile hold the count already; the cell that it flew to has gone.
        .onComplete(cell, [cell, count] { cell->updateTag(count); })
        .thenDispose();
}
