/*
 * Unpacks hero templates and phase rows from positional arrays into named fields, so the order of
 * the reads is the format of the table.
 */
#include "rules/heroes/avatar_data.h"

// Star and kind are derived from the id, which the base class has to fill first.
AvatarData::AvatarData(const Value& entry)
    : BaseDisplayData(entry), mStar(Rules::starOf(id)), mKind(Rules::kindOf(id)) {
    const Value types = entry["tl"];
    signType = types[0].integer();
    actionType = types[1].integer();
    damageType = types[2].integer();
    leadership = types[3].integer();
    lvMax = types[4].integer();
    expRate = types[5].numberOr(0);
    offerExp = types[6].integer();
    offerGold = types[7].integer();
    for (const Value& material : types[8].elements()) starUp.push_back(material.text());
    sortIndex = types[9].integer();
    skillUpP = types[10].orElse(1).number();

    const Value properties = entry["pl"];
    int position = 0;
    // The list follows positions 0 to 7 of the row; reordering it would swap statistics without an
    // error.
    for (double* growth : {&hp0, &hp1, &ap0, &ap1, &d10, &d11, &d20, &d21})
        *growth = properties[position++].numberOr(0);
    speed = properties[8].integer();
    range = properties[9].integer();
    skill0 = properties[10].text();
    skill1 = properties[11].text();
    effectSet = properties[12].text();
    skillB = properties[13].text();

    skill_diff = entry["skill_diff"].integer();
    skillExp = entry["skillup"].numberOr(0);
    loveExp = entry["love"].numberOr(0);
}

std::string AvatarData::soundId() const {
    // Drops the last two characters, so "12305" gives "123"; an id shorter than two gives an empty
    // name.
    return id.substr(0, id.size() < 2 ? 0 : id.size() - 2);
}

PhaseRow::PhaseRow(const Value& row)
    : copies(row[0].integer()),
      highest(row[1].integer()),
      levels(row[2].numberOr(0)),
      pith(row[3].integer()),
      leadership(row[4].numberOr(0)) {}
