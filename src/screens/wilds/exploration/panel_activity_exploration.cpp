// The exploration tab of the wild area: a picture, the rules, the way in, and how far the run has come. After a fight
// the tab presses its own button, which leads back to the run's map.

#include "core/strings.h"
#include "game/command/game_map_manager.h"
#include "game/global/app_state.h"
#include "game/global/dialogs.h"
#include "game/global/image_tools.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/selections.h"
#include "game/global/stage_metrics.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_names.h"
#include "game/global/web_pages.h"
#include "game/ui/router.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/icon_labels.h"
#include "net/operations.h"
#include "platform/animation/animation_clock.h"
#include "platform/scene/image.h"
#include "rules/player_record.h"
#include "screens/wilds/exploration/exploration_run.h"
#include "screens/wilds/exploration/exploration_tab.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kEnter{90549}, kRules{90649}, kRestartsLeft{90560}, kReached{90566};

constexpr double kPictureTop = 106;
constexpr Size kEnterButton{220, 70};
constexpr double kStripHeight = 56;
/// The press after a fight waits for the hub to settle.
constexpr double kPressAfterFight = 0.1;

// Pressing the button sends the start request; its reply is stored first, then `opened` picks the
// next pop-up. The two labels are filled from the record at the start and later from events that
// the map sends after a gift or a restart.
class PanelActivityExploration : public PanelCenterMainAvatar {
protected:
    void initializeHandler() override;
    void onREMOVED_FROM_STAGE() override;

private:
    void freshCountFun(const Event& event);
    void enter();
    void showStage(int stage);
    void opened(const Value& reply);

    Ref<Image> mPicture;
    Ref<QOZ_IconText> mSchedule_spr;
    Ref<TextField> mFresh_num;
    // True from the moment the automatic press is scheduled until it runs, so that removal can
    // tell a press still waiting from one already made.
    bool mPressPending = false;
};

// Keeps the reply for the screens that follow: whole in `$exploration_data`, its army as the
// selection, and the stage, the modifier and the counters in the player's record.
void storeStart(const Value& reply) {
    const Value data = reply["data"];
    if (!data) return;
    $exploration_data = data;
    // `withIds` makes a deep copy, so changes to the selection do not reach the army inside
    // `$exploration_data`.
    $exploration_select_avatar = ExplorationRun::withIds(data[PlayerRecord::army]);
    // The army itself is not taken from this reply.
    ExplorationRun::storeRunFields(data, {PlayerRecord::stage, PlayerRecord::stage_mode});
    const Value times = ExplorationRun::times();
    for (const std::string_view key :
         {PlayerRecord::refresh_count, PlayerRecord::mode_buy, PlayerRecord::relive_buy, PlayerRecord::vip_relive}) {
        // Set without a check, so a counter that the reply leaves out overwrites the old one too.
        times.set(key, data[key]);
    }
}

void PanelActivityExploration::initializeHandler() {
    // One handler serves both events, since it looks at which fields came: a restart sends the
    // count and the stage, a gift the stage alone.
    $mEventDispatcher->on(MainEvent::UPDATE_EXPLORATION_FRESH_COUNT, this, &PanelActivityExploration::freshCountFun);
    $mEventDispatcher->on(MainEvent::UPDATE_EXPLORATION_FRESH_STAGE, this, &PanelActivityExploration::freshCountFun);

    mPicture = add(createImage(GlobalConstUIName::PNG_BG_EXPLORATION, true), {0, kPictureTop});
    mPicture->setTouchable(false);
    // The strip and the button hang from the lower edge of the picture, or from `$center_height`
    // where the picture reaches further. A picture 600 high gives 706 if that fits; the strip then
    // starts at 650 and the button at 540, leaving a gap of 40 between them.
    const double bottom = std::min(kPictureTop + mPicture->height(), static_cast<double>($center_height));

    const GlobalFunction::HelpLink rules = GlobalFunction::get_HelpLink(getLanguageStr(kRules));
    rules.ui->setName("rulesLink");
    add(rules.ui, {$mStageWidth - 20 - rules.w, kPictureTop + 12});
    rules.ui->onTouchEnded(this, [] { GlobalFunction::popPanelHelp(MainConfig::SERVER_ADDRESS_HELP_EXPLORATION); });

    auto* button = add(make<QOZ_Scale9Button>(getLanguageStr(kEnter), kEnterButton.width, kEnterButton.height),
                       {($mStageWidth - kEnterButton.width) / 2, bottom - kStripHeight - kEnterButton.height - 40});
    button->setName("mbtn_in");
    button->onTap(this, &PanelActivityExploration::enter);

    const double fontSize = MainConfig::$isEnglish ? 18 : 20;
    auto* strip = add(Tools::newQuad($mStageWidth, kStripHeight, 0, 0, 0x000000), {0, bottom - kStripHeight});
    strip->setAlpha(0.55);
    strip->setTouchable(false);
    mSchedule_spr = add(make<QOZ_IconText>("", 0xFFCC66, fontSize), {30, bottom - kStripHeight + 14});
    mSchedule_spr->setBgVisible(false);
    mSchedule_spr->setName("reached");
    mFresh_num = add(GlobalTextStyle::getTextField("", fontSize, 0xFFFFFF, HAlign::right, 280, 30),
                     {$mStageWidth - 310, bottom - kStripHeight + 13});
    mFresh_num->setName("restartsLeft");
    // A record without a stage counts as stage 1.
    showStage(ExplorationRun::run()[PlayerRecord::stage].integerOr(1));
    mFresh_num->setText(getLanguageStr(kRestartsLeft, ExplorationRun::times()[PlayerRecord::refresh_count].integer()));
    GameMapManager::prepareExplorationField();

    if (backFromExploration) {
        mPressPending = true;
        after(this, kPressAfterFight, [this] {
            // The mark drops first: from here on the press is no longer waiting, and this function
            // clears `backFromExploration` itself once `enter` has returned.
            mPressPending = false;
            enter();
            backFromExploration = false;
        });
    }
}

void PanelActivityExploration::showStage(int stage) {
    // A finished run stands one past the last stage, so the number is capped: with 30 stages,
    // stage 31 still shows 30.
    mSchedule_spr->setText(getLanguageStr(kReached, std::min(stage, ExplorationRun::config().mapMax())));
}

void PanelActivityExploration::freshCountFun(const Event& event) {
    // Fields that are missing from the event leave their label as it was.
    if (event.data.has(PlayerRecord::refresh_count))
        mFresh_num->setText(getLanguageStr(kRestartsLeft, event.data[PlayerRecord::refresh_count]));
    if (event.data.has(PlayerRecord::stage)) showStage(event.data[PlayerRecord::stage].integer());
}

void PanelActivityExploration::enter() {
    // A run with an army is taken up again on its map, which the reply opens.
    if (ExplorationRun::isArmy(ExplorationRun::run()[PlayerRecord::army]))
        askAhead(GlobalConstUIName::EXPLORATION_SELECT_GAME);
    // The same request serves a new run and one in progress; which screen follows is decided from
    // the reply.
    SendServiceAMFFun::send_user_exploration_start({}, storeStart, drawOn(this, &PanelActivityExploration::opened));
}

// Chooses by the army in the reply, not the one in the record, because `storeStart` does not copy
// the army there. With entries the map opens, without any the selection of heroes.
void PanelActivityExploration::opened(const Value& reply) {
    const Value data = reply["data"];
    if (!data) return;
    showStage(data[PlayerRecord::stage].integer());
    showPopUp(ExplorationRun::isArmy(data[PlayerRecord::army]) ? GlobalConstUIName::EXPLORATION_SELECT_GAME
                                                               : GlobalConstUIName::EXPLORATION_SELECT);
}

void PanelActivityExploration::onREMOVED_FROM_STAGE() {
    // A press that has not run yet goes with the tab, and must not come back on the next visit.
    if (mPressPending) backFromExploration = false;
    PanelCenterMainAvatar::onREMOVED_FROM_STAGE();
}

}  // namespace

// The class is local to this file, so other code gets the tab through this function and knows it
// only by its base type.
Ref<PanelCenterMainAvatar> makeExplorationTab() {
    return make<PanelActivityExploration>();
}
