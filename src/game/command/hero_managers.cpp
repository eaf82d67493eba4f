#include "game/command/hero_managers.h"

#include "game/global/config_tables.h"
#include "game/global/main_config.h"

namespace {

Value fightTestConfig() {
    GlobalData::$mConfig_avatar = AvatarManager::initData();
    GlobalData::$mConfig_skill = SkillSetManager::initData();
    GlobalData::$mConfig_book_skill = Value::object();

    Value config = GlobalData::$mConfig.orElse(Value::object()).shallowCopy();
    config.set("avatar", GlobalData::$mConfig_avatar);
    config.set("skill", GlobalData::$mConfig_skill);
    config.set("bookskill", GlobalData::$mConfig_book_skill);
    return config;
}

}  // namespace

const std::shared_ptr<const HeroTables>& heroTables() {
    static std::shared_ptr<const HeroTables> tables;
    static Value readSimple;
    static Value readHeroes;
    static bool readForTest = false;

    const bool isCurrent = tables && readSimple.sameAs(GlobalData::$mConfig_simple) &&
                           readHeroes.sameAs(GlobalData::$mConfig_avatar) && readForTest == MainConfig::$isFightTest;
    if (!isCurrent) {
        readForTest = MainConfig::$isFightTest;
        tables = std::make_shared<HeroTables>(readForTest ? fightTestConfig() : GlobalData::$mConfig);
        readSimple = GlobalData::$mConfig_simple;
        readHeroes = GlobalData::$mConfig_avatar;
    }
    return tables;
}
