/*
 * Copies a talent's record when the object is made, and derives its frame and its power from the
 * stars in its id. Both use the same tier number, so the frame textures and the power list have to
 * run in step.
 */
#include "game/module/talent.h"

#include "core/strings.h"
#include "game/command/talent_manager.h"
#include "game/global/config_tables.h"
#include "game/global/global_config.h"
#include "game/global/main_config.h"
#include "game/global/textures.h"
#include "platform/scene/container.h"
#include "platform/scene/image.h"
#include "rules/ids.h"

namespace {

/// Talents begin at two stars.
int tierOf(std::string_view talentId) {
    // Two stars give 0 and five give 3.
    return Rules::starOf(talentId) - 2;
}

// An unknown id gets a record made from empty data, so callers need no null check.
TalentData recordOf(std::string_view talentId) {
    const TalentData* record = TalentManager::getOnlyExample().getData(talentId);
    return record ? *record : TalentData({}, talentId);
}

}  // namespace

Talent::Talent(std::string_view talentId) : id(talentId), my_HaloData(recordOf(talentId)) {
    // Only this object's copy is changed; the manager's record keeps its texts.
    if (MainConfig::$gameLanguage != GlobalConfig::LANGUAGE_TYPE_TW) return;
    my_HaloData.name = my_HaloData.dataObj["name_tw"].text();
    my_HaloData.info = my_HaloData.dataObj["info_tw"].text();
}

Ref<Container> Talent::getImage(std::string_view talentId) {
    // The talents whose codes begin alike share an icon.
    const std::string icon = concat(field(talentId, "_", 0), "_", field(talentId, "_", 1).substr(0, 3), "0000");
    // An id that starts "T_1234" would give the icon "T_1230000". The frame is added before the
    // icon.
    Ref<Container> picture = make<Container>();
    picture->addChild(GlobalFunction::createImage(concat("all000", tierOf(talentId))));
    picture->addChild(GlobalFunction::createImage(icon));
    return picture;
}

double Talent::getPower() const {
    return GlobalData::$mConfig_simple["talent_power"][tierOf(id)].number();
}
