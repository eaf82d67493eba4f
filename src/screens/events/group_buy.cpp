// The group buy's tab: the purchases of the whole server against the tiers, the player's own purchases, spending and
// rebate, the countdown of the buying window, the fragments circling the buy picture, and the ways to the purchase,
// the tiers and the ranking.

#include <algorithm>
#include <cmath>

#include "core/clock.h"
#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/awards.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/number_texts.h"
#include "game/global/palettes.h"
#include "game/global/screen_ids.h"
#include "game/global/sound_manager.h"
#include "game/global/stage_metrics.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/global/ui_names.h"
#include "game/ui/effects/display_tools.h"
#include "game/ui/effects/effect.h"
#include "game/ui/effects/effect_player.h"
#include "game/ui/panel_base.h"
#include "game/ui/router.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/html_text.h"
#include "game/ui/widgets/icon_labels.h"
#include "game/ui/widgets/time_status.h"
#include "net/operations.h"
#include "net/server_clock.h"
#include "platform/animation/animation_clock.h"
#include "platform/animation/tween.h"
#include "platform/render/filter.h"
#include "platform/scene/frame_clip.h"
#include "platform/scene/quad.h"
#include "rules/event_milestones.h"
#include "screens/activities/activity_tabs.h"
#include "screens/events/group_buy.h"

using namespace GlobalData;
using namespace GlobalFunction;
using namespace GlobalConstUIName;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr Rect kRulesBox{6, 0, 628, 84};
constexpr double kRulesInset = 18;
constexpr MessageId kRules{97649}, kServerBought{97633}, kMineBought{97634}, kLots{90212}, kTimeLeft{97060};
constexpr MessageId kOver{97645}, kClosedBuy{97058}, kSpent{20511}, kRebate{20512}, kBuyHint{97053};
constexpr MessageId kRewards{97903}, kRanking{20469}, kDiscount{97056}, kClose{20121};

constexpr double kBarLength = 586;
using Clock::kMinuteMs;
constexpr double kCircleSeconds = 10;
// Two of each kind make at most four icons, which 90 degrees apart fill the circle. A fifth would
// start at 360 degrees, on top of the first.
constexpr int kMostFragments = 2;
constexpr int kClosedPicture = 12;
constexpr Size kButton{150, 60};
// The lower half is stacked upwards from the foot H: the rules' box at H - 96, the plate at H -
// 166, the bar at H - 262. A change to one distance moves whatever is stacked above it.
constexpr double kBoxAboveFoot = 96;
constexpr double kPlateAboveBox = 70;
constexpr double kBarAbovePlate = 96;
constexpr double kPictureTop = 50;
// The sibling product's buy picture bobs and opens the purchase from a wider area.
constexpr double kBobDepth = 20, kBobSeconds = 2;
constexpr double kSiblingTouchGrowth = 20, kSiblingTouchTaller = 50;
constexpr double kSiblingEffectAboveQuarter = 120;
constexpr double kRibbonScale = 0.8;

}  // namespace

Value GroupBuy::config() {
    return $mConfig_ploy_system_simple["groupon"];
}

// The start is in milliseconds and the duration in minutes, so a duration of 60 adds 3,600,000.
// The end itself is outside the window: at that moment the buying is already closed.
double GroupBuy::windowEndMs() {
    return config()["start_time"].number() + config()["duration"].number() * kMinuteMs;
}

// Only the first member of a gift counts. For the four listed types an array gives its first
// element, so {"avatar": [x, y]} becomes "avatar" with x; other values pass as they are. An empty
// gift gives an empty type and a default value.
std::pair<std::string, Value> GroupBuy::giftEntry(const Value& gift) {
    for (const auto& [type, value] : gift.members()) {
        const bool listed = type == "avatar" || type == "avatar_soul" || type == "equip_soul" || type == "equip";
        return {type, listed && value.isArray() ? value[0] : value};
    }
    return {};
}

AwardView GroupBuy::giftView(const std::string& type, const Value& value) {
    const bool small = type == "avatar" || type == "avatar_soul" || type == "equip_soul" || type == "equip";
    AwardView view = getAwardByType(type, value, {.scale = small ? 0.8 : 1});
    // For the two soul types the message ends at its first line. Without a line break, find gives
    // npos and substr keeps the whole text.
    if (type == "avatar_soul" || type == "equip_soul") view.msg = view.msg.substr(0, view.msg.find('\n'));
    return view;
}

std::string GroupBuy::discountText(double rebate) {
    return getLanguageStr(kDiscount, Rules::discountFigure(rebate));
}

namespace {

/// A fragment that circles the buy picture, in front on the lower half of its ellipse and behind on the upper.
struct IconSprite {
    // The scene owns the holder; this pointer is just for moving it.
    Container* holder = nullptr;
    // The angle in degrees at which the icon starts; 0 is the right end of the ellipse.
    double start = 0;
};

// The frame is drawn at once, but the countdown, the spending and the tier markers wait for
// showFirstStatus. After that each new status, from the event or from the ranking's request, goes
// through refresh, which expects those parts to exist. close() switches the tab to its finished
// state once, either when the countdown ends or directly when the first reply comes after the end.
class PanelActivityGroupBuy : public PanelBase {
private:
    void initializeHandler() override {
        // The tab's origin lies 140 below the top of its background, so the foot is at
        // $center_height - 140 in its own coordinates.
        const double H = $center_height - 140;
        add(createImage("pic_groupBuy_bg_"), {0, -140})->setTouchable(false);

        const double boxY = H - kBoxAboveFoot;
        // Lines of 29 characters at 20 px are 580 wide: the box is the stage's width less a margin, so that they stay
        // inside its frame.
        add(createScale9Image(UI_BG_BOX_0_, kRulesBox.width, kRulesBox.height, {40, 40, 50, 50}), {kRulesBox.x, boxY})
            ->setTouchable(false);
        auto rules = make<QOZ_HtmlText>(kRulesBox.width - 2 * kRulesInset, 70, 20, 0xFFFFFF, false, HAlign::center);
        rules->format(getLanguageStr(kRules), GlobalTextStyle::COLOR_F_FFCC66, 29);
        rules->setName("rules");
        add(rules, {kRulesBox.x + kRulesInset, boxY + 10});

        const double plateY = boxY - kPlateAboveBox;
        add(createScale9Image(UI_BG_BOX_0_, 300, 64, {40, 40, 50, 50}), {170, plateY})->setTouchable(false);
        mServerLabel = add(createTextField(280, 28, "", {}, 18, 0xFFCC66, true), {180, plateY + 6});
        mServerLabel->setName("server_count");
        mOwnLabel = add(createTextField(280, 28, "", {}, 18, 0xFFFFFF), {180, plateY + 32});
        mOwnLabel->setName("own_count");
        auto info = make<QOZ_Scale9Button>(getLanguageStr(kRewards), kButton.width, kButton.height);
        info->setName("btn_award_info");
        info->onTap(this, [] { router()->showPanel(PANEL_ACTIVITY_AWARD_INFO, false, true); });
        add(info, {12, plateY + 2});
        auto ranking = make<QOZ_Scale9Button>(getLanguageStr(kRanking), kButton.width, kButton.height);
        ranking->setName("btn_rank");
        ranking->onTap(this, [this] { askForRanking(); });
        add(ranking, {$mStageWidth - 12 - kButton.width, plateY + 2});

        // Picture, hint, touch area and circling icons share this container, because turnCarousel
        // puts an icon in front of the picture or behind it by their indexes here.
        mBuyArea = add<Container>();
        Ref<Image> picture = createImage("pic_groupBuy_bg_1");
        mPicture = mBuyArea->add(picture, {($mStageWidth - picture->width()) / 2, kPictureTop});
        mPicture->setTouchable(false);
        if (MainConfig::$isbrisVane) {
            // Over the top of the picture, clear of the hint on the gift and of the bar under it.
            Ref<Image> ribbon = createImage("pic_groupBuy_bg_2");
            ribbon->setTouchable(false);
            ribbon->setName("buy_ribbon");
            ribbon->setScale(kRibbonScale);
            mBuyArea->add(ribbon, {($mStageWidth - ribbon->width()) / 2, mPicture->y() + 8});
            tween(mPicture, kBobSeconds).yTo(mPicture->y() + kBobDepth).ease(Ease::inOut).repeat(0).reverse();
        }
        mHint = mBuyArea->add<Container>();
        auto hintPlate = make<Quad>(160, 44, 0x000000, 0.5);
        mHint->addChild(hintPlate);
        mHint->add(createTextField(160, 44, getLanguageStr(kBuyHint), {}, 22, 0xFFFFFF, true), {0, 0});
        mHint->setPosition(($mStageWidth - 160) / 2, mPicture->y() + mPicture->height() - 64);
        // The hint stays hidden until the first reply, when showFirstStatus finds the window open.
        mHint->setVisible(false);
        mHint->setTouchable(false);
        // The picture has to be in place by now, as its bounds and its index decide where the
        // touch area goes.
        setTouchArea(false);
        addCarousel();

        mBarY = plateY - kBarAbovePlate;
        add(createScale9Image(UI_ROULETTE_BAR_BG, kBarLength + 4, 26, {20, 8, 500, 14}), {27, mBarY})
            ->setTouchable(false);
        mFill = add<Container>();
        mFill->setPosition(29, mBarY + 2);
        // The fill is drawn at full length and clipped by setBar, so its rounded ends aren't
        // squeezed as scaling would do.
        mFill->add(createScale9Image(UI_ROULETTE_BAR, kBarLength, 22, {20, 6, 492, 10}), {0, 0});
        mFill->setTouchable(false);
        setBar(0);

        // Sent last, since the handler places its parts by the hint and by mBarY, both set above.
        SendServiceAMFFun::send_user_groupon_info(Value::object(), {},
                                                  drawOn(this, &PanelActivityGroupBuy::showFirstStatus));
    }

    /// The picture opens the purchase while the window is open; afterwards a smaller area says that it is over.
    void setTouchArea(bool closed) {
        // The former area goes first, so that two buttons don't lie over the picture after
        // closing.
        if (mTouch) mTouch->dispose();
        const Rect picture = mPicture->bounds();
        Rect area = picture;
        if (closed) {
            // The insets are 49 on the left, 55 on the right (104 - 49), 52 at the top and 26 at
            // the bottom.
            area = Rect{picture.x + 49, picture.y + 52, picture.width - 104, picture.height - 78};
        } else if (MainConfig::$isbrisVane) {
            // The 50 added to the height is more than the 20 that the picture bobs down, so its
            // lowest position still takes taps.
            area = Rect{picture.x - kSiblingTouchGrowth, picture.y, picture.width + kSiblingTouchGrowth,
                        picture.height + kSiblingTouchTaller};
        }
        auto touch = make<QOZ_Scale9Button>("", static_cast<int>(area.width), static_cast<int>(area.height),
                                            QOZ_Scale9Button::BUTTON_NULL);
        touch->setName("buy_picture");
        touch->onTap(this, [this, closed] {
            // `closed` tells how this area was made and mClosed how the tab stands at the tap;
            // either one refuses the purchase.
            if (closed || mClosed) {
                return popError(getLanguageStr(kClosedBuy), false, $mConfig_simple["show_id"][kClosedPicture].text());
            }
            SoundManager::getOnlyExample().playSound("stop");
            router()->showPanel(PANEL_ACTIVITY_GROUPON_BUY, false, true);
        });
        mTouch = mBuyArea->add(touch, {area.x, area.y});
        // The circling icons in front still take their taps first.
        mBuyArea->addChildAt(mTouch, mBuyArea->indexOf(mPicture) + 1);
    }

    void addCarousel() {
        int avatars = 0;
        int equips = 0;
        std::vector<std::pair<std::string, Value>> picked;
        // Only the first element of each entry is looked at, and the limit holds for each kind
        // apart: three avatar_soul and one equip_soul give two and one.
        for (const Value& entry : GroupBuy::config()["item"].elements()) {
            for (const auto& [type, value] : entry[0].members()) {
                if (type == "equip_soul" && equips < kMostFragments) {
                    ++equips;
                    picked.emplace_back(type, value);
                } else if (type == "avatar_soul" && avatars < kMostFragments) {
                    ++avatars;
                    picked.emplace_back(type, value);
                }
            }
        }
        // On a stage taller than 960 the ellipse sits lower, so the depth factor is smaller to
        // keep the scales alike: y from 170 to 330 gives 0.68 to 1.32, against 0.45 to 1.25 for 90
        // to 250 on a shorter stage.
        mCentreY = $mStageHeight > 960 ? 250 : 170;
        mDepth = $mStageHeight > 960 ? 0.004 : 0.005;
        for (int i = 0; i < static_cast<int>(picked.size()); ++i) {
            const AwardView view = getAwardByType(picked[i].first, picked[i].second, {.scale = 0.8});
            // A reward without a picture is left out, but i still counts it, so its place on the
            // circle stays empty.
            if (!view.ui) continue;
            Container* holder = mBuyArea->add<Container>();
            holder->setName(concat("fragment_", i));
            // 0.4 is half of the 0.8 scale. It brings the middle of the picture to the holder's
            // origin, the point that turnCarousel places and scales about.
            view.ui->setPosition(-view.width * 0.4, -view.height * 0.4);
            holder->addChild(view.ui);
            mIcons.push_back({holder, i * 90.0});
        }
        // Each tick adds a fixed sixtieth of a second.
        AnimationClock::main().every(this, 1.0 / 60, [this] { turnCarousel(1.0 / 60); });
        // A turn by 0 puts the icons on their places now, before the first tick; otherwise they
        // would start in the corner.
        turnCarousel(0);
    }

    void turnCarousel(double seconds) {
        // The remainder keeps mTurned below ten seconds, one full turn, so the angle doesn't grow
        // for as long as the tab is open.
        mTurned = std::fmod(mTurned + seconds, kCircleSeconds);
        for (IconSprite& icon : mIcons) {
            // After 2.5 seconds a quarter turn is added: the icon that started at 90 degrees is at
            // 180, so x is 300 - 200 = 100 and y is mCentreY.
            const double angle = (icon.start + mTurned / kCircleSeconds * 360) * M_PI / 180;
            const double x = std::cos(angle) * 200 + 300;
            const double y = std::sin(angle) * 80 + mCentreY;
            icon.holder->setPosition(x, y);
            // The scale grows with y, so icons on the lower, front half look nearer.
            icon.holder->setScale(y * mDepth);
            const int index = mBuyArea->indexOf(icon.holder);
            // Read afresh for each icon, because moving the one before may have shifted the
            // picture's index.
            const int pictureAt = mBuyArea->indexOf(mPicture);
            // An icon changes its layer only when it has crossed the middle line, not on each
            // tick. Index 0 is behind the picture, and addChild puts it in front of everything in
            // the area. Exactly on the line it stays where it is.
            if (y < mCentreY && index > pictureAt) {
                mBuyArea->addChildAt(icon.holder, 0);
            } else if (y > mCentreY && index < pictureAt) {
                mBuyArea->addChild(icon.holder);
            }
        }
    }

    // Takes a length in pixels, from 0 to kBarLength, not a share. At 0 the fill is hidden
    // altogether.
    void setBar(double value) {
        mFill->setClipRect(Rect{0, 0, value, 22});
        mFill->setVisible(value > 0);
    }

    void showFirstStatus(const Value& reply) {
        const Value data = reply["data"];
        // Without a data object the tab keeps its bare frame: mStatus stays empty and no listener
        // is added.
        if (!data.isObject()) return;
        // Set before the rest, because refresh returns at once while mStatus is empty.
        mStatus = data;
        $mEventDispatcher->on(MainEvent::UPDATE_GROUP_BUY, this, [this](const Event& event) { refresh(event.data); });

        const double now = SendAndSelect::serverNowMs();
        const double start = GroupBuy::config()["start_time"].number();
        const double end = GroupBuy::windowEndMs();
        if (start <= now && now < end) {
            mHint->setVisible(true);
            mGlow = DisplayTools::newMc("button_glow");
            if (mGlow) {
                mGlow->setSize(175, 59);
                mGlow->setClock(&AnimationClock::main());
                // 80 and 22 are half of the hint's 160 by 44, so the glow's origin falls on the
                // middle of the hint.
                mBuyArea->add(mGlow, {mHint->x() + 80, mHint->y() + 22})->setTouchable(false);
            }
            const Effect sparkles =
                MainConfig::$isbrisVane
                    ? Effect(Value::object(
                                 {{"id", "p03"}, {"xml", "px07"}, {"loop", 1}, {"ep", Value::object({{"life", 5}})}}))
                          .at({$mStageWidth / 2, $mStageHeight / 4 - kSiblingEffectAboveQuarter})
                    : Effect(
                          Value::object({{"id", "p01"},
                                         {"xml", "px05"},
                                         {"ec", "0xFFFFFF"},
                                         {"loop", 1},
                                         {"ep", Value::object({{"life", 5}, {"maxp", 70}, {"exv", 120}, {"s", 20}})}}))
                          .at({$mStageWidth / 2, kPictureTop + 40});
            // Held weakly, as the scene owns the effect; close() disposes of it only if it still
            // exists.
            mEffect = Weak<DisplayObject>(DisplayTools::addEffectOne(Effect(sparkles).in(mBuyArea)));
        }
        mTimer = make<QOZ_TimeStatus>("panelgroupbuy");
        mTimer->setName("countdown");
        add(mTimer, {20, 10});
        // Rounded up to whole seconds, so that 1.5 seconds left count as 2 and the countdown
        // doesn't finish before the window does.
        mTimer->refresh(std::ceil((end - now) / 1000), getLanguageStr(kOver), getLanguageStr(kTimeLeft),
                        whileAlive(this, [this] { close(); }));

        mSpent = make<QOZ_MutilTextFieldIcon>(getLanguageStr(kSpent), "", UI_MONEY_COIN_0_0000, 0xFFFFFF, 0xFFCC66, 15);
        mSpent->setName("spent");
        add(mSpent, {24, 52});
        mRebate =
            make<QOZ_MutilTextFieldIcon>(getLanguageStr(kRebate), "", UI_MONEY_COIN_0_0000, 0xFFFFFF, 0x66FF66, 15);
        mRebate->setName("rebate");
        add(mRebate, {24, 76});

        // All tiers are gathered before a marker is drawn, because each marker's place depends on
        // mAllBuyNum, the start of the last tier.
        std::vector<std::pair<int, Value>> tiers;
        for (const auto& [key, gift] : GroupBuy::config()["count_range"].members()) {
            tiers.emplace_back(Rules::tierStart(key), gift);
            if (Rules::isLastTier(key)) mAllBuyNum = Rules::tierStart(key);
        }
        // Sorted by the start alone, so the gifts need no order of their own.
        std::ranges::sort(tiers, {}, &std::pair<int, Value>::first);
        for (const auto& [start, gift] : tiers) {
            Container* marker = add<Container>();
            Ref<Image> picture = createImage(UI_ROULETTE_AWARD_1_);
            GlobalFunction::setPivot(picture.get());
            picture->setScale(0.7);
            // The picture has to be the marker's first child: refresh greys childAt(0).
            marker->addChild(picture);
            marker
                ->add(createTextField(90, 22, getLanguageStr(kLots, Tools::formateNum(start)), {}, 15, 0xFFFFFF, true),
                      {-45, 22})
                ->setTouchable(false);
            // With a last tier at 1000, the one at 500 has a share of 0.5 and stands at 29 + 293 =
            // 322. Without a last tier the share is 0, which avoids a division by zero.
            const double share = mAllBuyNum > 0 ? static_cast<double>(start) / mAllBuyNum : 0;
            // The clamp keeps markers 30 from the stage's edges: on a stage 640 wide the last one
            // moves from 615 to 610.
            marker->setPosition(std::clamp(29 + share * kBarLength, 30.0, $mStageWidth - 30), mBarY + 12);
            marker->setName(concat("tier_", start));
            // The gift is captured by value, because the list of tiers ends with this method.
            marker->onTouchEnded(this, [this, gift = gift] { showTier(gift); });
            mMarkers.push_back({start, marker});
        }
        // Comes after the markers and the money lines, since it fills and greys them.
        refresh(data);
        // Comes last, because close() needs mTimer. If the countdown has already called it, the
        // second call does nothing.
        if (now >= end) close();
    }

    void refresh(const Value& status) {
        if (!mStatus) return;
        mStatus = status;
        const int total = status["total_num"].integer();
        mServerLabel->setText(getLanguageStr(kServerBought, getLanguageStr(kLots, total)));
        mOwnLabel->setText(getLanguageStr(kMineBought, getLanguageStr(kLots, status["my_num"].integer())));
        mSpent->setTxt2(status["consume_coin"].text());
        // A rebate of 0 hides its whole line, and a later status with a figure brings it back.
        const bool rebate = status["recoin"].number() != 0;
        mRebate->setVisible(rebate);
        if (rebate) mRebate->setTxt2(status["recoin"].text());
        // The bar is full at the last tier: 250 of 1000 gives 146.5 pixels, and 1200 is held at
        // 586. The cast keeps the division from dropping the fraction.
        setBar(mAllBuyNum > 0 ? std::min(1.0, static_cast<double>(total) / mAllBuyNum) * kBarLength : 0);
        // A tier that is reached exactly counts as reached, and a null filter gives its picture
        // the colours back.
        for (const auto& [start, marker] : mMarkers)
            marker->childAt(0)->setFilter(start <= total ? nullptr : Filter::grey());
    }

    void close() {
        // The countdown and showFirstStatus can both get here; the second call would otherwise
        // build the touch area anew.
        if (mClosed) return;
        mClosed = true;
        if (DisplayObject* effect = mEffect.get()) effect->dispose();
        mHint->setVisible(false);
        if (mGlow) mGlow->dispose();
        // Cleared so that the disposed clip isn't kept alive by this reference.
        mGlow = nullptr;
        setTouchArea(true);
        // This time without a callback, so the finished timer doesn't lead back here.
        mTimer->refresh(0, getLanguageStr(kOver));
    }

    // Asks for a new status first and opens the ranking with that same data, so the tab's figures
    // and the list agree. A reply without a data object opens nothing.
    void askForRanking() {
        SendServiceAMFFun::send_user_groupon_info(Value::object(), {},
                                                  drawOn(this, [](PanelActivityGroupBuy& tab, const Value& reply) {
                                                      const Value data = reply["data"];
                                                      if (!data.isObject()) return;
                                                      tab.refresh(data);
                                                      router()->showPanel(PANEL_ACTIVITY_RANK_LIST, false, true, data);
                                                  }));
    }

    void showTier(const Value& gift) {
        // Just one detail is open at a time; a tap on another marker replaces it.
        if (mTier) mTier->dispose();
        mTier = make<Container>();
        addChild(mTier);
        mTier->setName("tier_detail");
        auto veil = make<Quad>($mStageWidth, $center_height, 0x111111, 0.75);
        // A touch that begins on the dark veil closes the detail, just as the button does.
        veil->on(Events::kTouch, this, [this](TouchEvent& touch) {
            if (touch.began() && mTier) mTier->dispose();
        });
        // Starts at the top of the background and is $center_height tall, so it reaches exactly to
        // the foot.
        mTier->add(veil, {0, -140});
        const double top = 160;
        mTier->add(createScale9Image(UI_ROULETTE_BG_AWARD_, 360, 280, {40, 30, 40, 20}), {140, top});
        if (gift.has("discount")) {
            AwardView view = getAwardByType("discount", gift["discount"], {.scale = 1.2});
            // 0.6 is half of the 1.2 scale, which centres the picture on 320, the middle of the
            // box: 140 + 360 / 2.
            if (view.ui) mTier->add(view.ui, {320 - view.width * 0.6, top + 30});
            mTier->add(
                createTextField(320, 30, GroupBuy::discountText(gift["discount"].number()), {}, 22, 0xFFCC66, true),
                {160, top + 150});
        } else {
            // A tier without a discount shows the first member of its gift.
            const auto [type, value] = GroupBuy::giftEntry(gift);
            AwardView view = GroupBuy::giftView(type, value);
            if (view.ui) mTier->add(view.ui, {320 - view.width * 0.4, top + 30});
            mTier->add(createTextField(320, 30, view.msg, {}, 20, 0xFFFFFF), {160, top + 150});
        }
        auto button = make<QOZ_Scale9Button>(getLanguageStr(kClose), 140, 54);
        button->setName("tier_close");
        button->onTap(this, [this] { mTier->dispose(); });
        mTier->add(button, {250, top + 200});
    }

    Value mStatus;
    // The start of the last tier, at which the bar is full. It stays 0 when no tier is marked as
    // last, and the divisions by it check for that.
    int mAllBuyNum = 0;
    bool mClosed = false;
    double mBarY = 0;
    double mCentreY = 170;
    double mDepth = 0.005;
    // Seconds into the current turn, from 0 up to kCircleSeconds.
    double mTurned = 0;
    Container* mBuyArea = nullptr;
    Image* mPicture = nullptr;
    Container* mHint = nullptr;
    DisplayObject* mTouch = nullptr;
    Container* mFill = nullptr;
    /// Held, so that a detail closed by its own button can be closed again when the next one opens.
    Ref<Container> mTier;
    TextField* mServerLabel = nullptr;
    TextField* mOwnLabel = nullptr;
    Ref<QOZ_MutilTextFieldIcon> mSpent;
    Ref<QOZ_MutilTextFieldIcon> mRebate;
    Ref<QOZ_TimeStatus> mTimer;
    Ref<FrameClip> mGlow;
    Weak<DisplayObject> mEffect;
    std::vector<IconSprite> mIcons;
    // Each tier's start with its marker, so that refresh can grey those not yet reached.
    std::vector<std::pair<int, Container*>> mMarkers;
};

// Ties the tab's name "groupon" to a maker, so the panel is built only when the maker is called.
const ActivityTabTable kTabs{{"groupon", []() -> Ref<PanelBase> { return make<PanelActivityGroupBuy>(); }}};

}  // namespace
