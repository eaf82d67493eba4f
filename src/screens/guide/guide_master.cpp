/*
 * Runs one guide at a time, known by its group and its id. startGuide puts a Guide in place
 * through enter, which first stores the sandbox record, and nextGuideStep then moves either the
 * story being told or the current guide. When an id is through, nextGuide enters the following one
 * or ends the group in overGuide, which skipping and logging out reach as well. resumeUI clears
 * the overlay and runs the callback left by checkGuide once.
 */
#include "screens/guide/guide_master.h"

#include "battle/scene/game_map.h"
#include "core/log.h"
#include "core/numbers.h"
#include "game/global/app_state.h"
#include "game/global/config_tables.h"
#include "game/global/global_config.h"
#include "game/global/logout.h"
#include "game/global/main_event.h"
#include "game/global/player.h"
#include "game/global/prompts.h"
#include "game/global/selections.h"
#include "game/ui/game.h"
#include "game/ui/overlay/guide_layer.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "platform/scene/one_per_stage.h"
#include "rules/player_record.h"
#include "screens/guide/guide.h"
#include "screens/guide/guide_data.h"
#include "screens/guide/guide_tools.h"
#include "screens/guide/layout_ui_cartoon.h"
#include "screens/guide/opening.h"

using namespace GlobalData;

namespace {

constexpr double BLACK_DELAY = 0.5;
/// Up to this id the player is still asked whether to take the main guide.
constexpr int kLastIdToAsk = 2;

const Logout::Reset kEndGuide{Logout::Step::guide, [] {
                                  if ($mGameClassObject) GuideMaster::getOnlyExample().logOut();
                              }};

bool isCartoon() {
    return $mConfig_guide["groupD"]["open"].truthy();
}

/// Group to the last id that is done, for the groups that are still to be finished.
Value unfinishedGroups() {
    return $mUserData[PlayerRecord::records][PlayerRecord::guide];
}

}  // namespace

GuideMaster& GuideMaster::getOnlyExample() {
    return onePerStage<GuideMaster>();
}

GuideMaster::GuideMaster() {
    Port<GuideControl>::connect(this, this);
    // Called for its effect: the comic's constructor connects CartoonPages, so the port is there
    // before a page is shown.
    LayoutUICartoon::getOnlyExample();
}

GuideMaster::~GuideMaster() = default;

void GuideMaster::onDispose() {
    mBehindBlack.reset();
    mNextFun = {};
    setCurrentGuide(nullptr);
    RefCounted::onDispose();
}

// The pointer and $currentGuide change together here, so the name is empty exactly while no guide
// runs; the hints in GuideTools rely on that.
void GuideMaster::setCurrentGuide(std::shared_ptr<Guide> guide) {
    mCurrentGuide = std::move(guide);
    $currentGuide = mCurrentGuide ? mCurrentGuide->group : "";
}

// Starting

int GuideMaster::checkGuide(std::string_view group, Callback nextFun) {
    // A module group starts at id 1 and returns 0. Another group goes on from its record: a stored
    // 2 starts id 3 and returns 3, and a group missing from the record does not start.
    if (mCurrentGuide) return kNotStarted;
    if (Guide::isModuleGroup(group)) {
        if (GuideTools::hasDoneGuideType(group) || !Guide::exists(group, 1)) return kNotStarted;
        startGuide(group);
        // Kept after startGuide, because enter may call resumeUI, which would run the callback at
        // the start of the guide.
        if (nextFun) mNextFun = std::move(nextFun);
        return 0;
    }

    const Value lastDone = unfinishedGroups()[group];
    const int id = cutToInt(static_cast<double>(lastDone.integer()) + 1);
    if (!lastDone.exists() || !Guide::exists(group, id)) return kNotStarted;
    startGuide(group, id);
    if (group == Guide::GROUP_A && id <= kLastIdToAsk) GlobalFunction::popAskGuide();
    return id;
}

void GuideMaster::startGuide(std::string_view group, int id) {
    skipGuide();
    if (group.empty()) group = Guide::GROUP_A;
    const bool isOpening = group == Guide::GROUP_B || group == Guide::GROUP_D;
    if (group == Guide::GROUP_B && isCartoon()) group = Guide::GROUP_D;
    // The former guide has already ended here, so an id that does not exist leaves none running.
    if (!Guide::exists(group, id)) return Log::warn("The guide has no id ", id, " in group ", group);

    if (group == Guide::GROUP_A) {
        $tempTeamID = 0;
        $tempPVE_type = GlobalConfig::STATUS_PVE_NORMAL;
    }
    if (group == Guide::GROUP_A || group == Guide::GROUP_B) GuideData::buildCampaign();
    Opening::stopWeather();
    enter(group, id);
    // An opening takes its first step once the screen is black, half a second later; the other
    // groups take it at once.
    isOpening ? addBlack([this] { nextGuideStep(); }) : nextGuideStep();
}

void GuideMaster::enter(std::string_view group, int id) {
    // The record and the guide are set before resumeUI, whose event lets the screens read them.
    $gUserData = GuideData::sandboxRecord(group, id);
    setCurrentGuide(std::make_shared<Guide>(group, id));
    if ($isForceGuide()) resumeUI(true);
}

// Moving on

void GuideMaster::nextGuideStep(std::string_view group) {
    if (!group.empty() && group != $currentGuide) return;
    if (mStory) return nextStoryLine();
    // The copy keeps the guide while its last step replaces it.
    if (const auto guide = mCurrentGuide) guide->nextStep();
}

void GuideMaster::nextGuide() {
    const auto finished = mCurrentGuide;
    if (!finished) return;
    if (!finished->hasNextGuide()) return overGuide(false);
    resumeUI(true);
    enter(finished->group, finished->id + 1);
    nextGuideStep();
}

void GuideMaster::guideWait() {
    if (mCurrentGuide) overlay().guideLayer().addMaskAndStory({}, false, true);
}

void GuideMaster::resumeUI(bool showMain) {
    overlay().clear();
    if (showMain && game().mLayoutUICenter) $mEventDispatcher->dispatch(MainEvent::STAGE_CHANGEUSERDATAFORSTAGE);
    // Taken first, since it may start a guide that leaves another.
    if (const Callback next = std::exchange(mNextFun, {})) next();
}

void GuideMaster::addBlack(Callback then) {
    if (mBlack) mBlack->dispose();
    const Ref<DisplayObject> black = GuideTools::newAllMask(0);
    black->setTouchable(false);
    game().addChild(black);
    mBlack = black.get();

    // The black rises to full in the first 0.5 s, falls to 0.3 by 1 s and is then disposed. The
    // callback runs at 0.5 s, while nothing behind can be seen.
    Tween& darken = tween(black, BLACK_DELAY).fadeTo(1).ease(Ease::inOut);
    if (!GameMap::currentMap) darken.onComplete(&mBehindBlack, [] { game().setBgImgToBACKGROUND(); });
    tween(black, BLACK_DELAY).fadeTo(0.3).ease(Ease::inOut).delay(BLACK_DELAY).thenDispose();
    after(&mBehindBlack, BLACK_DELAY, std::move(then));
}

// Ending

void GuideMaster::skipGuide(bool isQuit) {
    if (mCurrentGuide) overGuide(isQuit);
}

void GuideMaster::finishGuide(std::string_view group, int id) {
    skipGuide();
    Guide::report(group, id);
}

// Needs a running guide, which skipGuide and nextGuide check. The copy keeps it readable after
// setCurrentGuide lets go of it.
void GuideMaster::overGuide(bool isQuit) {
    const auto ended = mCurrentGuide;
    const bool isModule = Guide::isModuleGroup(ended->group);
    if (!isModule && GameMap::currentMap) GameMap::currentMap->clear();
    if (ended->group == Guide::GROUP_D) LayoutUICartoon::getOnlyExample().clear();

    mStory = {};
    mBehindBlack.reset();
    setCurrentGuide(nullptr);
    unfinishedGroups().erase(ended->group);
    if (DisplayObject* black = mBlack.get()) {
        // The fade still under way would pull against the new one and dispose of the black in its
        // own time.
        stopAnimationsOf(black);
        tween(black, BLACK_DELAY).fadeTo(0).thenDispose();
    }

    // The state above is cleared first, since the waiting callback may start another guide, and
    // checkGuide refuses while one is set.
    resumeUI(!isQuit && !isModule);
    if (isQuit) return;
    // These come last: requests reach the server again, and rebuilding the screens would have closed the alert.
    if (ended->isOpening()) return Opening::showNamingScreen();
    if (!game().isPopUp_Open()) game().openNext();
}

void GuideMaster::logOut() {
    // Dropped before skipGuide, whose way through resumeUI would otherwise run the callback during
    // logout.
    mNextFun = {};
    mStory = {};
    skipGuide(true);
    GuideData::clear();
}

// Stories

void GuideMaster::initStory(const Value& storyList) {
    // A missing list counts as an empty one, so nextStoryLine goes straight to its ending.
    mStory = storyList.orElse(Value::array());
    mNextLine = 0;
    nextStoryLine();
}

void GuideMaster::nextStoryLine() {
    // With two lines, the first two calls show them, and the third drops the story, clears the
    // overlay and ends the fight on the map.
    if (mNextLine < mStory.size()) return overlay().guideLayer().addStory(mStory[mNextLine++]);
    mStory = {};
    resumeUI();
    if (GameMap::currentMap) GameMap::currentMap->endFight(false, true);
}

bool GuideMaster::hasDonePreStory(std::string_view combatId) const {
    return GuideTools::hasDonePreStory(combatId);
}

void GuideMaster::doPreStory(std::string_view combatId) {
    GuideTools::doModuleGuide(combatId);
}

// What screens ask

int GuideMaster::currentId() const {
    return mCurrentGuide ? mCurrentGuide->id : 0;
}

bool GuideMaster::letsMove(int actionNum) const {
    // Without a guide every move is allowed; with one, just the number that the step names under
    // "ma".
    return !mCurrentGuide || mCurrentGuide->stepData()["ma"].looseEquals(actionNum);
}

bool GuideMaster::hasGuideA() const {
    return unfinishedGroups().has(Guide::GROUP_A);
}

std::string GuideMaster::monsterId() const {
    return GuideData::monsterId();
}

void GuideMaster::loadGuide() {
    GuideTools::loadGuide();
}

void GuideMaster::doModuleGuide(std::string_view type, int progress) {
    GuideTools::doModuleGuide(type, progress);
}

std::string GuideMaster::checkGuideType() {
    return GuideTools::checkGuideType();
}

std::string GuideMaster::checkGuildFight() {
    return GuideTools::checkGuildFight();
}
