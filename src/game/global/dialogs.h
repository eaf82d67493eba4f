#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/global/text_markup.h"
#include "game/ui/panel_pop.h"

struct LevelUpLine;

/// The dialogs that every screen uses. Texts are markup: pass what a player wrote through `escapeMarkup` first.
///
///     popAlert("", getLanguageStr(kReallySell), askTo(whileAlive(this, [this] { sell(); })));
namespace GlobalFunction {

/// The two usual buttons: the first does something, the second only closes.
DialogOptions askTo(std::function<void()> action);

struct AlertStyle {
    bool centred = true;
    /// Waits behind the alert that is shown, instead of replacing it.
    bool keepCurrent = false;
    bool guild = false;
};

/// An empty title gives the standard one. A text without tags is wrapped and coloured in the default palette.
void popAlert(std::string title, std::string_view text, std::optional<DialogOptions> options = {},
              AlertStyle style = {});
/// The same with the text in the palette of questions and refusals, `COLOR_W_Y_Y_G`.
void popQuestion(std::string title, std::string_view text, std::optional<DialogOptions> options, AlertStyle style = {});
/// Always waits its turn, and shows the text as it is.
void popTips(std::string title, std::string html, std::optional<DialogOptions> options = {});
/// Messages that any tap dismisses. An error may have a hero standing above it.
void popMsg(std::string_view text);
void popError(std::string_view text, bool isHtml = false, std::string heroId = {});

/// A long text that scrolls. The type `STATUS_BOSS` adds the boss's badge.
void popInforAlert(std::string title, std::string html, bool centred = false, std::string_view type = {});
/// The report of a new player level.
void popFunctionOpenAlert(std::string title, std::vector<LevelUpLine> lines, std::function<void()> close = {});
/// One of `MainConfig`'s help pages, under its title; without an address, the notice page.
void popPanelHelp(std::string address = {});
void popPanelBet();
void popPanelFlower();
/// The details of the hero in one of the selections: "type_team_formation", "type_avatars_manage", "type_pve_friend",
/// "type_avatars_friend", "type_avatars_better", "type_avatars_starup" or "type_avatars_morph".
void popAvatarInfo(std::string_view selection);

void closePopAllPanel(std::function<void()> closed = {});
/// The busy veil.
void setLoading(bool visible = true);
void delLoading();

}  // namespace GlobalFunction
