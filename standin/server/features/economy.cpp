/*
 * Changes a character's balances, energy, level, heroes and equipment for the features. Single
 * payments and energy changes have functions of their own, while a mixed award goes through
 * grantAward, which hands its entries to a Grant object. Grant looks up the field for the award's
 * type, writes it to the record and notes the result for the reply. For energy, experience, heroes
 * and pieces it uses the same functions that features call directly. Energy is stored as the
 * moment at which it was zero, with points above the maximum kept apart, so it grows without being
 * written.
 */
#include "server/features/economy.h"
#include "server/features/tasks.h"

#include <stdexcept>

#include "core/strings.h"
#include "rules/energy.h"
#include "rules/heroes/hero_tables.h"
#include "rules/levels.h"
#include "rules/player_record.h"
#include "rules/vip.h"
#include "server/refusal.h"

namespace standin {

namespace {

constexpr int kHeroBagFull = 72201;
constexpr int kEquipBagFull = 72202;
/// In "score_config".
constexpr int kScoreCap = 2;

// Both kinds are read into the same state, so the sums in setEnergy hold for either; only the
// fields written differ.
Rules::EnergyState energyOf(const Context& context, const Character& character, Energy kind) {
    const auto read = kind == Energy::campaign ? Rules::campaignEnergy : Rules::fragmentEnergy;
    return read(tablesOf(context), character.record, nowSeconds(context));
}

/// Keeps the progress toward the next point while the energy is below its maximum.
void setEnergy(Context& context, Character& character, Energy kind, int points) {
    const Rules::EnergyState before = energyOf(context, character, kind);
    const bool wasRegenerating = before.energy < before.max;
    // `sec` runs down to full energy, so the time the missing points cost, less `sec`, is the time
    // already served toward the next point. With 40 of 100 points, a period of 300 and 17900
    // seconds to go, that is 60 * 300 - 17900 = 100 seconds. At the maximum nothing regenerates,
    // so there is no progress to carry.
    const double progress =
        wasRegenerating && points < before.max ? (before.max - before.energy) * before.period - before.sec : 0;
    // The time it takes to regenerate the points from zero. Raising the 40 points above to 45
    // gives 45 * 300 + 100 = 13600 seconds, and zeroAt lies that far in the past.
    const double elapsed = std::min(points, before.max) * before.period + std::max(progress, 0.0);
    // A millisecond to spare, so that the conversion to seconds cannot lose a point.
    const Value zeroAt = Value::date(std::floor(context.nowMs() - elapsed * 1000) - 1);

    const Value attrs = character.record[PlayerRecord::attrs];
    // With a maximum of 100, 130 points become a full clock and an extra of 30. Below the maximum
    // this is 0, which clears an earlier extra.
    const int extra = std::max(points - before.max, 0);
    if (kind == Energy::campaign) {
        character.record.set(PlayerRecord::energy, zeroAt);
        attrs.set("energy_extra", extra);
    } else {
        attrs.set("fragment_energy", zeroAt);
        attrs.set("fragment_energy_extra", extra);
    }
}

// Heroes and pieces share this counter and it only goes up here, so the key of a sold piece is not
// given out again.
int nextInstance(Character& character) {
    character.hidden.add("instances", 1);
    return character.hidden["instances"].integer();
}

/// Grants the entries of an award map one by one, and collects what changed.
class Grant {
public:
    Grant(Context& context, Character& character)
        : mContext(context), mCharacter(character), mRecord(character.record), mAttrs(mRecord[PlayerRecord::attrs]) {}

    // Within this method `Grant` means the enum of PlayerRecord, not this class. The field decides
    // both where the value is kept and how it is added.
    void add(const std::string& type, const Value& value) {
        using PlayerRecord::Grant;
        const PlayerRecord::Field* field = PlayerRecord::fieldForAward(type);
        const Grant grant = field ? field->grant : Grant::none;
        const Value holder = field ? PlayerRecord::holderOf(mRecord, field->within) : Value();
        switch (grant) {
            case Grant::count: return addCount(holder, field->key, value);
            case Grant::cappedScore: return addScore(holder, field->key, value);
            case Grant::experience: return addExperience(value);
            case Grant::energy:
                return addEnergyPoints(field->key == PlayerRecord::energy ? Energy::campaign : Energy::fragment, value);
            case Grant::instances:
                return addInstances(value, field->key == PlayerRecord::avatars ? addHero : addPiece, field->key);
            case Grant::souls: return addSouls(field->key, value);
            case Grant::kinds: return addKinds(holder, field->key, value);
            case Grant::fragments: return addFragments(value);
            case Grant::boxOrKey: return addBoxOrKey(holder, field->key, type, value);
            case Grant::none: break;
        }
        // Reached by a type without a field and by a field that cannot be granted. Entries handled
        // earlier are already in the record by then.
        throw std::invalid_argument("an award of the type " + type + " cannot be granted");
    }

    const Value changes = Value::object();

private:
    void report(const Value& holder, std::string_view key) { changes.set(key, holder[key]); }

    void addCount(const Value& holder, std::string_view key, const Value& amount) {
        holder.add(key, amount.integer());
        report(holder, key);
    }

    void addScore(const Value& holder, std::string_view key, const Value& amount) {
        // With a cap of 1000 and 950 held, an award of 100 adds 50.
        const int cap = tablesOf(mContext).simple("score_config")[kScoreCap].integer();
        addCount(holder, key, std::min(amount.integer(), cap - holder[key].integer()));
    }

    void addExperience(const Value& amount) {
        // Campaign energy changes only when a level is gained, so only then is it reported.
        if (addPlayerExp(mContext, mCharacter, amount.integer()) > 0) reportEnergy(Energy::campaign);
        report(mRecord, PlayerRecord::lv);
        report(mRecord, PlayerRecord::exp);
    }

    void addEnergyPoints(Energy kind, const Value& amount) {
        addEnergy(mContext, mCharacter, kind, amount.integer());
        reportEnergy(kind);
    }

    void reportEnergy(Energy kind) {
        using namespace PlayerRecord;
        // Must name the same places that setEnergy writes: the campaign moment is in the record
        // itself, while the fragment moment and both extras are in the attributes.
        const bool isCampaign = kind == Energy::campaign;
        report(isCampaign ? mRecord : mAttrs, isCampaign ? energy : fragment_energy);
        report(mAttrs, isCampaign ? energy_extra : fragment_energy_extra);
    }

    /// The name under which the reply reports what was added to one of the record's maps.
    static std::string_view newsOf(std::string_view map) {
        for (const PlayerRecord::AddedMap& added : PlayerRecord::addedMaps()) {
            if (added.into == map) return added.field;
        }
        throw std::logic_error("no reply reports additions to " + std::string(map));
    }

    using AddInstance = std::string (*)(Character&, std::string_view, int);
    void addInstances(const Value& value, AddInstance addOne, std::string_view bag) {
        // A bare id stands for one of it, as when a composed piece is granted; otherwise the value
        // maps ids to counts.
        const Value counts = value.isText() ? Value::object({{value.text(), 1}}) : value;
        for (const auto& [id, count] : counts.members()) {
            for (int made = 0; made < count.integer(); ++made) {
                // Each one made gets its own key, so a count of 2 reports two entries. The level
                // is passed because a call through a function pointer has no default arguments.
                const std::string key = addOne(mCharacter, id, 1);
                changes.ensureObject(newsOf(bag)).set(key, mRecord[bag][key]);
            }
        }
    }

    void addSouls(std::string_view type, const Value& counts) {
        for (const auto& [id, count] : counts.members()) {
            mRecord[type].add(id, count.integer());
            // The reply carries the new total for the id, not the amount added.
            changes.ensureObject(newsOf(type)).set(id, mRecord[type][id]);
        }
    }

    static void addEach(const Value& totals, const Value& counts) {
        // Adds position by position; a list shorter than the totals leaves the rest as they were.
        for (int i = 0; i < counts.size(); ++i) totals.add(i, counts[i].integer());
    }

    void addKinds(const Value& holder, std::string_view type, const Value& value) {
        // An array gives an amount for each kind, while an object names one kind in "indexID_s"
        // and its amount in "numberIndex".
        if (value.isArray()) {
            addEach(holder[type], value);
        } else {
            holder[type].add(value["indexID_s"], value["numberIndex"].integer());
        }
        report(holder, type);
    }

    void addFragments(const Value& lists) {
        for (const auto& [eid, counts] : lists.members()) {
            // The first parts of an equipment id start a new list here. The whole list goes into
            // the reply, not just the positions that grew.
            const Value owned = mRecord[PlayerRecord::fragment]["equips"].ensureArray(eid);
            addEach(owned, counts);
            changes.ensureObject(newsOf(PlayerRecord::fragment)).set(eid, owned);
        }
    }

    void addBoxOrKey(const Value& holder, std::string_view field, const std::string& type, const Value& amount) {
        // The award's type is also the key within the field, and the count is under its "num".
        holder[field][type].add("num", amount.integer());
        report(holder, field);
    }

    Context& mContext;
    Character& mCharacter;
    Value mRecord;
    Value mAttrs;
};

}  // namespace

Rules::Tables tablesOf(const Context& context) {
    return context.tables();
}

void requireUnlocked(Request& request, std::string_view function) {
    require(request.player()[PlayerRecord::lv].integer() >= Rules::unlockLevel(tablesOf(request), function),
            Code::kLevelTooLow);
}

std::shared_ptr<const HeroTables> heroTablesOf(const Context& context) {
    static Value readFrom;
    static std::shared_ptr<const HeroTables> tables;
    // The hero tables are rebuilt only when the context brings other tables. Callers share
    // ownership, so a set they still hold outlives its replacement here.
    if (!readFrom.sameAs(context.tables())) {
        readFrom = context.tables();
        // Reading writes ids into the entries, and the server's own tables must stay as they are.
        tables = std::make_shared<const HeroTables>(readFrom.clone());
    }
    return tables;
}

double nowSeconds(const Context& context) {
    return context.nowMs() * 0.001;
}

void payCoin(Context& context, Character& character, int amount) {
    // A price of zero must leave no trace in the spending notes, the tasks or the VIP experience.
    if (amount == 0) return;
    // Comes first, so that a refusal is not followed by notes and credit for coin that was not
    // paid.
    spend(character.record, "coin", amount, Code::kNotEnoughCoin);
    context.noteCoinSpent(character, amount);
    Tasks::spentCoin(context, character, amount);
    const Rules::Tables tables = tablesOf(context);
    const double now = nowSeconds(context);
    Rules::creditCoinSpent(tables, character.record, amount * Rules::vipRate(tables, character.zone, now), now);
}

void addEnergy(Context& context, Character& character, Energy kind, int amount) {
    // Goes by the total, extra included. Spending 20 of 130 points with a maximum of 100 leaves an
    // extra of 10 and a full clock.
    setEnergy(context, character, kind, energyOf(context, character, kind).energy + amount);
}

void spendEnergy(Context& context, Character& character, Energy kind, int amount) {
    require(energyOf(context, character, kind).energy >= amount, Code::kNotEnoughEnergy);
    addEnergy(context, character, kind, -amount);
}

int addPlayerExp(Context& context, Character& character, double amount) {
    const Rules::Tables tables = tablesOf(context);
    const Value& record = character.record;
    const int levelBefore = record[PlayerRecord::lv].integer();
    // Taken before the level changes, since the refill below must not cost the player points held
    // above the maximum.
    const int energyBefore = energyOf(context, character, Energy::campaign).energy;

    int level = levelBefore;
    double exp = record[PlayerRecord::exp].number() + amount;
    // One award can pass several levels. At level 5 with 80 points, an award of 50 and a need of
    // 100 leave level 6 with 30. A need of zero or less ends the climb.
    for (double need; (need = Rules::expForLevel(tables, level)) > 0 && exp >= need; ++level) exp -= need;
    record.set("lv", level);
    record.set("exp", level >= tables.levels().topLevel() ? 0 : exp);

    if (level > levelBefore) {
        // The new level is already in the record, so this is its maximum. A player who had 130
        // points keeps them when it is only 105.
        const int newMax = energyOf(context, character, Energy::campaign).max;
        setEnergy(context, character, Energy::campaign, std::max(energyBefore, newMax));
    }
    return level - levelBefore;
}

std::string addHero(Character& character, std::string_view templateId, int level) {
    // The key joins template and instance, such as "A_1001_2|57", so several heroes of one
    // template can be owned.
    std::string key = concat(templateId, "|", nextInstance(character));
    const Value hero = Value::object({{"lv", level}, {"slv", 1}});
    for (const char* count : {"exp", "hp", "ap", "de_ph", "de_ma", "love_exp", "phase", "morph"}) hero.set(count, 0);
    character.record[PlayerRecord::avatars].set(key, hero);
    noteCollected(character, templateId);
    return key;
}

void noteCollected(Character& character, std::string_view templateId) {
    // The map serves as a set: only the key counts, and entering a template again changes nothing.
    character.hidden.ensureObject("collected").set(templateId, 0);
}

std::string addPiece(Character& character, std::string_view eid, int level) {
    // The client tells a piece's key from an id of the table by the underscore.
    std::string key = concat("e", nextInstance(character));
    // `symp` below zero means that the piece has no mark yet; the first enchantment draws one.
    character.record[PlayerRecord::my_equips].set(
        key, Value::object({
                 {"eid", eid},
                 {"lv", level},
                 {"slv", 1},
                 {"sexp", 0},
                 {"new_4attrs", Value::object({{"hit", 0}, {"flee", 0}, {"crit", 0}, {"tough", 0}})},
                 {"halo", Value::object({{"lv", 0}, {"exp", 0}})},
                 {"symp", -1},
                 {"magic", Value::array({0, 0, 0, 0})},
             }));
    return key;
}

void requireHeroRoom(const Character& character) {
    // Checks for one more hero only. The limit is the player's own, while that of the equipment
    // bag comes from the tables.
    require(character.record[PlayerRecord::avatars].size() <
                character.record[PlayerRecord::attrs][PlayerRecord::avatar_len].integer(),
            kHeroBagFull);
}

void requirePieceRoom(const Context& context, const Character& character) {
    require(character.record[PlayerRecord::my_equips].size() < tablesOf(context).equipment().bagSize(), kEquipBagFull);
}

Value grantAward(Context& context, Character& character, const Value& award) {
    Grant grant(context, character);
    for (const auto& [type, value] : award.members()) grant.add(type, value);
    return grant.changes;
}

}  // namespace standin
