// The request for hero draws and its reply, which every way into the draws shares, and the boxes that offer them.

#include "screens/shop/draw_call.h"

#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/config_tables.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/player.h"
#include "game/global/purchases.h"
#include "game/global/screen_ids.h"
#include "game/global/selections.h"
#include "game/global/teams.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/global/ui_names.h"
#include "game/global/vip.h"
#include "game/ports/guide.h"
#include "game/ui/hero_pictures.h"
#include "game/ui/overlay/draw_reveal.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/router.h"
#include "game/ui/widgets/buttons.h"
#include "platform/scene/quad.h"
#include "rules/draws.h"
#include "rules/player_record.h"

using namespace GlobalData;
using namespace GlobalFunction;
using namespace GlobalConstUIName;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kOneDraw{20063}, kTenDraws{20064}, kScorePrice{20393}, kCoinPrice{20394};

constexpr std::string_view BTN_NAME_CASINO_ONE = "btn_name_casino_one";
constexpr std::string_view BTN_NAME_CASINO_TEN = "btn_name_casino_ten";

constexpr int kTen = 10;

constexpr Size kBox{DrawCall::kDrawBoxWidth, DrawCall::kDrawBoxHeight};
constexpr Size kGround{234, 304};
constexpr double kHeroScale = 0.85;
constexpr double kPlateAbove = 64;
constexpr double kCaptionTop = 14, kCaptionHeight = 30;
/// The shade under a box's caption, as on the shop's cards.
constexpr double kCaptionShade = 0.45;
constexpr double kPriceWidth = 158;
constexpr double kTariffButtonAbove = 40;
constexpr double kTariffPriceAbove = 16;

}  // namespace

namespace DrawCall {

/// The reply of every draw, whoever asked: what it costs and earns, the new heroes, and their reveal over the hub.
void re_wager(const Value& reply, const Value& asked) {
    // The cost follows from what was asked and not from the reply: the currency, the number of
    // draws and the free flag go into Rules::drawCost, and its result is booked on the player's
    // record here.
    const Value params = asked;
    const Value data = reply["data"];
    const bool coin = params["wager_type"].text() == "coin";
    const bool free = params["free"].truthy();
    const int times = params["times"].integer();
    const Rules::DrawCost cost = Rules::drawCost(tables(), coin, times, free);

    Value& player = $userData();
    // Stands outside the test for a free draw, so a free coin draw also adds whatever medals
    // drawCost gives for it.
    if (coin) player.set(PlayerRecord::medal, player[PlayerRecord::medal].number() + cost.medals);
    if (!free) {
        if (coin) {
            // Coins are charged through payCoinVip, whereas a score price is taken straight off
            // the record below.
            payCoinVip(static_cast<int>(cost.price));
        } else {
            player.set(PlayerRecord::score, player[PlayerRecord::score].number() - cost.price);
        }
    }
    PlayerRecord::storeIfFits(player, PlayerRecord::attrs, data[PlayerRecord::attrs]);
    PlayerRecord::storeIfFits(player, PlayerRecord::records, data[PlayerRecord::records]);
    // The heroes drawn are records under their ids; whatever else a damaged reply holds there is no hero.
    const Value drawn = Value::object();
    if (data["new_avatars"].isObject()) {
        for (const auto& [key, hero] : data["new_avatars"].members()) {
            if (hero.isObject()) drawn.set(key, hero);
        }
    }
    // From here on only the filtered heroes are used: the same set goes into the player's heroes,
    // the shared result and the reveal, so the three agree.
    for (const auto& [key, hero] : drawn.members()) changeUserDataAvatars(key, hero);
    $tempCasinoResult = drawn;
    $typeCasinoResult = params["wager_type"].text();

    // A guide in progress is told to wait before the overlay starts to cover the stage.
    if (!$currentGuide.empty()) guide().guideWait();
    // The reveal covers the whole stage, and closing it opens the draw screens again: the hub under it is brought up
    // to date only if it is uncovered.
    overlay().clearAnimationLayer();
    overlay().coverStage();
    if (router()) router()->showPanel("");
    using Kind = DrawResult::Kind;
    // The currency and the free flag together give four kinds; a free draw paid in score, for
    // example, is scoreFree.
    const Kind kind = coin ? (free ? Kind::coinFree : Kind::coinPaid) : (free ? Kind::scoreFree : Kind::scorePaid);
    overlay().popCasino(DrawResult::ofHeroes(kind, drawn), 0, MainConfig::$casionBgUiName);
    if (!$isForceGuide()) overlay().clearIfNoGuide();
}

void re_wager_avatar(const Value& reply, const Value& asked) {
    // Must run before the score is stored. For a paid score draw it takes the price off the
    // record, so if the server's 500 were stored first, a price of 100 would be deducted again and
    // leave 400.
    re_wager(reply, asked);
    // The server's count replaces the one worked out here.
    PlayerRecord::storeIfFits($userData(), PlayerRecord::score, reply["data"][PlayerRecord::score]);
}

double priceOf(bool coin, int times) {
    const Rules::DrawConfig draws = tables().draws();
    // Any number other than 1 gets the price for ten, so callers should pass nothing but 1 or 10.
    return times == 1 ? (coin ? draws.coinPrice() : draws.scorePrice())
                      : (coin ? draws.coinPriceForTen() : draws.scorePriceForTen());
}

DrawBox makeDrawBox(std::string_view name, std::string_view ground, const std::string& heroId,
                    const std::string& caption, const std::string& price, double priceWidth) {
    // Builds the box from back to front: ground, clipped hero with its shade, frame, caption,
    // price plate and price, and last a button over the whole area. Everything below the button is
    // made untouchable, so a tap anywhere in the box reaches it. The caller attaches the action
    // through made.hit and can change the price through made.price.
    DrawBox made{make<Container>()};
    Container* box = made.box.get();
    box->setName(std::string(name));
    const Point groundAt{(kBox.width - kGround.width) / 2, (kBox.height - kGround.height) / 2};
    box->add(createImage(ground), groundAt)->setTouchable(false);

    Container* clip = box->add<Container>();
    clip->setPosition(groundAt);
    // The rectangle is in the clip's own coordinates and so starts at 0, 0. Whatever part of the
    // hero reaches beyond the ground's 234 by 304 is cut off.
    clip->setClipRect(Rect{0, 0, kGround.width, kGround.height});
    clip->setTouchable(false);
    Ref<Image> hero = GameMapTools::newAvatarImgById(heroId, kGround.width / 2, kGround.height / 2);
    hero->setScale(kHeroScale);
    clip->addChild(hero);
    // A shade under the caption, so that its words read on any hat or plume.
    clip->add(make<Quad>(kGround.width, kCaptionTop + kCaptionHeight + 4 - groundAt.y, 0x000000, kCaptionShade), {0, 0})
        ->setName("shade");

    // Added after the hero and the shade, so that its border lies over their edges.
    box->add(createScale9Image(UI_BG_BOX_0_, kBox.width, kBox.height, {40, 40, 50, 50}), {})->setTouchable(false);
    Ref<TextField> title = createTextField(kBox.width, kCaptionHeight, caption, {}, 20, 0xFFFFFF);
    title->setName("caption");
    title->setFilter(getShadowFilters());
    title->setTouchable(false);
    box->add(title, {0, kCaptionTop});

    Ref<Image> plate = createImage("UI_wordbg_yellow_0_0000");
    plate->setTouchable(false);
    made.plate = box->add(plate, {(kBox.width - plate->width()) / 2, kBox.height - kPlateAbove});
    Ref<TextField> text = createTextField(priceWidth, plate->height(), price, {}, 20, 0x111111);
    text->setTouchable(false);
    text->setName("price");
    // The price shares the plate's height and top but has its own width, centred in the box, so it
    // may be wider than the plate.
    made.price = box->add(text, {(kBox.width - priceWidth) / 2, made.plate->y()});

    auto hit = make<QOZ_Scale9Button>("", static_cast<int>(kBox.width), static_cast<int>(kBox.height),
                                      QOZ_Scale9Button::BUTTON_NULL);
    hit->setName("tap");
    made.hit = box->add(hit, {});
    return made;
}

TariffBox makeTariffBox(bool coin, double width) {
    TariffBox tariff{make<Container>()};
    tariff.box->setName("tariff");
    // Picks the title by number: UI_tariff_title_0001 for coins and UI_tariff_title_0000 for
    // score.
    Ref<Image> title = createImage(concat("UI_tariff_title_000", coin ? 1 : 0));
    title->setTouchable(false);
    tariff.box->add(title, {(width - title->width()) / 2, 0});
    // Must be set before the buttons are made, because the helper below places them upwards from
    // this height. The buttons lie over the lower part of the title picture and add nothing to the
    // height.
    tariff.height = title->height();
    const auto button = [&](std::string_view name, double x, int times) {
        QOZ_Button* made = tariff.box->add(make<QOZ_Button>("", UI_TARIFF_BTN_, true), {});
        made->setName(std::string(name));
        // With a title 300 high and a button 70 high, the button's top is at 300 - 40 - 70 = 190.
        made->setPosition(x, tariff.height - kTariffButtonAbove - made->height());
        made->setText(getLanguageStr(times == 1 ? kOneDraw : kTenDraws));
        Ref<TextField> text =
            createTextField(kPriceWidth, 30, getLanguageStr(coin ? kCoinPrice : kScorePrice, priceOf(coin, times)), {},
                            25, coin ? 0xFFCC00 : 0xFFFFFF);
        text->setFilter(getShadowFilters());
        text->setTouchable(false);
        // The price is centred over its button and ends 16 above it. For a button 200 wide at x =
        // 0 and y = 190, the text 158 wide starts at x = 21 and y = 190 - 16 - 30 = 144.
        tariff.box->add(text, {made->x() + (made->width() - kPriceWidth) / 2, made->y() - kTariffPriceAbove - 30});
        return made;
    };
    tariff.one = button(BTN_NAME_CASINO_ONE, 0, 1);
    // The place is needed before the button exists, so the width is read from its texture; the
    // button's right edge then meets the right edge of the box.
    tariff.ten = button(BTN_NAME_CASINO_TEN, width - getTexture(UI_TARIFF_BTN_).width(), kTen);
    return tariff;
}

}  // namespace DrawCall
