#include "screens/login/panel_pop_select_name.h"

#include "game/global/dialogs.h"
#include "game/global/global_config.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/screen_ids.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/words.h"
#include "game/ui/game.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/buttons.h"
#include "net/operations.h"
#include "platform/controls/text_input.h"
#include "rules/player_record.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;

namespace {

const ScreenTable kScreens{Screen::popUp<PanelPopSelectName>(GlobalConstUIName::CENTER_SELECT_NAME)};

constexpr MessageId kTitle{90421};
constexpr MessageId kRandom{20306};
constexpr MessageId kBegin{90422};

constexpr int kLongestName = 16;
/// Near the top, where a phone's keyboard does not cover it.
constexpr double kTop = 50;
constexpr double kFieldY = 140;
constexpr double kButtonY = 245;

/// The new character's name, first heroes and team. The server names him as it was asked to, so a name that a spoilt
/// reply gives as no text is the one sent; only heroes that are records are kept, and a team of another shape, or one
/// that names a hero that the tables lack, is left out, as the hub and the guide read both.
void storeNaming(const Value& data, const std::string& sent) {
    const Value player = $userData();
    const Value name = data["name"];
    player.set("name", name.isText() && !name.text().empty() ? name : Value(sent));
    if (const Value heroes = data[PlayerRecord::avatars]; heroes.isObject()) {
        const Value records = Value::object();
        for (const auto& [key, hero] : heroes.members()) {
            if (hero.isObject()) records.set(key, hero);
        }
        player.set(PlayerRecord::avatars, records);
    }
    // A slot that names no hero of the tables would leave the hub's team strip a hero of nothing.
    const Value team = data[PlayerRecord::team];
    if (PlayerRecord::teamsHoldKnownHeroes(Value::object({{std::string(PlayerRecord::team), team}}), tables()))
        PlayerRecord::storeIfFits(player, PlayerRecord::team, team);
}

}  // namespace

PanelPopSelectName::PanelPopSelectName() {
    setName(GlobalConstUIName::CENTER_SELECT_NAME);
}

PanelPopSelectName::~PanelPopSelectName() = default;

void PanelPopSelectName::initializeHandler() {
    const double middle = $mStageWidth / 2;
    setPopPanelBg(getLanguageStr(kTitle), {.height = 320});
    once(MainEvent::POP_LAYOUT_Y_IS_OK, this, [this] { setY(kTop); });

    add(createScale9Image("UI_bg_9slice_7_0000", 370, 85, {30, 20, 50, 30}), {})->centerAt({middle, kFieldY});
    const Ref<SlicedImage> plate = createScale3Image("UI_bg_9slice_6_0000", 20, 30, 350);
    mField = add<TextInput>(Size{plate->width(), plate->height()},
                            GlobalTextStyle::style_format(30, 0x000000, HAlign::center, false, GlobalConfig::FONT_1));
    mField->setName("nameField");
    mField->setBackground(plate);
    mField->setMaxChars(kLongestName);
    mField->centerAt({middle, kFieldY});
    mField->setFocus();
    // At a keyboard the enter key ends the naming, as the button does.
    mField->on(Events::kEnter, this, &PanelPopSelectName::submit);

    const auto addButton = [this](const char* name, MessageId label, double x, void (PanelPopSelectName::*action)()) {
        auto* button = add<QOZ_Scale9Button>(getLanguageStr(label), 150, 70);
        button->setName(name);
        button->centerAt({x, kButtonY});
        button->onTap(this, action);
    };
    addButton("random", kRandom, middle - 110, &PanelPopSelectName::askForSuggestion);
    addButton("begin", kBegin, middle + 110, &PanelPopSelectName::submit);
    askForSuggestion();
}

void PanelPopSelectName::askForSuggestion() {
    SendServiceAMFFun::send_user_get_uname(Value::object({{"lan_type", $gameLanguage}}), {},
                                           drawOn(this, [](PanelPopSelectName& shown, const Value& reply) {
                                               if (shown.mField) shown.mField->setText(reply["data"].text());
                                           }));
}

void PanelPopSelectName::submit() {
    if (const std::string fault = checkName(mField->text()); !fault.empty()) return popError(fault);
    $mUserName = mField->text();
    SendServiceAMFFun::send_user_init_user(Value::object({{"name", $mUserName}, {"aid", $mInitAvatarID}}),
                                           RecordHalf::keeping(
                                               [](const Value& reply, const std::string& sent) {
                                                   storeNaming(reply["data"], sent);
                                                   game().initUIGroup();
                                               },
                                               $mUserName));
}
