/*
 * Computes what one piece of equipment is worth in battle and in trade. The constructor finds the
 * base stars from the id, derives the two alchemy rates from the record and then lets `init` copy
 * the levels and rolled values. The getters combine these fields with the tables at each call, so
 * a change to a public field shows at once in statistics, prices and sale order. The alchemy rates
 * are the exception: they are fixed at construction. Stars added by alchemy raise most results
 * through `getStar`.
 */
#include "rules/equip_piece.h"

#include <algorithm>
#include <numeric>

#include "core/strings.h"
#include "rules/equipment.h"
#include "rules/ids.h"

namespace Rules {

namespace {

constexpr int kStepsPerStar = 3;
/// Dismantling gives dust from this star on, one colour for each of the first four stars.
constexpr int kFirstDustStar = 3;

/// The row of the gold and dust tables. The two kinds of weapon share the first.
int slotGroup(int type) {
    // Types 1 and 2 give row 0, type 3 row 1, type 6 row 4.
    return std::max(type - 2, 0);
}

// The last element of an alchemy record holds the stars added, the first the step within the star.
int addedStars(const Value& alchemy) {
    return alchemy[alchemy.size() - 1].integer();
}

// Base star 5 with one star added and step 1 gives "6_1".
std::string phaseKey(int baseStar, const Value& alchemy) {
    return concat(cutToInt(static_cast<double>(baseStar) + addedStars(alchemy)), "_", alchemy[0].integer());
}

}  // namespace

EquipPiece::EquipPiece(const Tables& tables, const Value& record) : EquipPiece(tables, record["eid"].text(), record) {}

EquipPiece::EquipPiece(const Tables& tables, std::string_view eid, const Value& record)
    : my_data(record), mTables(tables), mData(tables.table("equip")[eid], eid), mBaseStar(starOf(eid)) {
    if (const Value alchemy = record["alchemy"]) {
        // The statistics rate stays 1 unless the phase reached is a key of the table. The gold
        // rate is multiplied up without that condition.
        if (alchemyPhases().has(phaseKey(mBaseStar, alchemy)))
            mStatsRate = getEquipAlchemyRate(record, AlchemyColumn::stats);
        mGoldRate = getEquipAlchemyRate(record, AlchemyColumn::gold);
    }
    init(record);
}

// Calling this again replaces the values but leaves the rates, the stars and `my_data` as the
// constructor set them.
void EquipPiece::init(const Value& record) {
    lv = std::max(record["lv"].integer(), 1);
    slv = record["slv"].orElse(1).integer();
    sexp = record["sexp"].numberOr(0);
    const Value rolled = record["new_4attrs"];
    hit = rolled["hit"].integer();
    flee = rolled["flee"].integer();
    crit = rolled["crit"].integer();
    tough = rolled["tough"].integer();
    // No piece has less than no halo; below it, washing would climb for billions of levels.
    haloLv = std::max(record["halo"]["lv"].integer(), 0);
    haloExp = record["halo"]["exp"].integer();
    symp = record["symp"].integerOr(-1);
    for (std::size_t colour = 0; colour < magic.size(); ++colour) magic[colour] = record["magic"][colour].integer();
}

int EquipPiece::getType() const {
    return kindOf(mData.id);
}

int EquipPiece::getAddStar() const {
    return addedStars(my_data["alchemy"]);
}

int EquipPiece::getStep() const {
    const Value alchemy = my_data["alchemy"];
    if (!alchemy || getStar() == mTables.simple("equip_alchemy")["star_lv"].integer()) return -1;
    return alchemy[0].integer();
}

int EquipPiece::getAlchemyFrame() const {
    const Value alchemy = my_data["alchemy"];
    if (!alchemy) return -1;
    const int firstStar = mTables.simple("equip_alchemy")["equip_al"].integer();
    // If the first star that can be refined is 5, a piece of 6 stars at step 1 gives 1 + 1 * 3 - 1
    // = 3.
    return cutToInt(alchemy[0].integer() + (static_cast<double>(getStar()) - firstStar) * kStepsPerStar - 1);
}

Value EquipPiece::alchemyPhases() const {
    return mTables.simple("equip_alchemy")["phase"];
}

double EquipPiece::getEquipAlchemyRate(const Value& record, AlchemyColumn column) const {
    // A record without an id is taken to belong to this piece, so its base star is used.
    const int baseStar = record["eid"] ? starOf(record["eid"].text()) : mBaseStar;
    const std::string lower = concat(baseStar, "_0");
    const std::string upper = phaseKey(baseStar, record["alchemy"]);
    double rate = 1;
    // The keys are compared as texts, as the server does.
    for (const auto& [key, phase] : alchemyPhases().members()) {
        // The lower bound is left out and the upper one included: from base star 5 up to "6_1",
        // keys such as "5_1" and "6_1" multiply in, "6_2" does not.
        if (lower < key && key <= upper) rate *= phase[static_cast<int>(column)].number();
    }
    return rate;
}

int EquipPiece::mainStat(double atLevelOne, int level) const {
    // Level 1 gives a factor of 1; at 0.1 per level, level 11 gives 2.
    const double growth = 1 + mTables.equipment().growthPerLevel() * (levelOr(level) - 1);
    return Tools::toInt(growth * atLevelOne * getHaloUpAttrs() * mStatsRate);
}

int EquipPiece::getHpMax(int level, bool withMagic) const {
    // Magic is added after the main statistic is cut to a whole number, so neither level, halo nor
    // alchemy scales it. The 0.0 makes the sum a double one, which cannot overflow an int.
    return cutToInt(static_cast<double>(mainStat(mData.hp0, level)) + (withMagic ? 0.0 + magic[0] + magic[2] : 0));
}

int EquipPiece::getDamage(int level, bool withMagic) const {
    return cutToInt(static_cast<double>(mainStat(mData.ap0, level)) + (withMagic ? 0.0 + magic[1] + magic[3] : 0));
}

int EquipPiece::getSpeed() const {
    return Tools::toInt(mData.speed * getHaloUpAttrs());
}

int EquipPiece::getRange() const {
    return Tools::toInt(mData.range * getHaloUpAttrs());
}

int EquipPiece::getPoint(int level) const {
    return cutToInt(mTables.equipment().pointsPerStarLevel() * getStar() * levelOr(level));
}

int EquipPiece::secondary(std::string_view attribute, int rolled, int level, bool checked) const {
    return checked && !mData.hasAttr(attribute) ? 0 : cutToInt(static_cast<double>(rolled) + getPoint(level));
}

int EquipPiece::getPoteMax(int level) const {
    const EquipConfig config = mTables.equipment();
    // The four level shares are part of the maximum. With 2 points and 3 potential per star and
    // level, 4 stars at level 10 give (8 + 3) * 40 = 440; the shares take 4 * 80, which leaves 120
    // for rolled values.
    return cutToInt((config.pointsPerStarLevel() * 4 + config.potentialPerStarLevel()) * getStar() * levelOr(level));
}

int EquipPiece::getPoteNow(int level) const {
    // The unchecked values are summed, so an attribute that the piece does not carry still uses up
    // its level share.
    const double used = static_cast<double>(getHit(level)) + getFlee(level) + getCrit(level) + getTough(level);
    return cutToInt(getPoteMax(level) - used);
}

double EquipPiece::getHaloUpAttrs() const {
    return 1 + mTables.halo().bonusPerLevel() * haloLv;
}

int EquipPiece::getHaloExpMax() const {
    const HaloConfig halo = mTables.halo();
    if (haloLv >= halo.topLevel()) return -1;
    // With 10 for the first level and a growth of 2, a piece of 5 stars at halo level 3 needs 10 *
    // 8 * 5 = 400.
    return cutToInt(halo.firstExpPerStar() * std::pow(halo.expGrowth(), haloLv) * getStar());
}

void EquipPiece::wash(int times, bool withCoin) {
    const HaloConfig halo = mTables.halo();
    addHaloExp(cutToInt((withCoin ? halo.expPerCoinWash() : halo.expPerMarkWash()) * times));
}

void EquipPiece::addHaloExp(int experience) {
    const int top = mTables.halo().topLevel();
    haloExp = cutToInt(static_cast<double>(haloExp) + experience);
    // The level is tested first because `getHaloExpMax` returns -1 at the top, which any
    // experience would satisfy. If two levels need 100 and 200, 350 experience climbs both and
    // leaves 50.
    while (haloLv < top && haloExp >= getHaloExpMax()) {
        // Subtract before raising the level: the amount depends on `haloLv`.
        haloExp -= getHaloExpMax();
        ++haloLv;
    }
    if (haloLv >= top) {
        haloLv = top;
        // Experience beyond the top level is dropped.
        haloExp = 0;
    }
}

int EquipPiece::getWashMark(int times) const {
    return cutToInt(getStar() * mTables.equipment().washMarksPerStar() * times);
}

int EquipPiece::getWashCoin(int times) const {
    const EquipConfig config = mTables.equipment();
    return cutToInt((config.washCoinBase() + config.washCoinPerStar() * getStar()) * times);
}

double EquipPiece::slotGoldFactor() const {
    // The factor 0 is what makes both the level price and the alchemy price of a skill book 0.
    return getType() == kBookType ? 0 : mTables.simple("equipspace_gold")[slotGroup(getType())].number();
}

int EquipPiece::getRiseGold(int level) const {
    const EquipConfig config = mTables.equipment();
    const double from = levelOr(level);
    // The table starts at one star, hence the index less 1.
    const double starFactor = mTables.simple("equipstar_gold")[getStar() - 1].number();
    const double base = config.riseGoldBase() + config.riseGoldFactor() * from * from * from;
    return Tools::toInt(base * starFactor * slotGoldFactor() * mGoldRate);
}

int EquipPiece::getAlchemyGold(std::string_view phaseKey) const {
    return cutToInt(alchemyPhases()[phaseKey][static_cast<int>(AlchemyColumn::gold)].number() * slotGoldFactor());
}

int EquipPiece::getBookUpGold() const {
    // Uses the stars of the id alone; stars from alchemy do not raise this price.
    return cutToInt(static_cast<double>(slv) * getProStar() * mTables.books().riseGold());
}

int EquipPiece::getSellGold() const {
    if (getType() == kBookType) {
        const BookConfig books = mTables.books();
        // A book returns gold for the experience of the levels below `slv` plus what it has
        // gathered since.
        return cutToInt((mData.d0 * books.curve().sumBelow(slv) + sexp) * books.sellGoldPerExp() + mData.offerGold);
    }
    // A record that says more than any piece can reach counts no further.
    const int highest = highestEquipLevel(mTables);
    // The cap also bounds the loop below. A highest level of 0 means that the tables give none,
    // and the record's level is used as it is.
    const int counted = highest > 0 ? std::min(lv, highest) : lv;
    double spent = 0;
    // A piece at level 4 sums the rises from 3, 2 and 1, each priced with its present stars and
    // gold rate.
    for (int level = counted - 1; level >= 1; --level) spent += getRiseGold(level);
    return cutToInt(std::trunc(spent * mTables.equipment().riseGoldReturned()) + mData.offerGold);
}

int EquipPiece::getSellMark() const {
    return cutToInt((0.0 + hit + flee + crit + tough) / mTables.equipment().sellMarkDivisor() * getWashMark());
}

EquipPiece::Colours EquipPiece::getSellDust() const {
    const Value config = mTables.simple("dust");
    // Three stars give tier 0 and six give tier 3. From seven on, the table holds a pair, for the
    // last two colours.
    const int tier = cutToInt(static_cast<double>(getStar()) - kFirstDustStar);
    const Value torn = config["tear"][slotGroup(getType())][tier];
    Colours dust{};
    if (tier >= std::ssize(dust)) {
        dust = {0, 0, torn[0].integer(), torn[1].integer()};
    } else if (tier >= 0) {
        dust[tier] = torn.integer();
    }
    for (std::size_t colour = 0; colour < dust.size(); ++colour) {
        // Part of the magic comes back at any star, rounded up: 7 magic at a return of 0.5 gives 4
        // dust.
        dust[colour] = cutToInt(dust[colour] + std::ceil(magic[colour] * config["return"].number()));
    }
    return dust;
}

double EquipPiece::getIdValue() const {
    // Small enough to order pieces that are otherwise alike.
    return 0.001 * textToNumber(field(mData.id, "_", 1));
}

double EquipPiece::getSellValue(bool isWorn) const {
    // Everything that makes a piece worth keeping moves it toward the end of the list.
    double value = std::sqrt(getSellGold()) + 450'000;
    if (getType() == kBookType) value -= 4'000'000;
    if (getType() == 4) value -= 3'000'000 + (slv - 1.0) * 10'000;
    if (getStar() >= 5) value -= 10'000'000;
    value -= getType() * 10;
    value -= getStar() * 100'000.0;
    // The square makes high levels weigh far more: level 11 takes off 50,000, level 21 already
    // 200,000.
    value -= std::pow(lv - 1, 2) * 500;
    if (const int marks = getSellMark()) value -= 60'000 + marks * 10.0;
    if (const double total = std::accumulate(magic.begin(), magic.end(), 0.0); total != 0)
        value -= 120'000 + total * 40;
    // The largest of the fixed deductions, to sink worn pieces toward the end.
    if (isWorn) value -= 40'000'000;
    return value + getIdValue();
}

double EquipPiece::getBookValue(bool isWorn) const {
    if (getType() != kBookType) return -1;
    // More stars, a higher book level and being worn each lower the key.
    return 90'000 - getStar() * 20'000.0 - (slv - 1.0) * 15'000 - (isWorn ? 10'000'000 : 0) + getIdValue();
}

}  // namespace Rules
