// The task tab of the activity hub: the VIP, daily and top-up gifts and the configured tasks, each a row that claims
// its reward or leads to where the task advances. The rows are in task_rows.cpp; the rules that count and gate them
// are in rules/tasks.h.

#include <algorithm>

#include "game/global/app_state.h"
#include "game/global/config_tables.h"
#include "game/global/encounter_badge.h"
#include "game/global/friends.h"
#include "game/global/language.h"
#include "game/global/logout.h"
#include "game/global/main_event.h"
#include "game/global/player.h"
#include "game/global/selections.h"
#include "game/global/stage_metrics.h"
#include "game/ports/guide.h"
#include "game/ports/hub.h"
#include "game/ui/panel_list_base.h"
#include "net/operations.h"
#include "net/server_clock.h"
#include "platform/controls/list.h"
#include "rules/player_record.h"
#include "rules/tasks.h"
#include "screens/activities/activity_hub.h"
#include "screens/activities/activity_tabs.h"
#include "screens/activities/task_rows.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;

namespace {

using namespace PlayerRecord;

/// Said by a list with no row, which a player who has done everything for the day can meet.
constexpr MessageId kNoTasks{98210};

/// What the badge and the rows read that only the task list knows.
double heroScore = 0;
/// Kept beside the record, which the operations that spend coin do not bring up to date.
double coinSpent = perPlayer(coinSpent);

}  // namespace

Rules::TaskContext ActivityHub::taskContext() {
    return {.tables = $mConfig,
            .player = $userData(),
            .nowS = SendAndSelect::$systemTimer_nowSecond,
            .friends = $tempFriend.isArray() ? $tempFriend.size() : 0,
            .heroScore = heroScore,
            .coinSpent = coinSpent};
}

namespace {

using ActivityHub::taskContext;

class PanelCenterTaskAward : public PanelListBase {
protected:
    void initializeHandler() override {
        $mEventDispatcher->on(MainEvent::UPDATE_SHOP_COIN, this, [this] { update(); });
    }

    void update() override {
        SendServiceAMFFun::send_user_task_info(
            {},
            [](const Value& reply) {
                heroScore = reply["data"]["hero_score"].number();
                coinSpent = reply["data"][time_consumecoin]["num"].numberOr(0);
            },
            drawOn(this, &PanelCenterTaskAward::showList));
    }

private:
    void showList() {
        setList();
        // The centre layer less the bottom menu over its foot and the hub's header.
        mList->setSize(640 - 20, $center_height_curr - 121 - 145);
        mList->setPosition({10, 0});
        mList->setLayout(ListLayout::vertical(5, {.bottom = 35}));
        const bool guide = !$currentGuide.empty();
        std::vector<Value> rows = Rules::taskRows(taskContext(), guide);
        for (const Value& row : rows) row.set("info", GlobalLanguageStr::getReplyStr(row["info"]));
        hub().awardIcon();
        delTips();
        if (rows.empty()) {
            setTips(getLanguageStr(kNoTasks));
        } else {
            setListTimer(rows, rowsOf<ItemTaskAward>(), false);
        }
        mList->setScrollable(!guide);
        $rndMCShow = false;
        ::guide().nextGuideStep();
    }
};

class TaskCounter : public TaskList {
public:
    int checkTaskComplete() const override { return Rules::claimableTasks(taskContext()); }
};

TaskCounter counter;
const bool connected = (Port<TaskList>::connect(&counter), true);

const ActivityTabTable kTabs{
    {ActivityHub::ACTIVITY_FUN_ID_TASK, []() -> Ref<PanelBase> { return make<PanelCenterTaskAward>(); }}};

}  // namespace
