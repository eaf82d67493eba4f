/*
 * Turns a skill's table rows into records and works out its steps at higher levels. A row's first
 * cell picks a layout, which says what field each following cell fills; the last cell is the
 * effect. The template's own steps are read at once, while `rowsAt` makes a higher level's on
 * demand, by raising one cell and reading all rows again, and keeps them.
 */
#include "rules/heroes/skill_set_data.h"

#include <algorithm>

#include "rules/ids.h"

namespace {

enum class Column { rate, damageType, value, rounds, strikes, addend, reach, stat, summonId };

struct Layout {
    std::string_view name;
    EffectKind kind;
    std::vector<Column> columns;
};

const std::vector<Layout>& layouts() {
    using enum Column;
    using Kind = EffectKind;
    // The columns stand in the order of the row's cells from index 1 on, so their order here is
    // part of the table's format.
    static const std::vector<Layout> all{
        {"damage", Kind::damage, {rate, damageType}},
        {"combo", Kind::combo, {rate, damageType, strikes}},
        {"suck", Kind::suck, {rate, damageType, value}},
        {"stun", Kind::stun, {rate, damageType, rounds}},
        {"silence", Kind::silence, {rate, damageType, rounds}},
        {"weak", Kind::weak, {rate, damageType, value, rounds}},
        {"sunder", Kind::sunder, {rate, damageType, value, rounds}},
        {"poison", Kind::poison, {rate, damageType, value, rounds}},
        {"burn", Kind::burn, {value, rounds}},
        {"evil", Kind::evil, {rounds}},
        {"pull", Kind::pull, {rate, damageType, value}},
        {"push", Kind::push, {rate, damageType, value}},
        {"gank", Kind::gank, {rate, reach, addend}},
        {"shield", Kind::shield, {value, rounds}},
        {"cure", Kind::cure, {rate}},
        {"strong", Kind::strong, {value, rounds}},
        {"steel", Kind::steel, {value, rounds}},
        {"purify", Kind::purify, {rounds}},
        {"bless", Kind::bless, {rounds}},
        {"taunt", Kind::taunt, {rounds}},
        {"attrup", Kind::attrup, {value, stat, addend, rounds}},
        {"summon", Kind::summon, {rate, summonId, rounds}},
        {"dash", Kind::dash, {value}},
        {"reline", Kind::reline, {value}},
        {"equipup", Kind::equipup, {value, stat}},
        {"ae", Kind::ae, {value}},
        {"back", Kind::back, {value}},
        {"avenge", Kind::avenge, {value}},
    };
    return all;
}

void readCell(EffectRow& row, Column column, const Value& cell) {
    switch (column) {
        case Column::rate: row.rate = cell.numberOr(0); break;
        case Column::damageType: row.damageType = cell.integer(); break;
        case Column::value: row.value = cell.numberOr(0); break;
        case Column::rounds: row.rounds = cell.integer(); break;
        case Column::strikes: row.strikes = cell.numberOr(0); break;
        case Column::addend: row.addend = cell.numberOr(0); break;
        case Column::reach: row.reach = cell.integer(); break;
        case Column::stat: row.stat = statOfKey(cell.view()); break;
        case Column::summonId: row.summonId = cell.text(); break;
    }
}

}  // namespace

// ["weak", 0.5, 1, 0.2, 3, "x"] gives rate 0.5, damage type 1, value 0.2, 3 rounds and effect "x".
// A name without a layout leaves the kind `unknown` and the numbers at their defaults, but the
// effect is still read.
EffectRow::EffectRow(const Value& row) : effect(row[row.size() - 1].text()) {
    const auto layout = std::ranges::find(layouts(), row[0].text(), &Layout::name);
    if (layout == layouts().end()) return;
    kind = layout->kind;
    int position = 1;
    for (const Column column : layout->columns) readCell(*this, column, row[position++]);
}

SkillRows::SkillRows(Value tableRows) : raw(std::move(tableRows)) {
    for (const Value& row : raw.elements()) rows.emplace_back(row);
}

// Members are initialised in the order of their declaration, so `pl` must stay declared ahead of
// the fields read from it.
SkillSetData::SkillSetData(const Value& entry)
    : BaseData(entry),
      pl(entry["pl"]),
      warmup(pl[0].integer()),
      cooldown(pl[1].integer()),
      range(pl[2].integer()),
      hpType(pl[3].numberOr(0)),
      aoe(pl[4].integer()),
      banStand(pl[5].looseEquals(0)),
      star(Rules::starOf(id)),
      skills(std::make_shared<SkillRows>(entry["skill"])) {}

// "skillUp" holds the index of the step that grows and its gain per level. With [0, 0.1], level 3
// adds 0.1 * 2 to cell 1 of the first step: the rate of a "damage", the value of a "shield".
std::shared_ptr<const SkillRows> SkillSetData::rowsAt(int level) const {
    const Value growth = dataObj["skillUp"];
    if (level <= 1 || !skills->raw[growth[0]].isArray()) return skills;
    const std::scoped_lock locked(mGrown->lock);
    // A reference, so that the assignment below fills the cache. The lock is held until the steps
    // are made, so that two threads do not make the same level twice.
    std::shared_ptr<const SkillRows>& rows = mGrown->byLevel[level];
    if (!rows) {
        // Cloned, since the raise must not reach the template's own steps, which level 1 gets.
        const Value grown = skills->raw.clone();
        grown[growth[0]].add(1, growth[1].number() * (level - 1));
        rows = std::make_shared<SkillRows>(grown);
    }
    return rows;
}
