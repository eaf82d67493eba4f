#pragma once

#include <memory>

#include "core/ref.h"
#include "game/ports/guide.h"

class DisplayObject;
class Guide;

/// The one owner of the guide: it decides which group runs, walks it id by id, tells the battles' stories, and hands
/// the screens back at the end. Screens reach it as `guide()`; docs/guide.md tells how the pieces fit.
class GuideMaster : public RefCounted, public GuideControl {
public:
    /// The first call connects `guide()` and `cartoonPages()`.
    static GuideMaster& getOnlyExample();
    GuideMaster();
    ~GuideMaster() override;

    int checkGuide(std::string_view group = "A", Callback nextFun = {}) override;
    void startGuide(std::string_view group, int id = 1) override;
    void nextGuideStep(std::string_view group = {}) override;
    void nextGuide() override;
    void skipGuide(bool isQuit = false) override;
    void finishGuide(std::string_view group, int id = -1) override;
    void guideWait() override;
    void resumeUI(bool showMain = false) override;
    void addBlack(Callback then) override;
    int currentId() const override;
    bool letsMove(int actionNum) const override;
    bool hasGuideA() const override;
    std::string monsterId() const override;

    void initStory(const Value& storyList) override;
    bool canTellStories() const override { return true; }
    bool hasDonePreStory(std::string_view combatId) const override;
    void doPreStory(std::string_view combatId) override;

    void loadGuide() override;
    void doModuleGuide(std::string_view type, int progress) override;
    std::string checkGuideType() override;
    std::string checkGuildFight() override;

    /// Ends the guide or the story, and forgets what the player left behind.
    void logOut();

protected:
    void onDispose() override;

private:
    void setCurrentGuide(std::shared_ptr<Guide> guide);
    void enter(std::string_view group, int id);
    void nextStoryLine();
    void overGuide(bool isQuit);

    std::shared_ptr<Guide> mCurrentGuide;
    /// Absent while no story is told.
    Value mStory;
    int mNextLine = 0;
    /// Runs once, at the next `resumeUI`.
    Callback mNextFun;
    Weak<DisplayObject> mBlack;
    /// What waits for the screen to be black.
    Scope mBehindBlack;
};
