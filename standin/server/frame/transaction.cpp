/*
 * Wraps one database transaction and the records read through it. Characters and shared values are
 * loaded once, kept in memory and changed in place by handlers; `commit` encodes them again and
 * writes those whose bytes differ from the ones loaded. People, ledgers and fights are written at
 * once by their own statements, inside the same transaction. Queries therefore don't see a change
 * to a loaded record until `commit` has written it. Without a commit, the destructor rolls
 * everything back. A counter in the realm tells when readings of people or spending that outlive
 * the transaction are out of date.
 */
#include "server/frame/transaction.h"

#include <unordered_map>

#include "core/amf.h"
#include "core/json.h"
#include "core/log.h"
#include "server/frame/registry.h"

namespace standin {
namespace {

/// Uids have eight digits or more, as a player types them into the search. A character made before keeps the uid
/// it was given.
constexpr double kFirstUid = 10'000'001;
/// Stored fights go on being numbered as they always were.
constexpr int kFirstFight = 10001;

/// A row of `kPersonColumns`; one read without the team holds none in its place.
Person personOfRow(const Sqlite::Row& row) {
    // The positions are those of `kPersonColumns`. The list without the team and the one in
    // `linesOf` have the same order, so a column added to one must be added to all three and here.
    return {.uid = row[0],
            .zone = row[1],
            .name = row[2],
            .lv = cutToInt(textToNumber(row[3])),
            .vipLv = cutToInt(textToNumber(row[4])),
            .power = textToNumber(row[5]),
            .loginMs = textToNumber(row[6]),
            .guild = row[7],
            .arenaRank = cutToInt(textToNumber(row[8])),
            .heroes = row[9].empty() ? Value() : Json::tryParse(row[9]),
            .simulated = textToNumber(row[10]) == 1};
}

constexpr const char* kPersonColumns = "uid, zone, name, lv, vip_lv, power, login_ms, guild, rank, heroes, simulated";
// The casts make numbers compare as numbers: as text, "9" would rank above "10". The result is
// fixed text to be joined into a statement, as an ordering can't be a bound parameter.
const char* orderOf(Ranking by) {
    switch (by) {
        case Ranking::level: return "CAST(lv AS INTEGER) DESC, CAST(power AS REAL) DESC";
        case Ranking::power: return "CAST(power AS REAL) DESC";
        case Ranking::lastLogin: return "CAST(login_ms AS REAL) DESC";
    }
    return "";
}

// The empty value fills the place of `heroes`, `row[9]`, so that `simulated` stays at `row[10]`.
constexpr const char* kPersonColumnsWithoutTeam =
    "uid, zone, name, lv, vip_lv, power, login_ms, guild, rank, x'', simulated";

}  // namespace

// A client may send an id as the number 10000001 or as the text "10000001", and both match. A
// value of another type never does, whatever text it would give.
bool sameId(const Value& sent, std::string_view id) {
    return (sent.isText() || sent.isNumber()) && sent.text() == id;
}

// `mParams` and `mMethod` read the member `mEnvelope`, as the parameter has been moved from, so
// the class must declare `mEnvelope` before them. The time is read once, so all rows noted by this
// transaction bear the same one.
Transaction::Transaction(Realm& realm, Value envelope)
    : mRealm(realm),
      mEnvelope(std::move(envelope)),
      // A copy, so that the echo stays exact whatever a handler does.
      mParams(mEnvelope["params"].clone()),
      mNowMs(realm.clock.nowMs()),
      mMethod(mEnvelope["method"].text()) {
    // This takes SQLite's write lock at once, not at the first change. SQLite has no nested
    // `BEGIN`, so a second `Transaction` on the realm can't start until this one has ended.
    mRealm.database.run("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (mCommitted) return;
    Log::guarded("rollback", [this] { mRealm.database.run("ROLLBACK"); });
    // A reading made within this transaction saw what is now undone.
    if (mChangedPeopleOrLedgers) ++mRealm.peopleOrLedgerChanges;
}

// Whatever writes to `people` or `coin_spent` must call this, or kept readings go stale. If the
// counter goes from 5 to 6 here and the transaction is rolled back, the destructor makes it 7, so
// a reading kept at 6 is not used again.
void Transaction::changingPeopleOrLedgers() {
    mChangedPeopleOrLedgers = true;
    ++mRealm.peopleOrLedgerChanges;
}

// The key must name all that the reading depends on besides people and spending, such as the zone.
// Top-ups and fights don't move the counter, so a reading must not rest on them. Copies of a
// `Value` share their content, so a caller that changed the result would change the kept reading
// too.
Value Transaction::keptReading(const std::string& key, const std::function<Value()>& read) {
    const auto kept = mRealm.keptReadings.find(key);
    if (kept != mRealm.keptReadings.end() && kept->second.first == mRealm.peopleOrLedgerChanges) {
        return kept->second.second;
    }
    Value reading = read();
    mRealm.keptReadings.insert_or_assign(key, std::pair{mRealm.peopleOrLedgerChanges, reading});
    return reading;
}

// The result tells whether a character or shared value was written; rows that other methods wrote
// directly don't count. An exception at any point before the end leaves `mCommitted` false, and
// the destructor then rolls back.
bool Transaction::commit(const std::function<void()>& whenChanged) {
    bool changed = false;
    for (const auto& [uid, loaded] : mCharacters) {
        const Character& character = loaded.content;
        // Only `record` and `hidden` are compared and saved, so a change to a character's `uid` or
        // `zone` alone would be lost. A value that was changed and changed back costs no write.
        const std::string bytes = Amf::encode(Value::array({character.record, character.hidden}));
        if (bytes == loaded.stored) continue;
        mRealm.database.run("UPDATE characters SET name = ?, content = ? WHERE uid = ?",
                            {character.record["name"].text(), bytes, uid});
        // A character without a name gets no row in `people`, and so is in no ranking.
        if (character.record["name"] && Registry::get().summarise) {
            changingPeopleOrLedgers();
            const Person summary = Registry::get().summarise(*this, character);
            // The cast stores `simulated` as a number, as the queries test it with `simulated =
            // 1`, which text or bytes would not equal.
            mRealm.database.run(
                "INSERT OR REPLACE INTO people VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, CAST(? AS INTEGER))",
                {summary.uid, summary.zone, summary.name, concat(summary.lv), concat(summary.vipLv),
                 concat(summary.power), concat(summary.loginMs), summary.guild, concat(summary.arenaRank),
                 Json::stringify(summary.heroes), summary.simulated ? "1" : "0"});
        }
        changed = true;
    }
    for (const auto& [key, loaded] : mShared) {
        const std::string bytes = Amf::encode(loaded.content);
        if (bytes == loaded.stored) continue;
        mRealm.database.run("INSERT OR REPLACE INTO shared VALUES (?, ?)", {key, bytes});
        changed = true;
    }
    // This still runs inside the transaction, so an exception from it undoes the changes.
    if (changed && whenChanged) whenChanged();
    // The hook is taken off before it runs, so it holds up one commit only. It may give up the
    // server's lock while this transaction is open.
    if (mRealm.beforeCommit) std::exchange(mRealm.beforeCommit, nullptr)();
    mRealm.database.run("COMMIT");
    mCommitted = true;
    return changed;
}

// With three characters stored the search starts at 10000004, and moves to 10000005 if a character
// or a person has that uid.
Character& Transaction::addCharacter(const std::string& zone) {
    // A simulated person's uid is drawn at random, and may lie where the next new one would.
    double next = kFirstUid + textToNumber(mRealm.database.run("SELECT count(*) FROM characters")[0][0]);
    while (!mRealm.database
                .run("SELECT 1 FROM characters WHERE uid = ?1 UNION ALL SELECT 1 FROM people WHERE uid = ?1",
                     {concat(next)})
                .empty()) {
        ++next;
    }
    const std::string uid = concat(next);
    // The row is inserted at once, so that a second call in this transaction counts it and finds
    // its uid taken. `stored` stays empty, which no encoding equals, so `commit` writes the
    // content.
    mRealm.database.run("INSERT INTO characters VALUES (?, ?, x'', x'')", {uid, zone});
    return mCharacters[uid].content = {uid, zone, Value::object(), Value::object()};
}

std::string Transaction::localized(const std::string& text, std::string_view language) const {
    return language == "tw" ? toTraditional(text) : text;
}

// Looking in memory first gives everyone in the transaction the same object; with two copies,
// one's changes would be lost. The pointer is into `mCharacters` and ends with the transaction. It
// is null when the uid is neither a character's nor a simulated person's.
Character* Transaction::character(std::string_view uid) {
    if (const auto known = mCharacters.find(uid); known != mCharacters.end()) return &known->second.content;
    auto rows = mRealm.database.run("SELECT zone, content FROM characters WHERE uid = ?", {uid});
    if (rows.empty()) return embodied(uid);
    const Value content = Amf::decode(rows[0][1]);
    Loaded<Character>& loaded = mCharacters[std::string(uid)];
    // The loaded bytes are kept for `commit` to compare with. They are moved last, after the
    // content has been decoded from them.
    loaded = {{std::string(uid), rows[0][0], content[0], content[1]}, std::move(rows[0][1])};
    return &loaded.content;
}

/// A simulated person's record is made the first time that anything reads it, and kept from then on.
Character* Transaction::embodied(std::string_view uid) {
    const auto found = person(uid);
    // A person who is not simulated has a row in `characters` already, so there is nothing to make
    // for one who was not found there.
    if (!found || !found->simulated || !Registry::get().embody) return nullptr;
    mRealm.database.run("INSERT INTO characters VALUES (?, ?, ?, x'')", {uid, found->zone, found->name});
    Loaded<Character>& loaded = mCharacters[std::string(uid)];
    // The entry is in place before `embody` runs, so that asking for the same uid from there finds
    // it and doesn't start a second one. Its empty stored bytes make `commit` write the record.
    loaded = {{std::string(uid), found->zone, Value::object(), Value::object()}, {}};
    Registry::get().embody(*this, loaded.content, *found);
    return &loaded.content;
}

// An empty name is turned away first, as new characters hold one until they are named. The second
// query finds simulated people whose record has not been made yet; `character` then makes it.
Character* Transaction::characterNamed(std::string_view zone, std::string_view name) {
    if (name.empty()) return nullptr;
    auto rows = mRealm.database.run("SELECT uid FROM characters WHERE zone = ? AND name = ?", {zone, name});
    if (rows.empty()) rows = mRealm.database.run("SELECT uid FROM people WHERE zone = ? AND name = ?", {zone, name});
    return rows.empty() ? nullptr : character(rows[0][0]);
}

// An empty zone stands for all zones: `?1 IN (zone, x'')` holds when the argument is the row's
// zone or empty. Each character found is loaded in full and encoded again by `commit`, so this is
// costly for a large zone.
std::vector<Character*> Transaction::characters(std::string_view zone) {
    std::vector<Character*> found;
    for (const auto& row :
         mRealm.database.run("SELECT uid FROM characters WHERE name != x'' AND ?1 IN (zone, x'') "
                             "AND uid NOT IN (SELECT uid FROM people WHERE simulated = 1) ORDER BY rowid",
                             {zone})) {
        found.push_back(character(row[0]));
    }
    return found;
}

// The returned `Value` shares its content with the kept one, so a change to it is saved by
// `commit`.
Value Transaction::shared(const std::string& key) {
    const auto [entry, isNew] = mShared.try_emplace(key);
    if (isNew) {
        const auto rows = mRealm.database.run("SELECT content FROM shared WHERE key = ?", {key});
        // An unknown key starts as an empty object whose encoding counts as stored, so merely
        // reading it adds no row.
        entry->second.stored = rows.empty() ? Amf::encode(Value::object()) : rows[0][0];
        entry->second.content = Amf::decode(entry->second.stored);
    }
    return entry->second.content;
}

// People of equal rank come in the order of their rows, so that the ranking stays the same from
// one call to the next. The count is bound as text, hence the cast; SQLite takes a negative one as
// no limit.
std::vector<Person> Transaction::people(std::string_view zone, Ranking by, int count) {
    const std::string statement = concat("SELECT ", kPersonColumns, " FROM people WHERE ?1 IN (zone, x'') ORDER BY ",
                                         orderOf(by), ", rowid LIMIT CAST(?2 AS INTEGER)");
    std::vector<Person> found;
    for (const auto& row : mRealm.database.run(statement.c_str(), {zone, concat(count)})) {
        found.push_back(personOfRow(row));
    }
    return found;
}

std::vector<Person> Transaction::simulatedInGuilds(std::string_view zone, Ranking by) {
    const std::string statement = concat(
        "SELECT ", kPersonColumnsWithoutTeam,
        " FROM people WHERE ?1 IN (zone, x'') AND simulated = 1 AND guild != x'' ORDER BY ", orderOf(by), ", rowid");
    std::vector<Person> found;
    for (const auto& row : mRealm.database.run(statement.c_str(), {zone})) found.push_back(personOfRow(row));
    return found;
}

// The best `among` people of the zone are picked first, real ones included, and only then narrowed
// to the guild's simulated members. With `among` 100 and `count` 5, a guild with three of them in
// the first hundred gives three, even if a fourth is in place 101. `place` carries the row number
// out of the inner query, where it is needed to break ties again.
std::vector<Person> Transaction::simulatedOfGuild(std::string_view zone, std::string_view guild, Ranking by, int among,
                                                  int count) {
    // Only the few that are kept leave the database: making a line of each of the others would take most of the time.
    const std::string statement =
        concat("SELECT ", kPersonColumnsWithoutTeam,
               " FROM (SELECT uid, zone, name, lv, vip_lv, power, login_ms, guild, rank, simulated, rowid AS place ",
               "FROM people WHERE ?1 IN (zone, x'') ", "ORDER BY ", orderOf(by),
               ", rowid LIMIT CAST(?2 AS INTEGER)) WHERE guild = ?3 AND simulated = 1 ", "ORDER BY ", orderOf(by),
               ", place LIMIT CAST(?4 AS INTEGER)");
    std::vector<Person> found;
    for (const auto& row : mRealm.database.run(statement.c_str(), {zone, concat(among), guild, concat(count)})) {
        found.push_back(personOfRow(row));
    }
    return found;
}

std::optional<Person> Transaction::person(std::string_view uid) {
    const std::string statement = concat("SELECT ", kPersonColumns, " FROM people WHERE uid = ?");
    const auto rows = mRealm.database.run(statement.c_str(), {uid});
    if (rows.empty()) return std::nullopt;
    return personOfRow(rows[0]);
}

// The leader is wrapped in an array so that `heroes` keeps its shape; an empty team comes back as
// an array with one null. The cast is there because SQLite's JSON functions read text, and the
// column holds bytes.
std::vector<Person> Transaction::people(const std::vector<std::string>& uids) {
    // Of the team only the leader's row, as reading the whole of it would take most of the time.
    return linesOf(uids, "json_array(json_extract(CAST(heroes AS TEXT), '$[0]'))");
}

std::vector<Person> Transaction::peopleWithTeams(const std::vector<std::string>& uids) {
    return linesOf(uids, "heroes");
}

// `team` becomes part of the statement as it stands, so it must be a fixed expression and never
// something a client sent.
std::vector<Person> Transaction::linesOf(const std::vector<std::string>& uids, std::string_view team) {
    // One statement for all of them, as a ranking asks for a thousand.
    const std::string statement = concat("SELECT uid, zone, name, lv, vip_lv, power, login_ms, guild, rank, ", team,
                                         ", simulated FROM people WHERE uid IN (SELECT CAST(value AS BLOB) FROM "
                                         "json_each(?))");
    // The database returns the rows in no promised order, so they are put back in the order of
    // `uids`. A uid without a row is left out, so the result may be shorter than the list and must
    // not be matched to it by position.
    std::unordered_map<std::string, Person> byUid;
    for (const auto& row : mRealm.database.run(statement.c_str(), {Json::stringify(Value::arrayOf(uids))})) {
        Person person = personOfRow(row);
        byUid.emplace(person.uid, std::move(person));
    }
    std::vector<Person> found;
    for (const std::string& uid : uids) {
        if (const auto it = byUid.find(uid); it != byUid.end()) found.push_back(std::move(it->second));
    }
    return found;
}

// The closing 1 in the statement marks all of them as simulated, whatever `Person::simulated`
// says.
void Transaction::addPeople(const std::vector<Person>& people) {
    changingPeopleOrLedgers();
    // One statement for all of them: preparing one a person would take longer than making them.
    const Value rows = Value::array();
    for (const Person& person : people) {
        // The statement picks these by position, 0 to 9, so the order here and there must change
        // together. The team goes in as JSON inside a JSON string, and `->>9` gives its text back.
        rows.push(Value::array({person.uid, person.zone, person.name, person.lv, person.vipLv, person.power,
                                person.loginMs, person.guild, person.arenaRank, Json::stringify(person.heroes)}));
    }
    // JSON gives text, which SQLite never finds equal to bytes. The ids, names and guilds are cast
    // so that they match the other rows and the bound values they are compared with.
    mRealm.database.run(
        "INSERT OR REPLACE INTO people SELECT CAST(value->>0 AS BLOB), CAST(value->>1 AS BLOB), CAST(value->>2 AS "
        "BLOB), "
        "value->>3, value->>4, value->>5, value->>6, CAST(value->>7 AS BLOB), value->>8, CAST(value->>9 AS BLOB), 1 "
        "FROM json_each(?)",
        {Json::stringify(rows)});
}

// Each entry is an array of uid, zone, time, amount and method, in the order that `noteCoinSpent`
// writes them.
void Transaction::addSpending(const Value& entries) {
    changingPeopleOrLedgers();
    mRealm.database.run(
        "INSERT INTO coin_spent SELECT CAST(value->>0 AS BLOB), CAST(value->>1 AS BLOB), value->>2, value->>3, "
        "CAST(value->>4 AS BLOB) FROM json_each(?)",
        {Json::stringify(entries)});
}

// This only notes the spending; taking the coins from the character is up to the caller. The note
// is undone with the rest if the transaction is rolled back.
void Transaction::noteCoinSpent(const Character& character, double amount) {
    changingPeopleOrLedgers();
    mRealm.database.run("INSERT INTO coin_spent VALUES (?, ?, ?, ?, ?)",
                        {character.uid, character.zone, concat(mNowMs), concat(amount), mMethod});
}

// The span includes `fromMs` but not `toMs`: a spending at 1000 counts in 1000 to 2000 and not in
// 0 to 1000, so adjoining spans count nothing twice. On equal totals the one whose first spending
// was noted earlier leads. Unlike in `people`, an empty zone does not stand for all zones.
std::vector<std::pair<std::string, double>> Transaction::coinSpent(std::string_view zone, double fromMs, double toMs,
                                                                   int count) {
    std::vector<std::pair<std::string, double>> totals;
    for (const auto& row :
         mRealm.database.run("SELECT uid, sum(CAST(amount AS REAL)) AS total FROM coin_spent WHERE zone = ? AND "
                             "CAST(time AS REAL) >= CAST(? AS REAL) AND CAST(time AS REAL) < CAST(? AS REAL) "
                             "GROUP BY uid ORDER BY total DESC, min(rowid) LIMIT CAST(? AS INTEGER)",
                             {zone, concat(fromMs), concat(toMs), concat(count)})) {
        totals.emplace_back(row[0], textToNumber(row[1]));
    }
    return totals;
}

void Transaction::noteTopUp(const Character& character, double money, std::string_view window) {
    mRealm.database.run("INSERT INTO top_ups VALUES (?, ?, ?, ?, ?)",
                        {character.uid, character.zone, concat(mNowMs), concat(money), window});
}

// `window` is a label that must equal the one given to `noteTopUp`, not a span of time. A sum over
// no rows is null, which `coalesce` turns into 0, and the query always gives one row to read.
double Transaction::toppedUp(std::string_view uid, std::string_view window) {
    return textToNumber(mRealm.database.run(
        "SELECT coalesce(sum(CAST(money AS REAL)), 0) FROM top_ups WHERE uid = ? AND window = ?", {uid, window})[0][0]);
}

// The first fight is c10001, and with four stored the next is c10005. The number comes from the
// count of rows, so deleting fights would make ids repeat.
std::string Transaction::storeFight(const Value& fight) {
    const std::string id =
        concat("c", kFirstFight + textToNumber(mRealm.database.run("SELECT count(*) FROM fights")[0][0]));
    mRealm.database.run("INSERT INTO fights VALUES (?, ?, ?)", {id, concat(mNowMs), Amf::encode(fight)});
    return id;
}

// An unknown id gives an absent value.
Value Transaction::storedFight(std::string_view id) {
    const auto rows = mRealm.database.run("SELECT content FROM fights WHERE id = ?", {id});
    return rows.empty() ? Value() : Amf::decode(rows[0][0]);
}

// It throws when nobody is logged in for the operation, so handlers can use the reference without
// a check.
Character& Transaction::caller() {
    if (!mCaller) throw std::logic_error("an open operation has no caller");
    return *mCaller;
}

}  // namespace standin
