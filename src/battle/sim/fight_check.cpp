#include "battle/sim/fight_check.h"

#include <algorithm>

#include "core/log.h"

namespace {

std::string endStateLine(const Value& record) {
    if (!record.exists()) return "";
    return concat(record["aid"], ":    HP:", record["hp"], "/", record["hp_max"], ",    ", record["line"], "路",
                  record["pos"]);
}

bool endsAlike(const Fighters& team, const Value& server) {
    const Value client = endRecords(team);
    for (int i = 0; i < client.size(); ++i) {
        const std::string here = endStateLine(client[i]);
        const std::string there = endStateLine(server[i]);
        if (here == there) continue;
        Log::debug(here, " != ", there);
        return false;
    }
    return true;
}

}  // namespace

Value startRecords(const Fighters& team) {
    Value records = Value::array();
    for (const Fighter* fighter : team) records.push(fighter->toDataObj());
    return records;
}

Value endRecords(const Fighters& team) {
    Value records = Value::array();
    for (const Fighter* fighter : team) {
        const Value record = Value::object({{"aid", fighter->avatarData().id},
                                            {"hp", fighter->hp},
                                            {"hp_max", fighter->hpMax},
                                            {"line", fighter->line},
                                            {"pos", fighter->pos}});
        if (fighter->talent) record.set("talent", fighter->talent->id);
        records.push(record);
    }
    return records;
}

bool compareData(const Value& client, const Value& server, std::string_view label) {
    const bool isPlain = client.isNumber() || client.isText();
    const bool differs =
        isPlain ? !client.looseEquals(server.exists() ? server : Value(0)) : !client.empty() && !server.exists();
    if (differs) {
        Log::debug(label, " ", client, " != ", server);
        return false;
    }
    return std::ranges::all_of(client.members(), [&](const Value::Member& member) {
        return compareData(member.second, server[member.first], concat(label, "[", member.first, "]"));
    });
}

bool matchesEndState(const Battlefield& field, const Value& data) {
    if (!data["server_team_a"] || !data["server_team_b"]) return true;
    return data["sign"].text() == concat(field.winner()) && endsAlike(field.getTeamList(1), data["server_team_a"]) &&
           endsAlike(field.getTeamList(2), data["server_team_b"]);
}
