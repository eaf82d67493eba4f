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
    /// The id within the running guide's group; 0 while none runs.
    virtual int currentId() const { return 0; }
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
    /// Tells a battle's story, and then calls `GameMap::endFight(false, true)`.
    virtual void initStory(const Value& /*storyList*/) {}
    /// False while there is no guide, so that no battle waits for the end of a story.
    virtual bool canTellStories() const { return false; }
    /// Whether the story before a stage has been told, and noting that it has.
    virtual bool hasDonePreStory(std::string_view /*combatId*/) const { return true; }
    virtual void doPreStory(std::string_view /*combatId*/) {}
    /// While a guide runs, only the hero whose number in the line-up is the step's "ma" may be dragged.
    virtual bool letsMove(int /*actionNum*/) const { return true; }
    /// Reads the progress that the device keeps for the player who has just logged in.
    virtual void loadGuide() {}
    /// Whether the player's record holds an unfinished first guide.
    virtual bool hasGuideA() const { return false; }
    /// The hint that applies now; "0" for none.
    virtual std::string checkGuideType() { return "0"; }
    /// Adds to the progress of a hint, which is done at 100.
    virtual void doModuleGuide(std::string_view /*type*/, int /*progress*/ = 100) {}
    /// "10" while the guild war is still to be pointed out.
    virtual std::string checkGuildFight() { return "0"; }
    /// The enemy of the guide's battle.
    virtual std::string monsterId() const { return {}; }
};

inline GuideControl& guide() {
    return Port<GuideControl>::get();
}
