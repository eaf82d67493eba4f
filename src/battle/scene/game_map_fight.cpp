// From the closing doors to the result, one action at a time.

#include "battle/scene/game_map.h"
#include "game/global/fight_state.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/sound_manager.h"
#include "game/ports/battle_stage.h"
#include "game/ports/guide.h"
#include "game/ui/game.h"
#include "game/ui/overlay/layout_ui_animation.h"

namespace {

constexpr MessageId kWandererArrives{20211};

// Seconds on the battle's clock.
constexpr double kDoorsTime = 3.1;
/// Outside the campaign the doors also show both teams' power.
constexpr double kPowerPanelTime = 0.5;
constexpr double kStartBannerAt = 0.5;
constexpr double kStartSoundAt = 0.7;
constexpr double kFirstRoundAt = 2;
constexpr double kWandererAt = 2.5;
// The three wanderer times count from beginFight, not from startFight: it grows at 2.5 and the
// first action follows at 3.5.
constexpr double kWandererGrowTime = FightPresenter::kLaneChangeTime / 6;
constexpr double kAfterWandererAt = 3.5;
constexpr double kBetweenActions = 0.4;
constexpr double kSuddenDeathPause = 5;
// Counted back from the moment when the joined lane is rearranged. GameMapLayer::closeLine needs
// 1.6 + 0.4 = 2 seconds to widen the open columns, which fits within it.
constexpr double kLaneClosingLead = 2.1;
constexpr double kAfterLaneChange = 1;
constexpr double kResultAt = 1.5;

}  // namespace

// Touch stays off from here until startFight turns it on again, except in a fight test. With a
// reply outside the campaign the wait is 3.1 + 0.5 = 3.6 seconds, otherwise 3.1.
void GameMap::readyFight() {
    overlay().clearAnimationLayer();
    isClear = false;
    battleView().closeDoors();
    SoundManager::getOnlyExample().playMusic(musicId());
    later(kDoorsTime + (mReply && !GlobalData::$isPVE() ? kPowerPanelTime : 0), [this] { startFight(); });
    battleView().refreashRound(0);
    battleView().sortAvatar();
    checkBig();
    if (!MainConfig::$isFightTest) game().setTouchable(false);
}

void GameMap::readyTokens() {
    for (const auto& member : mRoster.all()) {
        member->fighter->ready();
        member->token().hideActionNum();
        member->token().ready();
    }
}

// May run twice for one fight. If a story comes first, this call only hands over to the guide;
// endFight with `afterStory` then calls it again with `withPreStory` false, and that call starts
// the battle.
void GameMap::startFight(bool withPreStory) {
    // Must come before the story's early return, or the game would stay untouchable while the
    // story is told.
    game().setTouchable(true);
    if (withPreStory && mMap->preStory && !guide().hasDonePreStory(mMap->id)) {
        mAwaitsPreStory = true;
        guide().doPreStory(mMap->id);
        return guide().initStory(mMap->preStory);
    }
    if (MainConfig::$isFightTest) battleView().sortAvatar();

    // Set before the winner is checked, because endFight stops early when no fight is running and
    // would then show no result.
    mIsFight = true;
    mPresenter.actionDelay = 0;
    mRoster.battle().start(randomSeed, firstTeam);
    readyDrop();
    if (field().winner() != 0) return endFight();

    later(kStartBannerAt, [] { battleView().addStartFight(); });
    FightPresenter::playSound("startFight", kStartSoundAt, 0.9);
    later(kFirstRoundAt, [this] { beginFight(); });
    battleView().addName();
}

/// After a win the server names the enemies that drop something; any other fight shows drops that nobody gets.
void GameMap::readyDrop() {
    const Value data = mReply["data"];
    std::vector<int> dropping;
    if (data["sign"].looseEquals(1)) {
        // An entry without a usable index becomes -1, which the range check below drops, as it
        // does an index beyond the last enemy.
        for (const Value& hero : data["get_avatars"].elements()) dropping.push_back(hero["i"].integerOr(-1));
    } else {
        dropping = mRoster.battle().rollDrops();
    }
    const MapFighters enemies = mRoster.team(2);
    for (const int index : dropping) {
        if (index >= 0 && index < std::ssize(enemies)) enemies[index]->isDrop = true;
    }
}

// A wanderer joins in sight of the player only in a fresh fight. With `isLoad` set, the first
// action follows at once.
void GameMap::beginFight() {
    battleView().setReady(true);
    battleView().refreashRound(1);
    if (!mWanderer || isLoad) return nextAction();

    battleView().randomIn(GlobalLanguageStr::getLanguageStr(kWandererArrives), *mWanderer);
    mWanderer->token().shrink();
    mWanderer->token().addToLane(mWanderer->fighter->line(), -1);
    mPresenter.playEffect("RANDOM_AVATAR_EFF", mWanderer, kWandererAt);
    later(kWandererAt, [this] {
        mWanderer->token().grow(kWandererGrowTime);
        // The lane makes room only as the newcomer starts to grow; until then the others keep
        // their places.
        mRoster.autoPos(mWanderer->fighter->line());
    });
    later(kAfterWandererAt, [this] { nextAction(); });
}

// One half of the fight's loop: an action leads to endAction, which calls this again after its own
// pause. The loop stops when either half calls endFight.
void GameMap::nextAction() {
    switch (mRoster.battle().nextAction()) {
        // The delay is read after the battle has taken its turn, so a value set during the turn is
        // the one that counts.
        case Battle::Turn::acted: later(mPresenter.actionDelay, [this] { endAction(); }); break;
        case Battle::Turn::over: endFight(); break;
        // Nobody has acted in this turn, so endAction is skipped and the battle is simply asked
        // again after the pause.
        case Battle::Turn::suddenDeathBegins:
            battleView().addDeadMode();
            later(kSuddenDeathPause, [this] { nextAction(); });
    }
}

void GameMap::endAction() {
    double& delay = mPresenter.actionDelay;
    delay = kBetweenActions;
    MapFighter& actor = *mPresenter.currentAvatar;
    actor.token().hideRange();
    if (battleView().isFastest()) actor.token().snapTo(actor.spot());
    // Checked while currentAvatar is still set, since endFight itself takes the actor, hides its
    // range and arranges its lane.
    if (field().winner() != 0) return endFight();

    mRoster.autoPos(actor.fighter->line());
    mPresenter.currentAvatar = nullptr;
    // A negative result means that no lane was joined; 0 is a real lane. Because `delay` is a
    // reference, each addition also changes the presenter's actionDelay. With a lane change of T
    // seconds, the lane is arranged at 0.4 + T, the gates start 2.1 before that, and the next
    // action comes at 1.4 + T.
    if (const int joinedLane = mRoster.battle().endAction(); joinedLane >= 0) {
        delay += FightPresenter::kLaneChangeTime;
        later(delay, [this, joinedLane] { mRoster.autoPos(joinedLane); });
        later(delay - kLaneClosingLead, [] { battleView().closeLine(); });
        delay += kAfterLaneChange;
    }
    later(delay, [this] {
        battleView().sortAvatar();
        nextAction();
    });
}

// Repeated calls are harmless: without a running fight it returns, unless a story has just ended.
// At a chapter's end it runs twice, first to begin the story and then, with `afterStory`, to check
// the end state and show the result without the usual pause. A restart skips both the story and
// the check.
void GameMap::endFight(bool isRestart, bool afterStory) {
    // The flag is used up here, so the next story to end is taken as one that follows the fight.
    if (afterStory && std::exchange(mAwaitsPreStory, false)) return startFight(false);
    battleView().setReady(false);
    if (!std::exchange(mIsFight, false) && !afterStory) return;

    if (const auto actor = std::exchange(mPresenter.currentAvatar, nullptr)) {
        actor->token().hideRange();
        mRoster.autoPos(actor->fighter->line());
    }
    if (!isRestart && mReply) {
        if (!afterStory && tellsChapterEnd()) return guide().initStory(mMap->story());
        checkEndState();
    }
    if (AnimationClock* clock = battleStage().clock()) SoundManager::getOnlyExample().fadeMusic(*clock);
    later(afterStory ? 0 : kResultAt, [this] { showResult(); });
}

// True only on the normal difficulty, when the reply's next stage belongs to another battle than
// this one and there is a story that the guide can tell.
bool GameMap::tellsChapterEnd() const {
    const Value next = mReply["data"]["next_cid"];
    return mDiff == 0 && next && GameMapData::getBattleId(next.text()) != mMap->battleId() && mMap->story() &&
           guide().canTellStories();
}

void GameMap::showResult() {
    battleView().showResult(field().winner());
    // A record from the server gets the winning sound whichever side won.
    SoundManager::getOnlyExample().playSound(field().winner() == 1 || isLoadFile ? "combatWin" : "lose");
}

void GameMap::replay() {
    // Keeps beginFight from staging the wanderer's arrival again.
    isLoad = true;
    // Comes before the view is cleared, as it still hides the actor's range and arranges its lane.
    endFight(true);
    battleView().clear();
    resetField();
    initView();
    if (mReply) {
        initByOrgin(mReply["data"]);
    } else {
        initMap({});
    }
    if (GlobalData::$isPVE()) firstTeam = 1;

    checkBig();
    checkOrginTeam();
    battleView().showHud();
    readyTokens();
    battleView().sortAvatar();
    spreadLanes(false);
    SoundManager::getOnlyExample().playMusic(musicId());
    startFight();
}
