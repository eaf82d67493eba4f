#pragma once

#include <deque>
#include <functional>

#include "platform/scene/container.h"
#include "platform/scene/texture.h"

class AlertQueue;
class Image;
class LayoutUI;
class LayoutUIBar;
class LayoutUICenter;
class LayoutUIPop;
class PanelBase;

/// The root of the scene, as screens see it: the background, the layers, the pop-up panels, the alerts and the busy
/// veil. `RootScene` adds what needs every feature: loading, logging in and out, and the way to and from battles.
class Game : public Container {
public:
    using Callback = std::function<void()>;
    /// For `closePopForPanel`.
    static constexpr int kAllPopUps = -1;
    static constexpr int kTopPopUp = 0;

    Game();
    ~Game() override;

    void setBgImg(const std::string& name);
    void setBgImgToBACKGROUND();
    /// Takes everything above the background off the root without disposing it, to make room for a battle.
    void removeLayers();
    /// Puts the centre, top, bottom and pop-up layers on it, in this order.
    void addGameLayers();

    /// Shows the login layer.
    virtual void initUILayout() = 0;
    /// Builds the layers of the logged-in game, which begin with the hub.
    virtual void initUIGroup() = 0;
    /// Starts a new player's first battle.
    void firstMap();
    /// Fetches the whole configuration in `GlobalData::$gameLanguage`, then logs out.
    virtual void changeCfgToLanguage() = 0;

    /// Shows an alert, or queues it behind the one that is shown.
    void openPopUp(DisplayObject* alert, bool modal = true);
    /// Replaces the shown alert by the first waiting one, if any waits.
    void openNext();
    /// Closes the shown alert. Those that wait go on waiting.
    void closePopUp();
    /// Closes this alert if it is still the shown one, and shows the next when nothing has replaced it.
    void dismissPopUp(const DisplayObject* alert);
    bool isPopUp_Open() const;
    bool hasWaitingPopUps() const { return !mlist.empty(); }
    /// Forgets the waiting alerts without running their callbacks.
    void discardWaitingPopUps();

    /// Pushes a screen onto the pop-up panels; gives `kTopPopUp`.
    int openPopForPanel(PanelBase* panel);
    void closePopForPanel(int id = kAllPopUps, Callback closed = {});
    /// Closes this very panel, wherever it is in the stack; does nothing when it is not there.
    void closePanel(PanelBase* panel, Callback closed = {});

    /// Shows or removes the busy veil. Nested waits share one, and the first removal ends it.
    void setLoading();
    void delLoading();
    bool isLoading() const { return mLayoutLoading != nullptr; }

    Ref<Image> mBgImg;
    /// Before login only.
    Ref<LayoutUI> mLayoutUIService;
    /// After login only.
    Ref<LayoutUICenter> mLayoutUICenter;
    Ref<LayoutUIBar> mLayoutUITop;
    Ref<LayoutUIBar> mLayoutUIBottom;
    Ref<LayoutUIPop> mLayoutUIPop;
    const std::unique_ptr<AlertQueue> mPopUpContentManager;

protected:
    /// Disposes the centre, top, bottom and pop-up layers.
    void clearGameUI();
    void onDispose() override;

private:
    struct WaitingAlert {
        Ref<DisplayObject> content;
        bool modal;
    };

    void placeBackground();

    /// The hub and the other screens take turns, and decoding either background would cost a frame.
    Texture mPreviousBackground;
    std::deque<WaitingAlert> mlist;
    Ref<DisplayObject> mLayoutLoading;
};

/// The root: `GlobalData::$mGameClassObject`.
Game& game();
