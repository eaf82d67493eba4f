/*
 * Parses the two packed XML texts once and hands their contents to the rest of the program. The
 * constructor keeps the settings as a tree and turns the positions into a map, which `getUIPos`
 * and `setting` can serve at once. `init` then copies the settings into the globals of
 * `MainConfig`, `SoundManager` and `GlobalData`: first the values common to all languages, then
 * those of the language block that the settings name. `useTextsOf` can be called again later to
 * swap only the texts.
 */
#include "game/global/config_manager.h"

#include "game/global/app_state.h"
#include "game/global/embedded_files.h"
#include "game/global/main_config.h"
#include "game/global/sound_manager.h"
#include "game/global/words.h"

#include "core/numbers.h"

namespace {

// A setting is a child element whose value sits in its "str" attribute, and every reader here
// relies on that shape.
std::string textIn(const XmlNode& parent, std::string_view name) {
    return parent.child(name).attribute("str");
}

void readSwitches(const XmlNode& settings) {
    using namespace MainConfig;
    // Only the exact text "false" switches something off. An empty text, "0" or "False" leaves it
    // on, so a switch that is left out of the settings is on.
    const auto isOn = [&settings](std::string_view name) { return textIn(settings, name) != "false"; };
    $isDebug = isOn("isDebug");
    $isTest = isOn("isTest");
    $isWindows = isOn("isWindows");
    $isDesktop = isOn("isDesktop");
    $isFightTest = isOn("isFightTest");
    $isAllBook = isOn("isAllBook");
    $hideFPS = isOn("hideFPS");
    $testReSend = isOn("testReSend");
    $isEnglish = isOn("isEnglish");
    $isEA = isOn("isEA");
    $idCenter_DN = isOn("idCenter_DN");
    $isbrisVane = isOn("isbrisVane");
    $isHasBuilding = isOn("isHasBuilding");
}

void readValues(const XmlNode& settings) {
    using namespace MainConfig;
    $casionBgUiName = textIn(settings, "casionBgUiName");
    $betterBgUiName = textIn(settings, "betterBgUiName");
    $map_id = textIn(settings, "MAP_ID");
    $magic_two = textIn(settings, "magic_two");
    MONSTER_PHYSICAL = textIn(settings, "MONSTER_PHYSICAL");
    MONSTER_MAGIC = textIn(settings, "MONSTER_MAGIC");
    VERSION_CLEAR = textIn(settings, "version_clear");
    PF_NAME_ONLY = textIn(settings, "edition");
    SoundManager::SOUND_COMBAT_0 = textIn(settings, "SOUND_COMBAT_0");
    SoundManager::SOUND_COMBAT_1 = textIn(settings, "SOUND_COMBAT_1");
    SoundManager::SOUND_COMBAT_2 = textIn(settings, "SOUND_COMBAT_2");
    SoundManager::SOUND_COMBAT_3 = textIn(settings, "SOUND_COMBAT_3");
    SoundManager::SOUND_COMBAT_4 = textIn(settings, "SOUND_COMBAT_4");
    SoundManager::SOUND_COMBAT_5 = textIn(settings, "SOUND_COMBAT_5");
    SoundManager::SOUND_MAIN = textIn(settings, "SOUND_MAIN");
    SoundManager::SOUND_LOADING = textIn(settings, "SOUND_LOADING");
}

// These values are read in `init` only. A later `useTextsOf` leaves the versions, the font and the
// length as they were.
void readLanguageBlock(const XmlNode& block) {
    using namespace MainConfig;
    VERSION_CURR = textIn(block, "version_curr");
    VERSION_CURR_TW = textIn(block, "version_curr_other_ios");
    VERSION_CURR_TW_ANDROID = textIn(block, "version_curr_other_android");
    $font = textIn(block, "font");
    OBB_LENGTH = textToNumber(textIn(block, "obb_length"));
}

/// Forgets what an earlier start in this process chose.
void resetChoices() {
    using namespace MainConfig;
    $isHUXgroup = $isPlayMusicTheme = false;
    $SERVER_ADDRESS.clear();
    $gameLanguage.clear();
    $pf_notifyURI_curr = "/ed06_notify/";
}

UiPos readPosition(const XmlNode& element) {
    // Positions, sizes and frame counts are cut to whole numbers, while the scales below keep
    // their fractions.
    const auto whole = [&element](std::string_view name) { return cutToInt(element.number(name)); };
    return {.posX = whole("posX"),
            .posY = whole("posY"),
            .posX1 = whole("posX1"),
            .posY1 = whole("posY1"),
            .width = whole("width"),
            .height = whole("height"),
            .frameNum = whole("frameNum"),
            .scale = element.number("scale"),
            .scaleX = element.number("scaleX"),
            .scaleY = element.number("scaleY"),
            .ui = element.attribute("ui")};
}

}  // namespace

ConfigManager& ConfigManager::getInstance() {
    // Built on the first call, and C++ guarantees that this happens once even when threads race
    // for it. Further instances can be made from other texts, but their `init` writes to the same
    // globals.
    static ConfigManager instance(EmbeddedFiles::build_settings, EmbeddedFiles::ui_positions);
    return instance;
}

ConfigManager::ConfigManager(std::string_view settings, std::string_view positions)
    : mSettings(XmlNode::parse(settings)) {
    const XmlNode document = XmlNode::parse(positions);
    for (const XmlNode* element : document.childrenNamed("pos")) {
        // When a name occurs twice, the later element replaces the earlier one.
        mPositions[element->attribute("name")] = readPosition(*element);
    }
    mSensitiveWords = document.child("sen").attribute("txt");
}

void ConfigManager::init() const {
    const std::string language = setting("Language");
    // Must come before the readers and `server_address_group`, or it would wipe what they set.
    resetChoices();
    readSwitches(mSettings);
    readValues(mSettings);
    // Switches and values come from the top level, these from the block named by "Language".
    readLanguageBlock(mSettings.child(language));
    useTextsOf(language);
    MainConfig::server_address_group();
    // The word list is put in place before `filterStringInit` runs.
    GlobalData::sensitiveWords = mSensitiveWords;
    GlobalFunction::filterStringInit();
}

void ConfigManager::useTextsOf(std::string_view language) const {
    const XmlNode& block = mSettings.child(language);
    MainConfig::$pf_app_name_curr = textIn(block, "pf_app_name_curr");
    // The tips are appended below, so without this a second call would show those of both
    // languages.
    MainConfig::LOADING_INFO_ARR.clear();
    for (const XmlNode* tip : block.childrenNamed("word"))
        MainConfig::LOADING_INFO_ARR.push_back(tip->attribute("str"));
    const auto errors = block.childrenNamed("error");
    // The array keeps its size, and every entry is written so that no text of the former language
    // survives. With two "error" elements, entries 0 and 1 are filled and the rest emptied;
    // elements beyond the array are ignored.
    for (std::size_t i = 0; i < MainConfig::ERROR_ARR.size(); ++i) {
        MainConfig::ERROR_ARR[i] = i < errors.size() ? errors[i]->attribute("str") : "";
    }
}

// The map is filled only in the constructor and its nodes do not move, so the pointer stays valid
// as long as the manager lives.
const UiPos* ConfigManager::getUIPos(std::string_view name) const {
    const auto found = mPositions.find(name);
    return found == mPositions.end() ? nullptr : &found->second;
}

std::string ConfigManager::setting(std::string_view name) const {
    // Reads the parsed settings and not `MainConfig`, so it works before `init` and does not see
    // later changes to the globals.
    return textIn(mSettings, name);
}
