// The stages of the selected chapter on a screen of their own, the newest first.

#include <algorithm>

#include "game/global/campaign.h"
#include "game/global/encounter_badge.h"
#include "game/global/global_data.h"
#include "game/global/screen_ids.h"
#include "game/ports/guide.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/panel_list_base.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "screens/campaign/campaign_lists.h"
#include "screens/campaign/item_pve_combat.h"
#include "screens/campaign/module_hints.h"
#include "screens/campaign/star_gift.h"

using namespace GlobalData;
using namespace GlobalFunction;

namespace {

// The hand for the fight button under hint "1" is shown only while the chapter is not passed. For
// hint "2" the goal is the hard campaign, so from another mode the hand points back to the
// campaign screen.
void showHint() {
    constexpr Point kFightButton{535, 250}, kBackButton{580, 170};
    const auto pointAt = [](Point spot) { overlay().addArrowhead(spot.x, spot.y); };

    const std::string hint = guide().checkGuideType();
    if (hint == "1" && !passBattleInfo($tempPVE_battleID).isPass) pointAt(kFightButton);
    if (hint == "2") pointAt(CampaignLists::mode() == CampaignLists::kHard ? kFightButton : kBackButton);
    if (hint == "3") ModuleHints::pointAtHub();
    if (hint == "5") ModuleHints::pointAtArena();
}

class PanelPVEcombat : public PanelListBase {
public:
    void update() override {
        showHint();
        setList();
        addList();
        guide().nextGuideStep();
        $rndMCShow = false;
    }

private:
    void initializeHandler() override {
        setHeaderFun({}, {}, true);
        const BattleStanding standing = passBattleInfo($tempPVE_battleID);
        // Stars are shown from the time the chapter is passed until its gift is taken. This is
        // settled once, when the panel is built, and later places the list.
        mShowsStars = standing.isPass && !standing.getGift;
        if (mShowsStars) add(make<StarGift>($tempPVE_battleID, false), {50, 50});
    }

    void onBTN_NAME_BACK() override { showScreen(GlobalConstUIName::CENTER_PVE); }

    void addList() override {
        changeStr_header(getPveBattleCfg($tempPVE_type)[$tempPVE_battleID]["name"].text());
        mList->setLayout(ListLayout::vertical());
        // Starts lower when the stars stand above it.
        mList->setY(mShowsStars ? 126 : 70);
        setListHeight(mList->y());

        std::vector<Value> rows = CampaignLists::stages();
        // Must come before the search below, whose index refers to the turned order: of 5 stages,
        // the last moves from 4 to 0.
        std::ranges::reverse(rows);
        const int current = CampaignLists::indexOf(rows, current_battle_main($diff()));
        // Unfolds the stage the player has reached. The index is negative when that stage lies in
        // another chapter, and then all rows stay folded.
        if (current >= 0 && CampaignLists::isMainCampaign()) rows[current].set("status", 1);
        setListTimer(std::move(rows), rowsOf<ItemPVEcombat>(), false);
    }

    bool mShowsStars = false;
};

const ScreenTable kScreens{
    Screen::centre<PanelPVEcombat>(GlobalConstUIName::CENTER_PVE_COMBAT_MAIN).afterPlacing([] {
        // Building the panel makes only the header and the stars; the stages first appear with
        // this update.
        openPanel(GlobalConstUIName::CENTER_PVE_COMBAT_MAIN)->update();
    }),
};

}  // namespace
