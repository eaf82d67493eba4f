// Whole fights with every kind of skill, talent and win rule, whose ends a separate model of the rules worked out.

#include <gtest/gtest.h>

#include "battle/sim/battle.h"
#include "battle/sim/teams.h"
#include "core/files.h"
#include "core/json.h"
#include "core/strings.h"

namespace {

/// The winner, the number of draws, and each fighter's hit points and place.
std::string endOf(Battle& battle) {
    std::string end = concat(battle.winner(), " ", battle.combat().random().draws());
    for (const int team : {1, 2}) {
        for (const Fighter* fighter : battle.field().getTeamList(team)) {
            end += concat(" ", fighter->hp(), "/", fighter->hpMax, "@", fighter->line(), ":", fighter->pos());
        }
    }
    return end;
}

Value recordOf(const Value& columns, const Value& row) {
    const Value record = Value::object();
    for (int i = 0; i < columns.size(); ++i) record.set(columns[i].text(), row[i]);
    return record;
}

}  // namespace

TEST(KnownFights, EndToTheLastHitPointAndDraw) {
    const Value known = Json::parse(*Files::read(Files::shareFolder() + "/fixtures/known_fights.json"));
    const auto tables = std::make_shared<HeroTables>(known["config"]);
    ASSERT_FALSE(known["fights"].empty());
    for (const Value& fight : known["fights"].elements()) {
        Battle battle(tables, fight["lanes"].integer(), WinRule(fight["win"]));
        for (const int team : {1, 2}) {
            for (const Value& row : fight["teams"][team - 1].elements()) {
                battle.field().add(team, makeRecordedFighter(tables, recordOf(known["columns"], row), team));
            }
        }
        battle.start(fight["seed"].integer(), fight["first"].integer());
        battle.run();
        EXPECT_EQ(endOf(battle), fight["end"].text()) << "seed " << fight["seed"].integer();
    }
}
