#include "screens/heroes/hero_lists.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "game/command/hero_managers.h"
#include "game/global/heroes.h"
#include "game/global/language.h"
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
    /// A share of the record, so that no other record can take its place in memory while it is kept.
    Value record;
    std::uint32_t changes = 0;
    /// A talent kept as an object of its own changes apart from the record.
    Value talent;
    std::uint32_t talentChanges = 0;
    bool asLeader = false;
    Standing standing;

    bool isFor(const Value& current, bool leads) const {
        if (!record.sameAs(current) || record.changes() != changes || asLeader != leads) return false;
        const Value currentTalent = current["talent"];
        return !currentTalent.isObject() || (talent.sameAs(currentTalent) && talent.changes() == talentChanges);
    }
};

struct ByName {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

struct StandingCache {
    std::weak_ptr<const HeroTables> tables;
    std::unordered_map<std::string, KeptStanding, ByName, std::equal_to<>> kept;

    /// Forgets everything when the tables have been replaced.
    void checkTables() {
        const std::shared_ptr<const HeroTables>& current = heroTables();
        if (!tables.owner_before(current) && !current.owner_before(tables) && !tables.expired()) return;
        kept.clear();
        tables = current;
    }

    /// Forgets the heroes that have gone, once they are as many as those left.
    void forgetGone(const Value& heroes) {
        if (kept.size() <= static_cast<std::size_t>(heroes.size()) * 2 + 16) return;
        std::erase_if(kept, [&heroes](const auto& entry) { return !entry.second.record.sameAs(heroes[entry.first]); });
    }
};

StandingCache& standingCache() {
    static StandingCache cache;
    return cache;
}

}  // namespace

Standing standingOf(std::string_view key, const Value& row, bool asLeader) {
    StandingCache& cache = standingCache();
    cache.checkTables();
    const Value record = $userData()[PlayerRecord::avatars][key];
    auto found = cache.kept.find(key);
    if (found != cache.kept.end() && found->second.isFor(record, asLeader)) return found->second.standing;

    const Avatar hero(key, row);
    const Standing standing{
        .power = hero.getPower(asLeader),
        .star = hero.getStar(),
        .type = hero.getType(),
        .advances = hero.getPhaseType() != Hero::kNoAdvance,
        .keepsItsLevel = hero.avatarData().isStand() || hero.getLvMax() <= 1,
    };
    if (!record.isObject()) return standing;
    const Value talent = record["talent"];
    KeptStanding kept{record, record.changes(), talent, talent.changes(), asLeader, standing};
    if (found == cache.kept.end()) {
        cache.kept.emplace(std::string(key), std::move(kept));
    } else {
        found->second = std::move(kept);
    }
    return standing;
}

std::vector<Value> rowsWithStanding(int kind,
                                    const std::function<void(const Value& row, const Standing& hero)>& describe) {
    const Value heroes = $userData()[PlayerRecord::avatars];
    const Value firstTeam = $userData()[PlayerRecord::team][0];
    std::vector<Value> rows;
    for (const std::string& key : heroes.keys()) {
        if (!GlobalFunction::checkSearchTypeByType(key, kind)) continue;
        const Value& row = rows.emplace_back(rowOf(key, kDescribed));
        describe(row, standingOf(key, row, firstTeam.indexOf(key) == 0));
    }
    standingCache().forgetGone(heroes);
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
    const Value row = $userData()[PlayerRecord::avatars][key].shallowCopy(room + 1);
    if (row) row.set("id", key);
    return row;
}

std::vector<Value> rowsOfKind(int kind, const std::function<void(const Value&, const Avatar&)>& describe) {
    std::vector<Value> rows;
    for (const std::string& key : $userData()[PlayerRecord::avatars].keys()) {
        if (!GlobalFunction::checkSearchTypeByType(key, kind)) continue;
        const Value& row = rows.emplace_back(rowOf(key));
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
