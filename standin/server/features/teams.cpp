// The teams, the formation board and the worn equipment. A request that saves them carries the whole arrangement.

#include "rules/teams.h"
#include "rules/heroes/formation.h"

#include "core/strings.h"
#include "rules/equipment.h"
#include "rules/heroes/hero.h"
#include "rules/levels.h"
#include "rules/player_record.h"
#include "server/feature.h"
#include "server/features/economy.h"

namespace standin {
namespace {

// Saves how a player arranges teams, board and equipment, and sells places and levels on the
// formation board for stones. The saving operations rebuild each list from the request and pass
// every key through a Placer, which refuses what is not owned or is placed twice. How long a
// Placer lives decides how far a key may be reused. A board entry is a list of level and hero:
// saveTeams() writes the hero, while unlockSlot() and raiseSlot() write the level.
constexpr int kOverLeadership = 72204;

/// Takes the keys that a request places, each of which must be owned and may be placed once.
class Placer {
public:
    explicit Placer(Value owned) : mOwned(std::move(owned)) {}

    /// The key, or null for an empty place.
    Value take(const Value& key) {
        if (!key) return nullptr;
        require(key.isText() && mOwned.has(key), Code::kNotOwned);
        // insert() reports false for a key that is already in the set, which is how a second
        // placing is noticed.
        require(mTaken.insert(key.text()).second, Code::kInUse);
        return key;
    }

private:
    Value mOwned;
    std::set<std::string> mTaken;
};

int leadershipOf(Request& request, const Value& team) {
    int total = 0;
    for (const Value& key : team.elements()) {
        if (key)
            total +=
                Hero(heroTablesOf(request), key.text(), request.player()[PlayerRecord::avatars][key]).getLeadership();
    }
    return total;
}

// Builds a fresh list instead of storing what was sent, so a saved team has exactly kTeamSlots
// places even when the request lists fewer.
Value checkedTeam(Request& request, int number, const Value& sent, Placer& heroes) {
    require(sent.isArray() && sent.size() <= Rules::kTeamSlots);
    const Rules::Tables tables = tablesOf(request);
    const Value& player = request.player();
    const int level = player[PlayerRecord::lv].integer();

    const Value team = Value::array();
    for (int slot = 0; slot < Rules::kTeamSlots; ++slot) {
        team.push(heroes.take(sent[slot]));
        // The stricter of the two levels counts: a slot open from 10 in a team open from 15 needs
        // level 15. Empty places are not held to it.
        const int needed = std::max(Rules::teamSlotUnlockLevel(tables, slot), Rules::teamUnlockLevel(tables, number));
        require(!team[slot] || level >= needed, Code::kLevelTooLow);
    }
    // A star-up can lift a team over the limit; its owner must still be able to rearrange it.
    const int limit = std::max(Rules::leadership(tables, level, player[PlayerRecord::vip_lv].integer()),
                               leadershipOf(request, player[PlayerRecord::team][number]));
    require(leadershipOf(request, team) <= limit, kOverLeadership);
    return team;
}

Value saveTeams(Request& request) {
    const Value& player = request.player();
    const std::vector<Value> sent = request.listParam("team");
    // The number of teams is fixed by the record; a request can neither add nor drop one.
    require(std::ssize(sent) == player[PlayerRecord::team].size());

    // The board shares its heroes with the main team; every other team may use them again.
    Placer mainHeroes(player[PlayerRecord::avatars]);
    for (int number = 0; number < std::ssize(sent); ++number) {
        // Made anew for each team, so that a hero is unique within a team but not across them.
        Placer ownHeroes(player[PlayerRecord::avatars]);
        player[PlayerRecord::team].set(
            number, checkedTeam(request, number, sent[number], number == 0 ? mainHeroes : ownHeroes));
    }
    // The main team may not be left empty.
    require(std::ranges::any_of(player[PlayerRecord::team][0].elements(), &Value::truthy));

    // Which places are open, and their levels, are not the client's to say.
    const Value sentBoard = request.params()["dn"];
    const Value board = player[PlayerRecord::attrs][PlayerRecord::dn];
    for (const std::string& place : sentBoard.keys()) require(board.has(place), Code::kNotOpen);
    // Goes through the open places and not the sent ones, so an open place that the request leaves
    // out loses its hero. The level in the entry is not touched.
    for (const auto& [place, entry] : board.members()) {
        entry.set(Rules::kBoardHero, mainHeroes.take(sentBoard[place][Rules::kBoardHero]));
    }
    player[PlayerRecord::attrs].set(PlayerRecord::team_num,
                                    request.intParam("team_num", 0, player[PlayerRecord::team].size() - 1));
    return Value::object();
}

Value dress(Request& request) {
    const Value& player = request.player();
    const std::vector<Value> sent = request.listParam("data");
    require(std::ssize(sent) == Rules::kTeamSlots);

    // One Placer serves all places, so a piece can be worn only once in the whole arrangement.
    Placer pieces(player[PlayerRecord::my_equips]);
    for (int place = 0; place < Rules::kTeamSlots; ++place) {
        require(sent[place].isArray() && sent[place].size() <= Rules::kEquipSlots);
        for (int slot = 0; slot < Rules::kEquipSlots; ++slot) {
            const Value key = pieces.take(sent[place][slot]);
            // Pieces are stored by place in the team, not by hero. Null is stored as well, which
            // is how a piece is taken off.
            player[PlayerRecord::as_equips][place].set(slot, key);
            if (!key) continue;
            // A piece fits if its eid contains the text that stands for the slot's kind.
            require(contains(player[PlayerRecord::my_equips][key]["eid"].text(), Rules::equipKindOfSlot(slot)));
            require(player[PlayerRecord::lv].integer() >= tablesOf(request).simple("equip_show")[slot].integer(),
                    Code::kLevelTooLow);
        }
    }
    return Value::object();
}

FormationSlot namedSlot(Request& request) {
    const Value row = tablesOf(request).simple("dn")[request.textParam("key")];
    require(row.exists());
    return FormationSlot(row);
}

Value boardAndStones(const Value& attrs) {
    return Value::object({{"dn", attrs["dn"]}, {"dn_stone", attrs[PlayerRecord::dn_stone]}});
}

Value unlockSlot(Request& request) {
    const std::string key = request.textParam("key");
    const FormationSlot slot = namedSlot(request);
    const Value attrs = request.player()[PlayerRecord::attrs];
    require(!attrs["dn"].has(key), Code::kAlreadyDone);
    require(slot.canBeUnlocked(key, attrs["dn"]), Code::kNotOpen);
    require(request.player()[PlayerRecord::lv].integer() >= slot.unlockLevel, Code::kLevelTooLow);

    // The price is taken before the place is entered, so too few stones stop the request with the
    // board unchanged.
    spend(attrs, "dn_stone", slot.unlockStones, Code::kNotEnoughMaterial);
    // A new place starts at level 1 without a hero.
    attrs["dn"].set(key, Value::array({1, nullptr}));
    return boardAndStones(attrs);
}

Value raiseSlot(Request& request) {
    const FormationSlot slot = namedSlot(request);
    const Value attrs = request.player()[PlayerRecord::attrs];
    const Value entry = attrs["dn"][request.textParam("key")];
    require(entry.exists(), Code::kNotOpen);
    // The player agreed to the price of the level that the request names.
    const int level = FormationEntry(entry).level;
    // This also stops a repeated request: once level 3 has become 4, a second one that still names
    // 3 is refused.
    require(request.intParam("lv") == level);
    require(level < tablesOf(request).simple("dn_lv").integer(), Code::kLimitReached);

    // The price goes by the level being left, so raising 3 to 4 costs what level 3 asks.
    spend(attrs, "dn_stone", slot.stonesToRaise(level), Code::kNotEnoughMaterial);
    entry.set(0, level + 1);
    return boardAndStones(attrs);
}

const Feature kTeams = Feature("teams")
                           .operation("user.fix_team", saveTeams)
                           .operation("user.dn_unlock", unlockSlot)
                           .operation("user.dn_lvup", raiseSlot)
                           .operation("user.equip_dress", dress);

}  // namespace
}  // namespace standin
