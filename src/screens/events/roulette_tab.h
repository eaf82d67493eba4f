#pragma once

#include <string>
#include <vector>

#include "core/value.h"
#include "game/ui/panel_base.h"

class AnimationClock;
class FrameClip;
class Image;
class QOZ_Scale9Button;
class TextField;
class QOZ_TimeStatus;

/// One milestone of a count: its gift is taken at `max`, and its segment of the bar runs from `min`.
struct Milestone {
    int id = 0;
    int min = 0;
    int max = 0;
    /// The threshold as the table writes it.
    std::string key;
};

/// The milestones of a table of gifts keyed by thresholds, lowest first.
std::vector<Milestone> milestonesOf(const Value& gifts);

/// A milestone's chest under the bar: greyed and still while nothing can be taken, pulsing otherwise, with the number
/// of gifts waiting.
class ItemActivityRoulette : public Container {
public:
    /// A touch dispatches `event` with {"key", "num"} on the global bus.
    ItemActivityRoulette(Milestone milestone, int labelId, std::string_view box, std::string_view event);

    const Milestone& data() const { return mData; }
    int count() const { return mData_times; }
    /// What the chest shows for this many gifts waiting.
    void showCount(int times, bool withLabel);

private:
    void setFilter(bool grey);
    void pulse();

    Milestone mData;
    int mData_times = 0;
    double mClip_timer = 0;
    Image* mBox = nullptr;
    TextField* mCount = nullptr;
};

/// The roulette's tab of the activity hub: draws of one or ten capsules, free once a UTC day, and the milestone gifts
/// of the draw count. Its milestone bar, the milestone pop-up and its claim serve the spending ranking as well.
class PanelActivityRoulette : public PanelBase {
public:
    PanelActivityRoulette();
    ~PanelActivityRoulette() override;

    /// The bar's four segments: the pixels that each fills, and where its chest stands.
    struct Segment {
        double min, max, xx;
    };
    static constexpr Segment UI_WIDTH_BY_TIMES[] = {{0, 105, 95}, {105, 270, 260}, {270, 438, 428}, {438, 610, 590}};
    /// The fill of the bar for a count within the cycle.
    static double fillFor(const std::vector<Milestone>& milestones, int count);

protected:
    void initializeHandler() override;
    void onREMOVED_FROM_STAGE() override;

    virtual void setUIs();
    virtual void upDateProgress();
    /// A chest was touched.
    virtual void onMainEvent(const Milestone& milestone, int count);
    /// The pop-up's button.
    virtual void onTRIGGERED_award();

    /// The bar and its ground, with its top at `y`.
    void addBar(double y);
    void setFill(double width);
    /// The chests under the bar, made once.
    void addChests(int labelId, std::string_view event);
    /// The milestone pop-up, for `mCurr_data`.
    void setUI_award();
    void delUI_award();
    /// Queues the cards of a gift, each hero or piece by itself.
    static void showGiftCards(const Value& gift);
    /// True when the gift's heroes or pieces fit; otherwise it shows the prompt of the bag that is full.
    static bool giftFits(const Value& gift);

    Value mFixed_gift;
    std::vector<Milestone> mArr_fixed_gift;
    /// The open milestone and how many of its gifts wait.
    Milestone mCurr_milestone;
    int mCurr_num = 0;
    std::vector<ItemActivityRoulette*> mChests;
    Container* mBarBox = nullptr;
    Container* mFillClip = nullptr;
    Ref<Container> mAward;
    Ref<QOZ_TimeStatus> mTimer;

private:
    void addMachine();
    void addButtons();
    void addDecoration();
    void onTRIGGERED_btn(int times);
    void sendService(int times);
    void reService(const Value& reply, int times);
    void startRoulette();
    void popRoulette();
    void addTicker(const Value& told);
    bool isFree() const;
    void lockInput(bool locked);

    /// A single draw, or a ten-draw, has been answered since the tab was built: no more confirmations.
    bool mWarningOne = false;
    bool mWarningTen = false;
    bool mLocked = false;
    Value mReward;
    Ref<AnimationClock> mClipClock;
    Image* mRobot = nullptr;
    Ref<FrameClip> mMachine;
    Container* mDecoration = nullptr;
    QOZ_Scale9Button* mBtnOne = nullptr;
    QOZ_Scale9Button* mBtnTen = nullptr;
    DisplayObject* mFreeLabel = nullptr;
    DisplayObject* mPriceLabel = nullptr;
    Ref<Container> mBubble;
    Ref<Container> mTicker;
};
