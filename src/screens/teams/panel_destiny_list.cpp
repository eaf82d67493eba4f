// The pop-up that lists the bonds of every member of the first team.

#include "game/global/global_config.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/screen_ids.h"
#include "game/global/text_markup.h"
#include "game/global/textures.h"
#include "game/global/ui_names.h"
#include "game/module/bond_texts.h"
#include "game/ui/item_team.h"
#include "game/ui/panel_list_base.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/html_text.h"
#include "game/ui/widgets/scrolling_texts.h"
#include "rules/player_record.h"
#include "screens/teams/team_slots.h"

using namespace GlobalData;

namespace {

constexpr MessageId kTitle{25041};

constexpr double kListTop = 90;
constexpr double kListFoot = 30;
constexpr double kRowWidth = 558;
constexpr double kLeastRowHeight = 115;
constexpr double kFrameX = 100;
constexpr double kFrameWidth = 458;

/// A member's portrait beside its bonds, in a frame that grows with them.
class ItemDestinyTeam : public ItemBase {
    // The row's height depends on how long the bonds are, so its size is set at the end, after the
    // text has been measured.
    void init(const Value& member) override {
        add(Ref<HeroCard>(setAvatar(member["id"].text())), {0, 5});
        if (member["indexID_s"] == 0) TeamSlots::addLeaderTag(*mAvatar);

        // `mDestiny` is dereferenced on the next line, so this call has to come before it.
        mAvatarData->setDestinyAndDN();
        const std::string lines = Tools::formatHtmlTextBr(BondTexts::htmlArr(*mAvatarData->mDestiny));
        const auto text = make<ScrollScreenForTxt>(lines, kFrameWidth - 35, 0, false);
        // The text is made with height 0 and then given the height of its own content, so it
        // stands in full and leaves the scrolling to the list around it.
        text->setRecWH(-1, text->getRect().height);

        // The frame is 30 higher than the text but never below 115: a text of 60 gives 115, and
        // one of 200 gives 230.
        const double height = std::max(text->getRect().height + 30, kLeastRowHeight);
        // The frame can only be made once the text is measured, yet it is added first so that the
        // text lies on top.
        add(GlobalFunction::createScale9Image(GlobalConstUIName::UI_BG_9SLICE_5, kFrameWidth, height, {30, 20, 50, 30}),
            {kFrameX, 0});
        add(text, {kFrameX + 20, 10});
        setSize(kRowWidth, height);
    }
};

class PanelDestinyList : public PanelListBase {
    void initializeHandler() override {
        const double height = $center_height_curr - GlobalConfig::BOTTOM_HEIGHT_NORMAL;
        // `addList` works from `_height`, so the frame gets its height before the list is filled.
        setPopPanelBg(GlobalLanguageStr::getLanguageStr(kTitle), {.height = height});
        setList();
        addList();
    }

    void addList() override {
        mList->setLayout(ListLayout::vertical(5, {.bottom = 10}));
        mList->setY(kListTop);
        // The list fills what the title and the foot leave: in a frame 900 high it gets 900 - 90 -
        // 30 = 780.
        mList->setHeight(_height - kListTop - kListFoot);
        std::vector<Value> members = ItemTeam::rowsOfTeam($userData()[PlayerRecord::team][0]);
        // Slots without a hero are dropped and later rows move up. The leader is therefore told by
        // the record's "indexID_s" and not by the row's place in the list.
        std::erase_if(members, [](const Value& slot) { return !slot["id"]; });
        setListHData(mList, std::move(members), rowsOf<ItemDestinyTeam>());
    }
};

// The panel's class is local to this file, so other code opens it by this screen id.
const ScreenTable kScreens{Screen::popUp<PanelDestinyList>(GlobalConstUIName::CENTER_PANELDESTINYLIST)};

}  // namespace
