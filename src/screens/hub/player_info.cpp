/*
 * Builds the player's details as one string of markup and shows it in an alert. `popPlayerInfo`
 * joins the zone and id, the lines from `levelLines`, a rule of dashes and, where VIP is on offer,
 * those from `vipLines`. Each part ends in a line break, so parts can be added or left out freely.
 * The figures are read from the global record at each call, and nothing is kept between calls.
 */
#include "screens/hub/player_info.h"

#include "core/strings.h"
#include "game/global/dialogs.h"
#include "game/global/energy.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/palettes.h"
#include "game/global/vip.h"
#include "game/module/avatar.h"
#include "net/request_layer.h"
#include "rules/names.h"
#include "rules/player_record.h"

using namespace GlobalData;
using namespace GlobalFunction;
using namespace GlobalTextStyle;
using GlobalLanguageStr::escaped;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kZone{20167};
constexpr MessageId kPlayerId{20168};
constexpr MessageId kLevel{20132};
constexpr MessageId kExperience{20133};
constexpr MessageId kExperienceNeeded{20134};
constexpr MessageId kTopLevel{20231};
constexpr MessageId kNoVip{20200};
constexpr MessageId kBecomeVip{20195};
constexpr MessageId kVipLevel{20187};
constexpr MessageId kVipTotal{20188};
constexpr MessageId kVipNeeded{20189};
constexpr MessageId kVipTimeLeft{20190};
constexpr MessageId kVipRate{20201};
constexpr MessageId kVipExpired{20196};

// Colours one line of markup and closes it with a break, so that results can simply be joined.
std::string line(const std::string& text, const Palette& palette = COLOR_W_B_Y_O) {
    return concat(Tools::formatLineX(text, palette), HtmlTextFormat::br);
}

std::string smallLine(const std::string& text, const Palette& palette) {
    return concat(Tools::formatLineX(text, palette, 25, 15), HtmlTextFormat::br);
}

std::string levelLines() {
    const int level = $userData()[PlayerRecord::lv].integer();
    const double experience = $userData()[PlayerRecord::exp].number();
    // At the top level there is no next one to count towards, so a fixed text stands in for the
    // difference. Below it, a level that needs 600 with 150 gained leaves 450.
    const std::string toGo = level >= tables().levels().topLevel()
                                 ? getLanguageStr(kTopLevel)
                                 : getLanguageStr(kExperienceNeeded, getCurrLvMaxEXP(level) - experience);
    return line(getLanguageStr(kLevel, level)) + line(getLanguageStr(kExperience, experience)) + line(toGo);
}

// Level 0 gets only an invitation. Any other level gets its standing, then either a note that the
// time has run out or the time left and the rate.
std::string vipLines() {
    if (getVipLv() == 0) {
        return line(getLanguageStr(kNoVip), COLOR_W_W_Y_G) + line(getLanguageStr(kBecomeVip), COLOR_W_W_Y_G);
    }
    // What is missing for the next level: 500 needed with 120 gained gives 380. It is used only
    // below the highest VIP level, where the total is shown instead.
    const double needed = getVipObj()["need_exp"].number() - $userData()[PlayerRecord::vip_exp].number();
    const std::string standing = line(getLanguageStr(kVipLevel, getVipLv())) +
                                 line(getVipLv() >= geVipMaxLv() ? getLanguageStr(kVipTotal, getAllVipExp())
                                                                 : getLanguageStr(kVipNeeded, needed));
    if (!isInVipTime()) return standing + smallLine(getLanguageStr(kVipExpired), COLOR_W_W_Y_G);
    return standing + smallLine(getLanguageStr(kVipTimeLeft, getVIPTimeTxt()), COLOR_W_Y_Y_G) +
           smallLine(getLanguageStr(kVipRate, getVipRate()), COLOR_W_Y_Y_G);
}

}  // namespace

void popPlayerInfo() {
    // The alert's text is markup, so the zone's name and the id are escaped; a "<" in either would
    // otherwise be read as a tag.
    std::string text = line(getLanguageStr(kZone, escaped($mConfig_zones[$mServiceID][0]))) +
                       line(getLanguageStr(kPlayerId, escaped(SendAndSelect::$uid))) + levelLines() +
                       concat(Tools::getLine(40, "-", HAlign::center, 20));
    if (checkIOSvip()) text += vipLines();

    DialogOptions options;
    // The leader is the first slot of the first team. If that is empty, the alert is given no
    // portrait.
    if (const Value leader = $userData()[PlayerRecord::team][0][0]) options.res = Avatar(leader.text()).resId();
    // The title is a plain label, so the name needs no escaping.
    popAlert(Rules::shownName($userData()["name"].text()), text, std::move(options));
}
