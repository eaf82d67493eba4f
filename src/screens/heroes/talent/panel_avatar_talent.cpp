/*
 * Draws a slowly turning light behind an empty slot, opens the choice of a hero when the slot is
 * tapped, and puts a help link near the upper right of the halo.
 */
#include "screens/heroes/talent/panel_avatar_talent.h"

#include "core/numbers.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/screen_ids.h"
#include "game/global/stage_metrics.h"
#include "game/global/textures.h"
#include "game/global/ui_names.h"
#include "game/global/web_pages.h"
#include "game/ui/effects/display_tools.h"
#include "game/ui/router.h"
#include "game/ui/widgets/panel_icon_base_sprite.h"

using namespace GlobalFunction;

namespace {

constexpr MessageId kHelp{98007};
constexpr double kSecondsPerTurn = 24;
constexpr int kTurns = 100;

}  // namespace

void PanelAvatarTalent::initializeHandler() {
    const Point middle{GlobalData::$mStageWidth / 2, 80 + GlobalData::centerRealHeight() / 2.0};
    // The bounds are taken after the halo is placed, because the help link is positioned from its
    // right edge and top.
    const Rect halo = add(DisplayTools::centred(createImage(GlobalConstUIName::UI_TALENT_BG, true)), middle)->bounds();
    Image* light = add(DisplayTools::centred(createImage("UI_card_effect", true)), middle);
    light->setScale(1.5);
    // A full turn takes 24 seconds, so 100 of them last 2400 seconds, or 40 minutes.
    tween(light, kSecondsPerTurn).rotateTo(2 * kPi).repeat(kTurns);

    auto* slot = add<PanelIconBaseSprite>("UI_equip_bg_3_0007", "UI_icon_0_0000");
    slot->setName("chooseHero");
    slot->centerAt(middle);
    slot->onTouchEnded(this, [] { showPopUp(GlobalConstUIName::PANEL_AVATARTALENT_SELECT); });

    // Where $isEA is set, the link starts 40 further left.
    Container* help = add(get_HelpLink(GlobalLanguageStr::getLanguageStr(kHelp)).ui,
                          {halo.right() - (MainConfig::$isEA ? 120 : 80), halo.y + 20});
    help->setName("help");
    help->onTouchEnded(this, [] { popPanelHelp(MainConfig::SERVER_ADDRESS_HELP_TALENT); });
}
