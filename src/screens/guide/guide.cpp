/*
 * Walks one id of a guide group through its steps, which come from $mConfig_guide, and decides
 * what follows the last. Each call of nextStep moves the counter and puts that step on the
 * overlay's guide layer; the call after the last step runs end. There the id is reported for two
 * of the groups, and then the first battle, the comic's next page or GuideMaster's next guide
 * takes over. The reply to a report reaches reComplete, which may switch the share button on.
 */
#include "screens/guide/guide.h"

#include "battle/scene/game_map.h"
#include "battle/scene/game_map_layer.h"
#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/awards.h"
#include "game/global/config_tables.h"
#include "game/global/local_store.h"
#include "game/ui/game.h"
#include "game/ui/overlay/guide_layer.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "net/operations.h"
#include "screens/guide/guide_master.h"
#include "screens/guide/guide_tools.h"
#include "screens/guide/layout_ui_cartoon.h"

namespace {

constexpr int kFirstBattleSeed = 100;

// Group "A" and id 3 are looked up as groupA, then id3.
Value guideData(std::string_view group, int id) {
    return GlobalData::$mConfig_guide[concat("group", group)][concat("id", id)];
}

/// Two editions hold their share offers back until the main guide is through.
void reComplete(const Value& reply) {
    const Value params = reply["params"];
    if (GlobalLocalStore::isEdition({"ed28", "ed08"}) && params["code"].looseEquals(Guide::kGroupDone) &&
        params["gid"].text() == Guide::GROUP_A) {
        GlobalData::isShow_ShareBtn = true;
    }
}

void startFirstBattle() {
    BaseLayer* view = GameMapLayer::gl().mapStage();
    game().addChild(view);
    const auto battle = make<GameMap>(Guide::kFirstBattle);
    battle->randomSeed = kFirstBattleSeed;
    battle->firstTeam = 1;
    battle->readyFight();
    overlay().clear();
    GuideMaster::getOnlyExample().guideWait();
    // The doors bring it out once they have shut.
    view->setScale(0);
}

void showStartingEquipment() {
    if (const Value gift = GlobalData::$mConfig_simple["init_gift"]["equip"]) {
        GlobalFunction::popAward({"equip", GlobalFunction::describeAward("equip", gift).msg, gift});
    }
}

}  // namespace

bool Guide::isModuleGroup(std::string_view group) {
    return contains(group, "M");
}

bool Guide::exists(std::string_view group, int id) {
    return guideData(group, id).isObject();
}

void Guide::report(std::string_view group, int id) {
    SendServiceAMFFun::send_user_do_guide(Value::object({{"gid", group}, {"code", id}}), reComplete);
}

Value Guide::stepData() const {
    return guideData(group, id)[concat("step", mCurrentStep)];
}

int Guide::totalStep() const {
    const Value data = guideData(group, id);
    // The "end" key is no step: step1 to step3 with "end" make 4 keys and 3 steps.
    return data.size() - (data.has("end") ? 1 : 0);
}

// With 3 steps, calls 1 to 3 show them and the fourth ends the id. mHasEnded is set before end
// runs, so further calls do nothing.
void Guide::nextStep() {
    if (mCurrentStep < totalStep()) {
        ++mCurrentStep;
        showStep();
    } else if (!std::exchange(mHasEnded, true)) {
        end();
    }
}

void Guide::showStep() const {
    const Value step = stepData();
    if (!step) return;
    GuideLayer& layer = overlay().guideLayer();
    if (group == GROUP_D && id > 1) {
        // Cartoon names lag the id by one: id 3 at step 2 gives cartoon2_2.
        layer.addCartoon(step, concat("cartoon", id - 1, "_", mCurrentStep), guideData(group, id)["end"].integer());
    } else {
        layer.addMaskAndStory(step);
    }
}

void Guide::end() const {
    if (isModuleGroup(group)) GuideTools::doModuleGuide(group);
    // The last id goes out as -1, the value that reComplete looks for in GROUP_A.
    if (group == GROUP_A || group == GROUP_B) report(group, hasNextGuide() ? id : kGroupDone);

    if (group == GROUP_B && id == 1) return startFirstBattle();
    if (group == GROUP_D) return LayoutUICartoon::getOnlyExample().nextPage();
    GuideMaster::getOnlyExample().nextGuide();
    if (group == GuideTools::EQUIP_START_SPEAK) showStartingEquipment();
}
