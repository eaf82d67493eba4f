// How a guild presents itself: the icon picker, which also serves the founding of a guild, the settings of icon, join
// type and join level, and the notice.

#include <array>

#include "core/numbers.h"
#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/message_id.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/stage_metrics.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/global/words.h"
#include "game/ui/game.h"
#include "game/ui/item_base.h"
#include "game/ui/panel_base.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/lists.h"
#include "game/ui/widgets/qoz_text_input.h"
#include "net/operations.h"
#include "screens/guild/guild_record.h"

using namespace GlobalData;
using namespace GlobalFunction;
using namespace GlobalConstUIName;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kSettingsTitle{97690}, kIconTitle{97717}, kNoticeTitle{97689};
constexpr MessageId kIconLabel{97670}, kChooseIcon{97838}, kJoinLabel{97760}, kLevelLabel{97761}, kSave{97762};
// Indexed by `join_type`, 0 to 2, which is also the value sent when saving; changing the order
// would show one type and save another.
constexpr std::array<MessageId, 3> kJoinTypes{97778, 97777, 97776};
constexpr MessageId kBadLevel{97818}, kLevelTooLow{97827}, kSaved{97788}, kNotInGuild{97835}, kNoRight{97819};
constexpr MessageId kEmpty{90123}, kNoticeHint{97758}, kNoticeSaved{97787}, kOk{20021};

// Icons are numbered from 0, so the last is 32.
constexpr int kIcons = 33;
// Limits the input field and is checked once more before sending.
constexpr int kLongestNotice = 20;
constexpr std::size_t kLevelDigits = 3;
constexpr Color kLabelInk = 0xFFCC66;
constexpr Color kInk = 0xFFF0D0;

void showMessage(MessageId id) {
    popError(getLanguageStr(id));
}

// The icon picker.

class ItemGuildAmendIcon : public ItemBase {
protected:
    void init(const Value& cell) override;
    void layoutWH() override { setSize(100, 100); }
    void onTouchENDED() override;
};

// Neither image takes touches, so the tap belongs to the cell, which answers it in `onTouchENDED`.
void ItemGuildAmendIcon::init(const Value& cell) {
    setName(concat("icon_", cell["icon"].text()));
    add(createScale9Image("UI_guild_bg_5_0000", 100, 100, {20, 20, 30, 14}), {})->setTouchable(false);
    Ref<Image> icon = createImage(Guild::iconTexture(cell["icon"]));
    icon->setTouchable(false);
    add(icon, {8, 8});
}

void ItemGuildAmendIcon::onTouchENDED() {
    // A finger that lets go while the list is scrolling was dragging it, not choosing.
    if (list() && list()->isScrolling()) return;
    const Value cell = data();
    // Stored before the event goes out, because the settings pop-up reads the icon from
    // `$userGuild` when the event reaches it. The choice is only local until it is saved: the next
    // look at a guild the player belongs to overwrites it with the guild's icon.
    $userGuild.set("guild_icon", cell["icon"]);
    $mEventDispatcher->dispatch(
        MainEvent::UPDATA_GUILD_ICON,
        Value::object({{"index", Guild::twoDigits(cell["icon"].integer())}, {"flag", cell["flag"]}}));
}

class PanelGuildAmendIcon : public PanelBase {
public:
    /// {flag}: 1 from the founding page, 0 from the settings.
    explicit PanelGuildAmendIcon(Value request) : mFlag(request["flag"].integerOr(0)) {}

private:
    // Builds one cell for each icon, 0 to 32. Each cell carries the opener's flag, so that the
    // event it sends tells listeners whether a new guild or an existing one is choosing.
    void initializeHandler() override {
        setPopPanelBg(getLanguageStr(kIconTitle), {.height = 640, .width = 600, .guild = true});
        std::vector<Value> cells;
        for (int icon = 0; icon < kIcons; ++icon) cells.push_back(Value::object({{"icon", icon}, {"flag", mFlag}}));
        Ref<List> grid = makeList({540, 520}, ListLayout::tiled(8, 8, {.top = 6, .bottom = 6}));
        grid->setName("icons");
        add(grid, {Guild::popUpLeft(_width) + 30, 90})->setItems(std::move(cells), rowsOf<ItemGuildAmendIcon>());
        // The tapped cell does not close the picker itself; the picker listens for the same event
        // as the pages that show the icon.
        $mEventDispatcher->on(MainEvent::UPDATA_GUILD_ICON, this, [](const Event&) { game().closePopForPanel(0); });
    }

    int mFlag;
};

// The settings.

class PanelGuildSet : public PanelBase {
private:
    void initializeHandler() override;
    void showJoinType();
    void stepJoinType(int step);
    void onModify();
    void reFun(const Value& reply);

    Image* mIcon = nullptr;
    QOZ_TextField* mJoinType = nullptr;
    QOZ_TextInput* mLevel = nullptr;
    // Stays within 0 to 2, since it indexes `kJoinTypes` unchecked.
    int mJoinIndex = 0;
};

// Lays out three settings, each starting from the guild's present value, and the save button.
// Nothing is sent before `onModify`, so closing the pop-up sends no change.
void PanelGuildSet::initializeHandler() {
    setPopPanelBg(getLanguageStr(kSettingsTitle), {.height = 560, .width = 600, .guild = true});
    const Value info = $userGuild["GuildList"]["data"]["association_info"];
    // A missing type counts as 1, and one out of range is pulled to the nearest end: 7 becomes 2.
    // Without this the lookup in `kJoinTypes` could run past the table.
    mJoinIndex = std::clamp(info["join_type"].integerOr(1), 0, 2);
    const auto label = [this](MessageId id, double y) {
        Ref<TextField> text = createTextField(170, 50, getLanguageStr(id), {}, 22, kLabelInk);
        text->setTouchable(false);
        add(text, {Guild::popUpLeft(_width) + 20, y});
    };
    label(kIconLabel, 110);
    // Drawn from `guild_icon`, the field the picker writes and `onModify` sends, so the picture
    // shows what a save would store.
    Ref<Image> icon = createImage(Guild::iconTexture($userGuild["guild_icon"]));
    icon->setName("guild_icon");
    icon->setTouchable(false);
    mIcon = add(icon, {Guild::popUpLeft(_width) + 200, 92});
    auto choose = make<QOZ_Scale9Button>(getLanguageStr(kChooseIcon), 150, 60, QOZ_Scale9Button::BUTTON_GUILD_AMEND);
    choose->setName("guild_choose_icon");
    add(choose, {Guild::popUpLeft(_width) + 400, 104})->onTap(this, [] {
        showPopUp(PANEL_GUILD_AMEND_ICON, Value::object({{"flag", 0}}));
    });
    // The picker opens above this pop-up, which stays built beneath it and changes its picture
    // when the choice is made.
    $mEventDispatcher->on(MainEvent::UPDATA_GUILD_ICON, this, [this](const Event&) {
        if (mIcon) mIcon->setTexture(getTexture(Guild::iconTexture($userGuild["guild_icon"])));
    });

    label(kJoinLabel, 220);
    auto previous = make<QOZ_Scale9Button>("<", 56, 56, QOZ_Scale9Button::BUTTON_GUILD_SHOP);
    previous->setName("join_previous");
    add(previous, {Guild::popUpLeft(_width) + 200, 216})->onTap(this, [this] { stepJoinType(-1); });
    Ref<QOZ_TextField> type = make<QOZ_TextField>("", 200, 56);
    type->setName("join_type");
    type->setFontColor(kInk);
    type->setFontSize(22);
    type->setHAlign(HAlign::center);
    mJoinType = add(type, {Guild::popUpLeft(_width) + 260, 216});
    auto next = make<QOZ_Scale9Button>(">", 56, 56, QOZ_Scale9Button::BUTTON_GUILD_SHOP);
    next->setName("join_next");
    add(next, {Guild::popUpLeft(_width) + 464, 216})->onTap(this, [this] { stepJoinType(1); });
    // Needs `mJoinType`, so it comes after the field is added.
    showJoinType();

    label(kLevelLabel, 320);
    auto input = make<QOZ_TextInput>(true);
    // The field also lets through the underscore, the tab and square brackets, so `onModify` has
    // to check for digits again.
    input->setRestrict("0-9_\t[]");
    input->setText(info["join_level_limit"].text());
    input->setName("join_level");
    input->setWidth(300);
    mLevel = add(input, {Guild::popUpLeft(_width) + 200, 316});

    auto save = make<QOZ_Scale9Button>(getLanguageStr(kSave), 200, 64, QOZ_Scale9Button::BUTTON_NO_GUILD);
    save->setName("guild_save");
    add(save, {Guild::popUpLeft(_width) + 200, 440})->onTap(this, &PanelGuildSet::onModify);
}

void PanelGuildSet::showJoinType() {
    mJoinType->setText(getLanguageStr(kJoinTypes[mJoinIndex]));
}

void PanelGuildSet::stepJoinType(int step) {
    // Adding 3 keeps the sum from going negative: from 0 a step of -1 gives 2 % 3 = 2, and from 2
    // a step of 1 gives 6 % 3 = 0, so the arrows go round in a circle.
    mJoinIndex = (mJoinIndex + step + 3) % 3;
    showJoinType();
}

// Checks the typed level and sends icon, join type and level together, including those the player
// left as they were. A refused level shows its message and leaves the pop-up open for another try.
void PanelGuildSet::onModify() {
    const std::string typed = mLevel->text();
    // The highest level accepted comes from the fourth entry of `exp_config`.
    const int cap = $mConfig_simple["exp_config"][3].integer();
    // An empty field counts as level 0, which then has to pass the lower limit like a typed 0.
    const double value = typed.empty() ? 0 : textToNumber(typed);
    // `isNumeric` is true when there is a character other than a digit, so true refuses the text.
    // It stands first, so the number made from such a text is never compared. Length counts typed
    // digits: "0050" is refused although its value is 50.
    if (Guild::isNumeric(typed) || typed.size() > kLevelDigits || value > cap) return showMessage(kBadLevel);
    const int lowest = Guild::settings()["the_guild_info"]["user_level_limit"].integer();
    if (value < lowest) return popError(getLanguageStr(kLevelTooLow, lowest));
    SendServiceAMFFun::send_user_association_setup(Value::object({{"icon", $userGuild["guild_icon"].integerOr(0)},
                                                                  {"join_type", mJoinIndex},
                                                                  {"join_level_limit", cutToInt(value)}}),
                                                   {}, drawOn(this, &PanelGuildSet::reFun));
}

// Success closes the pop-ups and has the guild screen reload, which brings the saved values back
// from the server. A player no longer in the guild also causes a reload. Lacking the right gives
// only a message, and any other code, or none, changes nothing here.
void PanelGuildSet::reFun(const Value& reply) {
    switch (reply["data"]["res_code"].integerOr(0)) {
        case Guild::kDone:
            closePopAllPanel();
            Guild::announceReload();
            return showMessage(kSaved);
        case Guild::kNotInGuild: showMessage(kNotInGuild); return Guild::announceReload();
        case Guild::kNoRight: return showMessage(kNoRight);
        default: return;
    }
}

// The notice.

class PanelGuildAmendNotice : public PanelBase {
public:
    explicit PanelGuildAmendNotice(Guild::OpenedFromManager opener) : mOpener(std::move(opener)) {}

private:
    void initializeHandler() override;
    void onChanged();
    void onEnsure();
    void reFun(const Value& reply);

    // `reFun` is empty when the notice was not opened from the management pop-up, so it is tested
    // before the call.
    Guild::OpenedFromManager mOpener;
    QOZ_TextInput* mInput = nullptr;
};

// The field starts empty with a hint rather than with the present notice, so a saved text replaces
// the old one whole.
void PanelGuildAmendNotice::initializeHandler() {
    setPopPanelBg(getLanguageStr(kNoticeTitle), {.height = 400, .width = 600, .guild = true});
    auto input = make<QOZ_TextInput>(false, true);
    input->setPrompt(getLanguageStr(kNoticeHint));
    input->setMaxChars(kLongestNotice);
    input->setName("guild_notice_input");
    input->setWidth(480);
    input->on(Events::kChange, this, &PanelGuildAmendNotice::onChanged);
    mInput = add(input, {Guild::popUpLeft(_width) + 60, 140});
    auto ok = make<QOZ_Scale9Button>(getLanguageStr(kOk), 180, 64, QOZ_Scale9Button::BUTTON_NO_GUILD);
    ok->setName("guild_notice_ok");
    add(ok, {Guild::popUpLeft(_width) + 210, 270})->onTap(this, &PanelGuildAmendNotice::onEnsure);
}

// Passes the text through `filterString` at each change, so the player sees the masked form before
// sending. It is written back only when masking altered it; otherwise a `setText` that itself
// reports a change could start the next round without end.
void PanelGuildAmendNotice::onChanged() {
    const std::string typed = mInput->text();
    const std::string masked = filterString(typed);
    if (masked != typed) mInput->setText(masked);
}

// Sends what the field holds, already masked by `onChanged`. An empty notice is refused, so a
// notice cannot be cleared from here.
void PanelGuildAmendNotice::onEnsure() {
    const std::string text = mInput->text();
    if (text.empty()) return showMessage(kEmpty);
    // A length of 20 passes and 21 does not; the answer is the same text that the empty field
    // shows as its hint.
    if (static_cast<int>(textLength(text)) > kLongestNotice) return showMessage(kNoticeHint);
    SendServiceAMFFun::send_user_association_setup_content(Value::object({{"content", text}}), {},
                                                           drawOn(this, &PanelGuildAmendNotice::reFun));
}

// Unlike the settings, this pop-up closes on every answer, including unknown codes.
void PanelGuildAmendNotice::reFun(const Value& reply) {
    switch (reply["data"]["res_code"].integerOr(0)) {
        case Guild::kDone:
            closePopAllPanel();
            showMessage(kNoticeSaved);
            return Guild::announceReload();
        case Guild::kNotInGuild:
            Guild::announceReload();
            showMessage(kNotInGuild);
            closeSelf();
            // The management pop-up belongs to a guild the player has left, so it goes too, after
            // the notice above it.
            if (mOpener.reFun) mOpener.reFun();
            return;
        case Guild::kNoRight: showMessage(kNoRight); return closeSelf();
        default: return closeSelf();
    }
}

// Ties each pop-up's id to its class and the type of its request. What a caller hands to
// `showPopUp` must be of that type: the icon picker takes a `Value` with `flag`, the notice an
// `OpenedFromManager`, the settings nothing.
const ScreenTable kScreens{
    Screen::popUp<PanelGuildAmendIcon, Value>(PANEL_GUILD_AMEND_ICON),
    Screen::popUp<PanelGuildSet>(PANEL_GUILD_SET),
    Screen::popUp<PanelGuildAmendNotice, Guild::OpenedFromManager>(PANEL_GUILD_AMEND_NOTICE),
};

}  // namespace
