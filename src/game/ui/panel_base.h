#pragma once

#include <functional>
#include <optional>

#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/lists.h"
#include "game/ui/widgets/tab_bar_lockable.h"
#include "platform/animation/animation_clock.h"
#include "platform/scene/image.h"

class PageCounter;

/// The base of every screen and pop-up panel.
///
/// A screen builds its content in `initializeHandler`, when it first comes onto the stage. When it leaves the stage it
/// is disposed with all its children, listeners, timers and tweens, so it needs no clean-up code of its own.
///
///     void PanelChest::initializeHandler() {
///         setPopPanelBg(getLanguageStr(kTitle), {.height = 400});
///         add(make<QOZ_Scale9Button>(getLanguageStr(kOpen), 160, 60), {240, 300})->onTap(this, &PanelChest::open);
///     }
class PanelBase : public Container {
public:
    using Callback = std::function<void()>;

    struct Frame {
        double height = 730;
        double width = 640;
        bool guild = false;
        bool showClose = true;
        /// Shown right after the title.
        std::string extraTitle;
        Color extraColor = 0xFFFFFF;
    };

    /// What the page counter shows in place of the player's heroes and their limit.
    struct Counts {
        int owned = 0;
        /// 0 for the hero limit.
        int capacity = 0;
    };

    PanelBase();
    ~PanelBase() override;

    /// Rebuilds the content. The router calls it for the screen's "update_" event.
    virtual void update() {}
    /// Closes the topmost pop-up; on a screen that is no pop-up, all of them.
    virtual void onCLOSE_PANEL_SELF();
    /// Closes this pop-up even when another lies above it, and nothing when it has gone.
    void closeSelf(Callback closed = {});
    /// Whether the screen's present children take touches.
    void mouseChildren(bool touchable = false);

    /// The size of the frame, about whose middle a pop-up grows in.
    double _width = 0;
    double _height = 0;
    /// 0 on a pop-up, else -1.
    int mPop_currID = -1;
    /// Set once the list has come in. Rows hold back costly content until then.
    bool isReady = false;
    Ref<List> mList;
    Ref<TabBarLockable> mTabBar;
    Ref<TabBarLockable> mRadioBar;

protected:
    virtual void initializeHandler() {}
    /// Runs when the screen leaves the stage, while its content is still there.
    virtual void onREMOVED_FROM_STAGE() {}
    /// The frame's close button.
    virtual void onTRIGGERED_closePanel();
    virtual void onBTN_NAME_BACK() {}
    /// For the hub and the bars, which come back. They lose only the frame, bars, counter, hint and clock made here.
    void keepOffStage() { mKeptOffStage = true; }

    // Frames. Build one before anything else: a pop-up is centred by its first child.

    /// The usual frame with a title plate. With an empty title nothing is placed until `layoutPopPanelBaseUI`.
    void setPopPanelBg(const std::string& title, const Frame& frame);
    void setPopPanelBg(const std::string& title = {}) { setPopPanelBg(title, Frame()); }
    void layoutPopPanelBaseUI();
    /// A plainer frame, without a title.
    void setPopInforBg(double width = 730, double height = 640, bool showClose = true);
    void layoutPopInforUI();
    void delPopPanelBg();

    /// Puts a picture behind everything.
    void setBg(std::string_view texture, bool touchable = false);
    static Ref<SlicedImage> getImg3_info();
    static Ref<SlicedImage> getImg9_info();
    static Ref<Image> getImg_headBg(double y = -10);

    // Tab bars. `changed` runs when the selection differs from the remembered index; `created` runs once the bar has
    // been laid out, which is where a screen shows its first tab. Each builder adds the bar on top and returns it.

    TabBarLockable* setTabBar(std::vector<TabItem> tabs, Callback changed, Callback created = {}, Size tab = {117, 60},
                              bool guild = false);
    TabBarLockable* setSmallTabBar(std::vector<TabItem> tabs, Callback changed, Callback created = {},
                                   Size tab = {115, 55}, double fontSize = 20);
    TabBarLockable* setEliteTabBar(std::vector<TabItem> tabs, Callback changed, Callback created = {},
                                   Size tab = {115, 55}, double fontSize = 20, bool distinctLastTab = false);
    TabBarLockable* setRadioBar(std::vector<TabItem> tabs, Callback changed, Callback created = {},
                                Size tab = {95.2, 40});
    void clearTabBarBaseFun();
    void clearRadioBarBaseFun();

    // Lists. A step of -1 leaves the list at its start.

    static void setListHData(List* list, std::vector<Value> rows, RowFactory factory, int step = -1);
    /// Fills `mList`, and with `counter` shows how many heroes the player has.
    void setListTimer(std::vector<Value> rows, RowFactory factory, bool counter = true, int step = -1);

    // The counter at the foot of a list. `setPageNum` makes it; the two others fill and place it.

    void setPageNum();
    void setPageNumXY(const std::string& prefix = {}, std::optional<Counts> counts = {}, double y = 0);
    /// The figures turn red when there are too many.
    void setPageColorNumXY(const std::string& prefix = {}, std::optional<Counts> counts = {}, double y = 0);
    void delPageNum();

    /// A hint in the middle of an empty screen.
    void setTips(const std::string& text);
    void delTips();

    /// Makes `mClock`, which runs only while the screen is shown, and `mClockBox` for the clips on it.
    void setClock();
    /// The torches and gems of the draw screens, placed around their background.
    void setClock_clipA(const DisplayObject& ruler);
    void delClock();

    void onAddedToStage() final;
    void onRemovedFromStage() final;

    Ref<Image> mImgBg;
    /// The frame's background, from which screens place their content.
    Ref<SlicedImage> mImg9_baseBg;
    Ref<SlicedImage> mImg3_title;
    Ref<QOZ_TextField> mTxt_titile;
    Ref<QOZ_TextField> mTxt_add_title;
    Ref<QOZ_Button> mBtn_close;
    Ref<PageCounter> mPageNum;
    Ref<Container> mTips;
    Ref<AnimationClock> mClock;
    Ref<Container> mClockBox;
    /// The index at the bar's last change. Set it to -1 to have the next change reported whatever it is.
    int tabBarSelectedIndex = -1;
    int radioBarSelectedIndex = -1;

private:
    void addCloseButton(std::string_view texture, bool visible);
    TabBarLockable* addBar(Ref<TabBarLockable>& field, int& remembered, Ref<TabBarLockable> bar, Callback changed,
                           Callback created);
    void placePageNum(double y);

    Ref<Image> mImg_titleGrainL;
    Ref<Image> mImg_titleGrainR;
    bool isGuild = false;
    bool mBuilt = false;
    bool mKeptOffStage = false;
};
