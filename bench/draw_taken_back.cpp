#include "draw_taken_back.h"

#include <stdexcept>
#include <string>

#include "game/global/global_data.h"

using namespace GlobalData;

namespace {

/// What turns `now` back into `was` when merged into it object by object, as the control interface's edit merges:
/// a member that `now` has and `was` lacks as null, one that differs as it was.
Value changesBack(const Value& was, const Value& now) {
    const Value changes = Value::object();
    for (const auto& [key, value] : now.members()) {
        if (!was.has(key)) changes.set(key, nullptr);
    }
    for (const auto& [key, value] : was.members()) {
        const Value current = now[key];
        if (value.isObject() && current.isObject()) {
            const Value inner = changesBack(value, current);
            if (!inner.empty()) changes.set(key, inner);
        } else if (!(value == current)) {
            changes.set(key, value);
        }
    }
    return changes;
}

}  // namespace

DrawTakenBack::DrawTakenBack(ServerProcess& server) : mServer(server) {
    mServer.forget("timed_free_draw");
    mServerRecord = mServer.player();
    mHandbook = handbook();
    mDice = mServer.dice();
    mClientRecord = $userData().clone();
}

Value DrawTakenBack::handbook() {
    return mServer.call("user.get_avatar_store")["data"]["avatars"];
}

void DrawTakenBack::takeBack() {
    const Value back = changesBack(mServerRecord, mServer.player());
    if (back.empty()) throw std::runtime_error("The timed draw gave nothing: the server refused it");
    mServer.editPlayer(back);
    // A hero of a template that the player never had stays in the handbook as once had.
    const Value newToTheHandbook = Value::array();
    for (const std::string& id : handbook().keys()) {
        if (!mHandbook.has(id)) newToTheHandbook.push(id);
    }
    if (!newToTheHandbook.empty()) mServer.forget("collected", newToTheHandbook);
    mServer.setDice(mDice);
    // The timed page, opened later, shows its free draw as it did before.
    mServer.forget("timed_free_draw");

    const Value client = $userData();
    for (const std::string& key : changesBack(mClientRecord, client).keys()) {
        if (mClientRecord.has(key)) {
            client.set(key, mClientRecord[key].clone());
        } else {
            client.erase(key);
        }
    }
    if (!(mServer.player() == mServerRecord) || !(handbook() == mHandbook) || mServer.dice() != mDice ||
        !(client == mClientRecord))
        throw std::runtime_error("The bag is not back as it was before the timed draw");
}
