#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/scene/fight_presenter.h"
#include "battle/sim/teams.h"
#include "core/ref.h"
#include "game/command/game_map_manager.h"

/// A hero that the line-up screen offers for placing.
struct LineUpItem {
    std::string id;
    /// Used for a helper's hero and outside the campaign; otherwise the player's own record counts.
    Value record;
    /// Its slot in the player's team.
    int indexID_s = 0;
};

/// The controller of one fight, from the line-up to the result. It sends the line-up, replays the server's fight one
/// action at a time, and checks that it ends as the server's did. What is seen is up to `BattleView`.
///
///     const auto map = make<GameMap>("M_001_1", diff);
///     map->initMap(items);
///     map->randomEmbattle();
///     map->sendFight();
class GameMap : public RefCounted {
public:
    // The ids of the modes other than the campaign.
    static constexpr std::string_view RANDOM_ID = "random";
    static constexpr std::string_view PVP_ID = "pvp";
    static constexpr std::string_view GUILD_ID = "guild";
    static constexpr std::string_view FRAGMENT_ID = "fragment";
    static constexpr std::string_view EXTREME_ID = "extreme";
    static constexpr std::string_view EXPLORATION_ID = "exploration";
    static constexpr std::string_view BATTLE_OF_THE_PEAK_ID = "battle_of_the_peak";

    /// The newest controller, until it is cleared.
    static Ref<GameMap> currentMap;
    /// What makes the last controller again: its id, and its difficulty or the layout that its mode picked.
    static std::string lastCid;
    static int lastDiff;
    /// The reply of the last cleared controller that had one.
    static Value lastRe;
    /// The controller was made to play a stored reply; and that reply is a record from the server.
    static bool isLoad;
    static bool isLoadFile;

    /// Whether a helper's hero may join a campaign fight on this stage.
    static bool canHelp(std::string_view combatId);
    /// For test builds: fetches the last error log and plays its fight.
    static void sendGetCombatErrlog();
    /// Takes the next bout of a peak match as a reply to play, with the players and the combat score. The results
    /// screen reads the whole match's rewards from the last bout, so that one, or the only one, carries them too.
    static Value takePeakBout(const Value& match);
    /// Whether the peak match being played has a bout still to come after the one on the stage.
    static bool peakBoutFollows();

    /// For a stage of a campaign at a difficulty, or for a mode with one of its layouts (-1 for any). Sets the combat
    /// type, builds the field with the stage's own fighters, and becomes `currentMap`. Throws for an unknown stage.
    explicit GameMap(std::string_view id, int difficulty = 0, bool playsStoredReply = false);
    /// Ends the controller and empties the view; `resumeMusic` goes back to the music of the screens.
    void clear(bool resumeMusic = true);

    const GameMapData& gameMapData() const { return *mMap; }
    /// 1 for a hard stage of the campaign, else 0.
    int diff() const { return mDiff; }
    /// The lanes, the teams and the winners.
    const Battlefield& field() const { return mRoster.field(); }
    MapFighters getTeamList(int team) { return mRoster.team(team); }
    /// The fighter whose action is being shown, or null.
    MapFighter* currentAvatar() const { return mPresenter.currentAvatar.get(); }
    int roundNum() const { return mRoster.battle().roundNum(); }
    /// From the start of the fight to its end.
    bool isFight() const { return mIsFight; }
    /// The fight's reply; absent before it has come.
    const Value& re() const { return mReply; }
    /// Asked for its fight, whose reply has neither come nor been refused.
    bool awaitsFight() const { return mAwaitsFight; }
    bool hasRandom() const { return mReply["data"]["random_av"].truthy(); }
    /// The title, as markup.
    std::string getName() const;
    std::string musicId() const;
    std::string getBossResId() const;

    // The line-up

    /// Starts a new line-up with these heroes, none of them placed. A helper's hero comes last.
    void initMap(const std::vector<LineUpItem>& items);
    /// Places them all at random, with someone in every lane.
    void randomEmbattle();
    /// Whether a drop point, from `GameMapConfig::pixelToPos`, is on a lane and not too deep.
    bool checkAdd(double x, double pos) const;
    /// A hero of the line-up by its id, or the helper's; null when there is none.
    MapFighter* getSameAvatar(std::string_view heroId, bool isHelper = false) const;
    /// Puts a hero of the line-up down, or moves it. Lane, position and offset are kept within what is allowed.
    void addAvatar(MapFighter& hero, int lane, int pos, double offset);
    /// Takes it off the field again.
    void removeAvatar(MapFighter& hero);
    /// Where each hero of the line-up stands; nothing for one that is off the field.
    std::vector<std::optional<Placement>> myList() const;
    int getMyListNum() const;
    bool checkStart() const { return field().checkStart(); }

    // The ways into a fight

    /// Sends the line-up as the combat type demands, and plays the reply.
    void sendFight();
    /// Plays a fight reply. A controller takes only one; without one it plays its teams as they stand.
    void reSend(const Value& reply = {});
    /// Plays the reply of an automatic repeat, which has been paid for even if the repeat is off by now.
    void autoFight(const Value& reply);
    /// Plays `lastRe` again.
    void replayFight();
    /// Plays a record.
    void loadFight(const Value& reply);
    /// Plays a bout of a peak match, or an error log: a reply that brings both teams and changes nothing else.
    void playBout(const Value& reply);
    /// Closes the doors, and starts the fight behind them.
    void readyFight();
    /// For test builds: the same fight from its start, without doors.
    void replay();

    // For the view and the guide

    /// Gives every token its look for the start of the fight.
    void readyTokens();
    /// `afterStory` is how the guide says that a story which the controller began has been told.
    void endFight(bool isRestart = false, bool afterStory = false);
    /// Lets the first fighter of a side whose id contains the text bounce.
    void showSpeak(std::string_view idPart, bool isOwn);
    /// `force` sends it even while an error log is being replayed.
    void sendErrorLog(bool force = false);

    int randomSeed = 0;
    int firstTeam = 1;
    /// The view has been told to leave.
    bool isClear = false;

private:
    // game_map.cpp
    void initView();
    int speedLimit() const;
    void spreadLanes(bool tween = true);
    void later(double delay, std::function<void()> action);
    void checkBig();

    // game_map_teams.cpp
    void resetField();
    void initAvatar();
    void addToField(int team, const std::shared_ptr<MapFighter>& member);
    void place(MapFighter& hero, int lane, double depth) const;
    void rememberOffsets();
    void initByOrgin(const Value& data);
    void addRecordedTeam(int team, const Value& records);
    void completeLineUp(const Value& data);
    void addRandom(const Value& place);

    // game_map_fight.cpp
    void startFight(bool withPreStory = true);
    void readyDrop();
    void beginFight();
    void nextAction();
    void endAction();
    bool tellsChapterEnd() const;
    void showResult();

    // game_map_requests.cpp
    Value teamParameter(bool withHelperSlot) const;
    void playFirstBout();
    void takeReply(const Value& reply);
    void checkOrginTeam();
    void checkEndState();

    GameMapManager::Map mMap;
    int mDiff = 0;
    Roster mRoster;
    FightPresenter mPresenter{mRoster};

    /// The player's heroes in the order of their numbers, and last the helper's.
    MapFighters mLineUp;
    std::shared_ptr<MapFighter> mWanderer;
    /// By place in team 1, so that its fighters stay where they were when the team is built again.
    std::vector<double> mTeam1Offsets;

    Value mReply;
    /// Both teams as the client saw them start, for the error log.
    Value mInitTeam1;
    Value mInitTeam2;
    bool mIsFight = false;
    bool mAwaitsFight = false;
    /// The story that is being told comes before the fight, not after it.
    bool mAwaitsPreStory = false;
    bool mIsErrorLog = false;
    /// There is no line-up: both teams come from the reply.
    bool mIsRepeat = false;
};
