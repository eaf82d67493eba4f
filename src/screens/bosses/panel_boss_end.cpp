// The end of a zone boss fight: how long the boss held out, what the player dealt and earned, and who landed the last
// hit, with its prize when it was the player. Whichever way it closes, the wild area opens on the boss tab.

#include <cmath>

#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/awards.h"
#include "game/global/config_tables.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/selections.h"
#include "game/global/text_markup.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/module/equip.h"
#include "game/ui/alert_queue.h"
#include "game/ui/game.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/buttons.h"
#include "platform/scene/image.h"
#include "platform/text/text_field.h"
#include "screens/bosses/panel_boss_info.h"

using namespace GlobalFunction;
using namespace GlobalData;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kTitle{90408}, kSummary{20367}, kOwnLastHit{20378}, kOthersLastHit{90528}, kEscaped{20384};
constexpr MessageId kToRanking{20021};

constexpr Size kFrame{640, 730};
// These places are laid out down the 730-high frame: the summary takes 90 to 210, the box 230 to
// 480, and the button, set 40 below the box, 520 to 590. Moving the box moves the button with it.
constexpr Rect kText{40, 90, 560, 120};
constexpr Rect kBox{40, 230, 560, 250};
constexpr Size kButton{140, 70};
constexpr double kIconStep = 90;

// The four kinds listed here are drawn at 0.8 in the prize row; every other kind keeps its full
// size.
bool isPieceOrHero(std::string_view type) {
    return type == "avatar" || type == "avatar_soul" || type == "equip" || type == "equip_soul";
}

// Unlike its base, this screen asks the server for nothing: the opener hands over the record, and
// everything shown is read from it, the player data and the configuration.
class PanelBossEnd : public PanelBossInfo {
public:
    explicit PanelBossEnd(Value record) { mBoss_data = std::move(record); }

protected:
    void initializeHandler() override;
    void onREMOVED_FROM_STAGE() override;

private:
    void addOwnPrize(Container& box, const Value& killLog);
    void openRanking();
};

// Builds the whole pop-up in one pass. The `kill_log` decides what the box holds: the prize if its
// `uid` is the player's, a short note if it is someone else's, and the escape text if there is no
// such object.
void PanelBossEnd::initializeHandler() {
    setPopPanelBg(getLanguageStr(kTitle), {.height = kFrame.height, .width = kFrame.width});
    // The flag belongs to the shared pop-up manager, so it outlives this screen;
    // `onREMOVED_FROM_STAGE` sets it to true again.
    game().mPopUpContentManager->isRandomTouchClose = false;

    const Value boss = mBoss_data["boss"];
    const Value log = mBoss_data["attack_log"];
    // Both times are in milliseconds and part minutes are dropped: a fight of 754000 ms gives
    // 12.57 and shows as 12. Without an `end_time` the summary says 0.
    const double minutes =
        boss["end_time"].exists() ? std::trunc((boss["end_time"].number() - boss["add_time"].number()) / 60000) : 0;
    const Value gifts = log["gifts"];
    const double gold = gifts.isObject() ? gifts["gold"].numberOr(0) : 0;
    const double mark = gifts.isObject() ? gifts["mark"].numberOr(0) : 0;
    const Value killLog = boss["kill_log"];
    // The ids are compared as text, so it does not matter if one side holds a number and the other
    // a string.
    const bool ownLastHit = killLog.isObject() && killLog["uid"].text() == $userData()["uid"].text();
    std::string summary = getLanguageStr(kSummary, minutes, log["attack_hp"], log["attack_num"], gold, mark);
    if (ownLastHit) summary += concat("\n", getLanguageStr(kOwnLastHit));
    Ref<TextField> text = GlobalFunction::createTextField(kText.width, kText.height, summary, {}, 20, 0xFFFFFF);
    text->setHAlign(HAlign::left);
    text->setName("bossResult");
    add(text, {kText.x, kText.y});

    Container* box = add<Container>();
    box->setName("lastHitBox");
    box->setPosition(kBox.x, kBox.y);
    box->add(createScale9Image("UI_bg_9slice_0_0000", kBox.width, kBox.height, {30, 30, 40, 40}), {})
        ->setTouchable(false);
    if (ownLastHit) {
        addOwnPrize(*box, killLog);
    } else if (killLog.isObject()) {
        auto note =
            GlobalTextStyle::getMessageText(getLanguageStr(kOthersLastHit), GlobalTextStyle::COLOR_G_G_R_R, 20, 20);
        note->setName("othersLastHit");
        box->add(note, {(kBox.width - note->width()) / 2, (kBox.height - note->height()) / 2});
    } else {
        auto* note =
            box->add(GlobalFunction::createTextField(kBox.width - 40, 90, getLanguageStr(kEscaped), {}, 22, 0x111111),
                     {20, (kBox.height - 90) / 2});
        note->setName("escaped");
    }

    auto* button = add(make<QOZ_Scale9Button>(getLanguageStr(kToRanking), kButton.width, kButton.height),
                       {(kFrame.width - kButton.width) / 2, kBox.y + kBox.height + 40});
    button->setName("toRanking");
    button->onTap(this, &PanelBossEnd::openRanking);
    $mEventDispatcher->dispatch(MainEvent::UPDATE_MAIL_TAG);
}

// Called only when the player landed the last hit. The piece comes from the kill log's `eid` and
// may be absent, while the row of icons comes from the configuration's `kill_gifts`.
void PanelBossEnd::addOwnPrize(Container& box, const Value& killLog) {
    if (killLog["eid"].truthy()) {
        Image* frame = box.add(createImage("UI_boss_bg_7_0000"), {20, 20});
        frame->setTouchable(false);
        Ref<Image> piece = getEquipUI(Equip(killLog["eid"].text()).equipData().res);
        piece->setScale(0.8);
        piece->setName("prizePiece");
        box.add(piece, {});
        // The frame sits at 20, 20 in the box, so its middle is that offset plus half its size: a
        // frame 100 wide puts the piece's centre at x = 70.
        piece->centerAt({20 + frame->width() / 2, 20 + frame->height() / 2});
    }
    Image* banner = box.add(createImage("UI_bg_lastaction_0000"), {});
    banner->centerAt({kBox.width / 2, 60});
    banner->setTouchable(false);
    Container* icons = box.add<Container>();
    icons->setName("prize");
    double x = 0;
    for (const auto& [type, value] : $mConfig_simple["zone_boss"]["kill_gifts"].members()) {
        const bool piece = isPieceOrHero(type);
        AwardView view = GlobalFunction::getAwardByType(type, value, {.showCount = true, .scale = piece ? 0.8 : 1.0});
        // A kind that yields no picture is skipped before `x` moves on, so it leaves no gap in the
        // row.
        if (!view.ui) continue;
        icons->add(view.ui, {x, 0});
        x += kIconStep;
    }
    // The row's width is known only once its icons are in, so it is centred after the loop.
    icons->setPosition((kBox.width - icons->width()) / 2, 110);
}

void PanelBossEnd::openRanking() {
    $tempMazeSelect = "zone_boss";
    router()->showPanel(GlobalConstUIName::CENTER_BOSS_LIST, false, true);
    game().closePopUp();
}

// Runs however the pop-up is closed, by the ranking button too. It calls `PanelCenterMainAvatar`
// directly and passes over the `PanelBossInfo` version, so `stopEverySecond` is not called from
// here.
void PanelBossEnd::onREMOVED_FROM_STAGE() {
    game().mPopUpContentManager->isRandomTouchClose = true;
    $tempMazeSelect = "zone_boss";
    showScreen(GlobalConstUIName::PANEL_MAZE);
    PanelCenterMainAvatar::onREMOVED_FROM_STAGE();
}

// The `Value` argument is the boss record that the opener must supply; it goes to the constructor.
const ScreenTable kScreens{Screen::popUp<PanelBossEnd, Value>(GlobalConstUIName::CENTER_BOSS_LASTACTION)};

}  // namespace
