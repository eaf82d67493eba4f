#include "login_and_field.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <utility>

#include "battle/scene/game_map.h"
#include "battle/scene/game_map_layer.h"
#include "core/strings.h"
#include "cpu_clock.h"
#include "drive/line_up.h"
#include "game/global/global_config.h"
#include "game/global/global_data.h"
#include "game/global/quit_game.h"
#include "game/ui/game.h"
#include "game/ui/router.h"
#include "net/request_layer.h"
#include "platform/http/http.h"
#include "screens/login/layout_ui_service.h"

namespace {

constexpr int kMostSteps = 600;
/// The operation whose reply brings a campaign fight.
constexpr std::string_view kFightOperation = "user.pk_combat";

/// Both clocks from the moment it is made.
class Stopwatch {
public:
    Took took(bool shown) const {
        return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - mWall).count(),
                cpuMs(CLOCK_THREAD_CPUTIME_ID) - mMainThread, shown};
    }

private:
    std::chrono::steady_clock::time_point mWall = std::chrono::steady_clock::now();
    double mMainThread = cpuMs(CLOCK_THREAD_CPUTIME_ID);
};

/// The picture of the last step, to its last pixel.
void draw(Driver& driver) {
    driver.host().render();
    glFinish();
}

bool loginBuilt() {
    return GlobalData::$mGameClassObject && loginLayer();
}

bool loginShown() {
    return loginBuilt() && loginLayer()->isOnStage() && loginLayer()->childByName(GlobalConstUIName::SERVICE_MAIN);
}

/// Steps and draws until the login screen is built; the step that builds it and its picture are timed.
Took stepToTheLogin(Driver& driver) {
    for (int step = 0; step < kMostSteps; ++step) {
        const Stopwatch watch;
        driver.stepOnce();
        const bool built = loginBuilt();
        draw(driver);
        if (built) return watch.took(loginShown());
    }
    throw std::runtime_error("the login screen did not come by itself, step by step");
}

/// The field has taken the screens' place: the view stands on the root, and the screens are off the stage.
bool fieldOnStage() {
    const BaseLayer* view = GameMapLayer::gl().mapStage();
    return view->parent() == &game() && router() && !router()->isOnStage();
}

/// Hears of the fight's reply as it arrives, before it is handled, for as long as it lives.
class ReplyWatch {
public:
    ReplyWatch() : mBefore(SendAndSelect::hooks.beforeReply) {
        SendAndSelect::hooks.beforeReply = [this](std::string_view method) {
            if (mBefore) mBefore(method);
            if (method == kFightOperation && !mArrived) mArrived.emplace();
        };
    }
    ~ReplyWatch() { SendAndSelect::hooks.beforeReply = mBefore; }
    ReplyWatch(const ReplyWatch&) = delete;
    ReplyWatch& operator=(const ReplyWatch&) = delete;

    /// From the reply's arrival; none before it.
    const std::optional<Stopwatch>& arrived() const { return mArrived; }

private:
    std::function<void(std::string_view)> mBefore;
    std::optional<Stopwatch> mArrived;
};

}  // namespace

Took millisecondsToLoginAtStart(Driver& driver) {
    // The logos are not timed, nor drawn here.
    while (!GlobalData::$mGameClassObject) driver.stepOnce();
    draw(driver);
    const Took took = stepToTheLogin(driver);
    driver.finishLoading();
    return took;
}

Took millisecondsToEnterHub(Driver& driver) {
    driver.sendLogInAgain();
    // Only waits for the reply and takes it.
    driver.wait(0);
    for (int step = 0; step < kMostSteps && !router() && Http::inFlight() == 0; ++step) {
        const Stopwatch clock;
        driver.stepOnce();
        const bool entered = router() != nullptr;
        driver.host().render();
        glFinish();
        if (entered) return clock.took(router()->panel(GlobalConstUIName::CENTER_MAIN) != nullptr);
    }
    throw std::runtime_error("the login did not lead to the hub by itself, step by step");
}

Took millisecondsToLogin(Driver& driver) {
    // As the quit dialog's yes does.
    GlobalFunction::quitGame();
    const Took took = stepToTheLogin(driver);
    driver.logInAgain();
    draw(driver);
    return took;
}

Took millisecondsToField(Driver& driver, std::string_view stage) {
    using namespace GlobalData;
    $tempPVE_type = GlobalConfig::STATUS_PVE_NORMAL;
    selectCampaignStage(stage);
    $isNoFriendToPVE = true;
    $setPVE();
    driver.open(GlobalConstUIName::CENTER_PVE_EMBATTLE);
    draw(driver);

    std::optional<Took> reply, field;
    {
        const ReplyWatch watch;
        const Stopwatch tapped;
        driver.quickTap("btn_name_play");
        for (int step = 0; step < kMostSteps && !field; ++step) {
            const Stopwatch stepping;
            const bool awaited = !watch.arrived();
            driver.stepOnce();
            const bool swapped = fieldOnStage();
            draw(driver);
            if (awaited && watch.arrived()) reply = tapped.took(true);
            if (swapped) field = stepping.took(reply && GameMap::currentMap && GameMap::currentMap->re().exists());
        }
    }
    if (!reply || !field) throw std::runtime_error(concat("the fight on ", stage, " did not take the stage"));
    // Untimed, as after every fight: its results take the reply into the record, so that the next fight on the stage
    // finds the wandering hero that this one's may have brought.
    driver.leaveFight();
    draw(driver);
    return {std::max(reply->wall, field->wall), std::max(reply->mainThread, field->mainThread), field->shown};
}
