/*
 * Compares a fight played here with the server's account of it, at the start and at the end, and
 * traces both in the debug log. The start check walks each fighter's record through compareData;
 * the end check turns each record into a line of text and compares the lines. Both go by the
 * client's fighters, whatever else the server lists.
 */
#include "battle/sim/fight_check.h"

#include <algorithm>

#include "core/log.h"

namespace {

// How the trace names the teams.
constexpr std::string_view kOwnSide = "我方";
constexpr std::string_view kEnemySide = "敵方";

std::string endStateLine(const Value& record) {
    // An absent entry gives an empty text, which no existing record's line equals, so a fighter
    // that the server lacks counts as a difference.
    if (!record.exists()) return "";
    return concat(record["aid"], ":    HP:", record["hp"], "/", record["hp_max"], ",    ", record["line"], "路",
                  record["pos"]);
}

bool endsAlike(const Fighters& team, const Value& server, std::string_view side) {
    Log::debug(side, "***************");
    bool alike = true;
    const Value client = endRecords(team);
    for (int i = 0; i < client.size(); ++i) {
        const std::string here = endStateLine(client[i]);
        const std::string there = endStateLine(server[i]);
        Log::debug(here, here == there ? " == " : " != ", there);
        alike = alike && here == there;
    }
    return alike;
}

bool startsAlike(const Fighters& team, const Value& server, std::string_view side) {
    if (!server) {
        Log::debug("未收到", side, "初始數據");
        return true;
    }
    bool alike = true;
    for (int i = 0; i < std::ssize(team); ++i) {
        Log::debug("校驗", side, "第", i, "位，戰力：", team[i]->getPower(team[i]->isLeader));
        // The comparison stands before alike: the other way round, the first difference would keep
        // the later fighters from being compared and logged.
        alike = compareData(team[i]->toDataObj(), server[i]) && alike;
    }
    return alike;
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
                                            {"hp", fighter->hp()},
                                            {"hp_max", fighter->hpMax},
                                            {"line", fighter->line()},
                                            {"pos", fighter->pos()}});
        if (fighter->talent) record.set("talent", fighter->talent->id);
        records.push(record);
    }
    return records;
}

bool compareData(const Value& client, const Value& server, std::string_view label) {
    const bool isPlain = client.isNumber() || client.isText();
    // A number or text that the server lacks is compared with 0, so a client's 0 passes there and
    // a 5 does not. Any other value fails here only when it is not empty and the server has
    // nothing for it.
    const bool differs =
        isPlain ? !client.looseEquals(server.exists() ? server : Value(0)) : !client.empty() && !server.exists();
    if (differs) {
        Log::debug(label, " ", client, " != ", server);
        return false;
    }
    // Stops at the first member that differs. The label grows on the way down, so with an empty
    // one to begin with, hp is logged as [hp].
    return std::ranges::all_of(client.members(), [&](const Value::Member& member) {
        return compareData(member.second, server[member.first], concat(label, "[", member.first, "]"));
    });
}

bool matchesStartState(const Battlefield& field, const Value& data) {
    Log::debug("===【開始校驗】===");
    const bool ownAlike = startsAlike(field.getTeamList(1), data["orgin_team_a"], kOwnSide);
    const bool enemiesAlike = startsAlike(field.getTeamList(2), data["orgin_team_b"], kEnemySide);
    Log::debug("===【校驗結束】===");
    return ownAlike && enemiesAlike;
}

bool matchesEndState(const Battlefield& field, const Value& data) {
    if (!data["server_team_a"] || !data["server_team_b"]) return true;
    Log::debug("*****勝負：", field.winner(), "/", data["sign"]);
    // Both teams are compared before the results are joined, so that a difference in the first
    // still leaves the second traced.
    const bool ownAlike = endsAlike(field.getTeamList(1), data["server_team_a"], kOwnSide);
    const bool enemiesAlike = endsAlike(field.getTeamList(2), data["server_team_b"], kEnemySide);
    return ownAlike && enemiesAlike && data["sign"].text() == concat(field.winner());
}
