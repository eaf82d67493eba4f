#include "screens/heroes/hero_lists.h"

#include <bit>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/command/hero_managers.h"
#include "game/global/heroes.h"
#include "game/global/language.h"
#include "game/global/logout.h"
#include "game/global/main_config.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/teams.h"
#include "game/ui/router.h"
#include "rules/heroes/training.h"
#include "rules/player_record.h"

namespace HeroLists {

using GlobalData::$userData;

namespace {

struct KeptStanding {
    std::string key;
    /// A share of the record, so that no other record can take its place in memory while it is kept.
    Value record;
    std::uint32_t changes = 0;
    /// A talent kept as an object of its own changes apart from the record.
    Value talent;
    std::uint32_t talentChanges = 0;
    bool asLeader = false;
    Standing standing;
    /// The list's row last made for the hero, and its count of changes once described. While neither the record nor
    /// the row has changed since, the row is handed out again instead of being copied anew.
    Value row;
    std::uint32_t rowChanges = 0;
    /// What the row was last described by, which it still holds while it keeps its count of changes.
    Description described{};

    bool isFor(const Value& current, bool leads) const {
        if (!record.sameAs(current) || record.changes() != changes || asLeader != leads) return false;
        const Value currentTalent = current["talent"];
        return !currentTalent.isObject() || (talent.sameAs(currentTalent) && talent.changes() == talentChanges);
    }
    bool keepsItsRow() const { return row && row.changes() == rowChanges; }
};

/// A template at a phase: whether its heroes can still rise follows from these alone, however else they differ.
struct PhaseStep {
    const AvatarData* hero;
    int phase;

    bool operator==(const PhaseStep&) const = default;
};

struct PhaseStepHash {
    std::size_t operator()(const PhaseStep& step) const {
        return std::hash<const void*>()(step.hero) ^ static_cast<std::size_t>(step.phase);
    }
};

struct StandingCache {
    std::weak_ptr<const HeroTables> tables;
    /// Each at its hero's place among the player's heroes. The heroes keep their order from one opening to the next,
    /// and a login's new records come in the same order, so every hero is found where it was, in one pass through
    /// memory. A place whose hero has changed is taken by the new one.
    std::vector<KeptStanding> kept;
    /// Whether heroes advance, which a table of phases and a search for the next star tell, for heroes unlike in
    /// all else.
    std::unordered_map<PhaseStep, bool, PhaseStepHash> advances;

    void forget() {
        kept.clear();
        advances.clear();
        tables.reset();
    }
    /// Forgets everything when the tables have been replaced.
    void checkTables() {
        const std::shared_ptr<const HeroTables>& current = heroTables();
        if (!tables.owner_before(current) && !current.owner_before(tables) && !tables.expired()) return;
        forget();
        tables = current;
    }

    /// A place for each hero, those beyond the last forgotten.
    void fitTo(std::size_t heroes) { kept.resize(heroes); }
    KeptStanding* keptAt(std::size_t place, std::string_view key) {
        return place < kept.size() && kept[place].key == key ? &kept[place] : nullptr;
    }
};

StandingCache& standingCache() {
    static StandingCache cache;
    return cache;
}

std::uint64_t standingsWorkedOut = 0;

/// The kept rows share the records of the player who leaves.
const Logout::Reset kForgetStandings{Logout::Step::selections, forgetStandings};

bool advances(const HeroTables& tables, const AvatarData& made, int phase) {
    const auto [step, isNew] = standingCache().advances.try_emplace({&made, phase});
    if (isNew) step->second = Hero::phaseTypeOf(tables, made, phase) != Hero::kNoAdvance;
    return step->second;
}

/// Read from the record and the tables; only a record that brings its statistics frozen needs a hero made of it.
Standing workedOut(std::string_view key, const Value& record, bool asLeader) {
    ++standingsWorkedOut;
    const HeroTables& tables = *heroTables();
    if (const auto owned = Hero::standingOfOwned(tables, key, record, asLeader)) {
        const AvatarData& made = *owned->made;
        return {
            .power = owned->power,
            .star = made.getStar(),
            .type = made.getType(),
            .advances = advances(tables, made, owned->phase),
            .keepsItsLevel = made.isStand() || owned->lvMax <= 1,
        };
    }
    const Avatar hero(key, record);
    return {
        .power = hero.getPower(asLeader),
        .star = hero.getStar(),
        .type = hero.getType(),
        .advances = advances(tables, hero.avatarData(), hero.phase),
        .keepsItsLevel = hero.avatarData().isStand() || hero.getLvMax() <= 1,
    };
}

/// The kept standing of the hero at its place among the heroes, worked out again first unless it still holds for the
/// record. The place is one that the cache has.
KeptStanding& keptFor(std::size_t place, std::string_view key, const Value& record, bool asLeader) {
    StandingCache& cache = standingCache();
    if (KeptStanding* found = cache.keptAt(place, key); found && found->isFor(record, asLeader)) return *found;

    const Standing standing = workedOut(key, record, asLeader);
    const Value talent = record["talent"];
    KeptStanding& kept = cache.kept[place];
    kept = {std::string(key), record, record.changes(), talent, talent.changes(), asLeader, standing};
    return kept;
}

/// A copy of the record with the key as "id" and room for `room` more members.
Value rowOfRecord(std::string_view key, const Value& record, int room) {
    const Value row = record.shallowCopy(room + 1);
    row.set("id", key);
    return row;
}

/// The row of a record, with the key as "id" and then its description.
Value describedRow(std::string_view key, const Value& record, const Description& described) {
    const Value row = rowOfRecord(key, record, kDescribed);
    for (std::size_t i = 0; i < described.size(); ++i) row.set(kDescribedNames[i], described[i]);
    return row;
}

/// Sets on a kept row what changed in its description since it was last described: each number to the bit, so that a
/// row never shows another spelling of what it held.
void redescribe(const Value& row, const Description& before, const Description& now) {
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (std::bit_cast<std::uint64_t>(before[i]) != std::bit_cast<std::uint64_t>(now[i]))
            row.set(kDescribedNames[i], now[i]);
    }
}

}  // namespace

void forgetStandings() {
    standingCache().forget();
}

std::uint64_t standingsWorkedOutSoFar() {
    return standingsWorkedOut;
}

Standing standingOf(std::string_view key, const Value& row, bool asLeader) {
    standingCache().checkTables();
    return workedOut(key, row, asLeader);
}

std::vector<Value> rowsWithStanding(
    int kind, const std::function<void(std::string_view key, const Standing& hero, Description& described)>& describe) {
    standingCache().checkTables();
    const Value heroes = $userData()[PlayerRecord::avatars];
    // Only the first of the first team leads, so no hero need be searched for in the team.
    const Value firstTeam = $userData()[PlayerRecord::team][0];
    const Value leader = firstTeam.isArray() ? firstTeam[0] : Value();
    std::vector<Value> rows;
    rows.reserve(static_cast<std::size_t>(heroes.size()));
    StandingCache& cache = standingCache();
    // Nothing below changes the heroes, so their members are read where they lie.
    const std::span<const Value::Entry> members = heroes.namedMembers();
    cache.fitTo(members.size());
    for (std::size_t place = 0; place < members.size(); ++place) {
        const std::string_view key = members[place].first;
        const Value& record = members[place].second;
        if (!record.isObject() || !GlobalFunction::checkSearchTypeByType(key, kind)) continue;
        const bool asLeader = leader.isText() && leader.view() == key;
        Description described;
        KeptStanding* kept = cache.keptAt(place, key);
        if (kept && kept->isFor(record, asLeader) && kept->keepsItsRow()) {
            describe(key, kept->standing, described);
            redescribe(kept->row, kept->described, described);
        } else {
            kept = &keptFor(place, key, record, asLeader);
            describe(key, kept->standing, described);
            kept->row = describedRow(key, record, described);
        }
        kept->described = described;
        kept->rowChanges = kept->row.changes();
        rows.push_back(kept->row);
    }
    return rows;
}

std::vector<TabItem> kindTabs(bool everyKind) {
    constexpr MessageId kLabels[] = {20236, 20165, 20255, 20256, 20257};
    std::vector<TabItem> tabs;
    for (int kind = kAll; kind <= kMaterials; ++kind) {
        if (kind == kBuildings && !everyKind && !MainConfig::$isHasBuilding) continue;
        tabs.emplace_back(GlobalLanguageStr::getLanguageStr(kLabels[kind]), kind);
    }
    return tabs;
}

Value rowOf(std::string_view key, int room) {
    const Value record = $userData()[PlayerRecord::avatars][key];
    return record.isObject() ? rowOfRecord(key, record, room) : Value();
}

std::vector<Value> rowsOfKind(int kind, const std::function<void(const Value&, const Avatar&)>& describe) {
    std::vector<Value> rows;
    for (const std::string& key : $userData()[PlayerRecord::avatars].keys()) {
        const Value row = rowOf(key);
        if (!row || !GlobalFunction::checkSearchTypeByType(key, kind)) continue;
        rows.push_back(row);
        describe(row, Avatar(key, row));
    }
    return rows;
}

bool isOnBoard(std::string_view key) {
    return GlobalFunction::check_dn_had_avatarID(key) >= 0;
}

bool isHeld(std::string_view key) {
    return GlobalFunction::checkIsTeamMember(key) || GlobalFunction::checkLock(key) || isOnBoard(key);
}

bool hasPendingFoster(std::string_view key) {
    return Rules::pendingFosterKey($userData()) == key;
}

void scrollToPick(List& list, int position) {
    constexpr int kInLine = 5;
    constexpr int kLineHeight = 124;
    list.scrollTo(std::max(position / kInLine * kLineHeight - kLineHeight / 2, 0));
}

List* heroScreenList() {
    const PanelBase* screen = openPanel(GlobalConstUIName::CENTER_SOCIAL_MAIN_AVATAR);
    return screen ? screen->mList.get() : nullptr;
}

}  // namespace HeroLists
