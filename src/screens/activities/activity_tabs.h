#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/ref.h"

class PanelBase;

/// The panels that the activity hub shows under its tabs. The hub owns the strip, the tab ids, their icons and open
/// tests; each feature that fills a tab registers the tab's panel here at file scope, as screens are registered:
///
///     const ActivityTabTable kTabs{
///         {ACTIVITY_FUN_ID_ROULETTE, []() -> Ref<PanelBase> { return make<PanelActivityRoulette>(); }}};
///
/// A tab id that nothing registers builds no panel: its content area stays empty.
struct ActivityTab {
    std::string_view id;
    /// A new panel of the tab, built without arguments; the hub places it and disposes it when another tab is chosen
    /// or the hub leaves.
    Ref<PanelBase> (*build)() = nullptr;
};

class ActivityTabTable {
public:
    ActivityTabTable(std::initializer_list<ActivityTab> tabs);
    ~ActivityTabTable();
    ActivityTabTable(const ActivityTabTable&) = delete;
    ActivityTabTable& operator=(const ActivityTabTable&) = delete;

    /// The registered tab of an id; null when no feature fills it.
    static const ActivityTab* find(std::string_view id);
    /// The ids of every registered tab, in order.
    static std::vector<std::string_view> ids();

private:
    std::vector<std::string_view> mIds;
};

namespace ActivityTabs {

/// The height of the hub's strip of tab buttons.
inline constexpr double kStripHeight = 140;
/// Where the hub places the panel of a tab: at the top for the tabs that leave room for the strip themselves, under
/// the strip for the others.
double panelTop(std::string_view id);

/// The tab that the activity hub selects at each build of its strip; empty stands for the task list. Callers write
/// it before they show "center_activity"; the hub never clears it, logout does.
extern std::string requested;

}  // namespace ActivityTabs
