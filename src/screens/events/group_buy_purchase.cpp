// The group buy's purchase pop-up: one lot or ten, for coin, with the rewards flying in.

#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/awards.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/global_config.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/merge.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/sound_manager.h"
#include "game/global/stage_metrics.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/global/ui_names.h"
#include "game/global/vip.h"
#include "game/ui/hero_pictures.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/icon_labels.h"
#include "game/ui/widgets/scrolling_texts.h"
#include "net/operations.h"
#include "net/server_clock.h"
#include "platform/animation/animation_clock.h"
#include "platform/animation/tween.h"
#include "platform/render/filter.h"
#include "platform/scene/quad.h"
#include "rules/player_record.h"
#include "screens/events/group_buy.h"

using namespace GlobalData;
using namespace GlobalFunction;
using namespace GlobalConstUIName;
using GlobalLanguageStr::getLanguageStr;

namespace {

// Sells one lot or ten for coin and shows what they brought. A tap leads to buy, which compares
// the coin with the price and either offers a top-up or sends the request. The reply is handled in
// two halves: the first writes it into the player's record and announces it, the second draws the
// rewards on an overlay above the panel. Drawing reads the coin back from the record, so the
// recording has to come first. The overlay stays open for further purchases of the same size and
// is rebuilt when the size changes.
constexpr MessageId kTitle{97049}, kBuyOne{97045}, kBuyTen{97046}, kPrice{20394}, kCoins{90494}, kBuyInfo{97653};
constexpr MessageId kNotice{90010}, kShort{90051}, kBought{97639}, kOneMore{97051}, kTenMore{97052}, kOk{20021};
constexpr MessageId kCost{90493}, kVipLevel{20203};

constexpr int kTen = 10;
constexpr double kTenShare = 0.9;
/// The middle of the first of ten rewards, and the steps to the next in a row and to the next row.
constexpr int kTenPerRow = 5;
// Centres, not corners: reward 7 falls in column 2 of row 1, at 80 + 2 * 122 = 324 and 180 + 220 =
// 400.
constexpr Point kTenFirst{80, 250 - 70}, kTenPitch{122, 220};
// An index into show_avatar, not a number of heroes: the entry found there lists the two heroes,
// first for one lot, then for ten.
constexpr int kShownHeroes = 3;
constexpr Size kBox{234, 304};
/// The frame's gold starts this far inside its picture; the ground and the hero stop there.
constexpr double kFrameInset = 5;
/// The hero stands this much below the middle, so that the caption above reads on the ground, not on a head.
constexpr double kHeroBelowCaption = 20;
constexpr double kCaptionTop = 12, kCaptionHeight = 30, kCaptionShade = 0.45;
constexpr double kBoxTop = 120;
// The first two are measured from the boxes' lower edge, the last from the line of coins.
constexpr double kPriceGap = 12, kCoinsGap = 56, kInfoGap = 52;
constexpr Size kInfo{540, 150};
constexpr double kFlyIn = 0.3;
// The time of one full turn of the light behind a reward.
constexpr double kLightTurn = 24;
constexpr double kIconGap = 4;
constexpr double kRewardBelowLight = 10;

// Ten lots for the price of nine: a single price of 100 gives 900. The shown prices and the coin
// checks both come through here, which keeps them in step.
double tenPrice(double single) {
    return single * kTen * kTenShare;
}

/// The star of a reward keyed by an id such as "A_2009_5"; 0 without one.
int starOf(const Value& value) {
    // The first key with at least three parts decides: A_2009_5 splits into A, 2009 and 5 and
    // gives 5. Shorter keys are passed over, and a third part that is no number gives 0.
    for (const std::string& key : value.keys()) {
        const std::vector<std::string> parts = split(key, "_");
        if (parts.size() >= 3) return std::atoi(parts[2].c_str());
    }
    return 0;
}

// Shows the amount needed and opens the payment screen if the player agrees. Nothing is bought
// afterwards by itself; the player has to tap again.
void offerPayment(double needed) {
    DialogOptions options = askTo([] { router()->showPanel(CENTER_PVP_PAY, false, true); });
    options.aid = "A_2009_5";
    popAlert(getLanguageStr(kNotice), getLanguageStr(kShort, needed), options);
}

// The pop-up itself. The record holds the coin; the panel keeps just the price it has shown and
// pointers to the parts that are renewed while it is open.
class PanelActivityGrouponBuy : public PanelBase {
private:
    void initializeHandler() override {
        setPopPanelBg(getLanguageStr(kTitle));
        // Kept for the prices on show; buy and buyAgain read the configuration again when they
        // check the coin.
        mMoney = GroupBuy::config()["coin"].number();
        const Value heroes = $mConfig_simple["show_avatar"][kShownHeroes];
        const double left = mImg9_baseBg->x();
        const double top = mImg9_baseBg->y();
        // The counter serves as flag and as index: 0 is the single lot with the first hero, 1 the
        // ten lots with the second.
        for (int ten = 0; ten < 2; ++ten) {
            // The left box covers 70 to 304 and the right one starts at 336, which leaves 32
            // between them.
            const double x = left + (ten == 0 ? 70 : 336);
            Container* box = add<Container>();
            box->setPosition(x, top + kBoxTop);
            Container* clip = box->add<Container>();
            clip->setName(ten ? "picture_ten" : "picture_one");
            // Cuts ground, hero and shade to 224 by 294, so that nothing shows outside the frame's
            // gold.
            clip->setClipRect(
                Rect{kFrameInset, kFrameInset, kBox.width - 2 * kFrameInset, kBox.height - 2 * kFrameInset});
            clip->setTouchable(false);
            clip->add(createImage(ten ? UI_BG_COLORBOTTOM_3_ : UI_BG_COLORBOTTOM_2_), {0, 0});
            Ref<Image> hero =
                GameMapTools::newAvatarImgById(heroes[ten].text(), kBox.width / 2, kBox.height / 2 + kHeroBelowCaption);
            hero->setScale(0.85);
            clip->addChild(hero);
            // A shade under the caption, so that its words read on any hat or crown.
            clip->add(make<Quad>(kBox.width, kCaptionTop + kCaptionHeight + 4, 0x000000, kCaptionShade), {0, 0});
            // Added after the clip, so the frame lies over the edges of the picture.
            box->add(createScale9Image(UI_BG_BOX_0_, kBox.width, kBox.height, {40, 40, 50, 50}), {0, 0})
                ->setTouchable(false);
            // The caption, and after it the fragments that a lot brings, the two centred together.
            Ref<TextField> caption =
                createTextField(kBox.width, kCaptionHeight, getLanguageStr(ten ? kBuyTen : kBuyOne), {}, 22, 0xFFFFFF);
            caption->setFilter(getShadowFilters());
            caption->setTouchable(false);
            caption->setName(ten ? "caption_ten" : "caption_one");
            Ref<Image> fragments = createImage("UI_icon_fragment_0000");
            fragments->setTouchable(false);
            // The words are centred in their field, which moves left by half the icon to make room for it.
            const double shift = (kIconGap + fragments->width()) / 2;
            // With text 100 wide and an icon of 26 the shift is 15: the words cover 52 to 152 and
            // the icon 156 to 182, which leaves 52 free on either side of the box's 234.
            box->add(caption, {-shift, kCaptionTop});
            box->add(fragments, {(kBox.width + caption->textWidth()) / 2 - shift + kIconGap,
                                 kCaptionTop + (kCaptionHeight - fragments->height()) / 2});
            const double price = ten ? tenPrice(mMoney) : mMoney;
            add(createTextField(kBox.width, 30, getLanguageStr(kPrice, price), {}, 22, 0xFFCC66, true),
                {x, top + kBoxTop + kBox.height + kPriceGap})
                ->setName(ten ? "price_ten" : "price_one");
            // An unlabelled button as large as the box, added last so that it lies over the
            // pictures and takes the tap wherever the box is touched.
            auto hit = make<QOZ_Scale9Button>("", static_cast<int>(kBox.width), static_cast<int>(kBox.height),
                                              QOZ_Scale9Button::BUTTON_NULL);
            hit->setName(ten ? "buy_ten" : "buy_one");
            hit->onTap(this, [this, ten] { buy(ten ? kTen : 1); });
            box->add(hit, {0, 0});
        }
        // Must be set before showCoins, which places its line by it both now and on later updates.
        mCoinsY = top + kBoxTop + kBox.height + kCoinsGap;
        showCoins();
        auto info = make<ScrollScreenForTxt>(getLanguageStr(kBuyInfo), kInfo.width, kInfo.height);
        info->setName("buy_info");
        add(info, {left + 50, mCoinsY + kInfoGap});
        $mEventDispatcher->on(MainEvent::UPDATE_GROUPON_BUY_COIN, this, [this] { showCoins(); });
    }

    void showCoins() {
        // The line is built anew each time, because its width changes with the amount and it is
        // centred by that width. On the first call there is none to dispose of.
        if (mCoins) mCoins->dispose();
        auto coins = make<QOZ_MutilTextFieldIcon>(getLanguageStr(kCoins), $userData()[PlayerRecord::coin].text(),
                                                  UI_MONEY_COIN_0_0000, 0xFFFFFF, 0xFFCC66, 22);
        coins->setName("coins");
        mCoins = add(coins, {($mStageWidth - coins->width()) / 2, mCoinsY});
        // A lot bought again from the results renews the line under them, not over them.
        if (mOverlay) addChildAt(mCoins, indexOf(mOverlay));
    }

    /// Sends the purchase when the coin suffices; otherwise offers to top up.
    void buy(int count) {
        const double price = GroupBuy::config()["coin"].number();
        const double needed = count == 1 ? price : tenPrice(price);
        // Coin equal to the price is enough; only less leads to the offer, and then no request is
        // sent.
        if ($userData()[PlayerRecord::coin].number() < needed) return offerPayment(needed);
        // The count goes along to both halves of the reply's handling. The recording half captures
        // nothing of the panel, whereas the drawing half is a method of it.
        SendServiceAMFFun::send_user_groupon_buy(
            Value::object({{"num", count}}),
            RecordHalf::keeping(
                [](const Value& reply, int bought) {
                    const Value data = reply["data"];
                    SoundManager::getOnlyExample().playSound(bought == 1 ? "drop" : "getAvatar");
                    const Value record = $userData();
                    // A count of souls, a VIP figure or coins that a spoilt reply gives as no number keep the
                    // record's.
                    for (const auto& [from, into] : {std::pair{"new_avatar_soul", PlayerRecord::avatar_soul},
                                                     std::pair{"new_equip_soul", PlayerRecord::equip_soul}}) {
                        const Value souls = record.ensureObject(into);
                        // The reply gives new totals, not gains, and touches just the ids it
                        // names: a record of A 3 and B 5 with a reply of A 10 becomes A 10 and B
                        // 5.
                        for (const auto& [id, count] : data[from].members()) {
                            if (PlayerRecord::entryFits(*PlayerRecord::find(into), count)) souls.set(id, count);
                        }
                    }
                    // Has to be compared before storeFields runs; after that the record would
                    // already hold the new level and the message would never appear.
                    const Value level = data[PlayerRecord::vip_lv];
                    if (PlayerRecord::fitsField(PlayerRecord::vip_lv, level) &&
                        !record[PlayerRecord::vip_lv].looseEquals(level)) {
                        popAward({.type = "_$vip$_", .msg = getLanguageStr(kVipLevel, level), .item = level});
                    }
                    storeFields(data, {PlayerRecord::vip_exp, PlayerRecord::vip_lv, PlayerRecord::coin});
                    // That the player took part, which keeps the tab offered after the window.
                    PlayerRecord::storeIfFits(record.ensureObject(PlayerRecord::attrs), PlayerRecord::groupon,
                                              data[PlayerRecord::groupon]);
                    // Comes last, so that listeners find the record already brought up to date.
                    $mEventDispatcher->dispatch(MainEvent::UPDATE_GROUP_BUY, data);
                },
                count),
            drawOn(this, &PanelActivityGrouponBuy::showPurchase, count));
    }

    // Draws the bought gifts: each flies from the middle of the stage to its place, and its light,
    // if it has one, appears on landing.
    void showPurchase(const Value& reply, int count) {
        showCoins();
        const Value gifts = reply["data"]["buy_gift"];
        const bool ten = count != 1;
        // An overlay of the same size is used again. Otherwise it is rebuilt, since its button,
        // its price and its name depend on the size.
        if (!mOverlay || mOverlayTen != ten) openOverlay(ten);
        // An overlay that is used again may still hold the rewards of the purchase before.
        clearRewards();
        const double W = $mStageWidth;
        const double centreY = mImg9_baseBg->y() + 90;
        // One reward's light stands on the stage's middle line, 150 above its middle; the reward 10 below the light.
        const Point singleLight = globalToLocal({W / 2, $mStageHeight / 2 - 150});
        for (int i = 0; i < gifts.size(); ++i) {
            const Value gift = gifts[i];
            const auto [type, value] = GroupBuy::giftEntry(gift);
            AwardView view = getAwardByType(type, value);
            // A gift without a picture is skipped but keeps its number, so its place in the grid
            // stays empty and the others do not move up.
            if (!view.ui) continue;
            // Ten rewards stand five to a row, each with its middle at its place of the grid.
            Point place = ten ? Point{(i % kTenPerRow) * kTenPitch.x + kTenFirst.x - view.width / 2,
                                      (i / kTenPerRow) * kTenPitch.y + kTenFirst.y - view.height / 2}
                              : Point{W / 2 - view.width / 2, singleLight.y + kRewardBelowLight - view.height / 2};
            if (ten && type == "avatar_soul") place.y += 10;
            Image* light = nullptr;
            const int star = starOf(value);
            // A single reward has a light whatever its star; among ten, only those above four
            // stars do.
            if (!ten || star > 4) {
                Ref<Image> shine = createImage("UI_card_effect");
                GlobalFunction::setPivot(shine.get());
                shine->setScale(ten ? 0.7 : 1.5);
                // Five stars among ten get a tinted light; a higher star keeps the picture's own
                // colours.
                if (ten && star == 5) {
                    ColorMatrix tint;
                    // Four rows of five, for red, green, blue and alpha: red and alpha stay, green
                    // is halved and blue grows by 1.9, so 200, 200, 100 becomes 200, 100, 190.
                    tint.values = {1, 0, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0, 1.9f, 0, 0, 0, 0, 0, 1, 0};
                    shine->setFilter(Filter::color(tint));
                }
                shine->setVisible(false);
                shine->setTouchable(false);
                // Added before the reward and so lies behind it, on the same middle. For a single
                // reward the 10 taken off undo kRewardBelowLight and bring the light back to
                // singleLight.
                light = mRewards->add(shine, {place.x + view.width / 2, place.y + view.height / 2 - (ten ? 0 : 10)});
                // A hundred turns in a hundred times the time keep the speed at one turn per
                // kLightTurn, without having to restart the tween.
                AnimationClock::main().tween(light, kLightTurn * 100).rotateTo(2 * M_PI * 100);
            }
            Container* shown = mRewards->add(view.ui, {W / 2, centreY});
            shown->setName(concat("reward_", i));
            shown->setScale(0);
            // Hidden as well as scaled to nothing until its own tween starts, which for later
            // rewards is after the delay.
            shown->setVisible(false);
            // Ten rewards set off one after another: the last, number 9, starts at 0.9 and lands
            // at 1.2.
            const double delay = ten ? 0.1 * i : 0;
            // One whole turn on the way brings the reward down upright. The light is a child of
            // mRewards too, so clearing the rewards disposes of both together.
            AnimationClock::main()
                .tween(shown, kFlyIn)
                .delay(delay)
                .moveTo(place)
                .scaleTo(1)
                .rotateTo(2 * M_PI)
                .onStart(shown, [shown] { shown->setVisible(true); })
                .onComplete(shown, [light] {
                    if (light) light->setVisible(true);
                });
        }
    }

    // Builds the result view for one size of purchase, replacing an open one. It also sets
    // mRewards, so it must run before rewards are added.
    void openOverlay(bool ten) {
        if (mOverlay) mOverlay->dispose();
        mOverlayTen = ten;
        mOverlay = add<Container>();
        mOverlay->setName(ten ? "result_ten" : "result_one");
        // A stage taller than 960 has more room above the panel, so the ground is raised further
        // there.
        const double above = $mStageHeight > 960 ? 150 : 70;
        Ref<Image> ground = createImage("pic_groupBuy_bg_");
        ground->setSize($mStageWidth, $mStageHeight);
        mOverlay->add(ground, {0, mImg9_baseBg->y() - above});
        Ref<TextField> caption = createTextField($mStageWidth, 40, getLanguageStr(kBought), {}, 30, 0xFFCC66, true);
        caption->setFilter(getShadowFilters());
        mOverlay->add(caption, {0, mImg9_baseBg->y() + 70});
        mRewards = mOverlay->add<Container>();
        const double buttonsY = mImg9_baseBg->y() + mImg9_baseBg->height() - 150;
        auto again = make<QOZ_Scale9Button>(getLanguageStr(ten ? kTenMore : kOneMore), 170, 64);
        again->setName("buy_again");
        again->onTap(this, [this, ten] { buyAgain(ten); });
        // The two buttons of 170 stand evenly about the middle, each 20 away from it.
        mOverlay->add(again, {$mStageWidth / 2 - 190, buttonsY});
        auto ok = make<QOZ_Scale9Button>(getLanguageStr(kOk), 170, 64);
        ok->setName("result_ok");
        ok->onTap(this, [this] {
            mOverlay->dispose();
            // Null tells showPurchase to build a new overlay and showCoins that nothing lies above
            // its line. mRewards went with its parent and is set again by openOverlay.
            mOverlay = nullptr;
        });
        mOverlay->add(ok, {$mStageWidth / 2 + 20, buttonsY});
        auto price = make<QOZ_MutilTextFieldIcon>(getLanguageStr(kCost), Value(ten ? tenPrice(mMoney) : mMoney).text(),
                                                  UI_MONEY_COIN_0_0000, 0xFFFFFF, 0xFFCC66, 22);
        mOverlay->add(price, {($mStageWidth - price->width()) / 2, buttonsY + 76});
    }

    void clearRewards() {
        if (mRewards) mRewards->disposeChildren();
    }

    // Buys the same size again from the results. For one lot the old reward goes before the coin
    // is checked; for ten the rewards stay on show when the coin falls short.
    void buyAgain(bool ten) {
        const double price = GroupBuy::config()["coin"].number();
        if (!ten) {
            clearRewards();
            if ($userData()[PlayerRecord::coin].number() >= price) return buy(1);
            return offerPayment(price);
        }
        if ($userData()[PlayerRecord::coin].number() < tenPrice(price)) return offerPayment(tenPrice(price));
        clearRewards();
        buy(kTen);
    }

    double mMoney = 0;
    double mCoinsY = 0;
    // Has a meaning only while mOverlay is set.
    bool mOverlayTen = false;
    // Plain pointers to children in the scene, not owners: whoever disposes of one must reset or
    // replace it before the next use.
    DisplayObject* mCoins = nullptr;
    Container* mOverlay = nullptr;
    Container* mRewards = nullptr;
};

const ScreenTable kScreens{Screen::popUp<PanelActivityGrouponBuy>(PANEL_ACTIVITY_GROUPON_BUY)};

}  // namespace
