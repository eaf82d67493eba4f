/*
 * Shows the game's heroes as cards, tab by tab, with what the player has collected and a score for
 * the whole collection. addList only asks for the counts; when the reply comes, showCollection
 * stores them in the shared $avatarStoreObj, walks the templates once, and fills the list and the
 * score. scoreOf and the cards read that shared object directly, so it has to be set before either
 * is used, and leaving the screen clears it.
 */
#include <numeric>

#include "core/strings.h"
#include "game/global/global_data.h"
#include "game/global/heroes.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/navigation.h"
#include "game/global/screen_ids.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/ui/item_base.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/icon_labels.h"
#include "net/operations.h"
#include "screens/heroes/hero_lists.h"
#include "screens/heroes/lists/task_lists.h"

using namespace GlobalData;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kTitle{20101};
constexpr MessageId kScore{20388};

constexpr double kListTop = 150;
constexpr double kFootHeight = 65;

/// What a template adds to the collection's score. One that is still owned counts more than one that was.
double scoreOf(std::string_view id) {
    // A key with a count of 0 is a hero met but no longer owned; a missing key is one never met.
    if (!$avatarStoreObj.has(id)) return 0;
    const Value points = $mConfig_ploy_system_simple["rank"]["pic_coin"];
    // The first list is for heroes and the second for other kinds, each indexed by star minus one;
    // a missing entry scores 0. If a three-star hero has 10 there and points[2] is 2, owning one
    // gives 20 and having none left gives 10.
    const double base = points[Rules::kindOf(id) == Rules::kHeroKind ? 0 : 1][Rules::starOf(id) - 1].numberOr(0);
    return $avatarStoreObj[id].integer() > 0 ? base * points[2].numberOr(1) : base;
}

/// An entry {"id", "numberIndex"}: a card's back until the hero has been met, and masked once none is left.
class ItemHelpAvatar : public ItemBase {
protected:
    void init(const Value& entry) override {
        const std::string id = entry["id"].text();
        const bool isCollected = $avatarStoreObj.has(id) || MainConfig::$isAllBook;
        setName(id);
        setTouchable(isCollected);
        if (isCollected) {
            addChild(setAvatar(id, Caption::none, heroOf(entry), true));
            visibleMask($avatarStoreObj[id].integer() <= 0);
        } else {
            addChild(GlobalFunction::createImage("UI_bg_card_2_0003"));
            add(GlobalTextStyle::getBitmapText(90, 35, concat("NO.", entry["numberIndex"]), 20, 0xFFFFFF,
                                               HAlign::center),
                {0, 90});
        }
    }
    void layoutWH() override { setSize(104, 104); }
    void onTRIGGERED() override { GlobalFunction::setDetaiAvatar(heroOf(data()), true); }

private:
    // Cards and details show a template with lv and slv of 1, whatever the player's own copy has
    // reached.
    static Value heroOf(const Value& entry) { return Value::object({{"id", entry["id"]}, {"lv", 1}, {"slv", 1}}); }
};

/// The handbook: every hero of the game, and which of them the player has met.
class PanelHelpAvatar : public PanelHeroKinds {
protected:
    void initializeHandler() override;
    void onREMOVED_FROM_STAGE() override;
    void addList() override;

private:
    void showCollection(const Value& counts);
    void showScore(double score);

    int mTab = 0;
    Ref<QOZ_IconText> mScore;
};

void PanelHelpAvatar::initializeHandler() {
    setPopPanelBg(getLanguageStr(kTitle), {.height = static_cast<double>($center_height)});
    setKindTabs(mTab);
}

void PanelHelpAvatar::onREMOVED_FROM_STAGE() {
    $avatarStoreObj = nullptr;
    PanelHeroKinds::onREMOVED_FROM_STAGE();
}

void PanelHelpAvatar::addList() {
    mList->setLayout(ListLayout::tiled(10, 22, {.top = 5, .bottom = 25, .left = 14}));
    mList->setY(kListTop);
    mList->setHeight(_height - kListTop - kFootHeight);
    SendServiceAMFFun::send_user_get_avatar_store({}, {}, drawOn(this, [](PanelHelpAvatar& shown, const Value& reply) {
                                                      shown.showCollection(reply["data"]["avatars"]);
                                                  }));
}

void PanelHelpAvatar::showCollection(const Value& counts) {
    $avatarStoreObj = counts;
    std::array<int, HeroLists::kMaterials + 1> ofKind{};
    std::vector<Value> entries;
    double score = 0;
    for (const std::string& id : $mConfig_avatar.keys()) {
        const AvatarData* hero = heroTables()->avatars().getData(id);
        // Templates without data or with a negative sortIndex are left out of the counts, the
        // score and the list alike.
        if (!hero || hero->sortIndex < 0) continue;
        // Counted for every kind, not just the open tab, as the numbering below needs the sizes of
        // the tabs before it.
        for (int other = 0; other < std::ssize(ofKind); ++other)
            ofKind[other] += GlobalFunction::checkSearchTypeByType(id, other);
        score += scoreOf(id);
        if (GlobalFunction::checkSearchTypeByType(id, kind())) {
            entries.push_back(Value::object({{"id", id}, {"sortNum", hero->sortIndex}}));
        }
    }
    $avatarsTypeNumArr = Value::arrayOf(ofKind);

    // Each kind's numbers go on where those of the tab before it end.
    int number = std::accumulate(ofKind.begin() + 1, ofKind.begin() + std::max(mTab, 1), 0);
    sortOn(entries, {{"sortNum"}});
    // Runs on the sorted entries, so the numbers follow the list order. Tabs 0 and 1 start at 1;
    // with 40 entries of kind 1 and 25 of kind 2, tab 3 starts at 66.
    for (const Value& entry : entries) entry.set("numberIndex", ++number);
    setListTimer(std::move(entries), rowsOf<ItemHelpAvatar>(), false);
    showScore(score);
}

void PanelHelpAvatar::showScore(double score) {
    // Each reply makes a new label, so the previous one has to go first or the two would overlap.
    discard(mScore);
    mScore = add(make<QOZ_IconText>(getLanguageStr(kScore, score)), {27, _height - kFootHeight + 6});
    mScore->setName("score");
    mScore->setBgWidth(585);
}

const ScreenTable kScreens{Screen::popUp<PanelHelpAvatar>(GlobalConstUIName::CENTER_HELP_AVATAR)};

}  // namespace
