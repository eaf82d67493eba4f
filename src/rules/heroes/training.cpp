/*
 * Works out what feeding, phases and star-ups make of a hero, and edits the player's data when a
 * hero leaves or gets a new key. The calculations leave the player's data alone: `recordAfterRise`
 * changes a clone, from which `leadershipAllowsRise` builds the risen hero. `addPith`,
 * `removeHero` and `rekeyHero` change what they are given in place. Keys sit in the bag, the teams
 * and the board, so the last two have to treat all three alike.
 */
#include "rules/heroes/training.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/numbers.h"
#include "core/strings.h"
#include "rules/player_record.h"
#include "rules/teams.h"

namespace Rules {

namespace {

/// In "slv_config".
constexpr int kSkillChanceFactor = 1;
/// A copy of the hero with fewer stars does not raise its cap.
constexpr int kLeastStarsForCap = 2;

/// What one hero fed to another adds to the chance of raising that one's skill.
double skillWorth(const Hero& food, const SkillSet& skill) {
    const AvatarData& data = food.avatarData();
    // Food with a `skillExp` of its own counts whatever its skill is; other food counts only if
    // its normal skill has the same id.
    if (data.skillExp > 0) return data.skillExp;
    const bool hasSameSkill = food.skill0 && food.skill0->skillSetData().id == skill.skillSetData().id;
    return hasSameSkill ? food.getSkillPro() : 0;
}

/// Each statistic first gets an equal share, whole even where less room is left; then the rest is filled in order.
void fillRoom(PithTransfer& transfer, int room) {
    const auto take = [&](std::size_t stat, int most) {
        const int amount = std::min(transfer.lost[stat], most);
        transfer.lost[stat] -= amount;
        transfer.taken[stat] += amount;
        room -= amount;
    };
    // With room for 10 the share is 3. Lost points of {5, 1, 0, 9} first give {3, 1, 0, 3}, which
    // leaves room for 3; the second pass takes 2 more from the first statistic and 1 from the
    // last.
    const int share = cutToInt(std::ceil(room / 4.0));
    for (std::size_t stat = 0; stat < kGrowthStats.size() && room > 0; ++stat) take(stat, share);
    for (std::size_t stat = 0; stat < kGrowthStats.size() && room > 0; ++stat) take(stat, room);
}

void replaceInTeams(const Value& player, std::string_view key, const Value& replacement) {
    for (const Value& team : player[PlayerRecord::team].elements()) {
        for (int slot = 0; slot < team.size(); ++slot) {
            // The slot is overwritten, not removed, so the other members keep their places.
            if (team[slot] == key) team.set(slot, replacement);
        }
    }
}

}  // namespace

bool CultureConfig::admits(const Hero& hero) const {
    return hero.getType() == kHeroKind && hero.getLvMax() > 1 && row["avatar_culture"].indexOf(hero.getStar()) >= 0;
}

int CultureConfig::capOf(const Value& record) const {
    // Added as doubles, so that the sum cannot overflow an int before it is cut.
    return std::min(cutToInt(static_cast<double>(row["max_pith_base"].integer()) + record["pith_max"].integer()),
                    highestCap());
}

Pith pithOf(const Value& record) {
    Pith pith;
    std::ranges::transform(kGrowthStats, pith.begin(), [&](Stat stat) { return record[statKey(stat)].integer(); });
    return pith;
}

int sumOf(const Pith& pith) {
    return std::accumulate(pith.begin(), pith.end(), 0);
}

// Each statistic stops at `PITH_MAX` by itself, and what goes beyond is dropped.
void addPith(const Value& record, const Pith& pith) {
    for (std::size_t i = 0; i < pith.size(); ++i) {
        const std::string_view key = statKey(kGrowthStats[i]);
        record.set(key,
                   std::min(cutToInt(static_cast<double>(record[key].integer()) + pith[i]), BattleConstants::PITH_MAX));
    }
}

PithTransfer transferPith(const Tables& tables, const Value& avatars, std::string_view key,
                          const std::vector<std::string>& foodKeys) {
    const CultureConfig culture(tables);
    const Value record = avatars[key];
    // What is left between the hero's present cap and the highest one. With 50 left, two copies
    // worth 30 each raise the cap by 30, then to 50 in all.
    const int mostRaise = cutToInt(static_cast<double>(culture.highestCap()) - culture.row["max_pith_base"].integer() -
                                   record["pith_max"].integer());

    PithTransfer transfer;
    for (const std::string& food : foodKeys) {
        if (destinyKey(food) == destinyKey(key) && starOf(food) >= kLeastStarsForCap) {
            const int raise = culture.row["pith_limit_add"][starOf(food)].integer();
            transfer.capRaise = std::min(transfer.capRaise + raise, mostRaise);
        }
        // All the food's points start as lost; `fillRoom` then moves those that fit over to
        // `taken`.
        std::ranges::transform(transfer.lost, pithOf(avatars[food]), transfer.lost.begin(), std::plus());
    }
    const int room = culture.capOf(record) - sumOf(pithOf(record));
    // The raise from this food already makes room for its points. A hero above its cap takes none,
    // though `capRaise` is still reported.
    if (room >= 0) fillRoom(transfer, room + transfer.capRaise);
    return transfer;
}

int skillChance(const Hero& hero, const std::vector<Hero>& food) {
    const double needed = hero.getSkillProMother();
    // Must come first: the skill is dereferenced and `needed` divided by below.
    if (!hero.skill0 || needed <= 0) return 0;

    double total = 0;
    for (const Hero& eaten : food) total += skillWorth(eaten, *hero.skill0);
    const double factor = hero.tables().simple("slv_config")[kSkillChanceFactor].number();
    // Food worth 45 in all, at a factor of 1 and 200 needed, gives 22.5, hence 22 percent.
    return std::min(cutToInt(std::floor(total * factor / needed * 100)), 100);
}

std::vector<std::string> materialsFor(const Hero& hero) {
    if (hero.getPhaseType() != Hero::kPhaseUp) return hero.avatarData().starUp;
    // A phase eats copies of the hero's own template. A negative count would become a huge size,
    // hence the lower bound of 0.
    return std::vector(static_cast<std::size_t>(std::max(0, hero.getPhaseList()->copies)), hero.avatarData().id);
}

Value recordAfterRise(const Hero& hero, const std::vector<Value>& materials) {
    const Value record = hero.mData.clone();
    if (hero.getPhaseType() == Hero::kPhaseUp) {
        const int gift = hero.getPhaseList()->pith;
        record.set("phase", hero.phase + 1);
        addPith(record, {gift, gift, gift, gift});
    } else {
        // A new star starts over at level 1 and phase 0, but the trained points stay in the
        // record.
        record.set("lv", 1);
        record.set("exp", 0);
        record.set("phase", 0);
    }
    for (const Value& material : materials) addPith(record, pithOf(material));
    return record;
}

bool leadershipAllowsRise(const std::shared_ptr<const HeroTables>& tables, const Value& player, std::string_view key,
                          int leadership) {
    const Value team = player[PlayerRecord::team][0];
    if (team.indexOf(key) < 0) return true;

    int needed = 0;
    for (const Value& member : team.elements()) {
        if (!member) continue;
        Hero hero(tables, member.text(), player[PlayerRecord::avatars][member]);
        if (member == key) {
            const std::string risen = withMoreStars(key, hero.getPhaseType() == Hero::kStarUp ? 1 : 0);
            // The hero is replaced before its leadership is added, so the sum has its cost after
            // the step. A phase keeps its key; a star-up changes the template too.
            hero = Hero(tables, risen, recordAfterRise(hero, {}));
        }
        needed += hero.getLeadership();
    }
    return needed <= leadership;
}

std::string pendingFosterKey(const Value& player) {
    const Value pending = player[PlayerRecord::attrs][PlayerRecord::avatar_culture];
    return pending["aid"].orElse(pending["eqid"]).text();
}

std::optional<PendingTalent> PendingTalent::of(const Value& player) {
    const std::string text = player[PlayerRecord::attrs][PlayerRecord::avatar_talent].text();
    if (text.empty()) return {};
    return PendingTalent{field(text, "`", 0), field(text, "`", 1)};
}

std::string presentKeyOf(const Value& player, std::string_view key) {
    if (player[PlayerRecord::avatars].has(key)) return std::string(key);
    // A star-up changes the key but not the instance number, so a key without one cannot be
    // followed.
    return instanceOf(key).empty() ? "" : findHeroRecord(player[PlayerRecord::avatars], key)["aid"].text();
}

void removeHero(const Value& player, std::string_view key) {
    replaceInTeams(player, key, nullptr);
    const Value board = player[PlayerRecord::attrs][PlayerRecord::dn];
    if (const std::string place = boardPlaceOf(board, key); !place.empty()) board[place].set(kBoardHero, nullptr);
    player[PlayerRecord::avatars].erase(key);
}

void rekeyHero(const Value& player, std::string_view oldKey, std::string_view newKey, const Value& record) {
    replaceInTeams(player, oldKey, newKey);
    const Value board = player[PlayerRecord::attrs][PlayerRecord::dn];
    if (const std::string place = boardPlaceOf(board, oldKey); !place.empty()) board[place].set(kBoardHero, newKey);
    // Erased before the new key is set: if both keys were equal, the other order would delete the
    // record just stored.
    player[PlayerRecord::avatars].erase(oldKey);
    player[PlayerRecord::avatars].set(newKey, record);
}

}  // namespace Rules
