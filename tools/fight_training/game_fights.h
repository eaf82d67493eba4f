#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "battle/sim/teams.h"
#include "core/strings.h"
#include "fight_training/arena_fights.h"
#include "rules/heroes/combat_data.h"
#include "rules/player_record.h"

// The fights that players meet, built from the stand-in world's tables as each mode of the game builds them: the
// campaign's stages and their bosses, on both difficulties, with the stage's own fighters and now and then a wandering
// hero; the events' stages; the exploration's wounded army; the guild war, the peak and the tournament between two
// players' teams; the arena and the fragment fights against the rivals' robots; and the benchmarks' own arena fights
// as a share of them. A player's heroes are of many levels, skill levels and talents, wear pieces of many levels and
// are fielded with their bonds, as `Hero::ofPlayer` fields them. Everything is drawn from the fight's number.

/// The modes, in the shares that `GameFights::kindOf` deals them.
enum class GameFightKind {
    campaign,
    hardCampaign,
    event,
    exploration,
    guildWar,
    peak,
    tournament,
    rival,
    fragment,
    arena
};

/// A fight ready to start, and the team that moves first.
struct GameFight {
    std::unique_ptr<Battle> battle;
    int firstTeam = 1;
};

class GameFights {
public:
    GameFights() : mTables(worldTables(kFiles)) {
        for (const std::string& id : mTables->table("avatar").keys()) {
            // A player owns the heroes of the first family, at any star.
            if (id.starts_with("A_1")) mOwnable.push_back(id);
        }
        mTalents = mTables->table("talent").keys();
        mPieces = mTables->table("equip").keys();
        std::erase_if(mPieces, [](const std::string& id) { return !id.starts_with("E_"); });
        mStages = mTables->table("combat_main").keys();
        mEvents = mTables->table("combat_ploy").keys();
        for (const auto& [rank, tier] : mTables->table("pvp_robot").members()) {
            for (const Value& robot : tier["robot"].elements()) mRobots.push_back(robot);
        }
    }

    /// Fifty fights in a row deal the modes in these numbers.
    static GameFightKind kindOf(int seed) {
        constexpr std::array<std::pair<GameFightKind, int>, 10> kShares{{{GameFightKind::campaign, 12},
                                                                         {GameFightKind::hardCampaign, 6},
                                                                         {GameFightKind::event, 5},
                                                                         {GameFightKind::exploration, 5},
                                                                         {GameFightKind::guildWar, 4},
                                                                         {GameFightKind::peak, 4},
                                                                         {GameFightKind::tournament, 3},
                                                                         {GameFightKind::rival, 4},
                                                                         {GameFightKind::fragment, 2},
                                                                         {GameFightKind::arena, 5}}};
        int place = seed % 50;
        for (const auto& [kind, share] : kShares) {
            if (place < share) return kind;
            place -= share;
        }
        return GameFightKind::arena;
    }

    /// Fight `seed` of the mode that `kindOf` gives it.
    GameFight make(int seed, BattleObserver* observer = nullptr) const { return make(kindOf(seed), seed, observer); }

    GameFight make(GameFightKind kind, int seed, BattleObserver* observer = nullptr) const {
        Draws draws(seed);
        switch (kind) {
            case GameFightKind::campaign: return stage(draws, mStages, "combat_main", 0, observer);
            case GameFightKind::hardCampaign: return stage(draws, mStages, "combat_main", 1, observer);
            case GameFightKind::event: return stage(draws, mEvents, "combat_ploy", 0, observer);
            case GameFightKind::exploration: return exploration(draws, observer);
            case GameFightKind::guildWar: return players(draws, 1, 1 + draws.below(3), observer);
            case GameFightKind::peak: return players(draws, 2, 5, observer);
            case GameFightKind::tournament: return players(draws, 2, 3 + draws.below(3), observer);
            case GameFightKind::rival: return rival(draws, 3, WinRule::suddenDeath, observer);
            case GameFightKind::fragment: return rival(draws, 1, WinRule(Value::array({0})), observer);
            case GameFightKind::arena: break;
        }
        return {mArena.make(seed, 1 + draws.below(6), observer), 1 + seed % 2};
    }

private:
    static constexpr std::array<const char*, 10> kFiles{"battle", "heroes",  "skills",    "basic_skills", "talents",
                                                        "bonds",  "effects", "equipment", "stages",       "rivals"};
    /// A player's heroes, and the levels that they and their pieces are drawn below.
    static constexpr int kTeam = 5;
    static constexpr int kHeroLevels = 80;
    static constexpr int kPieceLevels = 60;
    static constexpr int kMostPieces = 6;
    /// The share of the lane from the team's own end, in hundredths, that a player places a hero within.
    static constexpr int kDepths = 36;

    /// The fight's draws, never below 0.
    class Draws {
    public:
        explicit Draws(int seed) : mRandom(seed) { mRandom.getRandom(); }
        int below(std::size_t count) {
            const int modulus = static_cast<int>(count);
            return (mRandom.getRandom(modulus) % modulus + modulus) % modulus;
        }
        bool chance(int percent) { return below(100) < percent; }

    private:
        BattleRandom mRandom;
    };

    static std::shared_ptr<const HeroTables> worldTables(const std::array<const char*, 10>& files) {
        const Value config = Value::object();
        for (const char* file : files) {
            const Value tables =
                Json::parse(Files::read(Files::shareFolder() + "/world/tables/" + file + ".json").value());
            for (const auto& [name, table] : tables.members()) {
                for (const auto& [key, entry] : table.members()) config.ensureObject(name).set(key, entry);
            }
        }
        return std::make_shared<HeroTables>(config);
    }

    /// A player's record holding `heroes` heroes, all in the first team, each wearing what it was dealt.
    Value player(Draws& draws, int heroes) const {
        using namespace PlayerRecord;
        const Value record = Value::object();
        const Value avatarRecords = record.ensureObject(avatars);
        const Value pieces = record.ensureObject(my_equips);
        const Value team = Value::array();
        const Value worn = Value::array();
        for (int slot = 0; slot < heroes; ++slot) {
            const std::string& id = mOwnable[draws.below(mOwnable.size())];
            const std::string key = concat(id, "|", slot + 1);
            const int topLevel = std::min(kHeroLevels, mTables->avatars().getData(id)->lvMax);
            const int level = 1 + draws.below(std::max(topLevel, 1));
            const Value hero =
                Value::object({{"lv", level}, {"slv", 1 + draws.below(std::max(mTables->topSkillLevel(), 1))}});
            for (const char* trained : {"hp", "ap", "de_ph", "de_ma"}) hero.set(trained, draws.below(level + 1));
            if (draws.chance(80)) hero.set("talent", mTalents[draws.below(mTalents.size())]);
            avatarRecords.set(key, hero);
            team.push(key);
            const Value wearing = Value::array();
            for (int piece = draws.below(kMostPieces + 1); piece > 0; --piece) {
                const std::string pieceKey = concat("e", slot * kMostPieces + piece);
                const Value extra = Value::object();
                for (const char* stat : {"hit", "flee", "crit", "tough"}) extra.set(stat, draws.below(20));
                pieces.set(pieceKey, Value::object({{"eid", mPieces[draws.below(mPieces.size())]},
                                                    {"lv", 1 + draws.below(kPieceLevels)},
                                                    {"slv", 1 + draws.below(5)},
                                                    {"new_4attrs", extra}}));
                wearing.push(pieceKey);
            }
            worn.push(wearing);
        }
        record.set(PlayerRecord::team, Value::array({team}));
        record.set(as_equips, worn);
        return record;
    }

    /// Fields a player's heroes on `side` as the player places them: in the lanes in turn, the first leading.
    Fighters field(Draws& draws, Battle& battle, int side, int heroes) const {
        const Value record = player(draws, heroes);
        Fighters fielded;
        for (const Value& key : record[PlayerRecord::team][0].elements()) {
            auto fighter = std::make_shared<Fighter>(Hero::ofPlayer(mTables, record, key.text()));
            const int lane = static_cast<int>(fielded.size()) % battle.field().lanes();
            fighter->goFight(side, lane, draws.below(kDepths) / 100.0, fielded.empty());
            fielded.push_back(&battle.field().add(side, fighter));
        }
        return fielded;
    }

    /// A stage of `table`, the player's team of one to five beside the stage's own and now and then a wandering hero
    /// among its enemies, as the campaign fields them.
    GameFight stage(Draws& draws, const std::vector<std::string>& ids, const char* table, int diff,
                    BattleObserver* observer) const {
        const std::string& id = ids[draws.below(ids.size())];
        const Value entry = mTables->table(table)[id].clone();
        entry.set("id", id);
        const CombatData stage(mTables, entry);
        auto battle = std::make_unique<Battle>(stage.tables(), stage.line, stage.win, observer);
        field(draws, *battle, 1, 1 + draws.below(kTeam));
        for (const CombatRow& row : stage.team1List) battle->field().add(1, makeStageFighter(stage, row, 1, diff));
        for (const CombatRow& row : stage.team2List) battle->field().add(2, makeStageFighter(stage, row, 2, diff));
        if (draws.chance(20)) {
            const std::string& wanderer = mOwnable[draws.below(mOwnable.size())];
            const Wanderer encounter{Value::array(
                {0, wanderer, 1 + draws.below(kHeroLevels), 1 + draws.below(5), 0, 0, draws.chance(30), 0, 0, 0, ""})};
            const int mark = draws.below(stage.team2List.size() + 1);
            const Value place = Value::object({{"line", draws.below(stage.line)}, {"pos", 0.2}, {"mark", mark}});
            battle->field().add(2, encounter.makeFighter(stage, place, diff), mark);
        }
        return {std::move(battle), 1};
    }

    /// Up to three of the army on one lane, wounded from the fights before, against a guard's three.
    GameFight exploration(Draws& draws, BattleObserver* observer) const {
        auto battle = std::make_unique<Battle>(mTables, 1, WinRule::suddenDeath, observer);
        for (Fighter* fighter : field(draws, *battle, 1, 1 + draws.below(3)))
            fighter->setHp(std::max(1, fighter->hpMax * (20 + draws.below(81)) / 100));
        for (Fighter* fighter : field(draws, *battle, 2, 3))
            fighter->setHp(std::max(1, fighter->hpMax * (20 + draws.below(81)) / 100));
        return {std::move(battle), 1};
    }

    /// Two players' teams, the stronger first.
    GameFight players(Draws& draws, int lanes, int heroes, BattleObserver* observer) const {
        auto battle = std::make_unique<Battle>(mTables, lanes, WinRule::suddenDeath, observer);
        const double own = power(field(draws, *battle, 1, heroes));
        const double other = power(field(draws, *battle, 2, heroes));
        return {std::move(battle), own >= other ? 1 : 2};
    }

    /// The player's five against a rival's robot, which takes the lanes in turn with its short reaches in front.
    GameFight rival(Draws& draws, int lanes, WinRule rule, BattleObserver* observer) const {
        constexpr int kLongReach = 500;
        auto battle = std::make_unique<Battle>(mTables, lanes, std::move(rule), observer);
        const double own = power(field(draws, *battle, 1, kTeam));
        const Value& robot = mRobots[draws.below(mRobots.size())];
        Fighters rivals;
        for (int i = 1; i < robot.size(); ++i) {
            auto fighter = std::make_shared<Fighter>(mTables, robot[i][0].text(), robot[i]);
            const int place = i - 1;
            fighter->goFight(2, place % lanes, fighter->getRange() < kLongReach ? 0.3 : 0.1, place == 0);
            rivals.push_back(&battle->field().add(2, fighter));
        }
        return {std::move(battle), own >= power(rivals) ? 1 : 2};
    }

    static double power(const Fighters& team) {
        double sum = 0;
        for (const Fighter* fighter : team) sum += fighter->getPower(fighter->isLeader);
        return sum;
    }

    std::shared_ptr<const HeroTables> mTables;
    ArenaFights mArena;
    std::vector<std::string> mOwnable;
    std::vector<std::string> mTalents;
    std::vector<std::string> mPieces;
    std::vector<std::string> mStages;
    std::vector<std::string> mEvents;
    std::vector<Value> mRobots;
};
