#pragma once

// A new player's days, played as the game's own requests against the stand-in server: a few sittings a day, each
// taking what the game gives (sign-ins, gifts, tasks, draws), raising the heroes and pieces it brought, and spending
// the stamina on the next stage of the campaign, or on the last stage won while the next one is still too strong.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "harness/server_process.h"
#include "rules/heroes/hero_tables.h"

class Newcomer {
public:
    explicit Newcomer(ServerProcess& server);

    /// Opens the game at the instant that the server's clock shows, which stands still while he plays.
    void comeBackAt(double ms) { mNowMs = ms; }
    /// One sitting: what a player does between opening the game and closing it. `looked` runs after each step that
    /// may have opened something: every fight, and joining a guild.
    void sit(const std::function<void()>& looked);

    Value record() const { return mServer.player(); }
    const HeroTables& tables() const { return *mTables; }
    /// The guild's level, 0 outside one.
    int guildLevel() const { return mGuildLevel; }
    /// The stages won for the first time, and the stage that turned him back most often.
    int stagesWon() const { return static_cast<int>(mWon.size()); }
    int defeats() const { return mDefeats; }
    /// The first team's power, as the campaign's stages state the power that wins them.
    double teamPower() const;
    std::string hardestStage() const { return mHardest; }
    /// The last fight that the server refused, and why.
    std::string refusal() const { return mRefusal; }

private:
    Value call(std::string_view method, const Value& params = Value::object());
    /// The reply's code; 0 when the server agreed.
    int ask(std::string_view method, const Value& params = Value::object());

    void takeGifts();
    void claimTasks();
    void drawHeroes();
    void raiseHeroes();
    bool feedOnce();
    void lineUp();
    void dress();
    void raisePieces();
    void joinAGuild();
    void lookAtTheGuild();
    void fight(const std::function<void()>& looked);
    enum class Outcome { won, lost, refused };
    Outcome fightStage(const std::string& id);
    void makeRoom();

    ServerProcess& mServer;
    std::shared_ptr<const HeroTables> mTables;
    /// The stages won, in the order of the campaign, and the one that he plays again for experience.
    std::vector<std::string> mWon;
    int mSafe = -1;
    int mDefeats = 0;
    std::string mHardest;
    std::string mLostThisSitting;
    std::string mRefusal;
    int mRefusedWith = 0;
    double mNowMs = 0;
    int mGuildLevel = 0;
};
