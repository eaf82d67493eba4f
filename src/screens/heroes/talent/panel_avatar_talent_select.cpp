/*
 * Lists the heroes with enough stars to draw a talent, strongest first, and opens the talent
 * pop-up for the one tapped. An update discards the list, reads the heroes afresh and fills a new
 * one. It runs on opening and again when a changed talent is announced, so the rows follow a save
 * made in the pop-up.
 */
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/screen_ids.h"
#include "game/ui/item_avatar.h"
#include "game/ui/panel_center_main_avatar.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "screens/heroes/hero_lists.h"

using namespace GlobalData;
using namespace HeroLists;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kTitle{90596};
constexpr MessageId kNoneEligible{98050};

class ItemAvatarTalentSelect : public ItemOwnedAvatar {
protected:
    void init(const Value&) override {
        setName(key());
        addChild(setAvatar(key(), Caption::levelAndPhase));
    }
    void layoutWH() override { setSize(104, 104); }
    /// While a draw is undecided, the pop-up shows that draw's hero instead.
    void onTRIGGERED() override { showPopUp(GlobalConstUIName::PANEL_AVATARTALENT_AVATAR, data()); }
};

/// The heroes that may draw a talent.
class PanelAvatarTalentSelect : public PanelCenterMainAvatar {
public:
    void update() override {
        setList();
        addList();
    }

protected:
    void initializeHandler() override;
    void onREMOVED_FROM_STAGE() override {}
    void setList() override;
    void addList() override;
};

void PanelAvatarTalentSelect::initializeHandler() {
    $mEventDispatcher->on(MainEvent::UPDATA_AVATAR_TALENT_INFO, this, &PanelAvatarTalentSelect::update);
    setPopPanelBg(getLanguageStr(kTitle), {.height = static_cast<double>($center_height)});
    update();
}

void PanelAvatarTalentSelect::setList() {
    // The old list goes first, as mList is about to be replaced.
    delList();
    const Size size{$mStageWidth - 20, _height - 120};
    mList = add(makeList(size, ListLayout::tiled(15, 26, {.top = 5, .bottom = 20, .left = 10})), {10, 90});
}

void PanelAvatarTalentSelect::addList() {
    const int leastStars = $mConfig_simple["talent_avatar"].integer();
    auto rows = rowsOfKind(kHeroes, [](const Value& row, const Avatar& hero) {
        // The talent pop-up reads its hero from "aid", and a tapped row passes on this record.
        row.set("aid", hero.id);
        row.set("star", hero.getStar());
        row.set("power", hero.getPower(true));
    });
    // The required number itself qualifies: with 4 required, 3 is dropped and 4 stays.
    std::erase_if(rows, [leastStars](const Value& row) { return row["star"].integer() < leastStars; });
    // A tip from an earlier update has to go once a hero qualifies.
    rows.empty() ? setTips(getLanguageStr(kNoneEligible, leastStars)) : delTips();
    // Star, level and key settle equal power, so ties keep the same order between updates.
    sortOn(rows, {highestFirst("power"), highestFirst("star"), highestFirst("lv"), byKey()});
    setListTimer(std::move(rows), rowsOf<ItemAvatarTalentSelect>(), false);
}

const ScreenTable kScreens{Screen::popUp<PanelAvatarTalentSelect>(GlobalConstUIName::PANEL_AVATARTALENT_SELECT)};

}  // namespace
