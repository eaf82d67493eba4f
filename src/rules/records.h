#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/random.h"
#include "core/value.h"

/// One entry of a configuration table. Every record is made from its entry and the key that it stands under.
struct BaseData {
    BaseData() = default;
    /// Without a key, the id is the entry's own.
    explicit BaseData(Value entry, std::string_view key = {});

    std::string kind;
    std::string type;
    std::string id;
    std::string name;
    std::string info;
    std::string origin;
    /// The entry itself, shared with the table.
    Value dataObj;
};

/// An entry that has a picture.
struct BaseDisplayData : BaseData {
    BaseDisplayData() = default;
    explicit BaseDisplayData(Value entry, std::string_view key = {});

    /// The picture's name: the entry's "res", else its id.
    std::string res;
};

/// An entry of the table "equip".
struct EquipData : BaseDisplayData {
    explicit EquipData(Value entry, std::string_view key = {});

    /// Whether "hit", "flee", "crit" or "tough" is one of the two that the piece carries.
    bool hasAttr(std::string_view attribute) const { return attribute == newAttr1 || attribute == newAttr2; }

    /// Hit points, attack, physical and magic defence at level 1.
    double hp0, ap0, d10, d20;
    int speed, range;
    std::string newAttr1, newAttr2;
    /// A skill book's skill and its experience factor.
    std::string skill;
    double d0;
    /// What it sells for at level 1.
    int offerGold;
};

/// An entry of the table "talent".
struct TalentData : BaseDisplayData {
    explicit TalentData(Value entry, std::string_view key = {});

    int getStar() const;

    /// The kind of effect, its amount and how it applies.
    int plType;
    double plNum;
    int plUse;
};

/// The records of one table by id.
template <class Record>
class BaseManager {
public:
    BaseManager() = default;
    BaseManager(const BaseManager& other) : mRecords(other.mRecords) { index(); }
    BaseManager& operator=(const BaseManager& other) {
        mRecords = other.mRecords;
        index();
        return *this;
    }

    /// Adds a record for each entry, and writes each key into its entry as "id".
    void loadData(const Value& table) {
        for (const auto& [key, entry] : table.members()) {
            if (!entry.isObject()) continue;
            entry.set("id", key);
            mRecords.insert_or_assign(key, Record(entry));
        }
        index();
    }

    void reset() {
        mRecords.clear();
        mById.clear();
    }

    /// Null for an id that the table does not hold. The record lasts until `reset`.
    const Record* getData(std::string_view id) const {
        const auto found = mById.find(id);
        return found == mById.end() ? nullptr : found->second;
    }

    /// Empty for an empty table.
    std::string getRandomId() const {
        if (mRecords.empty()) return {};
        return std::next(mRecords.begin(), Random::below(static_cast<int>(mRecords.size())))->first;
    }

private:
    /// Fights look records up by id for every hero that they make.
    void index() {
        mById.clear();
        mById.reserve(mRecords.size());
        for (const auto& [id, record] : mRecords) mById.emplace(id, &record);
    }

    /// In the order of their ids, which random picks follow.
    std::map<std::string, Record, std::less<>> mRecords;
    /// Its keys are those of `mRecords`.
    std::unordered_map<std::string_view, const Record*> mById;
};
