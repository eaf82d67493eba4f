#pragma once

#include <any>
#include <map>

#include "game/ui/layout_ui.h"
#include "game/ui/pages_ahead.h"
#include "game/ui/panel_base.h"

struct Screen;

/// The centre layer, and the one road by which the screens of the logged-in game are opened. What an id builds is
/// registered by its feature (screen_table.h).
class LayoutUICenter : public LayoutUI {
public:
    /// `isF` marks the layer's own first show of the hub. With `noSave` the current screen id stays as it is.
    /// `data` goes to the panel's constructor. A request for the current id is ignored; "" is the hub, always.
    void showPanel(std::string id, bool isF = false, bool noSave = false, const std::any& data = {},
                   bool closePopAll = false);
    /// Builds a screen anew even when it is the current one.
    void reopen(std::string id, const std::any& data = {});
    /// The hub shown while the overlay covers the stage (`LayoutUIAnimation::coverStage`) is brought up to date only
    /// by this, once the cover is gone, if it is still the current screen; or when it is shown again or a pop-up
    /// opens over it.
    void uncoverHub();

    /// The panel built last for an id, or null once that is closed or replaced.
    template <class Panel = PanelBase>
    Panel* panel(std::string_view id) const {
        return dynamic_cast<Panel*>(slotOf(id));
    }
    /// Whether the id has been opened since login.
    bool wasBuilt(std::string_view id) const;
    /// The pictures that the screen's first picture shows start decoding, for a player who is about to open it: see
    /// `PagesAhead`. They are let go when it opens, or a few seconds later.
    void askAhead(std::string_view id);
    /// The same for the pictures that the entry names (`PagesAhead::askFor`).
    void askAhead(std::string_view id, const std::vector<std::string>& pictures);
    const PagesAhead& pagesAhead() const { return mAhead; }

    const std::string& screenID() const { return mScreen_ID; }
    const std::string& lastPanel_ID() const { return mLastPanel_ID; }
    void setLastPanel_ID(std::string id) { mLastPanel_ID = std::move(id); }
    /// Called by pop-ups as they leave, so that the screen below counts as uncovered again.
    void reSetLastPanel_ID() { mLastPanel_ID = mScreen_ID; }
    bool checkPanelIsCurrentScreen() const { return mLastPanel_ID == mScreen_ID; }

    /// The id last shown without `noSave`. Emptying it lets that id be requested again.
    std::string mCurrPanel;

protected:
    void init() override;
    void onDispose() override;

private:
    void letGoLater(std::uint64_t asking);
    void showHub(bool isF, bool advanceGuide);
    void refreshHub(bool isF);
    void open(const Screen& screen, const std::any& data);
    void releaseSlot(std::string_view id);
    void subscribe(const Screen& screen);
    void addAt(PanelBase* panel);
    PanelBase* slotOf(std::string_view id) const;

    std::string mScreen_ID;
    std::string mLastPanel_ID;
    Ref<PanelBase> mPanelCenterMain;
    std::map<std::string, Weak<PanelBase>, std::less<>> mSlots;
    std::vector<std::string_view> mSubscribed;
    PagesAhead mAhead;
    /// The hub was shown under the overlay's cover and has not been brought up to date since.
    bool mHubStale = false;
};

/// Null before login.
LayoutUICenter* router();

/// `showPanel` for an id that becomes the current screen, and for one that does not. Before login they do nothing.
void showScreen(std::string id, const std::any& data = {});
void showPopUp(std::string id, const std::any& data = {});
/// `askAhead` on the router; before login nothing.
void askAhead(std::string_view id);
void askAhead(std::string_view id, const std::vector<std::string>& pictures);

/// The panel of an id while it is open, else null.
template <class Panel = PanelBase>
Panel* openPanel(std::string_view id) {
    return router() ? router()->panel<Panel>(id) : nullptr;
}
