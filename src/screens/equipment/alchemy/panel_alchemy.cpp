#include "core/strings.h"
#include "game/global/global_data.h"
#include "game/global/main_config.h"
#include "game/global/schedules.h"
#include "game/global/screen_ids.h"
#include "game/global/textures.h"
#include "game/global/ui_names.h"
#include "game/ui/effects/display_tools.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "screens/equipment/common/controls.h"
#include "screens/equipment/common/panel_tab_host.h"
#include "screens/heroes/talent/panel_avatar_talent.h"

using namespace GlobalConstUIName;
using GlobalData::$tempAlchemyIndex;

namespace {

constexpr MessageId kTalents{98006}, kAlchemy{90691}, kHelp{90702};
constexpr int kTalentTab = 0, kAlchemyTab = 1;

constexpr double kTabWidth = 130;
constexpr int kLightTurns = 100;
constexpr double kSecondsPerTurn = 24;

/// An empty slot, which leads to the choice of a piece.
class PanelEquipAlchemy : public PanelBase {
    void initializeHandler() override {
        const double top = PanelTabHost::kHeaderBottom;
        const Point middle{GlobalData::$mStageWidth / 2, (top + GlobalData::$center_height) / 2};
        Image* hall = add(DisplayTools::centred(GlobalFunction::createImage(PANEL_EQUIPALCHEMY_BG, true)), middle);
        hall->setScale(std::max(1.0, (GlobalData::$center_height - top) / hall->height()));

        Image* light = add(DisplayTools::centred(GlobalFunction::createImage("UI_card_effect", true)), middle);
        light->setScale(1.5);
        tween(light, kLightTurns * kSecondsPerTurn).rotateTo(kLightTurns * 2 * kPi);

        Container* slot = add(EquipControls::makeOpenSlot(), {});
        slot->centerAt(middle);
        slot->onTouchEnded(this, [] { showPopUp(PANEL_EQUIPALCHEMY_SELECT); });
        add(EquipControls::makeHelpLink(kHelp, MainConfig::SERVER_ADDRESS_ALCHEMT), {610, top + 16});
    }
};

/// The alchemy building: talents for heroes, and more stars for equipment.
class PanelAlchemy : public PanelTabHost {
    void initializeHandler() override {
        setTabs({kTalents, kAlchemy}, $tempAlchemyIndex, kTabWidth);
        lockUntilOpen(kAlchemyTab, ALCHEMY_);
        tabBar_Change();
    }

    void tabBar_Change() override {
        $tempAlchemyIndex = tab();
        Ref<PanelBase> content;
        if (tab() == kTalentTab) {
            content = make<PanelAvatarTalent>();
        } else if (!GlobalFunction::refuseIfLocked(ALCHEMY_)) {
            content = make<PanelEquipAlchemy>();
        }
        showContent(content, Layer::underHeader);
    }
};

const ScreenTable kScreens{Screen::centre<PanelAlchemy>(EQUIP_FUN_PANEL_ALCHEMY)};

}  // namespace
