/*
 * Draws one chapter's plate and handles the tap that selects it. While the row is built, the mode
 * decides its state: in the activities mode the plate follows its time window, elsewhere it is
 * greyed below the chapter's level. A tap goes through the entry checks, moves the "choice" mark
 * within the list's shared row data and redraws the rows. The chapter must be selected before
 * UPDATE_PVE_COMBAT_LIST goes out, because the campaign screen answers that event by building the
 * stages of the selected chapter.
 */
#include "screens/campaign/item_pve_main.h"

#include <cmath>

#include "core/strings.h"
#include "game/global/campaign.h"
#include "game/global/dialogs.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/number_texts.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/ui/widgets/buttons.h"
#include "rules/player_record.h"
#include "screens/campaign/campaign_lists.h"
#include "screens/campaign/fight_gate.h"

using namespace GlobalData;
using namespace GlobalFunction;
using CampaignLists::mode;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kOpensAtLevel{20030};
constexpr MessageId kEndsIn{25056};
constexpr MessageId kOpensIn{25057};
constexpr MessageId kLevelTooLow{90047};
constexpr MessageId kPassNormalFirst{20275};
constexpr MessageId kActivityClosed{20217};

constexpr Color kOpenColor = 0x62CD62;
constexpr Color kClosedColor = 0xD23939;
/// On a greyed plate, where the brighter red would be lost.
constexpr Color kLockedColor = 0x800000;
constexpr double kTitleHeight = 30;
constexpr double kCornerInset = 20;

bool isActivity() {
    return mode() == CampaignLists::kActivities;
}

// Modes other than activities and hard share the "normal" picture. A chosen hard chapter gives
// "UI_bg_pve_hard_2_0000".
std::string plateTexture(bool chosen) {
    const char* kind = isActivity() ? "activity" : mode() == CampaignLists::kHard ? "hard" : "normal";
    return concat("UI_bg_pve_", kind, chosen ? "_2_0000" : "_1_0000");
}

}  // namespace

Ref<Image> ItemPVEmain::makeBonusIcon(int bonus, double expScale) {
    static constexpr const char* kIcons[] = {"UI_money_gold_0_0000", "UI_money_exp_0_0000", "UI_money_energy_0_0000"};
    constexpr int kExperience = 2;
    // The number counts from 1, so 1 takes the first name and 3 the last; 0 or 4 gives null, which
    // callers must test.
    if (bonus < 1 || bonus > std::ssize(kIcons)) return nullptr;
    const Ref<Image> icon = createImage(kIcons[bonus - 1]);
    if (bonus == kExperience) icon->setScale(expScale);
    icon->setTouchable(false);
    return icon;
}

void ItemPVEmain::init(const Value& chapter) {
    setName(chapter["id"].text());
    // Made first, because the title, the notes, the corner signs and the row's size are all
    // measured from it.
    _bg = add<QOZ_Button>("", plateTexture(chapter["choice"].truthy()));
    addTitle();
    if (isActivity()) {
        addActivityWindow();
    } else if (!isLevelReached()) {
        _bg->setEnabled(false);
        addNote(getLanguageStr(kOpensAtLevel, chapter["ulv"]), kLockedColor);
    }
    if (const Ref<Image> bonus = makeBonusIcon(chapter["status_activity"].integer(), 0.55)) {
        add(bonus, {})->centerAt({_bg->width() - kCornerInset + 4, kCornerInset - 4});
    }
}

void ItemPVEmain::layoutWH() {
    setSize(_bg->width(), _bg->height());
}

bool ItemPVEmain::isLevelReached() const {
    // Reaching the level exactly is enough.
    return $userData()[PlayerRecord::lv].integer() >= data()["ulv"].integer();
}

void ItemPVEmain::addTitle() {
    const Color color = data()["choice"] ? 0xFFFFFF : isActivity() ? 0xFFCC66 : 0x000000;
    const auto title = make<QOZ_TextField>(data()["name"].text(), _bg->width() - 30, kTitleHeight);
    title->style({}, 22, color, HAlign::center);
    // Rounded down to a whole pixel: a plate 75 high would give 22.5, so the title sits at 22.
    _title = add(title, {15, std::trunc((_bg->height() - kTitleHeight) / 2)});
}

// Lifts the title by 8 to make room for a line beneath it, so it may run only once for a plate and
// only after addTitle. With a plate 80 high the title goes from 25 to 17 and the note lands at 46.
void ItemPVEmain::addNote(const std::string& text, Color color) {
    _title->moveBy(0, -8);
    add(GlobalTextStyle::getTextField(text, 14, color, HAlign::center, _bg->width() - 30, 22),
        {15, _title->y() + kTitleHeight - 1});
}

void ItemPVEmain::addActivityWindow() {
    const Rules::ActivityTiming timing = check_battle_ploy(data()["id"].text());
    _bg->setEnabled(timing.isOpen());
    if (timing.isOpen()) {
        addNote(getLanguageStr(kEndsIn, Tools::timeToFormatShort(timing.endS)), kOpenColor);
    } else {
        addNote(getLanguageStr(kOpensIn, Tools::timeToFormatShort(timing.startS)), kClosedColor);
    }

    // Other states have no sign in the lower corner.
    const int state = data()["state"].integer();
    if (state != 1 && state != 2) return;
    Image* icon = add(createImage(state == 1 ? "UI_tag_warn_0_0000" : "UI_activity_time_0000"), {});
    icon->centerAt({_bg->width() - kCornerInset, _bg->height() - kCornerInset});
    icon->setTouchable(false);
}

// The checks form one chain, so at most one message is shown by it: the first that fails ends it.
// The level comes first, and the mode's own condition last.
bool ItemPVEmain::passesGates() const {
    const std::string id = data()["id"].text();
    if (!isLevelReached()) {
        popError(getLanguageStr(kLevelTooLow));
    } else if (!FightGate::checkHeroBag()) {
        return false;
    } else if (mode() == CampaignLists::kHard && compareCid(current_battle_main(0), id) != 1) {
        // Campaign 0 is the normal one. Its progress must compare as 1 against this chapter; any
        // other result, a tie included, keeps the hard chapter shut.
        popError(getLanguageStr(kPassNormalFirst, data()["name"]));
    } else if (isActivity() && !check_battle_ploy(id).isOpen()) {
        // Asked anew at the tap, since the window can close after the plate was drawn.
        popMsg(getLanguageStr(kActivityClosed));
    } else {
        return true;
    }
    return false;
}

void ItemPVEmain::onTRIGGERED() {
    // A tap on the chapter that is already chosen does nothing, so its stages are not rebuilt.
    if (data()["choice"] || !passesGates()) return;
    const Value chosen = data();
    // Every row is written, not just the old and the new one, so no earlier mark can survive.
    for (const Value& chapter : list()->items()) chapter.set("choice", chapter.sameAs(chosen) ? 1 : 0);
    list()->refreshItems();

    // The stage id belongs to the chapter being left, so it goes before the new chapter is
    // announced.
    $tempPVE_combatID.clear();
    CampaignLists::selectChapter(chosen["id"].text());
    $mEventDispatcher->dispatch(MainEvent::UPDATE_PVE_COMBAT_LIST);
}
