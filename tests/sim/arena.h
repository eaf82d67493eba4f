/*
 * Builds small battles by hand for the simulation tests, with plain templates and round constants,
 * so that an expected figure can be worked out on paper. A test adds fighters, sets talents,
 * skills or statistics on the references it gets back, then calls start, which gives the Combat to
 * attack through. The arena is also the battle's observer: it records deaths and used skills as
 * the battle reports them, and the tests read the records afterwards.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/sim/battle.h"
#include "core/json.h"
#include "core/strings.h"

/// A fighter for a test. Without arguments: a forward attacker with 1000 hit points, 100 attack and nothing else.
struct Spec {
    // Tests fill this by designated initializers, so they must name the fields in the order
    // declared here.
    int action = AvatarData::ACTION_FORWARD;
    int sign = AvatarData::SIGN_ATTACK;
    int trigger = 0;
    int line = 0;
    int pos = -1;
    int hp = 1000;
    int ap = 100;
    int dePh = 0;
    int deMa = 0;
    int speed = 300;
    int range = 300;
};

/// Round constants, under which nobody dodges or crits without the statistics for it.
inline constexpr const char* kArenaConstants = R"({
    "battle": [30, 3000, 200, 500, 0.35, 10],
    "attack": [0.1, 0.3, 1.5, 1.5, 0, 0, 100, 100, 0.5, 100, 100, 100, 100, 100, 0.5, 0.5, 1, 0.5, 0.05, 0.1, 0.3, 1]
})";

/// A battle whose fighters are written by hand. The seed 100 draws 97, 91, 20, 52, 49, 43.
class Arena : public BattleObserver {
public:
    explicit Arena(int lanes = 1, WinRule rule = WinRule::annihilation)
        : battle(tables(), lanes, std::move(rule), this) {}

    /// Team 1 stands at 1700 and team 2 at 1500 unless told otherwise.
    Fighter& add(int team, const Spec& spec = {}) {
        auto fighter = std::make_shared<Fighter>(Hero(tables(), templateId(spec.action, spec.sign, spec.trigger)));
        // goFight gives the fighter a place of its own, so setPos has to come after it.
        fighter->goFight(team, spec.line, 0, false);
        fighter->setPos(spec.pos >= 0 ? spec.pos : team == 1 ? 1700 : 1500);
        fighter->hpMax = spec.hp;
        fighter->setHp(spec.hp);
        fighter->ap = spec.ap;
        fighter->dePh = spec.dePh;
        fighter->deMa = spec.deMa;
        fighter->speed = spec.speed;
        fighter->range = spec.range;
        return battle.field().add(team, fighter);
    }

    /// An empty usage list makes a passive skill.
    static SkillSet skill(std::string_view rows, std::string_view usage = "[0, 0, 1000, 0, 0, 1]") {
        // The rows come without their outer brackets: ["back", 0.5] is parsed as [["back", 0.5]].
        const Value entry = Value::object({{"id", "S_1_1"}, {"skill", Json::parse(concat("[", rows, "]"))}});
        if (!usage.empty()) entry.set("pl", Json::parse(usage));
        return {std::make_shared<SkillSetData>(entry)};
    }

    // With use 0 the halo serves its holder alone, with 1 the holder's side, and with 2 it counts
    // against the other side; 30 percent reads back as 0.3.
    static void giveTalent(Fighter& fighter, Halo halo, double percent, int use) {
        fighter.talent = std::make_shared<const TalentData>(
            Value::object({{"pl", Value::array({static_cast<int>(halo), percent, use})}}), "T_1_2");
    }

    Combat& start(int seed = 100, int firstTeam = 1) {
        battle.start(seed, firstTeam);
        return battle.combat();
    }
    int draws() { return battle.combat().random().draws(); }
    // A failing ASSERT_TRUE leaves only this function, and the calling test runs on.
    void act(Fighter& fighter) { ASSERT_TRUE(battle.combat().checkAction(fighter, 0)); }

    void actionStarted(const Fighter& fighter) override { actors.push_back(&fighter); }
    void skillStarted(const Fighter&, const SkillSet&) override { ++skillsUsed; }
    void died(const Fighter&, const Fighter* knockedFrom) override { knockBacks.push_back(knockedFrom != nullptr); }

    Battle battle;
    std::vector<const Fighter*> actors;
    std::vector<bool> knockBacks;
    int skillsUsed = 0;

private:
    static std::string templateId(int action, int sign, int trigger) {
        return concat("A_1", action, sign, padLeft(concat(trigger), 2), "_1");
    }

    // Made at the first call and shared by all arenas, so a change to a template would reach later
    // tests.
    static const std::shared_ptr<const HeroTables>& tables() {
        static const std::shared_ptr<const HeroTables> made = [] {
            const Value heroes = Json::parse(
                R"({"A_2001_1": {"tl": [1, 1, 1], "pl": [100, 10, 50, 0, 0, 0, 0, 0, 300, 300, "", "", ""]}})");
            for (int i = 0; i < 4 * 3 * 20; ++i) {
                // Goes through each combination once, twelve to a trigger: i = 17 gives action 2,
                // sign 2 and trigger 1.
                const int action = 1 + i % 4, sign = 1 + i / 4 % 3, trigger = i / 12;
                heroes.set(templateId(action, sign, trigger),
                           Value::object({{"tl", Value::array({sign, action, 1})}, {"skill_diff", trigger}}));
            }
            return std::make_shared<HeroTables>(
                Value::object({{"system_simple", Json::parse(kArenaConstants)}, {"avatar", heroes}}));
        }();
        return made;
    }
};

inline std::vector<int> hitPoints(const Fighters& fighters) {
    std::vector<int> points;
    for (const Fighter* fighter : fighters) points.push_back(fighter->hp());
    return points;
}
