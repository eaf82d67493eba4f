#pragma once

#include <functional>
#include <string_view>

#include "core/value.h"
#include "game/ports/port.h"

/// What the rest of the game tells the guide controller, `GuideMaster`.
class GuideControl {
public:
    using Callback = std::function<void()>;
    static constexpr int kNotStarted = -1;

    virtual ~GuideControl() = default;

    /// Starts a guide if it is due and none runs. Gives `kNotStarted`, 0 for a module's guide, else the id started.
    virtual int checkGuide(std::string_view /*group*/ = "A", Callback /*nextFun*/ = {}) { return kNotStarted; }
    virtual void startGuide(std::string_view /*group*/, int /*id*/ = 1) {}
    /// Shows the next story line or step. With a group, only that group's guide advances.
    virtual void nextGuideStep(std::string_view /*group*/ = {}) {}
    virtual void nextGuide() {}
    /// Ends the running guide at once, and tells the server nothing.
    virtual void skipGuide(bool /*isQuit*/ = false) {}
    /// Ends the running guide and reports it as done.
    virtual void finishGuide(std::string_view /*group*/, int /*id*/ = -1) {}
    /// Blocks touches until the next step.
    virtual void guideWait() {}
    virtual void resumeUI(bool /*showMain*/ = false) {}
    /// Fades to black, and calls back halfway.
    virtual void addBlack(Callback then) { then(); }
    virtual void initStory(const Value& /*storyList*/) {}
    /// The enemy of the guide's battle.
    virtual std::string monsterId() const { return {}; }
};

inline GuideControl& guide() {
    return Port<GuideControl>::get();
}
