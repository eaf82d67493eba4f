#pragma once

#include <map>

#include "battle/scene/game_map.h"
#include "battle/sim/fight_check.h"
#include "core/json.h"
#include "drive/line_up.h"
#include "game/global/fight_state.h"
#include "support/journey.h"

/// A battle view that draws nothing and keeps a clock of its own, so that a whole fight takes no frames.
class BlindView : public BattleView, public Owner {
public:
    BlindView() { Port<BattleView>::connect(this, this); }

    /// Runs what is scheduled until nothing is left.
    void playOut() {
        while (!mPending.empty()) {
            auto next = mPending.extract(mPending.begin());
            now = next.key();
            next.mapped()();
        }
    }

    void delayCall(double delay, std::function<void()> call) override {
        if (delay <= 0) return call();
        mPending.emplace(now + delay, std::move(call));
    }
    void purge() override { mPending.clear(); }
    void clear() override {
        purge();
        winner = 0;
    }
    void setSpeedLimit(int level) override { speedLimit = level; }
    bool isFastest() const override { return fastest; }
    void showResult(int team) override { winner = team; }

    double now = 0;
    int winner = 0;
    int speedLimit = 0;
    bool fastest = false;

private:
    std::multimap<double, std::function<void()>> mPending;
};

/// A journey that steers the battle controller directly, as the line-up screen and the stage switch do.
class FightJourney : public Journey {
public:
    using Journey::Journey;

    /// The first team, and the helper if one is set, placed at random.
    GameMap& lineUp(std::string_view id, int diff = 0) { return lineUpFirstTeam(id, diff); }

    /// Sends the line-up and plays the fight to its result. Gives the reply's data.
    Value fight(GameMap& map) {
        map.sendFight();
        waitUntil([&] { return map.re().exists(); });
        EXPECT_EQ(startRecords(map.field().getTeamList(1)), map.re()["data"]["orgin_team_a"]);
        EXPECT_EQ(startRecords(map.field().getTeamList(2)), map.re()["data"]["orgin_team_b"]);
        view.playOut();
        return map.re()["data"];
    }

    /// Plays a reply in a new controller, as a replay does.
    GameMap& play(const Value& reply) {
        GameMap::currentMap->clear(false);
        GameMap& map = *make<GameMap>(std::string(GameMap::lastCid), GameMap::lastDiff, true);
        map.reSend(reply);
        view.playOut();
        return map;
    }

    std::vector<ServerProcess::Call> errorLogs() {
        settle();
        return server().calls("user.pk_combat_errlog");
    }

    BlindView view;
};
