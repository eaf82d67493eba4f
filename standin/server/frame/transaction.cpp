#include "server/frame/transaction.h"

#include "core/amf.h"
#include "core/log.h"

namespace standin {
namespace {

constexpr int kFirstUid = 10001;

}  // namespace

Transaction::Transaction(Realm& realm, Value envelope)
    : mRealm(realm),
      mEnvelope(std::move(envelope)),
      // A copy, so that the echo stays exact whatever a handler does.
      mParams(mEnvelope["params"].clone()),
      mNowMs(realm.clock.nowMs()) {
    mRealm.database.run("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (!mCommitted) Log::guarded("rollback", [this] { mRealm.database.run("ROLLBACK"); });
}

bool Transaction::commit(const std::function<void()>& whenChanged) {
    bool changed = false;
    for (const auto& [uid, loaded] : mCharacters) {
        const Character& character = loaded.content;
        const std::string bytes = Amf::encode(Value::array({character.record, character.hidden}));
        if (bytes == loaded.stored) continue;
        mRealm.database.run("UPDATE characters SET name = ?, content = ? WHERE uid = ?",
                            {character.record["name"].text(), bytes, uid});
        changed = true;
    }
    for (const auto& [key, loaded] : mShared) {
        const std::string bytes = Amf::encode(loaded.content);
        if (bytes == loaded.stored) continue;
        mRealm.database.run("INSERT OR REPLACE INTO shared VALUES (?, ?)", {key, bytes});
        changed = true;
    }
    if (changed && whenChanged) whenChanged();
    if (mRealm.beforeCommit) std::exchange(mRealm.beforeCommit, nullptr)();
    mRealm.database.run("COMMIT");
    mCommitted = true;
    return changed;
}

Character& Transaction::addCharacter(const std::string& zone) {
    const std::string uid =
        concat(kFirstUid + textToNumber(mRealm.database.run("SELECT count(*) FROM characters")[0][0]));
    mRealm.database.run("INSERT INTO characters VALUES (?, ?, x'', x'')", {uid, zone});
    return mCharacters[uid].content = {uid, zone, Value::object(), Value::object()};
}

std::string Transaction::localized(const std::string& text, std::string_view language) const {
    return language == "tw" ? toTraditional(text) : text;
}

Character* Transaction::character(std::string_view uid) {
    if (const auto known = mCharacters.find(uid); known != mCharacters.end()) return &known->second.content;
    auto rows = mRealm.database.run("SELECT zone, content FROM characters WHERE uid = ?", {uid});
    if (rows.empty()) return nullptr;
    const Value content = Amf::decode(rows[0][1]);
    Loaded<Character>& loaded = mCharacters[std::string(uid)];
    loaded = {{std::string(uid), rows[0][0], content[0], content[1]}, std::move(rows[0][1])};
    return &loaded.content;
}

Character* Transaction::characterNamed(std::string_view zone, std::string_view name) {
    if (name.empty()) return nullptr;
    const auto rows = mRealm.database.run("SELECT uid FROM characters WHERE zone = ? AND name = ?", {zone, name});
    return rows.empty() ? nullptr : character(rows[0][0]);
}

std::vector<Character*> Transaction::characters(std::string_view zone) {
    std::vector<Character*> found;
    for (const auto& row : mRealm.database.run(
             "SELECT uid FROM characters WHERE name != x'' AND ?1 IN (zone, x'') ORDER BY rowid", {zone})) {
        found.push_back(character(row[0]));
    }
    return found;
}

Value Transaction::shared(const std::string& key) {
    const auto [entry, isNew] = mShared.try_emplace(key);
    if (isNew) {
        const auto rows = mRealm.database.run("SELECT content FROM shared WHERE key = ?", {key});
        entry->second.stored = rows.empty() ? Amf::encode(Value::object()) : rows[0][0];
        entry->second.content = Amf::decode(entry->second.stored);
    }
    return entry->second.content;
}

Character& Transaction::caller() {
    if (!mCaller) throw std::logic_error("an open operation has no caller");
    return *mCaller;
}

}  // namespace standin
