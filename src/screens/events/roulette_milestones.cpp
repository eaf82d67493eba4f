// The milestones of a count: the bar that fills towards them, their chests under it, and the pop-up that shows a
// milestone's gifts and claims them. The roulette and the spending ranking share them.

#include <algorithm>
#include <cmath>

#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/awards.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/player.h"
#include "game/global/prompts.h"
#include "game/global/purchases.h"
#include "game/global/sound_manager.h"
#include "game/global/stage_metrics.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/global/ui_names.h"
#include "game/ui/router.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/html_text.h"
#include "net/operations.h"
#include "platform/animation/animation_clock.h"
#include "platform/render/filter.h"
#include "platform/scene/quad.h"
#include "rules/player_record.h"
#include "screens/events/event_gifts.h"
#include "screens/events/roulette_tab.h"

using namespace GlobalData;
using namespace GlobalConstUIName;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kTimes{20193}, kReceived{90062}, kClaim{20173}, kClose{20121};

// The fill is inset by 4 on both sides, so its full length is 602.
constexpr double kBarWidth = 610;
constexpr double kChestsBelowBar = 36;
constexpr double kAwardRowGap = 90;
// Degrees per tick. The pulse uses the absolute sine, which repeats after 180 degrees, so one
// swell takes 18 ticks, or 0.3 seconds at 60 ticks a second.
constexpr double kPulseStep = 10;
constexpr double kPulseDepth = 0.2;

}  // namespace

// Turns gifts keyed by threshold into ranges that follow one another: keys "10", "30" and "60"
// give 0 to 10, 11 to 30 and 31 to 60, with ids 0, 1 and 2. The sort is by number, as text would
// put "100" before "20". The key is kept as written, since gifts and claims are looked up by it.
std::vector<Milestone> milestonesOf(const Value& gifts) {
    std::vector<std::pair<int, std::string>> keys;
    for (const std::string& key : gifts.keys()) keys.emplace_back(std::atoi(key.c_str()), key);
    std::ranges::sort(keys);
    std::vector<Milestone> milestones;
    for (const auto& [threshold, key] : keys) {
        const int min = milestones.empty() ? 0 : milestones.back().max + 1;
        milestones.push_back({static_cast<int>(milestones.size()), min, threshold, key});
    }
    return milestones;
}

// The chests.

ItemActivityRoulette::ItemActivityRoulette(Milestone milestone, int labelId, std::string_view box,
                                           std::string_view event)
    : mData(std::move(milestone)) {
    Ref<Image> picture = createImage(box);
    GlobalFunction::setPivot(picture.get());
    mBox = add(picture, {0, 0});
    Ref<TextField> label =
        createTextField(100, 24, getLanguageStr(MessageId{labelId}, mData.max), {}, 16, 0xFFFFFF, true);
    label->setFilter(getShadowFilters());
    label->setTouchable(false);
    add(label, {-50, picture->height() / 2});
    Ref<TextField> count = createTextField(60, 24, "", {}, 18, 0xFFFF66, true);
    count->setFilter(getShadowFilters());
    count->setTouchable(false);
    mCount = add(count, {picture->width() / 2 - 30, -picture->height() / 2 - 4});
    setName(concat("milestone_", mData.key));
    // The chest only reports the tap, with its key and open claims, under the event name it was
    // given; the screen that listens opens the pop-up. The name is copied into the handler because
    // a string_view need not outlive the constructor.
    onTouchEnded(this, [this, event = std::string(event)] {
        $mEventDispatcher->dispatch(event, Value::object({{"key", mData.key}, {"num", mData_times}}));
    });
    AnimationClock::main().every(this, 1.0 / 60, [this] { pulse(); });
}

// The number of claims drives the whole look: 0 turns the chest grey and still, 1 lets it pulse
// without a number, and from 2 on the number may be shown as well.
void ItemActivityRoulette::showCount(int times, bool withLabel) {
    mData_times = times;
    mCount->setText(withLabel && times > 1 ? concat(getLanguageStr(kTimes), times) : "");
    setFilter(times == 0);
}

void ItemActivityRoulette::setFilter(bool grey) {
    mBox->setFilter(grey ? Filter::grey() : nullptr);
    // pulse leaves a grey chest alone, so without this reset the box would stay at whatever size
    // the last swell had reached.
    if (grey) mBox->setScale(1);
}

void ItemActivityRoulette::pulse() {
    if (mData_times == 0) return;
    // The angle wraps at 360 to stay small. At 90 degrees the box reaches its largest scale, 1.2,
    // and at 0 and 180 it is back at 1.
    mClip_timer = std::fmod(mClip_timer + kPulseStep, 360);
    mBox->setScale(1 + std::abs(std::sin(mClip_timer * M_PI / 180)) * kPulseDepth);
}

// The bar.

double PanelActivityRoulette::fillFor(const std::vector<Milestone>& milestones, int count) {
    // Finds the range that holds the count and maps it onto that range's stretch of the bar. A
    // count of 20 in 11 to 30, on a stretch from 100 to 200, gives 100 + 100 * 9 / 19, about 147.
    // A count beyond the last range gives 0, so a cycling count must be reduced first.
    for (const Milestone& milestone : milestones) {
        // The table of stretches has a fixed length. Ids rise by one, so the first id past its end
        // means the rest are past it too.
        if (milestone.id >= static_cast<int>(std::size(UI_WIDTH_BY_TIMES))) break;
        if (milestone.min <= count && count <= milestone.max) {
            const Segment& segment = UI_WIDTH_BY_TIMES[milestone.id];
            const int span = milestone.max - milestone.min;
            // A segment of a single count is full at it.
            if (span <= 0) return segment.max;
            return segment.min + (segment.max - segment.min) * (count - milestone.min) / span;
        }
    }
    return 0;
}

// Must run before addChests and setFill, which use the containers made here.
void PanelActivityRoulette::addBar(double y) {
    mBarBox = add<Container>();
    mBarBox->setPosition(($mStageWidth - kBarWidth) / 2, y);
    mBarBox->setTouchable(false);
    mBarBox->add(createScale9Image(UI_ROULETTE_BAR_BG, kBarWidth, 30, {20, 8, 500, 14}), {0, 0});
    // The fill is drawn once at full length inside a clipped container. Showing more or less of it
    // moves the clip's edge and does not stretch the picture.
    mFillClip = mBarBox->add<Container>();
    mFillClip->setPosition(4, 4);
    mFillClip->add(createScale9Image(UI_ROULETTE_BAR, kBarWidth - 8, 22, {20, 6, 492, 10}), {0, 0});
    setFill(0);
}

void PanelActivityRoulette::setFill(double width) {
    // The width is held between 0 and 602, so a value from the table cannot uncover more than the
    // bar's length.
    mFillClip->setClipRect(Rect{0, 0, std::clamp(width, 0.0, kBarWidth - 8), 22});
    mFillClip->setVisible(width > 0);
}

void PanelActivityRoulette::addChests(int labelId, std::string_view event) {
    const double left = mBarBox->x();
    for (const Milestone& milestone : mArr_fixed_gift) {
        // The same limit as in fillFor: a chest needs an entry in the table for its place.
        if (milestone.id >= static_cast<int>(std::size(UI_WIDTH_BY_TIMES))) break;
        auto chest = make<ItemActivityRoulette>(milestone, labelId,
                                                milestone.id <= 2 ? UI_ROULETTE_AWARD_1_ : UI_ROULETTE_AWARD_2_, event);
        // The cap of 570 keeps a chest at the far end from standing beyond the bar.
        const double x = std::min(UI_WIDTH_BY_TIMES[milestone.id].xx - 2, kBarWidth - 40);
        // The list is what upDateProgress walks to refresh the counts after a draw or a claim.
        mChests.push_back(add(chest, {left + x, mBarBox->y() + kChestsBelowBar}));
    }
}

// The milestone pop-up, which the spending ranking shares.

void PanelActivityRoulette::onMainEvent(const Milestone& milestone, int count) {
    // The pop-up's button and the claim both work from these two fields, so they hold the
    // milestone and count as they were when the chest was tapped.
    mCurr_milestone = milestone;
    mCurr_num = count;
    setUI_award();
}

void PanelActivityRoulette::setUI_award() {
    // Any open pop-up goes first, so a second tap replaces it and does not stack another on top.
    delUI_award();
    mAward = make<Container>();
    mAward->setName("milestone");
    auto veil = make<Quad>($mStageWidth, $mStageHeight, 0x000000);
    veil->setAlpha(0.75);
    veil->setName("veil");
    // Touching the veil closes the pop-up, and only the start of the touch counts.
    veil->on(Events::kTouch, this, [this](TouchEvent& touch) {
        if (touch.began()) delUI_award();
    });
    mAward->addChild(veil);

    const std::vector<EventReward> rewards = rewardsOf(mFixed_gift[mCurr_milestone.key]);
    // Three rewards give 140 + 270 = 410. The rows begin 30 below the top and take 270, and the
    // button stands 80 above the foot, at 330, which leaves 30 between them.
    const double height = 140 + rewards.size() * kAwardRowGap;
    const double top = ($mStageHeight - height) / 2;
    constexpr double kWidth = 440;
    const double left = ($mStageWidth - kWidth) / 2;
    mAward->add(createScale9Image(UI_ROULETTE_BG_AWARD_, kWidth, height, {40, 30, 40, 20}), {left, top});
    double y = top + 30;
    for (const EventReward& reward : rewards) {
        mAward->add(createScale9Image(UI_ROULETTE_BG_AWARD_ITEM_, kWidth - 40, 80, {30, 30, 30, 30}), {left + 20, y});
        const AwardView view =
            getAwardByType(reward.type, reward.value, {.scale = reward.type == "culture_book" ? 1 : 0.8});
        if (view.ui) mAward->add(view.ui, {left + 30, y + 5});
        // Only the message's first line is shown. Without a line break, find returns npos and
        // substr keeps the whole text.
        std::string line = view.msg.substr(0, view.msg.find('\n'));
        auto text = make<QOZ_HtmlText>(kWidth - 160, 60, 20, 0xFFFFFF, false, HAlign::right);
        text->format(line, GlobalTextStyle::COLOR_W_Y_Y_G, 40);
        mAward->add(text, {left + 120, y + 14});
        y += kAwardRowGap;
    }
    // One button serves both cases; onTRIGGERED_award tests the same count to decide between
    // closing and claiming.
    auto button = make<QOZ_Scale9Button>(getLanguageStr(mCurr_num > 0 ? kClaim : kClose), 150, 56);
    button->setName("award_button");
    button->onTap(this, [this] { onTRIGGERED_award(); });
    mAward->add(button, {($mStageWidth - 150) / 2, top + height - 80});
    addChild(mAward);
}

// Clearing the pointer allows repeated calls, such as from setUI_award when nothing is open.
void PanelActivityRoulette::delUI_award() {
    if (mAward) mAward->dispose();
    mAward = nullptr;
}

// Checks room for the kinds of gift that take up a bag, before anything is sent. A full bag gets
// its own message, and the first one found ends the check, so the player sees one message at a
// time.
bool PanelActivityRoulette::giftFits(const Value& gift) {
    const Value player = $userData();
    if (gift.has("avatar") &&
        $userData_avatarNum() >= player[PlayerRecord::attrs][PlayerRecord::avatar_len].integer()) {
        popAvatarLen();
        return false;
    }
    if (gift.has("equip") && player[PlayerRecord::my_equips].size() >= tables().equipment().bagSize()) {
        popEquipFull();
        return false;
    }
    return true;
}

// Shows one card per reward, using the gift passed in and not the tab's fields, so the reply
// handler can call it without a tab.
void PanelActivityRoulette::showGiftCards(const Value& gift) {
    for (const EventReward& reward : rewardsOf(gift)) {
        const AwardText text = describeAward(reward.type, reward.value);
        popAward({.type = reward.type, .msg = getLanguageStr(kReceived, text.msg), .item = reward.value});
    }
}

void PanelActivityRoulette::onTRIGGERED_award() {
    // Nothing to claim means the button reads as close, and no request is sent.
    if (mCurr_num == 0) return delUI_award();
    const Value gift = mFixed_gift[mCurr_milestone.key];
    if (!giftFits(gift)) return;
    // The gift is handed to the reply handler as it was when sent, because mCurr_milestone may
    // name another chest by the time the answer arrives. The pop-up stays open until then; the
    // tab's half closes it and refreshes the counts from the updated record.
    SendServiceAMFFun::send_user_roulette_lottery(Value::object({{"level", mCurr_milestone.key}}),
                                                  RecordHalf::keeping(
                                                      [](const Value& reply, Value shown) {
                                                          SoundManager::getOnlyExample().playSound("sound03");
                                                          applyEventReply(reply["data"], kClaimReplyAlways,
                                                                          kDrawReplyWhenSet);
                                                          showGiftCards(shown);
                                                      },
                                                      gift),
                                                  drawOn(this, [](PanelActivityRoulette& tab, const Value&) {
                                                      tab.delUI_award();
                                                      tab.upDateProgress();
                                                  }));
}
