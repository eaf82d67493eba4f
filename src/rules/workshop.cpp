/*
 * Computes what improving and selling equipment does to a piece's record. Alchemy progress is a
 * pair in the record, a step below three and a count of added stars; alchemySteps folds the pair
 * into one number, and afterAlchemyStep adds one to it and splits it again. The star used against
 * the configuration is the one of the piece's id plus the added ones. creditWashes writes into the
 * record it is given, while afterAlchemyStep changes a clone and leaves its argument as it was.
 */
#include "rules/workshop.h"

#include "core/numbers.h"
#include "core/strings.h"
#include "rules/equipment.h"
#include "rules/ids.h"
#include "rules/player_record.h"

namespace Rules {

namespace {

constexpr int kStepsPerStar = 3;
/// In a record's "alchemy".
constexpr int kStep = 0, kAddedStars = 1;

int addedStars(const Value& record) {
    return record["alchemy"][kAddedStars].integer();
}

int baseStar(const Value& record) {
    return starOf(record["eid"].text());
}

}  // namespace

bool hasPendingWash(const Value& player, std::string_view key) {
    return player[PlayerRecord::attrs][PlayerRecord::equip_forge]["eqid"] == Value(key);
}

void creditWashes(const Tables& tables, const Value& record, int times, bool withCoin) {
    EquipPiece piece(tables, record);
    piece.wash(times, withCoin);
    record.set("halo", Value::object({{"lv", piece.haloLv}, {"exp", piece.haloExp}}));
}

// The factor list begins at the smallest set, so two pieces read entry 0 and three read entry 1;
// `pieces` must lie between kSmallestSet and largestSet(). The fraction is cut once, from the
// whole product.
int MagicConfig::setBonus(int mark, int pieces) const {
    const Value sets = mDust["symp"];
    return cutToInt(pieces * sets[1][pieces - kSmallestSet].number() * sets[0][mark].number());
}

// Kind 0 has no kind before it, and the short circuit keeps index -1 from being read.
bool isMagicKindOpen(const EquipPiece& piece, int kind) {
    return kind == 0 || piece.magic[kind - 1] > 0;
}

// A key that is listed twice is counted twice.
SaleReturn saleReturn(const Tables& tables, const Value& player, const std::vector<std::string>& keys) {
    SaleReturn total;
    for (const std::string& key : keys) {
        const EquipPiece piece(tables, player[PlayerRecord::my_equips][key]);
        total.gold += piece.getSellGold();
        total.mark += piece.getSellMark();
        const EquipPiece::Colours dust = piece.getSellDust();
        // A negative amount counts as nothing, so that it cannot reduce the dust of the other
        // pieces: 5 and -2 give 5.
        for (int kind = 0; kind < kMagicKinds; ++kind) total.dust[kind] += std::max(dust[kind], 0);
    }
    return total;
}

double AlchemyConfig::levelFactor(int star, int step) const {
    constexpr int kLevelColumn = 1;
    // Rows are keyed by star and step, so star 4 at step 2 reads "4_2".
    return mConfig["phase"][concat(star, "_", step)][kLevelColumn].number();
}

int alchemySteps(const Value& record) {
    // Step 2 with one added star is 2 + 3 * 1 = 5. The product is taken in double, so a large star
    // count does not overflow an int on the way.
    return cutToInt(record["alchemy"][kStep].integer() + kStepsPerStar * static_cast<double>(addedStars(record)));
}

bool isAlchemyTarget(const Tables& tables, const Value& record) {
    const AlchemyConfig config(tables);
    const int star = baseStar(record) + addedStars(record);
    // The upper bound is excluded: a piece that has reached lastStar has no step left.
    return !isSkillBook(record["eid"].text()) && star >= config.firstStar() && star < config.lastStar();
}

bool isAlchemyStuff(const Tables& tables, const Value& player, std::string_view targetKey, std::string_view key) {
    const Value target = player[PlayerRecord::my_equips][targetKey];
    const Value stuff = player[PlayerRecord::my_equips][key];
    // The step within the star is not compared, so a piece one or two steps further than the
    // target still qualifies.
    return key != targetKey && stuff["eid"] == target["eid"] && addedStars(stuff) == addedStars(target) &&
           !isSkillBook(stuff["eid"].text()) && baseStar(stuff) >= AlchemyConfig(tables).firstStar() &&
           wornPosition(player[PlayerRecord::as_equips], key) < 0 && !hasPendingWash(player, key);
}

Value afterAlchemyStep(const Tables& tables, const Value& record) {
    // From step 2 with no added star, 2 + 1 = 3 splits into step 0 and one added star. The factor
    // is then looked up for the state reached, not the one left.
    const int steps = alchemySteps(record) + 1;
    const int step = steps % kStepsPerStar;
    const int added = steps / kStepsPerStar;
    const double factor = AlchemyConfig(tables).levelFactor(baseStar(record) + added, step);

    const Value next = record.clone();
    next.set("alchemy", Value::array({step, added}));
    // The level is rounded down but stays at least 1: level 57 at a factor of 0.5 becomes 28.
    next.set("lv", std::max(cutToInt(std::floor(record["lv"].number() * factor)), 1));
    return next;
}

}  // namespace Rules
