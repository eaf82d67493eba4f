#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "rules/tables.h"
#include "server/request.h"

class HeroTables;

/// Paying and granting, and what they go by, for every feature.
namespace standin {

Rules::Tables tablesOf(const Context& context);
/// What a `Hero` is made with; read once for each state of the tables.
std::shared_ptr<const HeroTables> heroTablesOf(const Context& context);
/// The server's clock as the rules take it.
double nowSeconds(const Context& context);
/// Refuses with `Code::kLevelTooLow` until the caller's level opens the function, a key of the unlock levels.
void requireUnlocked(Request& request, std::string_view function);

/// Takes coin and credits the VIP experience for it, just as the client will; refuses when there is too little.
void payCoin(Context& context, Character& character, int amount);

/// Campaign energy, and the energy of arena and fragment fights.
enum class Energy { campaign, fragment };
/// Adding may go above the maximum; spending refuses when there is too little.
void addEnergy(Context& context, Character& character, Energy kind, int amount);
void spendEnergy(Context& context, Character& character, Energy kind, int amount);

/// Adds experience and raises the level as far as it reaches; a new level refills the campaign energy.
/// Gives the number of levels gained.
int addPlayerExp(Context& context, Character& character, double amount);

/// Adds a hero or a piece of the tables, whether or not the bag has room, and gives its key.
std::string addHero(Character& character, std::string_view templateId, int level = 1);
std::string addPiece(Character& character, std::string_view eid, int level = 1);
/// Enters a template in the handbook, as `addHero` does.
void noteCollected(Character& character, std::string_view templateId);
/// These refuse when the bag is full.
void requireHeroRoom(const Character& character);
void requirePieceRoom(const Context& context, const Character& character);

/// Grants an award map such as {"gold": 500, "avatar": {"A_1001_2": 1}}. Gives what changed, in the form that the
/// client merges into its record: new totals, and "new_avatars", "new_equips" and their like.
Value grantAward(Context& context, Character& character, const Value& award);

}  // namespace standin
