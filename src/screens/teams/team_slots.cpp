/*
 * Edits the slots of the team chosen by $tempTeamID and keeps heroes and equipment in step
 * although an exchange saves them by two separate requests. exchange starts both halves, each
 * reply notes its result in one shared Exchange, and the later reply lets settle reverse the half
 * that was saved if the other was refused. For changes of a single slot, announceChange selects
 * the record built by recordOf and passes it on to the listeners.
 */
#include "screens/teams/team_slots.h"

#include <algorithm>
#include <memory>

#include "game/global/equipment.h"
#include "game/global/global_data.h"
#include "game/global/main_event.h"
#include "game/global/teams.h"
#include "game/ui/effects/display_tools.h"
#include "game/ui/item_team.h"
#include "game/ui/router.h"
#include "net/operations.h"
#include "platform/animation/animation_clock.h"
#include "rules/player_record.h"

namespace TeamSlots {

namespace {

using namespace GlobalData;
using namespace GlobalFunction;

using Finished = Detached<bool>;

void redrawTeam() {
    $mEventDispatcher->dispatch(MainEvent::CHANGE_TEAM_MEMBER);
}

void exchangeEquipment(int a, int b, const Finished& finished) {
    changeEquipGroupAll(a, b);
    sendEquipGroup(Detached<>::keeping([](const Finished& then) { then(true); }, finished),
                   Detached<>::keeping(
                       [](const Finished& then) {
                           redrawTeam();
                           then(false);
                       },
                       finished));
}

void exchangeHeroes(int a, int b, const Finished& finished) {
    // Copied before changeTeam alters the line-up, since sendTeams is handed the state from before
    // the change.
    const Value before = copyOfTeams();
    // Slot a must hold the hero whose key is read below. Exchanging empty slot 1 with filled slot
    // 3 thus becomes putting the hero of 3 into 1.
    if (!keys()[a]) std::swap(a, b);
    changeTeam($tempTeamID, b, keys()[a].text(), false);
    sendTeams(true, before, finished);
}

/// The two requests of one exchange. A refused one undoes itself; the other is then taken back by a second exchange.
struct Exchange {
    // Runs after each reply; the first one finds the other result still empty and returns. Equal
    // results need nothing more, as both halves stand or both are undone. If the equipment was
    // saved and the heroes were refused, exchangeEquipment runs again on the same two slots, which
    // puts it back. The empty callback keeps that second exchange from being settled in turn.
    void settle() const {
        if (!equipmentSaved || !heroesSaved || equipmentSaved == heroesSaved || !router()) return;
        // An operation cannot be sent again from its own reply.
        after(router(), 0, [*this] {
            (*heroesSaved ? exchangeHeroes : exchangeEquipment)(a, b, {});
            redrawTeam();
            // A line-up below has already made its fighters from the half-done exchange.
            $mEventDispatcher->dispatch(MainEvent::UPDATE_TEAM_PK_LIST);
        });
    }

    int a;
    int b;
    // Empty until the reply to this half is in, then true if it was saved and false if it was
    // refused.
    std::optional<bool> equipmentSaved;
    std::optional<bool> heroesSaved;
};

}  // namespace
}  // namespace TeamSlots

template <>
struct Halves::KeepsData<TeamSlots::Exchange> : std::true_type {};

namespace TeamSlots {

Value keys() {
    return $userData()[PlayerRecord::team][$tempTeamID];
}

Value recordOf(int slot) {
    const Value record = ItemTeam::rowsOfTeam(keys()).at(slot);
    record.set("type", ItemTeam::SHOW_TYPE_TEAM);
    record.set("index", slot);
    return record;
}

void announceChange(int slot) {
    // The selection is stored before either event goes out, so a listener that reads
    // $tempTeamSelect finds the new occupant.
    const Value record = $tempTeamSelect = recordOf(slot);
    $mEventDispatcher->dispatch(MainEvent::UPDATE_TEAM_DN_CHANGE_ONLY,
                                Value::object({{"index", slot}, {"type", ItemTeam::SHOW_TYPE_TEAM}, {"data", record}}));
    $mEventDispatcher->dispatch(MainEvent::CHANGE_TEAM_MEMBER, record);
}

void exchange(int a, int b) {
    // Both replies arrive after this function has returned, so the callbacks share ownership of
    // the state.
    const auto state = std::make_shared<Exchange>(Exchange{a, b, {}, {}});
    const auto noteIn = [state](bool ofEquipment) {
        return Finished::keeping(
            [](bool saved, const std::shared_ptr<Exchange>& exchange, bool equipment) {
                (equipment ? exchange->equipmentSaved : exchange->heroesSaved) = saved;
                exchange->settle();
            },
            state, ofEquipment);
    };
    exchangeEquipment(a, b, noteIn(true));
    exchangeHeroes(a, b, noteIn(false));
}

bool isSaving() {
    using namespace SendServiceAMFFun;
    // Requests are matched by method name, so a pending one counts even if it was not sent by
    // exchange.
    return std::ranges::any_of(SendAndSelect::pendingMethods(), [](const std::string& method) {
        return method == send_user_fix_team.method || method == send_user_equip_dress.method;
    });
}

void addLeaderTag(Container& icon) {
    icon.add(DisplayTools::newImg("UI_tag_leader_0_0000"), {$iconRec90.width / 2, $iconRec90.height - 6})
        ->setName("leader");
}

}  // namespace TeamSlots
