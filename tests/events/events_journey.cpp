#include "events/events_journey.h"

#include "game/ui/panel_base.h"
#include "game/ui/screen_table.h"
#include "screens/activities/activity_tabs.h"

namespace {

/// Where the hub puts the tabs that do not draw under its strip themselves.
constexpr double kBelowTheStrip = 140;

/// Holds one tab as the hub does: made without arguments, added at the top or below the strip.
class EventTabHost : public PanelBase {
public:
    explicit EventTabHost(std::string id) : mId(std::move(id)) {}

private:
    void initializeHandler() override {
        const ActivityTab* tab = ActivityTabTable::find(mId);
        if (!tab) return;
        const bool drawsBelowStrip = mId == "gamble" || mId == "fund";
        add(tab->build(), {0, drawsBelowStrip ? 0 : kBelowTheStrip});
    }

    std::string mId;
};

const ScreenTable kHost{Screen::centre<EventTabHost, std::string>(EventsJourney::kHost)};

}  // namespace
