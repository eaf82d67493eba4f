/*
 * Builds the shared pop-ups and hands them to `game()` for display. Most messages pass through
 * `popAlert`: `popMsg` calls it directly, `popQuestion` colours the text first, and `popError`
 * takes either way. `popAlert` turns the text into HTML, closes the current pop-up unless the
 * style keeps it, and opens the new one. Tips and help pages are opened without closing anything,
 * whereas the long information text and the level report replace what is shown.
 */
#include "game/global/dialogs.h"

#include "core/strings.h"
#include "game/global/fight_state.h"
#include "game/global/global_config.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/navigation.h"
#include "game/global/palettes.h"
#include "game/global/screen_ids.h"
#include "game/global/selections.h"
#include "game/ui/game.h"
#include "game/ui/panel_function_open_info.h"
#include "game/ui/panel_help_notice.h"
#include "game/ui/router.h"
#include "game/ui/widgets/panel_infor_pop.h"

namespace GlobalFunction {

namespace {

constexpr Size kInformationSize{600, 630};

struct HelpTitle {
    const std::string* address;
    MessageId title;
};

using namespace MainConfig;
// Holds pointers to the addresses, not copies, so the table can be a constant and a lookup still
// compares with the values that the addresses have at that time.
constexpr HelpTitle kHelpTitles[] = {
    {&SERVER_ADDRESS_NOTICE, 20100},
    {&SERVER_ADDRESS_HELP_HELP, 20103},
    {&SERVER_ADDRESS_HELP_EXTREME, 90252},
    {&SERVER_ADDRESS_HELP_ADD_MAGIC, 90203},
    {&SERVER_ADDRESS_HELP_ADD_RISE, 90517},
    {&SERVER_ADDRESS_HELP_ADD_WASH, 90518},
    {&SERVER_ADDRESS_HELP_ADD_BOOK, 90519},
    {&SERVER_ADDRESS_HELP_ZONE_BOSS, 20356},
    {&SERVER_ADDRESS_HELP_DN, 25032},
    {&SERVER_ADDRESS_HELR_AVATAR_CULTURE, 90643},
    {&SERVER_ADDRESS_HELP_MYSTERY_SHOP, 97517},
    {&SERVER_ADDRESS_HELP_PVP15, 98035},
    {&SERVER_ADDRESS_HELP_EXPLORATION, 90649},
    {&SERVER_ADDRESS_HELP_ADD_WELFARE, 90467},
    {&SERVER_ADDRESS_TIME_EXTRACTION, 97070},
    {&SERVER_ADDRESS_EVERYDAYSIGN, 90684},
    {&SERVER_ADDRESS_ALCHEMT, 90702},
    {&SERVER_ADDRESS_PVP, 90712},
    {&SERVER_ADDRESS_HELP_GUILD_EXPLAIN, 97850},
    {&SERVER_ADDRESS_HELP_GUILD_BATTLE, 97851},
    {&SERVER_ADDRESS_HELP_GUILD_SHOP, 97852},
    {&SERVER_ADDRESS_HELP_GUILD_BOSS, 97853},
    {&SERVER_ADDRESS_HELP_GUILD_RESEARCH, 90752},
    {&SERVER_ADDRESS_HELP_GUILD_STUDY, 90759},
    {&SERVER_ADDRESS_HELP_TALENT, 98007},
};

std::string helpTitle(const std::string& address) {
    // The first match wins, so pages with equal addresses share the title of the upper row. An
    // address that is not listed has an empty title.
    for (const HelpTitle& page : kHelpTitles) {
        if (*page.address == address) return GlobalLanguageStr::getLanguageStr(page.title);
    }
    return {};
}

/// A lent hero carries its key as "aid", a selected one as "id".
Value withAidAsId(const Value& hero) {
    // An absent hero stays absent; otherwise the result would be a record holding nothing but an
    // id.
    if (!hero) return {};
    // The id is set on a copy, since the original belongs to the selection and other screens read
    // it.
    const Value record = hero.shallowCopy();
    record.set("id", hero["aid"]);
    return record;
}

// The two friend selections hold lent heroes and need their key renamed; the others are passed on
// as they are. An unknown selection gives an absent value.
Value selectedHero(std::string_view selection) {
    using namespace GlobalData;
    if (selection == "type_team_formation") return $tempTeamSelect_member;
    if (selection == "type_avatars_manage") return $tempLockItem;
    if (selection == "type_pve_friend") return withAidAsId($tempHelpAvatar["avatar"]);
    if (selection == "type_avatars_friend") return withAidAsId($tempSocial_friend["avatar"]);
    if (selection == "type_avatars_better") return $tempAvatarBetter;
    if (selection == "type_avatars_starup") return $tempAvatarStarUp;
    if (selection == "type_avatars_morph") return $tempMorphItem;
    return {};
}

}  // namespace

DialogOptions askTo(std::function<void()> action) {
    return {.ok = DialogButton{std::move(action)}, .no = DialogButton{}};
}

void popAlert(std::string title, std::string_view text, std::optional<DialogOptions> options, AlertStyle style) {
    // A single "<" marks the whole text as finished markup, which is then neither wrapped nor
    // coloured. This also keeps the tags and palette that `popQuestion` has already applied.
    const std::string markup = contains(text, "<") ? std::string(text) : Tools::formatLineX(text);
    const std::string html = Tools::formatHtmlTextBr({markup}, style.centred ? HAlign::center : HAlign::left);
    // Closing comes before opening, so that it is aimed at the former pop-up and not at the new
    // one.
    if (!style.keepCurrent) game().closePopUp();
    game().openPopUp(make<PanelPop>(std::move(title), html, std::move(options), style.guild));
}

void popQuestion(std::string title, std::string_view text, std::optional<DialogOptions> options, AlertStyle style) {
    popAlert(std::move(title), Tools::formatLineX(text, GlobalTextStyle::COLOR_W_Y_Y_G), std::move(options), style);
}

void popTips(std::string title, std::string html, std::optional<DialogOptions> options) {
    game().openPopUp(make<PanelPop>(std::move(title), std::move(html), std::move(options)));
}

void popMsg(std::string_view text) {
    popAlert("", text);
}

// A hero id becomes options without any buttons; without one the options stay empty, as for a
// plain message. The last call goes through a function pointer, where default arguments do not
// apply, so the style is spelled out as `{}`.
void popError(std::string_view text, bool isHtml, std::string heroId) {
    std::optional<DialogOptions> options;
    if (!heroId.empty()) options = DialogOptions{.aid = std::move(heroId)};
    (isHtml ? popAlert : popQuestion)("", text, std::move(options), {});
}

void popInforAlert(std::string title, std::string html, bool centred, std::string_view type) {
    // Only a centred text is wrapped here; any other reaches the panel exactly as given and must
    // already be HTML.
    if (centred) html = Tools::formatHtmlTextBr({html}, HAlign::center);
    const auto panel =
        make<PanelInforPop>(std::move(title), std::move(html), kInformationSize.width, kInformationSize.height);
    // Set before the panel is opened, so it is known when the panel is first shown.
    panel->set_Status = type == GlobalConfig::STATUS_BOSS;
    game().closePopUp();
    game().openPopUp(panel);
}

void popFunctionOpenAlert(std::string title, std::vector<LevelUpLine> lines, std::function<void()> close) {
    game().closePopUp();
    game().openPopUp(make<PanelFunctionOpenInfo>(std::move(title), std::move(lines), std::move(close)));
}

void popPanelHelp(std::string address) {
    // The replacement happens before the title is looked up, so an empty address gets both the
    // notice page and its title. An unlisted address still opens its page, with an empty title.
    if (address.empty()) address = SERVER_ADDRESS_NOTICE;
    game().openPopUp(make<PanelHelpNotice>(address, helpTitle(address)));
}

void popPanelBet() {
    showPopUp(GlobalConstUIName::CENTER_POPBET);
}

void popPanelFlower() {
    showPopUp(GlobalConstUIName::CENTER_POPFLW);
}

void popAvatarInfo(std::string_view selection) {
    setDetaiAvatar(selectedHero(selection));
}

void closePopAllPanel(std::function<void()> closed) {
    game().closePopForPanel(Game::kAllPopUps, std::move(closed));
}

void setLoading(bool visible) {
    // Hiding takes the same path as `delLoading`, so either call ends the veil.
    visible ? game().setLoading() : delLoading();
}

void delLoading() {
    game().delLoading();
}

}  // namespace GlobalFunction
