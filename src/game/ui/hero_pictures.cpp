/*
 * Turns the various codes for a hero into a picture or an id. Serials are cut off at '|', a
 * leading '-' is stripped, and words such as "user" are looked up in the player's data at the time
 * of the call, so a result doesn't follow later changes of the team. touchDetaiAvatar stands
 * apart: it ties a picture to the details of a hero that it copies.
 */
#include "game/ui/hero_pictures.h"

#include <memory>

#include "core/strings.h"
#include "core/tools.h"
#include "game/command/hero_managers.h"
#include "game/global/config_tables.h"
#include "game/global/navigation.h"
#include "game/global/player.h"
#include "game/global/selections.h"
#include "game/global/textures.h"
#include "game/ports/guide.h"
#include "rules/heroes/hero.h"
#include "rules/player_record.h"

namespace GameMapTools {

namespace {

// Without a '|', find gives npos and the whole key is kept; "7|12" becomes "7".
std::string withoutSerial(std::string_view key) {
    return std::string(key.substr(0, key.find('|')));
}

std::string leaderId() {
    return withoutSerial(GlobalData::$userData()[PlayerRecord::team][GlobalData::$tempTeamID][0].text());
}

std::string resourceOf(std::string_view heroId) {
    const AvatarData* hero = AvatarManager::getOnlyExample().getData(heroId);
    return hero ? hero->res : std::string(heroId);
}

}  // namespace

Ref<Image> newAvatarImg(std::string_view res, double x, double y) {
    const bool mirrored = res.starts_with('-');
    if (mirrored) res.remove_prefix(1);
    // The dot is expected at the end, since it is the last character that goes.
    if (contains(res, ".")) res.remove_suffix(1);
    const std::string name = withoutSerial(res);

    const Ref<Image> picture = GlobalFunction::getAvatarUI(name == "user" ? leaderId() : name);
    picture->centerPivot();
    picture->setPosition(x, y);
    picture->setTouchable(false);
    // The centred pivot makes the flip turn the picture in place, around (x, y).
    if (mirrored) picture->setScaleX(-1);
    return picture;
}

Ref<Image> newAvatarImgById(std::string_view id, double x, double y) {
    return newAvatarImg(resourceOf(id), x, y);
}

std::string getAvatarIDByRes(std::string_view code) {
    if (code.starts_with('-')) code.remove_prefix(1);
    if (code == "user") return leaderId();
    if (code == "a") return guide().monsterId();
    if (code == "sys") return resourceOf(GlobalData::$mConfig_client["sys_aid"].text());
    if (Tools::strIsNumber(code)) {
        for (const std::string& key : GlobalData::$userData()[PlayerRecord::avatars].keys()) {
            // The '|' is part of the match, so code 12 finds "7|12" but not "7|112".
            if (key.ends_with(concat('|', code))) return withoutSerial(key);
        }
    }
    return std::string(code);
}

}  // namespace GameMapTools

void touchDetaiAvatar(DisplayObject* picture, const Hero& hero) {
    picture->setTouchable(true);
    // The hero's record is made when it is tapped, not for every picture shown: a ten-draw shows ten at once.
    picture->onTouchEnded(picture, [hero = std::make_shared<const Hero>(hero)] {
        const Value record = hero->toDataObj({});
        record.set("id", record["aid"]);
        GlobalFunction::setDetaiAvatar(record);
    });
}
