/*
 * Ties a `Hero` to the player's record and scores it for the feeding, selling and expedition
 * lists. The first half finds the record, equipment and companions, falling back on the player's
 * own wherever an argument is absent. The scores add terms of very different sizes, so that a
 * large one, such as being locked or carrying a gift, outweighs all the fine differences in yield
 * below it. `getIdValue` comes last and separates equals.
 */
#include "game/module/avatar.h"

#include <algorithm>

#include "core/strings.h"
#include "game/global/player.h"
#include "game/global/selections.h"
#include "rules/ids.h"
#include "rules/player_record.h"

namespace {

// What a score loses for each thing that makes a hero worth keeping.
constexpr double kNeverPicked = 10'000'000;
constexpr double kPerStep = 10'000;
constexpr double kTransformed = 7'000'000;
constexpr double kStarUpMaterial = 100'000;

/// How much of one yield a hero gives for each of the other, up to 10. Nothing of either counts as 0.
double yieldRatio(double wanted, double other) {
    // 30 for 20 gives 1.5. When `other` alone is 0 the floating-point division gives infinity,
    // which the cap turns into 10.
    return wanted == 0 && other == 0 ? 0 : std::min(10.0, wanted / other);
}

// The base ranks the kind of gift and the amount ranks within it: base 2,000,000 with a gift of 3
// gives 2,003,000.
double giftWeight(double base, double gift) {
    return gift == 0 ? 0 : base + gift * 1000;
}

}  // namespace

// For a star-up an absent record is passed on as it is; a lookup would find the hero as it stands
// before the star-up.
Avatar::Avatar(std::string_view heroId, const Value& record, bool isStarUp)
    : Hero(heroTables(), heroId, record.exists() || isStarUp ? record : getUserAvatarObj(replaceAll(heroId, ".", ""))) {
}

Avatar Avatar::ofExploration(std::string_view key) {
    return Avatar(key, findHeroRecord(GlobalData::$exploration_select_avatar, key));
}

Value Avatar::getUserAvatarObj(std::string_view heroId, const Value& player) {
    return findHeroRecord(player.orElse(GlobalData::$userData())["avatars"], heroId);
}

int Avatar::getIndex() const {
    return GlobalData::$userData()[PlayerRecord::team][0].indexOf(id);
}

void Avatar::setEquips(const Value& ownRow) {
    const Companions own = Companions::ofPlayer(GlobalData::$userData(), id);
    Hero::setEquips(ownRow.orElse(own.worn), own.equipRecords);
}

void Avatar::setDestinyAndDN(std::string_view heroId, const Value& team, const Value& equipRows,
                             const Value& equipRecords, const Value& board) {
    const Value& player = GlobalData::$userData();
    const std::string bonded(heroId.empty() ? id : heroId);
    Companions companions = Companions::ofPlayer(player, bonded);
    companions.team = team.orElse(companions.team);
    companions.equipRecords = equipRecords.orElse(companions.equipRecords);
    companions.board = board.orElse(companions.board);
    // With all three given, `equipRows` is already this hero's row. Otherwise it is a table of
    // rows by place in the team, so `companions.team` has to be settled before the index is taken.
    const bool isOthers = team && equipRows && equipRecords;
    companions.worn =
        isOthers ? equipRows : equipRows.orElse(player[PlayerRecord::as_equips])[companions.team.indexOf(bonded)];
    Hero::setDestinyAndDN(bonded, companions, player[PlayerRecord::avatars]);
}

bool Avatar::isSpokenFor() const {
    // The hero being fed is compared by its whole id, locks by the instance part alone.
    return GlobalData::$tempAvatarBetter["id"].text() == id || getIndex() >= 0 ||
           GlobalData::$tempAvatarLock.has(Rules::instanceOf(id));
}

double Avatar::getIdValue() const {
    return textToNumber(field(avatarData().id, "_", 1)) * 0.001;
}

bool Avatar::isSwallowProtect(const Hero& target) const {
    const AvatarData& data = avatarData();
    const bool isPrecious = getType() == Rules::kHeroKind || getStar() >= 5 || morph > 0 || getPithNum() > 0;
    // Food worth more as gold is held back too: 160 gold for 100 experience is a ratio of 1.6,
    // above the limit of 1.5.
    const bool hasBetterUse = data.offerExp > 50'000 || yieldRatio(data.offerGold, data.offerExp) > 1.5 ||
                              data.skillExp != 0 || data.loveExp != 0;
    return isSpokenFor() || target.lv >= target.getLvMax() || isPrecious || hasBetterUse;
}

double Avatar::giftValueFor(const Hero& target) const {
    const AvatarData& data = avatarData();
    // Skill experience is of use only to a target that has a skill below the top level. For others
    // each point costs 10,000.
    const bool learns = !target.avatarData().skill0.empty() && target.slv < tables().topSkillLevel();
    const double wasted = learns ? 0 : data.skillExp * kPerStep;
    // Gifts are kept from a target that is no hero: love experience of 2 takes off 2,002,000. For
    // a hero that can still gain love, the same gift adds 4,002,000.
    if (target.getType() != Rules::kHeroKind) {
        return -giftWeight(2'000'000, data.loveExp) - giftWeight(1'000'000, data.skillExp) - wasted;
    }
    const bool loves = target.getLoveList().level < tables().love().topLevel();
    return (loves ? giftWeight(4'000'000, data.loveExp) : 0) + (learns ? giftWeight(3'000'000, data.skillExp) : 0) -
           wasted;
}

double Avatar::keepValue() const {
    // Phase 2 and skill level 3 give 20,000 + 20,000 = 40,000, as the first skill level is free.
    // Any `morph` above 0 adds the same 7,000,000.
    return phase * kPerStep + std::max(0, slv - 1) * kPerStep + (morph > 0 ? kTransformed : 0);
}

double Avatar::getSwallowValue(const Hero& target) const {
    const double gives = avatarData().offerExp;
    const double sells = avatarData().offerGold;
    // Favours food that gives much experience and sells for little: 100 experience against 50 gold
    // makes 400 + 70 + 0.1 + 50 = 520.1.
    double score = yieldRatio(gives, sells) * 200 + std::max(-sells * 0.1, gives * 1.2 - sells) + gives * 0.001 + 50;

    if (isSpokenFor()) score -= kNeverPicked;
    if (target.lv >= target.getLvMax()) score -= gives;
    if (getType() == Rules::kHeroKind) {
        score -= 100'000 + getStar() * 20'000 + getPithNum() * 100.0;
    } else if (getPithNum() > 0) {
        score += 2'000'000 + getPithNum() * 100.0;
    }
    score += giftValueFor(target);
    // The level weighs little up to 20 and then jumps: level 20 takes off 20, level 21 takes off
    // 21,000.
    score -= (lv > 20 ? lv * 1000 : lv) + getStar() * 10 + keepValue() + (isStarUpStuff() ? kStarUpMaterial : 0);
    return score + getIdValue();
}

double Avatar::getSellValue() const {
    const double gives = getOfferExp();
    const double sells = avatarData().offerGold;
    // The feeding score with the roles swapped, so that what sells well and feeds poorly comes
    // first.
    double score = yieldRatio(sells, gives) * 200 + std::max(-gives * 0.1, sells - gives) + sells * 0.001 + 250;

    if (getType() == Rules::kHeroKind) score -= kNeverPicked;
    score -= giftWeight(2'000'000, avatarData().loveExp) + giftWeight(1'000'000, avatarData().skillExp);
    if (getPithNum() > 0) score -= 500'000 + getPithNum() * 100.0;
    score -= (lv > 10 ? lv * 1000 : lv) + getStar() * 100 + loveExp * 60'000.0;
    score -= keepValue() + (isStarUpStuff() ? kStarUpMaterial : 0);
    return score + getIdValue();
}

double Avatar::getExpeditionValue() const {
    // Below 0, so an automatic pick stops before anything that is no hero.
    if (getType() != Rules::kHeroKind) return -1;
    const double gifts = (avatarData().skillExp + avatarData().loveExp + loveExp) * kPerStep;
    const double training = getPithNum() * 100.0 + (lv > 20 ? lv * 200 : 0) + getStar() * kPerStep;
    // The power is cut to a whole number, so its fraction cannot blur the order that the id value
    // gives to equals.
    return cutToInt(getPower(true)) - gifts - training - keepValue() + getIdValue();
}
