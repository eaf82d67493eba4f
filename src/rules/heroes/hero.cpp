// Making a hero from a record, and writing one.

#include "rules/heroes/hero.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <limits>
#include <utility>

#include "core/log.h"
#include "rules/heroes/formation.h"
#include "rules/ids.h"
#include "rules/player_record.h"

namespace {

/// A list of this length is a packed team member rather than a stage's row.
constexpr int kPackedMemberLength = 12;

std::string generatedId(const std::string& templateId) {
    // Shared by all threads that make heroes, hence atomic: two heroes made at once still get
    // different numbers. The dash that joins number and template id is what isBot looks for.
    static std::atomic<int> count;
    // Written in place: a fight makes one for every hero that it builds.
    std::array<char, std::numeric_limits<int>::digits10 + 2> digits{};
    const auto length =
        static_cast<std::size_t>(std::to_chars(digits.begin(), digits.end(), count++).ptr - digits.data());
    std::string id;
    id.reserve(templateId.size() + 1 + length);
    id.append(templateId).append(1, '-').append(digits.data(), length);
    return id;
}

const AvatarData* templateFor(const HeroTables& tables, std::string_view templateId) {
    if (const AvatarData* found = tables.avatars().getData(templateId)) return found;
    Log::fault("There is no hero ", templateId);
    // An unknown id is logged and gets the null hero's template. Callers dereference the result
    // without a test, so the tables must hold that entry.
    return tables.avatars().getData(HeroTables::NULL_AVATAR);
}

// Ties a record's key to the field that it fills, so that one table drives the reading of all the
// plain numbers.
struct OwnedNumber {
    std::string_view key;
    int Hero::*field;
};
// The order matters beyond this table: RecordMembers stores its pointers by these positions, and
// standingOfOwned unpacks its numbers in the same order. A new key needs a place in both.
constexpr OwnedNumber kOwnedNumbers[] = {
    {"lv", &Hero::lv},       {"exp", &Hero::exp},     {"slv", &Hero::slv},     {"hp", &Hero::hpP},
    {"ap", &Hero::apP},      {"de_ph", &Hero::dePhP}, {"de_ma", &Hero::deMaP}, {"love_exp", &Hero::loveExp},
    {"phase", &Hero::phase}, {"morph", &Hero::morph},
};

/// Sets the field of each number that a record holds, a test for each of the others. Written out for every number,
/// since every hero that is built from an owned record reads them and most records hold only a few.
template <std::size_t... Number>
void readOwnedNumbers(Hero& hero, const std::array<const Value*, sizeof...(Number)>& numbers,
                      std::index_sequence<Number...>) {
    ((numbers[Number] ? void(hero.*kOwnedNumbers[Number].field = numbers[Number]->integer()) : void()), ...);
}

Value defaultRecord(const std::string& id) {
    const Value record = Value::object({{"aid", id}, {"id", id}, {"lv", 1}, {"slv", 1}});
    for (const char* key : {"ap", "de_ma", "de_ph", "exp", "hp", "love_exp", "phase", "morph"}) record.set(key, 0);
    return record;
}

Value skillRecord(const std::optional<SkillSet>& skill) {
    if (!skill) return nullptr;
    const SkillSetData& data = skill->skillSetData();
    Value record = Value::object({{"pl", data.pl.orElse(nullptr)}, {"skid", data.id}, {"skills", skill->rawSkills()}});
    // A book skill that is not active is the one case that goes without "cd".
    if (skill->isActive() || !skill->isBookSkill()) record.set("cd", data.warmup);
    return record;
}

}  // namespace

// Keeps pointers to the record's members rather than copies, so the record must outlive this
// object and stay unchanged while it is used.
Hero::RecordMembers::RecordMembers(const Value& record) {
    // Stops the build when a key is added to the table above without room for its pointer.
    static_assert(std::tuple_size_v<decltype(numbers)> == std::size(kOwnedNumbers));
    using namespace std::string_view_literals;
    // One pass over the members where they lie: a record holds few of the keys that it may hold.
    for (const auto& [name, value] : record.namedMembers()) {
        const std::string_view key = name;
        if (key == "id"sv) {
            ownKey = &value;
        } else if (key == "aid"sv) {
            templateKey = &value;
        } else if (key == "hp_max"sv) {
            hpMax = &value;
        } else if (key == "current_hp"sv) {
            currentHp = &value;
        } else if (key == "talent"sv) {
            talent = &value;
        } else if (const auto number = std::ranges::find(kOwnedNumbers, key, &OwnedNumber::key);
                   number != std::end(kOwnedNumbers)) {
            numbers[number - std::begin(kOwnedNumbers)] = &value;
        }
    }
}

Value findHeroRecord(const Value& avatars, std::string_view id) {
    // An id without a bar is taken as the serial itself, so both "A_1203_5|17" and "17" lead to
    // serial 17. An id whose serial has anything but digits finds no record.
    const std::string serial = contains(id, "|") ? Rules::instanceOf(id) : std::string(id);
    if (serial.empty() || serial.find_first_not_of("0123456789") != std::string::npos) return {};

    std::string key(id);
    if (!avatars.has(key)) {
        const auto keys = avatars.keys();
        // The exact key is missing, so the serial decides. This finds a hero whose key now differs
        // before the bar, for example in its star.
        const auto found = std::ranges::find(keys, serial, Rules::instanceOf);
        if (found == keys.end()) return {};
        key = *found;
    }
    // What a damaged reply left in a hero's place is no hero.
    if (!avatars[key].isObject()) return {};
    // A copy, because the key is written into it and the player's own record must not change. The
    // "aid" gives readOwnedRecord a full id when the record has none of its own.
    Value record = avatars[key].clone();
    record.set("aid", key);
    return record;
}

Hero::Hero(std::shared_ptr<const HeroTables> tables, std::string_view heroId, const Value& record)
    : mTables(std::move(tables)) {
    std::string undotted;
    const Rules::HeroIdParts parts = Rules::readHeroId(heroId, undotted);
    mTemplate = templateFor(*mTables, parts.templateId);
    // Only an owned hero's id, with its serial, is kept; any other hero is given an id of its own below.
    if (!parts.ownedId.empty()) id = parts.ownedId;

    // Where the talent's id is read from, which the record holds as it is or in an object.
    Value talentHeld;
    const Value* talentId = &talentHeld;
    if (record.isArray()) {
        readListRecord(record);
        if (record["current_hp"]) hp = record["current_hp"].integer();
        talentHeld = record["talent"];
    } else {
        // Declared out here because owned and the pointers in members refer to it until the end of
        // this block. A hero without a record starts at level 1 with no growth.
        const Value made = record.isObject() ? Value() : defaultRecord(id);
        const Value& owned = record.isObject() ? record : made;
        const RecordMembers members(owned);
        // A non-zero "hp_max" marks a fighter's record, as toDataObj writes it. The two kinds
        // share keys with different meanings: "hp" is hit points in a fighter's record, but the
        // growth value hpP in an owned one.
        if (members.hpMax && members.hpMax->truthy()) {
            readFighterRecord(owned);
        } else {
            readOwnedRecord(owned, members);
        }
        // Comes after the readers, since it must replace the hit points that a fighter's record
        // has just set.
        if (members.currentHp && members.currentHp->truthy()) hp = members.currentHp->integer();
        if (members.talent) talentId = members.talent;
    }
    // Reached with an empty id when neither the given id nor an owned record supplied one;
    // readFighterRecord and readListRecord set none.
    if (id.empty()) id = generatedId(mTemplate->id);

    talent = talentId->isObject() ? mTables->talent((*talentId)["id"]) : mTables->talent(*talentId);
    // Runs last because it needs slv and must see which skills the record has already supplied.
    fillEmptySkills();
}

// Computes the standing of an owned hero straight from its record, without building a Hero. It
// repeats what the constructor, readOwnedNumbers and fillEmptySkills do, so a change to how those
// read numbers or choose skills belongs here too. It returns nothing when there is no object, or
// when "hp_max" marks a fighter's record, whose statistics are already worked out.
std::optional<Hero::OwnedStanding> Hero::standingOfOwned(const HeroTables& tables, std::string_view heroId,
                                                         const Value& record, bool asLeader) {
    if (!record.isObject()) return std::nullopt;
    const RecordMembers members(record);
    if (members.hpMax && members.hpMax->truthy()) return std::nullopt;
    std::string undotted;
    const AvatarData& made = *templateFor(tables, Rules::readHeroId(heroId, undotted).templateId);
    // Each number as the hero's field would hold it, in the order of `kOwnedNumbers`.
    std::array<int, std::size(kOwnedNumbers)> numbers{};
    // A key that the record lacks leaves its number at 0, the same as for a field that
    // readOwnedNumbers does not touch here.
    for (std::size_t number = 0; number < numbers.size(); ++number) {
        if (members.numbers[number]) numbers[number] = members.numbers[number]->integer();
    }
    const auto [lv, exp, slv, hpP, apP, dePhP, deMaP, loveExp, phase, morph] = numbers;

    const BattleConstants& rates = tables.constants();
    // The template's own skills, as a hero made of the record fills them in.
    const HeroTables::TemplateSkills& skills = tables.templateSkills(made, slv);
    const auto skillPower = [&](const HeroTables::MadeSkill* found, const std::string& skillId, int level,
                                bool isLeaderSkill) -> double {
        // No skill is a normal case and adds no power. An id that the tables do not know adds none
        // either, but is logged.
        if (skillId.empty()) return 0;
        if (!found) {
            Log::fault("There is no skill ", skillId);
            return 0;
        }
        // A skill level below 1 counts as 1, so a record without "slv" still gets the power of a
        // first-level skill.
        return SkillSet::powerOf(*found->data, *found->rows, std::max(1, level), isLeaderSkill, rates);
    };
    // The normal skill follows the hero's skill level, while the other two are fixed at level 1,
    // as in fillEmptySkills.
    const double normal = skillPower(skills.normal, made.skill0, slv, false);
    const double leader = skillPower(skills.leader, made.skill1, 1, true);
    const double triggered = skillPower(skills.triggered, made.skillB, 1, false);

    const Value talentId = members.talent ? *members.talent : Value();
    const std::shared_ptr<const TalentData> talent = tables.talent(talentId.isObject() ? talentId["id"] : talentId);
    std::array<int, 4> grown = grownAt(tables, made, lv, {hpP, apP, dePhP, deMaP}, phaseLevelsOf(tables, made, phase));
    // Nothing worn, no bonds and no board: the grown statistics stand alone, and nothing adds to the others.
    for (int& stat : grown) stat = std::max(stat, 0);
    // The third skill value is 0 because skill2 comes from a worn piece and nothing is worn here.
    // The leader skill counts only when the hero is asked about as leader.
    const double power = powerOf(tables, {
                                             .grown = grown,
                                             .accuracy = {},
                                             .speed = cutToInt(made.speed),
                                             .range = cutToInt(made.range),
                                             .skills = {normal, asLeader ? leader : 0, 0, triggered},
                                             .talent = talent.get(),
                                         });
    return OwnedStanding{.made = &made, .phase = phase, .lvMax = lvMaxOf(tables, made, morph), .power = power};
}

Hero Hero::ofPlayer(std::shared_ptr<const HeroTables> tables, const Value& player, std::string_view key) {
    Hero hero(std::move(tables), key, findHeroRecord(player[PlayerRecord::avatars], key));
    // Looks up hero.id rather than key, since key may be a bare serial while the team lists full
    // ids. The hero has taken its full id from the record by now.
    const Companions companions = Companions::ofPlayer(player, hero.id);
    hero.setEquips(companions.worn, companions.equipRecords);
    hero.setDestinyAndDN(hero.id, companions, player[PlayerRecord::avatars]);
    return hero;
}

void Hero::readListRecord(const Value& list) {
    lv = list[1].integer();
    slv = list[2].integer();
    isNPC = list.size() < kPackedMemberLength;
    // A stage's row ends its use here. Its elements from 3 on are lane, depth and leader flag, as
    // CombatRow reads them, and would otherwise be taken for growth values.
    if (isNPC) return;
    int position = 3;
    // Elements 3 to 7 in this order; the equipment follows at 10 and the morph at 11, the last of
    // the twelve.
    for (int* value : {&hpP, &apP, &dePhP, &deMaP, &phase}) *value = list[position++].integer();
    // The packed list holds the pieces' records themselves, so no table of records is passed for
    // looking up keys.
    setEquips(list[10]);
    morph = list[11].integer();
}

// Takes the statistics as they stand, with no growth calculation. The keys and the positions in
// "tpl" must match what toDataObj writes.
void Hero::readFighterRecord(const Value& record) {
    mData = record;
    lv = record["lv"].integer();
    slv = record["slv"].integer();
    morph = record["morph"].integer();
    hp = record["hp"].integer();
    hpMax = record["hp_max"].integer();
    ap = record["ap"].integer();
    dePh = record["de_ph"].integer();
    deMa = record["de_ma"].integer();
    // Speed and range are the fourth and fifth elements of "tpl", after the three types from the
    // template.
    speed = record["tpl"][3].integer();
    range = record["tpl"][4].integer();
    const Value accuracy = record["new_4attrs"];
    hit = accuracy["hit"].integer();
    flee = accuracy["flee"].integer();
    crit = accuracy["crit"].integer();
    tough = accuracy["tough"].integer();

    const auto skillAtOwnLevel = [&](const Value& skill, bool isLeaderSkill = false) {
        return mTables->makeSkill(skill["skid"].text(), skill["slv"].integer(), isLeaderSkill);
    };
    // The normal skill takes the hero's own skill level, so slv must be read before this line. The
    // others carry a level in their own records.
    skill0 = mTables->makeSkill(record["skill"]["skid"].text(), slv);
    skill1 = skillAtOwnLevel(record["leader_skill"], true);
    skill2 = skillAtOwnLevel(record["book_skill"]);
    skillB = skillAtOwnLevel(record["skillB"]);
}

void Hero::readOwnedRecord(const Value& record, const RecordMembers& members) {
    mData = record;
    readOwnedNumbers(*this, members.numbers, std::make_index_sequence<std::size(kOwnedNumbers)>());
    const bool hasOwnKey = members.ownKey && members.ownKey->truthy();
    // The record's "id" goes before its "aid", and either replaces the id taken from the
    // constructor's argument. With neither, that earlier id stays.
    if (hasOwnKey || (members.templateKey && members.templateKey->truthy())) {
        id = (hasOwnKey ? members.ownKey : members.templateKey)->text();
    }
}

// Gives the hero its template's skills wherever the record brought none. A skill that is already
// set is kept, and skill2 is left alone because the template is no source for it.
void Hero::fillEmptySkills() {
    if (skill0 && skill1 && skillB) return;
    const HeroTables::TemplateSkills& made = mTables->templateSkills(*mTemplate, slv);
    // Each skill shares the tables through the hero's own hold on them.
    const auto fill = [this](std::optional<SkillSet>& skill, const HeroTables::MadeSkill* found,
                             const std::string& skillId, int level, bool isLeaderSkill) {
        if (skill || skillId.empty()) return;
        if (!found) return Log::fault("There is no skill ", skillId);
        // This shared_ptr points at one skill's data but owns a share of the whole tables. The
        // skill therefore stays valid even if it outlives the hero.
        skill.emplace(std::shared_ptr<const SkillSetData>(mTables, found->data), found->rows, level, isLeaderSkill);
    };
    fill(skill0, made.normal, mTemplate->skill0, slv, false);
    fill(skill1, made.leader, mTemplate->skill1, 1, true);
    fill(skillB, made.triggered, mTemplate->skillB, 1, false);
}

std::string Hero::resId() const {
    return morph > 0 ? mTemplate->res + "." : mTemplate->res;
}

bool Hero::isBot() const {
    return contains(id, "-");
}

void Hero::setEquips(const Value& worn, const Value& records) {
    // Clearing both first makes a second call replace the equipment, and drops a book skill whose
    // piece is no longer worn.
    equips.clear();
    skill2.reset();
    for (const Value& entry : worn.elements()) {
        // With a table of records the entries are keys into it; without one they are the records.
        // An empty place or an unknown key yields no object and is skipped.
        const Value record = records.exists() ? records[entry] : entry;
        if (!record.isObject()) continue;
        const Rules::EquipPiece& piece = equips.emplace_back(*mTables, record);
        // The first piece that yields a skill provides skill2, so the order of the worn pieces
        // matters when several have one.
        if (!skill2) skill2 = mTables->makeSkill(piece.equipData().skill, piece.slv);
    }
}

void Hero::setDestinyAndDN(std::string_view heroId, const Companions& companions, const Value& avatars) {
    // Held as shared and constant, so copies of the hero can use one evaluation without repeating
    // it.
    mDestiny = std::make_shared<const Destiny>(evaluateDestiny(mTables->table("destiny"), heroId, companions));
    mDNdata = formationBonus(mTables, companions.board, avatars);
    // An empty name means that no bond that is met replaces this skill, and the hero keeps its
    // own. The normal skill is made at the hero's skill level, the leader skill at level 1.
    if (!mDestiny->skill0.empty()) skill0 = mTables->makeSkill(mDestiny->skill0, slv);
    if (!mDestiny->skill1.empty()) skill1 = mTables->makeSkill(mDestiny->skill1, 1, true);
}

// Writes the hero as a fighter, with its fight statistics under "hp", "ap", "de_ph" and "de_ma".
// The "aid" is the template's id, so an owned hero's serial is not in the result. A skill that is
// missing becomes null, and so does the leader skill of anyone but the leader.
Value Hero::toDataObj(const Placement& placement) const {
    const Value book = skillRecord(skill2);
    // The book skill's level comes from the piece and not from the hero, so it must travel in the
    // record for readFighterRecord to rebuild the skill.
    if (skill2) book.set("slv", skill2->lv());
    return Value::object({
        {"aid", mTemplate->id},
        {"ap", ap},
        {"morph", morph},
        {"buffs", Value::object()},
        {"de_ma", deMa},
        {"de_ph", dePh},
        {"hp", hp},
        {"hp_max", hpMax},
        {"isme", placement.team == 1},
        {"leader", placement.isLeader ? 1 : 0},
        {"line", placement.line},
        {"lv", lv},
        {"new_4attrs", Value::object({{"hit", hit}, {"flee", flee}, {"crit", crit}, {"tough", tough}})},
        {"pos", placement.pos},
        {"slv", slv},
        {"tpl", Value::array({mTemplate->signType, mTemplate->actionType, mTemplate->damageType, speed, range})},
        {"talent", talent ? Value(talent->id) : nullptr},
        {"skill", skillRecord(skill0)},
        {"leader_skill", placement.isLeader ? skillRecord(skill1) : nullptr},
        {"book_skill", book},
        {"skillB", skillRecord(skillB)},
    });
}

// Starts from the fighter's record with a default placement, and then puts back what the player
// owns.
Value Hero::toDataNormalObj() const {
    Value record = toDataObj({});
    const Value owned = Value::object({{"id", id},
                                       {"hp", hpP},
                                       {"ap", apP},
                                       {"de_ma", deMaP},
                                       {"de_ph", dePhP},
                                       {"love_exp", loveExp},
                                       {"phase", phase}});
    // Must come after toDataObj, because four keys are in both: with hp 5200 and hpP 12, "hp"
    // changes from 5200 to 12, while "hp_max" keeps the fight's value.
    for (const auto& [key, value] : owned.members()) record.set(key, value);
    return record;
}
