#pragma once

#include <string_view>

#include "core/value.h"
#include "rules/player_record.h"

/// Game arithmetic that client and server share. It has no display and no globals: the configuration, the player's
/// record and the time (server seconds, `now`) are passed in.
namespace Rules {

/// An experience curve: level L needs a L^2 + b L + c.
struct Curve {
    double a;
    double b;
    double c;

    /// The first three elements of a list.
    static Curve of(const Value& list) { return {list[0].number(), list[1].number(), list[2].number()}; }
    double at(double level) const { return a * level * level + b * level + c; }
    /// The sum over the levels below this one. Rounding can leave it just short of a whole number.
    double sumBelow(double level) const {
        return a / 3 * level * level * level + (b - a) / 2 * level * level + (a / 6 - b / 2 + c) * level - c;
    }
};

// The lists of "system_simple", which are read by position. A sale switch above -1 shows the "sale" badge.

/// The player's levels.
struct LevelConfig {
    Value list;
    Curve curve() const { return Curve::of(list); }
    int topLevel() const { return list[3].integer(); }
};

/// Campaign energy.
struct EnergyConfig {
    Value list;
    double baseMax() const { return list[0].number(); }
    double maxPerLevel() const { return list[1].number(); }
    double minutesPerPoint() const { return list[2].number(); }
    int ceiling() const { return list[3].integer(); }
    int basePrice() const { return list[4].integer(); }
    int purchasesPerDay() const { return list[5].integer(); }
    int pricePerPurchase() const { return list[7].integer(); }
    double saleSwitch() const { return list[8].number(); }
};

/// The energy spent on fights for fragments.
struct FragmentEnergyConfig {
    Value list;
    int max() const { return list[0].integer(); }
    double minutesPerPoint() const { return list[1].number(); }
    int perFight() const { return list[3].integer(); }
    int purchasesPerDay() const { return list[4].integer(); }
    int pricePerPurchase() const { return list[5].integer(); }
    int basePrice() const { return list[6].integer(); }
    double saleSwitch() const { return list[7].number(); }
};

/// VIP experience, earned by spending coin.
struct VipConfig {
    Value list;
    double rate() const { return list[1].number(); }
    /// The highest level that spending reaches.
    int topLevel() const { return list[2].integer(); }
    int levelCount() const { return list[3].integer(); }
    /// No number when a new zone gives no bonus.
    double launchRate() const { return list[4].number(); }
    double launchMinutes() const { return list[5].number(); }
};

/// The size of the hero bag or of the friend list.
struct SlotsConfig {
    Value list;
    int initial() const { return list[0].integer(); }
    int perPurchase() const { return list[1].integer(); }
    int price() const { return list[2].integer(); }
    int ceiling() const { return list[3].integer(); }
    double saleSwitch() const { return list[4].number(); }
};

/// Both coefficients are cut before use.
struct LeadershipConfig {
    Value list;
    int perLevel() const { return list[0].integer(); }
    int base() const { return list[1].integer(); }
};

/// Rising, washing and selling equipment.
struct EquipConfig {
    Value list;
    int bagSize() const { return list[0].integer(); }
    double growthPerLevel() const { return list[1].number(); }
    double pointsPerStarLevel() const { return list[2].number(); }
    double potentialPerStarLevel() const { return list[3].number(); }
    double riseGoldFactor() const { return list[4].number(); }
    double riseGoldBase() const { return list[5].number(); }
    double riseGoldReturned() const { return list[6].number(); }
    double washMarksPerStar() const { return list[7].number(); }
    double washCoinBase() const { return list[8].number(); }
    double washCoinPerStar() const { return list[9].number(); }
    double sellMarkDivisor() const { return list[10].number(); }
    double saleSwitch() const { return list[12].number(); }
    int autoRiseVipLevel() const { return list[13].integer(); }
};

/// The halo that washing builds up.
struct HaloConfig {
    Value list;
    double firstExpPerStar() const { return list[0].number(); }
    double expGrowth() const { return list[1].number(); }
    double expPerMarkWash() const { return list[2].number(); }
    double expPerCoinWash() const { return list[3].number(); }
    double bonusPerLevel() const { return list[4].number(); }
    int topLevel() const { return list[5].integer(); }
};

/// Skill books.
struct BookConfig {
    Value list;
    Curve curve() const { return Curve::of(list); }
    int topLevel() const { return list[3].integer(); }
    /// Per book level and star.
    double riseGold() const { return list[5].number(); }
    double sellGoldPerExp() const { return list[6].number(); }
};

/// The hero draws.
struct DrawConfig {
    Value list;
    double coinPrice() const { return list[0].number(); }
    double coinPriceForTen() const { return list[1].number(); }
    double scorePrice() const { return list[2].number(); }
    double scorePriceForTen() const { return list[3].number(); }
    double saleSwitch() const { return list[10].number(); }
    /// The medals that a coin draw earns.
    int medalsForFreeDraw() const { return list[11].integer(); }
    int medalsForOneDraw() const { return list[12].integer(); }
    int medalsForTenDraws() const { return list[13].integer(); }
    /// One less than the round of single draws for gems whose last brings a guaranteed hero.
    int drawsBetweenGuarantees() const { return list[14].integer(); }
    /// How many of the free draws for score a day allows; the free draw for coin has no such limit.
    int freeScoreDraws() const { return list[15].integer(); }
};

/// The marks that an arena rank yields.
struct MarkConfig {
    Value list;
    double scale() const { return list[6].number(); }
    double rankOffset() const { return list[7].number(); }
    double base() const { return list[8].number(); }
    double exponent() const { return list[9].number(); }
};

/// The whole configuration, table name to table. It is a cheap handle, and any such `Value` converts to it.
class Tables {
public:
    Tables(Value config) : mConfig(std::move(config)), mSimple(mConfig["system_simple"]) {}

    Value table(std::string_view name) const { return mConfig[name]; }
    /// An entry of "system_simple".
    Value simple(std::string_view name) const { return mSimple[name]; }
    /// What a VIP level grants; absent for level 0.
    Value vipRow(int level) const { return level > 0 ? mConfig["vip"][level] : Value(); }
    Value vipRowOf(const Value& player) const { return vipRow(player[PlayerRecord::vip_lv].integer()); }

    LevelConfig levels() const { return {mSimple["exp_config"]}; }
    EnergyConfig energy() const { return {mSimple["energy_config"]}; }
    FragmentEnergyConfig fragmentEnergy() const { return {mSimple["capacity_config"]}; }
    VipConfig vip() const { return {mSimple["vip_config"]}; }
    SlotsConfig heroSlots() const { return {mSimple["avatar_len"]}; }
    SlotsConfig friendSlots() const { return {mSimple["friend_len"]}; }
    LeadershipConfig leadership() const { return {mSimple["leadership"]}; }
    EquipConfig equipment() const { return {mSimple["equip_config"]}; }
    HaloConfig halo() const { return {mSimple["equipwash"]}; }
    BookConfig books() const { return {mSimple["skill_book_exp"]}; }
    DrawConfig draws() const { return {mSimple["wager_avatar"]}; }
    MarkConfig arenaMarks() const { return {mSimple["pvp_config"]}; }

private:
    Value mConfig;
    Value mSimple;
};

/// A date of the server's as seconds on its clock.
inline double secondsOf(const Value& date) {
    return date.number() * 0.001;
}

}  // namespace Rules
