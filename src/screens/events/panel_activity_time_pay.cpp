// The time-limited top-up's tab: a ladder of tiers that the money topped up in the window reaches, claimed one at a
// time in order.

#include <algorithm>
#include <cmath>

#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/awards.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/global/prompts.h"
#include "game/global/purchases.h"
#include "game/global/screen_ids.h"
#include "game/global/sound_manager.h"
#include "game/global/stage_metrics.h"
#include "game/global/text_markup.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_names.h"
#include "game/ports/guide.h"
#include "game/ports/top_bar.h"
#include "game/ui/effects/effect.h"
#include "game/ui/effects/effect_player.h"
#include "game/ui/hero_pictures.h"
#include "game/ui/item_base.h"
#include "game/ui/panel_base.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/icon_labels.h"
#include "game/ui/widgets/text_pop.h"
#include "game/ui/widgets/time_status.h"
#include "net/operations.h"
#include "net/server_clock.h"
#include "platform/animation/animation_clock.h"
#include "platform/animation/tween.h"
#include "platform/controls/list.h"
#include "platform/render/filter.h"
#include "rules/player_record.h"
#include "rules/top_up_events.h"
#include "screens/activities/activity_hub.h"
#include "screens/activities/activity_tabs.h"
#include "screens/events/time_pay.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalConstUIName::UI_MONEY_COIN_0_0000;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kTopUpMore{90416}, kToClaim{90417}, kAllClaimed{90462}, kAllYours{97019}, kTopUpMoreGetMore{97018},
    kShortOf{97009}, kEnded{90144}, kRewards{90485}, kClaim{20173}, kTopUp{20185}, kEndsIn{25060}, kOver{25061};
constexpr char kTick[] = "paneltimepay";

constexpr double kFrameY = 195;
constexpr Size kFrame{600, 260};
/// The buttons stand as far above the bottom menu on every stage. What a stage taller than 960 adds is shared out
/// above and below the portrait and its frame, which move down by half of it together.
constexpr double kButtonsY = 470;
constexpr double kBandHeight = 40;
/// Where the strip view's band opens, and the ink of what is written on it.
constexpr double kStripBandY = 120;
constexpr Color kBandInk = 0x3A2400;
constexpr Size kButton{150, 64};
constexpr double kPortraitY = 110;
constexpr double kPortraitOffset = 100;
constexpr Size kBubble{250, 100};
constexpr double kEntryStep = 80;
// Half of a reward picture's side as the layout reckons it; taking it off a centre gives the
// picture's left or top edge. Some places below write it out as 45.
constexpr double kIconHalf = 45;
constexpr int kStripShown = 5;
// Equal to kEntryStep, so that a slide moves each entry exactly onto its left neighbour's place.
// Change the two together.
constexpr double kSlide = 80;
constexpr double kStep = 0.2;
constexpr double kNameColour = 0x990000;

// The tab

/// A tier's claim gives whatever it changed, whole: a field that a spoilt reply leaves out or gives as another kind
/// keeps the record's. The card says what the tier gave, as the claim that was sent describes it.
void storeClaim(const Value& reply, const Value& asked) {
    SoundManager::getOnlyExample().playSound("sound03");
    const Value data = reply["data"];
    const Value record = $userData();
    for (const char* key : {"task", "catena", "attrs", "records", "avatars", "my_equips", "medal", "mark", "coin",
                            "energy", "gold", "score", "avatar_soul", "equip_soul", "exp", "lv"}) {
        PlayerRecord::storeIfFits(record, key, data[key]);
    }
    // Fetched after the loop, because the loop may have put a whole new attrs into the record. The
    // two single fields are then laid over it; fetched earlier, they could be written to the one
    // that was replaced.
    const Value attrs = record[PlayerRecord::attrs];
    PlayerRecord::storeIfFits(attrs, PlayerRecord::culture_book, data["culture_book"]);
    PlayerRecord::storeIfFits(attrs, PlayerRecord::energy_extra, data["attr_energy_extra"]);
    topBar().updateCoin();
    topBar().updateGold();
    const std::string given = asked["giftType"].text();
    popAward({.type = given, .msg = describeAward(given, asked["awardItem"]).msg, .item = asked["awardItem"]});
}

// The portrait, bubble, countdown and buttons are built once; the frame with the tiers is thrown
// away and rebuilt by buildTiers, which picks one of three views: all claimed, a single tier, or
// the strip. A claim leads back to buildTiers, while a top-up usually just refreshes the progress
// line and the claim button.
class PanelActivityTimePay : public PanelBase {
private:
    void initializeHandler() override;
    void buildTiers();
    void buildAllClaimed();
    void buildSingle();
    void buildStrip();
    void revealCurrent();
    /// On the yellow band the line is centred in it and written in the band's ink.
    void placeProgress(double y, bool onBand = false);
    void showProgress(bool isReached);
    void onClaim();
    void onTopUp();
    Rules::TimePayProgress progress() const;
    // The test used while a view is built. onTopUp uses progress().reachedAfterTopUp() instead,
    // which is why showProgress is told the result and doesn't work it out.
    bool reached() const { return progress().reachedWhenBuilt(); }
    static double drop() { return centerAddedHeight() / 2; }

    // All tiers in the order TimePay gives them; the rewards pop-up is filled from this one.
    std::vector<Value> _dataInfo;
    // The same tiers with the unclaimed ones first. Its front is the tier being worked towards,
    // and progress, the claim and the strip's first picture all rely on that.
    std::vector<Value> _data;
    bool _isGetedAll = true;
    std::string _firstName;
    // Holds the strip, the current picture, the band and the progress line. Disposing of it ends
    // them too, so buildTiers clears those pointers at the same time.
    Container* mFrame = nullptr;
    Container* mStrip = nullptr;
    Container* mCurrent = nullptr;
    Container* mLine = nullptr;
    bool mLineOnBand = false;
    Container* mBand = nullptr;
    QOZ_Scale9Button* mClaim = nullptr;
    QOZ_TextPop* mBubble = nullptr;
};

void PanelActivityTimePay::initializeHandler() {
    const Value timePay = TimePay::config();
    Ref<Image> background = createImage("png_activity_bg");
    // The table gives the hue in degrees and the filter takes it as a share of 180, so 90 becomes
    // 0.5.
    background->setFilter(
        Filter::color(ColorMatrix().brightness(-0.2).contrast(0.6).saturation(0.5).hue(timePay["hue"].number() / 180)));
    add(background, {});

    const double middle = $mStageWidth / 2;
    // A direction of 0 puts the portrait left of the middle with its bubble to the right, anything
    // else mirrors it. With the middle at 320 the portrait is at 220 and the bubble at 280;
    // mirrored, they are at 420 and 420 - 60 - 250 = 110.
    const bool leftHanded = timePay["direction"].integer() == 0;
    const double portraitX = leftHanded ? middle - kPortraitOffset : middle + kPortraitOffset;
    const double portraitY = kPortraitY + drop();
    Ref<Image> portrait = GameMapTools::newAvatarImgById(timePay["show_avatar"].text(), portraitX, portraitY);
    portrait->setScale(0.5);
    add(portrait, portrait->position());
    auto bubble = make<QOZ_TextPop>(kBubble.width, kBubble.height,
                                    leftHanded ? QOZ_TextPop::TEXTPOP_LEFT : QOZ_TextPop::TEXTPOP_RIGHT);
    bubble->setName("bubble");
    mBubble = add(bubble, {leftHanded ? portraitX + 60 : portraitX - 60 - kBubble.width, portraitY - 70});

    auto countdown = make<QOZ_TimeStatus>(kTick);
    countdown->setName("countdown");
    // end_time is in milliseconds and the clock in seconds, so the one is divided before the other
    // is taken off. After the end the countdown is given 0, not a negative time.
    add(countdown, {20, 10})
        ->refresh(std::max(0.0, timePay["end_time"].number() / 1000 - SendAndSelect::$systemTimer_nowSecond),
                  getLanguageStr(kOver), getLanguageStr(kEndsIn));

    const auto button = [this](MessageId text, std::string_view name, double x) {
        auto made = make<QOZ_Scale9Button>(getLanguageStr(text), kButton.width, kButton.height);
        made->setName(std::string(name));
        return add(made, {x, kButtonsY + centerAddedHeight()});
    };
    QOZ_Scale9Button* info = button(kRewards, "info", 30);
    if (MainConfig::$isEA) info->setFontSize(18);
    info->onTap(this, [this] {
        // The list is put together at the tap, so after a claim the pop-up gets the tiers as
        // buildTiers last read them.
        showPopUp(GlobalConstUIName::PANEL_TIMEPAYINFO, [this] {
            const Value entries = Value::array();
            for (const Value& entry : _dataInfo) entries.push(entry);
            return entries;
        }());
    });
    mClaim = button(kClaim, "claim", middle - kButton.width / 2);
    // Stays disabled until a view has found the tier reached. onClaim looks at this state as well,
    // to tell the player what is short.
    mClaim->setEnabled(false);
    mClaim->onTap(this, &PanelActivityTimePay::onClaim);
    button(kTopUp, "top_up", $mStageWidth - 30 - kButton.width)->onTap(this, [] {
        showPopUp(GlobalConstUIName::CENTER_PVP_PAY);
    });
    $mEventDispatcher->on(MainEvent::UPDATE_SHOP_COIN, this, &PanelActivityTimePay::onTopUp);
    buildTiers();
}

Rules::TimePayProgress PanelActivityTimePay::progress() const {
    // Without tiers there is no front to read, and the default progress is returned. Otherwise the
    // top-up is measured against the need of the front tier alone, not of the whole ladder.
    if (_data.empty()) return {};
    const auto task =
        Rules::checkTask(ActivityHub::taskContext(), TimePay::kTimePay, _data.front()["need"], TimePay::config());
    return {.curr = task->curr, .need = task->need, .ok = task->ok};
}

void PanelActivityTimePay::buildTiers() {
    _dataInfo = TimePay::tierEntries();
    _data.clear();
    _isGetedAll = true;
    // Two passes keep the order within each group: with A claimed and B and C not, the result is
    // B, C, A. One unclaimed tier is enough to clear _isGetedAll.
    for (const Value& entry : _dataInfo) {
        if (!entry["geted"].truthy()) {
            _data.push_back(entry);
            _isGetedAll = false;
        }
    }
    for (const Value& entry : _dataInfo) {
        if (entry["geted"].truthy()) _data.push_back(entry);
    }
    _firstName = _data.empty() ? "" : TimePay::rewardName(_data.front());

    if (mFrame) mFrame->dispose();
    // These pointed into the frame just disposed of. placeProgress, showProgress and revealCurrent
    // take null to mean not built yet, so a pointer left over here would be used after its object
    // had gone.
    mLine = mBand = mCurrent = mStrip = nullptr;
    mFrame = add<Container>();
    mFrame->setName("tiers");
    mFrame->setPosition({($mStageWidth - kFrame.width) / 2, kFrameY + drop()});
    Ref<SlicedImage> plate = getImg9_info();
    plate->setSize(kFrame.width, kFrame.height);
    mFrame->add(plate, {});

    // The claimed views hide the button, so it is shown again before the view is chosen.
    mClaim->setVisible(true);
    // A single tier has a view of its own whether claimed or not, hence the size test. An empty
    // list also lands here, as _isGetedAll stays true, and gives the frame without pictures.
    if (_isGetedAll && _data.size() != 1) return buildAllClaimed();
    if (_data.size() == 1) return buildSingle();
    buildStrip();
}

Container* bandOf(Container* frame, MessageId title) {
    Container* band = frame->add<Container>();
    band->setName("band");
    auto strip = createImage("UI_timepay_band_0000");
    strip->setSize(kFrame.width - 40, kBandHeight);
    band->add(strip, {});
    // A title of number 0 means a band without words, which is what an unclaimed single tier asks
    // for.
    if (title.number) {
        band->add(GlobalTextStyle::getTextField(getLanguageStr(title), 22, 0x3A2400, HAlign::center, kFrame.width - 40,
                                                kBandHeight),
                  {0, 6});
    }
    band->setPosition({20, 14});
    return band;
}

void PanelActivityTimePay::buildAllClaimed() {
    bandOf(mFrame, kAllClaimed);
    const int count = static_cast<int>(_data.size());
    // Up to 5 rewards fill one row, 6 to 10 put 5 in the first, and more put 7 there: 8 are split
    // 5 and 3, 12 are split 7 and 5.
    const int firstRow = count <= 5 ? count : count <= 10 ? 5 : 7;
    for (int index = 0; index < count; ++index) {
        const bool first = index < firstRow;
        const int inRow = first ? firstRow : count - firstRow;
        const int column = first ? index : index - firstRow;
        // A row of up to 7 keeps the full step of 80, as 560 / 7 is just that. A longer one is
        // squeezed to fit: 16 rewards leave 9 in the second row, about 62 apart.
        const double step = std::min(kEntryStep, (kFrame.width - 40) / std::max(1, inRow));
        // Spreads the row evenly about the frame's middle. For 5 pictures the first is at 300 - 2
        // * 80 - 45 = 95 and the last at 415.
        const double x = kFrame.width / 2 + (column - (inRow - 1) / 2.0) * step - 45;
        mFrame->add(TimePay::rewardPicture(_data[index]), {x, first ? 70.0 : 165.0});
    }
    mClaim->setVisible(false);
    mClaim->clearGlow();
    mBubble->show(getLanguageStr(kAllYours));
}

void PanelActivityTimePay::buildSingle() {
    const Value& entry = _data.front();
    const bool claimed = entry["geted"].truthy();
    mBand = bandOf(mFrame, claimed ? kAllClaimed : MessageId{0});
    Ref<Container> picture = TimePay::rewardPicture(entry);
    mFrame->add(picture, {kFrame.width / 2 - 45, 80});
    // A claimed tier has no progress to show, so the view ends here with the button hidden.
    if (claimed) {
        mClaim->setVisible(false);
        mBubble->show(getLanguageStr(kAllYours));
        return;
    }
    mBubble->show(getLanguageStr(kTopUpMoreGetMore));
    // Not on a band, so the line keeps this y and is written in white.
    placeProgress(200);
    mClaim->setEnabled(reached());
    if (reached()) mClaim->showGlow();
}

void PanelActivityTimePay::buildStrip() {
    mBubble->show(getLanguageStr(kTopUpMoreGetMore));
    mStrip = mFrame->add<Container>();
    mStrip->setName("strip");
    // The left edge of the first of five places, centred in the frame: (600 - 320) / 2 - 45 = 95.
    // The places are then 95, 175, 255, 335 and 415.
    const double left = (kFrame.width - (kStripShown - 1) * kEntryStep) / 2 - kIconHalf;
    for (std::size_t index = 0; index < _data.size(); ++index) {
        Ref<Container> picture = TimePay::rewardPicture(_data[index]);
        picture->setName(concat("entry", index));
        // Entries from the sixth on would stand beyond the five places, so they start hidden.
        picture->setVisible(index < kStripShown);
        mStrip->add(picture, {left + index * kEntryStep, kFrame.height - 100});
    }
    // The first child is the front of _data, the tier to be claimed next. It stays put while the
    // others move, and revealCurrent then lifts it out.
    mCurrent = static_cast<Container*>(mStrip->childAt(0));
    // All but the current slide left; the sixth comes into view as it starts.
    for (int index = 1; index < mStrip->numChildren(); ++index) {
        DisplayObject* entry = mStrip->childAt(index);
        // The sixth entry slides from 495 to 415 and so fills the fifth place. Those after it move
        // too but stay hidden.
        if (index == kStripShown) entry->setVisible(true);
        Tween& slide = AnimationClock::main().tween(entry, kStep).xTo(entry->x() - kSlide);
        // All slides take the same time, so one of them is enough to start the next stage; hooking
        // each would reveal the reward several times.
        if (index == 1) slide.onComplete(this, [this] { revealCurrent(); });
    }
    if (mStrip->numChildren() == 1) revealCurrent();
}

/// The current reward flies to the top of the frame and lights up, and its progress opens under it.
void PanelActivityTimePay::revealCurrent() {
    Container* current = mCurrent;
    if (!current) return;
    // Read now and carried through the chain, so the size chosen at its end belongs to the tier
    // the animation began with, even if _data changes meanwhile.
    const bool isEquip = _data.front()["type"].text() == "equip";
    // Three moves, each started by the end of the one before: out to the left edge at half height,
    // (0, 85), then to the top middle at (255, 20), then the change of size. The strip lies at the
    // frame's origin, so these positions hold in both.
    AnimationClock::main()
        .tween(current, kStep)
        .moveTo({0, kFrame.height / 2 - 45})
        .onComplete(this, [this, current, isEquip] {
            AnimationClock::main()
                .tween(current, kStep)
                .moveTo({kFrame.width / 2 - 45, 20})
                .onComplete(this, [this, current, isEquip] {
                    AnimationClock::main()
                        .tween(current, 0.3)
                        .scaleTo(isEquip ? 0.9 : 1)
                        .ease(Ease::inOut)
                        .onComplete(this, [this, current] {
                            DisplayTools::addEffectOne(Effect::named("e001")
                                                           .with("sc", 1.5)
                                                           .at({current->x() + kIconHalf, current->y() + kIconHalf})
                                                           .in(mFrame));
                            for (DisplayObject* child : current->children()) child->setFilter(nullptr);
                            // Added after the strip and before the progress line, so the line is
                            // drawn on top of it.
                            mBand = mFrame->add<Container>();
                            mBand->setName("band");
                            auto strip = createImage("UI_timepay_band_0000");
                            strip->setSize(kFrame.width - 40, kBandHeight);
                            mBand->add(strip, {});
                            mBand->setPosition({20, kStripBandY});
                            mBand->setScale(0.5, 0.5);
                            AnimationClock::main().tween(mBand, kStep).scaleXTo(1).scaleYTo(1);
                            // Has to come before the scaling below, because it is what makes the
                            // new mLine. The y given here is replaced in showProgress, which
                            // centres the line in the band.
                            placeProgress(kStripBandY, true);
                            mLine->setScale(0.2);
                            AnimationClock::main().tween(mLine, kStep).scaleTo(1);
                            // The button is set here and not in buildStrip, so on a freshly opened
                            // page the claim lights up together with its progress line.
                            mClaim->setEnabled(reached());
                            if (reached()) mClaim->showGlow();
                        });
                });
        });
}

void PanelActivityTimePay::placeProgress(double y, bool onBand) {
    if (mLine) mLine->dispose();
    mLine = mFrame->add<Container>();
    mLine->setName("progress");
    mLine->setY(y);
    // Set before showProgress, which takes both the ink and the final height from it.
    mLineOnBand = onBand;
    showProgress(reached());
}

/// Short of the tier: what is still to top up, then the reward's name; reached: the name alone.
void PanelActivityTimePay::showProgress(bool isReached) {
    // A top-up can arrive while the strip is still moving and no line has been made. Nothing is
    // lost, as placeProgress asks for the progress afresh when the line is made.
    if (!mLine) return;
    mLine->disposeChildren();
    const Rules::TimePayProgress now = progress();
    const Color ink = mLineOnBand ? kBandInk : Color{0xFFFFFF};
    double width = 0;
    if (!isReached) {
        auto row = make<QOZ_MutilTextFieldIcon>(getLanguageStr(kTopUpMore),
                                                concat(std::max(0.0, now.shortfall()), " ", getLanguageStr(kToClaim)),
                                                UI_MONEY_COIN_0_0000, ink, ink);
        width = row->width();
        mLine->add(row, {});
    } else {
        auto label = GlobalTextStyle::getTextField(getLanguageStr(kToClaim), 20, ink, HAlign::left, 200, 28);
        // The field is 200 wide whatever it says, so the width of its text is what counts for
        // placing the name after it.
        width = label->textWidth() + 6;
        mLine->add(label, {});
    }
    // On isEA the name is left out only in the strip view and only while the tier is short; the
    // longer line then has just the sum to show.
    const bool hideName = MainConfig::$isEA && !isReached && mStrip;
    if (!hideName) {
        auto name = GlobalTextStyle::getTextField(_firstName, 20, kNameColour, HAlign::left, 260, 28);
        name->setName("reward_name");
        // The name stands on the same middle line as the words before it, which with an icon are taller.
        mLine->add(name, {width + 4, (mLine->childAt(0)->height() - name->height()) / 2});
        width += 4 + name->textWidth();
    }
    // Centred by the words' real width: a line of 300 in the frame of 600 starts at 150.
    mLine->setX((kFrame.width - width) / 2);
    if (mLineOnBand) mLine->setY(kStripBandY + (kBandHeight - mLine->childAt(0)->height()) / 2);
}

void PanelActivityTimePay::onClaim() {
    // With all claimed, the front of _data is a claimed tier again, so it must not be sent.
    if (_data.empty() || _isGetedAll) return;
    const Value current = _data.front();
    const std::string type = current["type"].text();
    // The room for heroes and equipment is checked before the button's state, so a player with a
    // full bag hears of that first, even when the tier isn't reached yet.
    if (type == "avatar" &&
        $userData_avatarNum() >= $userData()[PlayerRecord::attrs][PlayerRecord::avatar_len].integer()) {
        return popAvatarLen();
    }
    if (type == "equip" && $userData()[PlayerRecord::my_equips].size() >= $mConfig_simple["equip_config"][0].integer())
        return popEquipFull();
    // The shortfall is named with the reward's name. With nothing short, as when a reached tier's
    // strip is still moving on a fresh page, the tap does nothing.
    if (!mClaim->enabled()) {
        const double shortfall = progress().shortfall();
        if (shortfall > 0) {
            popAlert("", Tools::formatLineX(getLanguageStr(kShortOf, shortfall, _firstName),
                                            GlobalTextStyle::COLOR_W_Y_Y_G));
        }
        return;
    }
    // Checked again at the tap, by the server's clock, because the page may have stayed open past
    // the end of the window.
    if (!Rules::isTimePayOpen(TimePay::config(), SendAndSelect::serverNowMs()))
        return popAlert("", getLanguageStr(kEnded));
    // Besides being sent, this is what storeClaim reads giftType and awardItem from for the card,
    // so both keys are needed on this side too.
    const Value asked = Value::object({{"task_key", TimePay::kTimePay},
                                       {"type", TimePay::kTimePay},
                                       {"giftType", type},
                                       {"awardItem", current["item"]},
                                       {"task_code", TimePay::claimedCount()}});
    // storeClaim brings the record up to date and buildTiers then reads the tiers again, which
    // moves the claimed one to the back and the next one to the front.
    SendServiceAMFFun::send_user_task_done(asked, RecordHalf::keeping(storeClaim, asked),
                                           drawOn(this, &PanelActivityTimePay::buildTiers));
}

void PanelActivityTimePay::onTopUp() {
    if (_dataInfo.empty()) return;
    const bool ok = progress().reachedAfterTopUp();
    // With every tier claimed the whole view is built again from the tiers as they now stand, and
    // the claim button is put away whichever view came out.
    if (ok && _isGetedAll) {
        buildTiers();
        mClaim->setVisible(false);
        mClaim->clearGlow();
        return;
    }
    // The frame is left standing, so a top-up doesn't play the strip's animation again; only the
    // line, the button and the bubble follow the new sum.
    showProgress(ok);
    mClaim->setEnabled(ok && !_isGetedAll);
    if (mClaim->enabled()) mClaim->showGlow();
    mBubble->show(getLanguageStr(_isGetedAll ? kAllYours : kTopUpMoreGetMore));
}

// The tab goes by the same key that the claim sends as its task_key.
const ActivityTabTable kTabs{{TimePay::kTimePay, []() -> Ref<PanelBase> { return make<PanelActivityTimePay>(); }}};

}  // namespace
