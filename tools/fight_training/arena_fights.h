#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/sim/battle.h"
#include "core/files.h"
#include "core/json.h"

// Arena fights drawn from a number, on the stand-in world's tables: what the fight benchmarks play, and what the
// release build plays to profile the fight's libraries.

/// The tables that the fights read, from the world beside the program.
inline std::shared_ptr<const HeroTables> arenaWorldTables() {
    const Value config = Value::object();
    for (const char* file : {"battle", "heroes", "skills", "talents"}) {
        const Value tables = Json::parse(Files::read(Files::shareFolder() + "/world/tables/" + file + ".json").value());
        for (const auto& [name, table] : tables.members()) {
            for (const auto& [key, entry] : table.members()) config.ensureObject(name).set(key, entry);
        }
    }
    return std::make_shared<HeroTables>(config);
}

/// Arena fights with skills and talents: the heroes, talents, places and seed of each are drawn from the fight's
/// number.
class ArenaFights {
public:
    ArenaFights() : mTables(arenaWorldTables()), mTalents(mTables->table("talent").keys()) {
        mHeroes = mTables->table("avatar").keys();
        std::erase_if(mHeroes, [](const std::string& id) { return !id.starts_with("A_1") || !id.ends_with("_5"); });
    }

    /// Fight `seed` of `size` against `size` over at most three lanes, ready to run.
    std::unique_ptr<Battle> make(int seed, int size, BattleObserver* observer = nullptr) const {
        BattleRandom picks(seed);
        auto battle = std::make_unique<Battle>(mTables, std::min(size, 3), WinRule::suddenDeath, observer);
        for (int i = 0; i < 2 * size; ++i) {
            const Value record =
                Value::object({{"lv", 50}, {"slv", 5}, {"talent", mTalents[picks.getRandom(mTalents.size())]}});
            auto fighter = std::make_shared<Fighter>(mTables, mHeroes[picks.getRandom(mHeroes.size())], record);
            fighter->goFight(1 + i % 2, i / 2 % battle->field().lanes(), picks.getRandom(36) / 100.0, i < 2);
            battle->field().add(1 + i % 2, fighter);
        }
        return battle;
    }

private:
    std::shared_ptr<const HeroTables> mTables;
    std::vector<std::string> mHeroes;
    std::vector<std::string> mTalents;
};
