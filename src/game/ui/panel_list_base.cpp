/*
 * Swaps in a fresh, empty list and restarts the wait after which the screen counts as ready.
 */
#include "game/ui/panel_list_base.h"

#include "game/global/stage_metrics.h"

namespace {

constexpr double kSecondsToComeIn = 0.4;
constexpr Point kListCorner{10, 110};
constexpr double kHeightLeftFree = 230;

}  // namespace

void PanelListBase::setList() {
    isReady = false;
    // Drops the timer of an earlier call, which would otherwise set isReady before the new list
    // has had its time.
    mComingIn.reset();
    after(&mComingIn, kSecondsToComeIn, whileAlive(this, [this] { isReady = true; }));

    delList();
    const Size size{GlobalData::$mStageWidth - 2 * kListCorner.x, GlobalData::$center_height - kHeightLeftFree};
    mList = add(makeList(size, ListLayout::vertical(5, {.bottom = 35})), kListCorner);
}
