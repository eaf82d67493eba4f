/*
 * Turns one entry of a configuration table into a typed record, reading fields by name or by
 * position in the "pl" list, and keeps the entry itself in `dataObj`.
 */
#include "rules/records.h"

#include "core/strings.h"
#include "rules/ids.h"

// `dataObj` is declared last, so `entry` is moved only after the other members have read it.
BaseData::BaseData(Value entry, std::string_view key)
    : kind(entry["kind"].text()),
      type(entry["type"].text()),
      id(key.empty() ? entry["id"].text() : std::string(key)),
      name(entry["name"].text()),
      info(entry["info"].text()),
      origin(entry["origin"].text()),
      dataObj(std::move(entry)) {}

// `entry` has been moved into the base by now, so `res` and the derived constructors read
// `dataObj`.
BaseDisplayData::BaseDisplayData(Value entry, std::string_view key)
    : BaseData(std::move(entry), key), res(dataObj["res"].orElse(id).text()) {}

EquipData::EquipData(Value entry, std::string_view key) : BaseDisplayData(std::move(entry), key) {
    const Value properties = dataObj["pl"];
    hp0 = properties[0].numberOr(0);
    ap0 = properties[1].numberOr(0);
    d10 = properties[2].numberOr(0);
    d20 = properties[3].numberOr(0);
    speed = properties[4].integer();
    range = properties[5].integer();
    newAttr1 = properties[6].text();
    newAttr2 = properties[7].text();
    skill = properties[8].text();
    d0 = properties[9].numberOr(0);
    offerGold = dataObj["gold"].integer();
    // The base has already put the id in `res`; an entry without "res" gets this name instead.
    if (!dataObj["res"]) res = "EQ" + subText(id, 1);
}

TalentData::TalentData(Value entry, std::string_view key) : BaseDisplayData(std::move(entry), key) {
    const Value properties = dataObj["pl"];
    plType = properties[0].integer();
    plNum = properties[1].number();
    plUse = properties[2].integer();
}

int TalentData::getStar() const {
    return Rules::starOf(id);
}
