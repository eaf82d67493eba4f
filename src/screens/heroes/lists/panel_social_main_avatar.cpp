/*
 * Runs the hero screen: one bar of five tabs picks the task, a second picks the kind of hero, and
 * the list below is rebuilt when either changes. `update` makes an empty list, fills it, and then
 * sets hints and texts over it, in that order. For tabs other than the sale, `taskRows` gathers
 * the sort figures while `rowsWithStanding` describes the rows, then sorts positions by those
 * figures. The open tab and the last kind of each tab are kept outside the panel, so a reopened
 * screen starts where it was left.
 */
#include "screens/heroes/lists/panel_social_main_avatar.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numeric>

#include "core/strings.h"
#include "game/global/dialogs.h"
#include "game/global/global_data.h"
#include "game/global/heroes.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/schedules.h"
#include "game/global/screen_ids.h"
#include "game/global/teams.h"
#include "game/ports/guide.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/page_counter.h"
#include "game/ui/screen_table.h"
#include "platform/scene/one_per_stage.h"
#include "platform/text/text_field.h"
#include "rules/heroes/training.h"
#include "rules/player_record.h"
#include "rules/teams.h"
#include "screens/heroes/hero_lists.h"
#include "screens/heroes/lists/task_rows.h"
#include "screens/heroes/sale/hero_pick_bar.h"
#include "screens/heroes/sale/hero_sale.h"
#include "screens/heroes/sale/item_avatar_sell.h"

using namespace GlobalData;
using namespace HeroLists;
using GlobalLanguageStr::getLanguageStr;
using Tab = PanelSocialMainAvatar::Tab;

namespace {

// The position here becomes the tab's index, and `kFoster` is used as such a position below, so
// this order has to agree with `Tab`.
constexpr MessageId kTabLabels[] = {70003, 20085, 20092, 90553, 20072};
constexpr MessageId kHeroCount{97005};
constexpr MessageId kEmpty{90548};

constexpr double kStripTop = 70;
constexpr double kListTop = 150;
constexpr double kCounterHeight = 36;
constexpr Size kSaleBar{630, 110};
// A fixed place for the arrowhead, not worked out from the list: a change to `kListTop` or to the
// layout of the rows needs a change here too.
constexpr Point kFirstRow{90, 337};

constexpr int kFosterHintLevel = 30;
/// In "start_lv".
constexpr int kHardCampaign = 6;

const ScreenTable kScreens{
    Screen::centre<PanelSocialMainAvatar>(GlobalConstUIName::CENTER_SOCIAL_MAIN_AVATAR),
    Screen::centre<PanelSocialMainAvatar>(GlobalConstUIName::CENTER_BETTER)
        .sharingSlotWith(GlobalConstUIName::CENTER_SOCIAL_MAIN_AVATAR),
};

int playerLevel() {
    return $userData()[PlayerRecord::lv].integer();
}

/// The position in the kind bar that each tab last had. It outlasts the screen and a logout, and lasts as long as the
/// running game: a new start of the game begins again at the first kind of every tab.
class RememberedKinds : public RefCounted {
public:
    // Hands out a reference, so that the caller can store a new position through it. The tab must
    // lie below `kTabCount`, as it is used directly as an index.
    int& of(PanelSocialMainAvatar::Tab tab) { return mPositions[tab]; }

private:
    std::array<int, PanelSocialMainAvatar::kTabCount> mPositions{};
};

int& rememberedKind(PanelSocialMainAvatar::Tab tab) {
    return onePerStage<RememberedKinds>().of(tab);
}

/// What a row is sorted by, taken out once; sorting on these is far cheaper than looking each up in the rows.
struct Facts {
    // All are doubles, flags included as 1 or 0, so that one type of member pointer in `Criterion`
    // can name any of them.
    double teamNum, indn, lock, power, star, starType, isHero, sort_1;
    /// Lower case; compared as UTF-16, as `sortOn` does, which for ASCII is the order of the bytes.
    std::string key;
    bool ascii;
};

bool keyBefore(const Facts& a, const Facts& b) {
    if (a.ascii && b.ascii) return a.key < b.key;
    // Byte order and UTF-16 order part beyond the basic plane: U+1F600 begins with the surrogate
    // D83D and so goes before U+FF01, though its UTF-8 bytes are the higher ones.
    return toUtf16(a.key) < toUtf16(b.key);
}

/// The few heroes that stand in the main team or on the board, with what the list shows of them: looked up once for
/// the whole list rather than once a hero.
class Placed {
public:
    Placed() {
        for (const Value& slot : Rules::teamSlots($userData()[PlayerRecord::team][0]).elements()) {
            const std::string key = slot.text();
            // Empty slots are skipped, and a hero listed twice is looked up once.
            if (!key.empty() && !find(mTeam, key)) mTeam.emplace_back(key, GlobalFunction::getTeamMemberNum(key));
        }
        for (const auto& [place, entry] : $userData()[PlayerRecord::attrs][PlayerRecord::dn].members()) {
            const std::string key = entry[Rules::kBoardHero].text();
            // The answer of `isOnBoard` is stored as 1 or 0, so an entry that it denies sorts like
            // a hero that is not on the board.
            if (!key.empty() && !find(mBoard, key)) mBoard.emplace_back(key, isOnBoard(key));
        }
    }
    double teamNum(std::string_view key) const { return valueOf(mTeam, key); }
    double indn(std::string_view key) const { return valueOf(mBoard, key); }

private:
    using Entries = std::vector<std::pair<std::string, double>>;
    // The pointer leads into the vector and holds until the next `emplace_back`; the callers use
    // it at once.
    static const double* find(const Entries& entries, std::string_view key) {
        for (const auto& [held, value] : entries) {
            if (held == key) return &value;
        }
        return nullptr;
    }
    static double valueOf(const Entries& entries, std::string_view key) {
        const double* value = find(entries, key);
        // A hero that is not placed counts as 0, which puts it behind those with a higher number.
        return value ? *value : 0;
    }
    Entries mTeam, mBoard;
};

struct Criterion {
    double Facts::*field;
    bool highestFirst = true;
};

/// The order of the rows, before their keys: as `sortOn` compares numbers, with whatever is no number last.
std::vector<Criterion> orderOf(Tab tab) {
    // The sequence is the priority: a later field counts only between rows equal in all earlier
    // ones. For `kStarUp` it is team, board, lock, able to advance, power.
    std::vector<Criterion> order{{&Facts::teamNum}, {&Facts::indn}};
    if (tab == Tab::kFoster) order.insert(order.end(), {{&Facts::isHero}, {&Facts::star}, {&Facts::starType}});
    order.push_back({&Facts::lock});
    // Lowest first here, so heroes that can still level (0) go before those that keep their level
    // (1).
    if (tab == Tab::kLevelUp) order.push_back({&Facts::sort_1, false});
    if (tab == Tab::kStarUp) order.push_back({&Facts::starType});
    order.push_back({&Facts::power});
    return order;
}

/// Below 0 when `a` goes first.
int compare(const Facts& a, const Facts& b, const Criterion& criterion) {
    const double first = a.*criterion.field, second = b.*criterion.field;
    // Decided before the direction is applied, so that NaN goes last either way: NaN against 5
    // gives 1, two NaNs give 0. Without this, NaN would tie with every number and the sort would
    // have no consistent order.
    if (std::isnan(first) || std::isnan(second)) return std::isnan(first) - std::isnan(second);
    const int ascending = first < second ? -1 : first > second ? 1 : 0;
    return criterion.highestFirst ? -ascending : ascending;
}

std::vector<Value> taskRows(Tab tab, int kind) {
    std::vector<Facts> facts;
    facts.reserve(static_cast<std::size_t>($userData()[PlayerRecord::avatars].size()));
    const Placed placed;
    const double type = tab == Tab::kList ? ItemAvatarBetter::kPlainList : ItemAvatarBetter::kLevelUp;
    // The callback runs once for each row returned and in the same order, so `facts[i]` describes
    // `rows[i]`. The sort below depends on this.
    auto rows = rowsWithStanding(kind, [type, &facts, &placed](std::string_view key, const Standing& hero,
                                                               Description& described) {
        std::string lowered = toLower(key);
        // Worked out before the text is moved into the facts.
        const bool ascii = std::ranges::all_of(lowered, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        const Facts& fact = facts.emplace_back(Facts{
            .teamNum = placed.teamNum(key),
            .indn = placed.indn(key),
            .lock = static_cast<double>(GlobalFunction::checkLock(key)),
            .power = hero.power,
            .star = static_cast<double>(hero.star),
            .starType = static_cast<double>(hero.advances),
            .isHero = static_cast<double>(hero.type == Rules::kHeroKind),
            .sort_1 = static_cast<double>(hero.keepsItsLevel),
            .key = std::move(lowered),
            .ascii = ascii,
        });
        // In the order of `kDescribedNames`.
        described = {type,      fact.teamNum,  fact.indn,   fact.lock,  fact.power,
                     fact.star, fact.starType, fact.isHero, fact.sort_1};
    });

    const std::vector<Criterion> order = orderOf(tab);
    // Positions are sorted in place of rows, so facts and rows stay aligned throughout. A result
    // of 2, 0, 1 means that the third row is shown first.
    std::vector<std::uint32_t> positions(rows.size());
    std::iota(positions.begin(), positions.end(), 0);
    std::ranges::stable_sort(positions, [&](std::uint32_t first, std::uint32_t second) {
        const Facts& a = facts[first];
        const Facts& b = facts[second];
        for (const Criterion& criterion : order) {
            if (const int result = compare(a, b, criterion)) return result < 0;
        }
        return keyBefore(a, b);
    });
    std::vector<Value> sorted;
    sorted.reserve(rows.size());
    // Each position occurs once, so no row is needed again after it has been moved out.
    for (const std::uint32_t position : positions) sorted.push_back(std::move(rows[position]));
    return sorted;
}

}  // namespace

PanelSocialMainAvatar::PanelSocialMainAvatar() = default;
PanelSocialMainAvatar::~PanelSocialMainAvatar() = default;

void PanelSocialMainAvatar::initializeHandler() {
    using namespace MainEvent;
    for (const char* event : {UPDATE_AVATAR_BETTER, UPDATE_AVATAR_STARUP, UPDATE_AVATAR_SELL}) {
        $mEventDispatcher->on(event, this, &PanelSocialMainAvatar::update);
    }
    // A change in what is picked for sale rewrites the bar's text and leaves the list, with its
    // scroll position, alone.
    $mEventDispatcher->on(UPDATE_AVATAR_SELL_DATA, this, &PanelSocialMainAvatar::formatTxtInfo);

    addBars();
    if (!Rules::CultureConfig(tables()).isOpenAt(playerLevel())) {
        mTabBar->setChildStatus(kFoster, false,
                                [](int) { GlobalFunction::refuseIfLocked(GlobalConstUIName::CENTER_AVATAR_FOSTER); });
    }
    // Set before the listener is attached, so the first filling comes from the call at the end,
    // when both bars have their listeners.
    mTabBar->setSelectedIndex($heroScreenTab);
    mTabBar->on(Events::kChange, this, &PanelSocialMainAvatar::onTabChanged);
    mRadioBar->on(Events::kChange, this, [this] {
        rememberedKind(tab()) = mRadioBar->selectedIndex();
        update();
    });
    onTabChanged();
}

void PanelSocialMainAvatar::addBars() {
    mImg_head = add(getImg_headBg(), {0, -10});
    std::vector<TabItem> tabs;
    for (const MessageId label : kTabLabels) tabs.emplace_back(getLanguageStr(label), tabs.size());
    setTabBar(std::move(tabs), {})->setY(12);
    mTabBar->centerX($mStageWidth / 2);

    mImg3_info = add(getImg3_info(), {0, kStripTop});
    mImg3_info->setSize($mStageWidth, kListTop - kStripTop);
    setRadioBar(kindTabs(), {}, {}, {110, 44})->centerAt(mImg3_info->bounds().center());
}

void PanelSocialMainAvatar::onTabChanged() {
    $heroScreenTab = tab();
    const bool takesAnyKind = tab() == kList || tab() == kSell;
    // Runs over positions, not kinds: without buildings the bar has four tabs and position 3 is
    // materials, which this still reaches. All and heroes stay open on every tab.
    for (int position = kCreatures; position < mRadioBar->tabCount(); ++position) {
        mRadioBar->setChildStatus(position, takesAnyKind);
    }
    discard(mSaleBar);
    // The bar is made anew on each visit to the sale tab, which also empties the earlier choice.
    if (tab() == kSell) addSaleBar();

    // Keeps the position inside the bar: a remembered 4 becomes 3 when there are four kinds.
    const int remembered = std::min(rememberedKind(tab()), mRadioBar->tabCount() - 1);
    // Setting the position that is already selected would bring no change event, so the list is
    // then updated directly; otherwise the listener of the kind bar does it.
    mRadioBar->selectedIndex() == remembered ? update() : mRadioBar->setSelectedIndex(remembered);
}

void PanelSocialMainAvatar::addSaleBar() {
    $tempSell.clear();
    mSaleBar = add(make<HeroPickBar>(HeroPickBar::plate(kSaleBar.width), HeroSale::kSell, Size{126, 47}),
                   {($mStageWidth - kSaleBar.width) / 2, $center_height - kSaleBar.height});
    mSaleBar->clearButton()->onTap(this, [this] {
        const int first = HeroSale::clearOrPick(kind());
        update();
        scrollToPick(*mList, first);
    });
    mSaleBar->actButton()->onTap(this, [this] { HeroSale::sell(*this, HeroSale::Counter::heroScreen); });
}

void PanelSocialMainAvatar::update() {
    // The bars' labels are painted on the thread that paints ahead while the list is built and sorted, and the
    // counter's while the first rows are filled and drawn.
    layOutAndPaintTextsAhead(*mTabBar);
    layOutAndPaintTextsAhead(*mRadioBar);
    setList();
    addList();
    if (mPageNum) layOutAndPaintTextsAhead(*mPageNum);
    // Old hints go before `pointAtLevelUp` may add its arrowhead, which would otherwise be cleared
    // along with them.
    overlay().clearIfNoGuide();
    if (tab() == kLevelUp) pointAtLevelUp();
    formatTxtInfo();
}

void PanelSocialMainAvatar::setList() {
    delList();
    const Size size{$mStageWidth - 20, 0};
    mList = add(makeList(size, ListLayout::tiled(20, 20, {.top = 15, .bottom = 15})), {10, kListTop});
    mList->setName("heroes");
    // The figure is the height that the list must leave free, above and below together: 150 + 110
    // = 260 for the sale, 150 + 36 = 186 elsewhere.
    setListHeight(kListTop + (tab() == kSell ? kSaleBar.height : kCounterHeight));
}

void PanelSocialMainAvatar::addList() {
    if (tab() == kSell) return showRows(HeroSale::rows(kind()), rowsOf<ItemAvatarSell>());
    if (tab() == kStarUp) return showRows(taskRows(tab(), kind()), rowsOf<ItemAvatarStarUp>());
    if (tab() != kFoster) {
        // Emptied whenever the plain or level-up rows are rebuilt, so nothing gathered there
        // outlasts the rows it was gathered from.
        $tempAvatarBetterArr.clear();
        return showRows(taskRows(tab(), kind()), rowsOf<ItemAvatarBetter>());
    }
    showRows(taskRows(tab(), kind()), rowsOf<ItemAvatarFoster>());
    // The guide may call back after the screen has closed, hence `whileAlive`.
    if (playerLevel() >= kFosterHintLevel)
        guide().checkGuide("M15_2", whileAlive(this, [this] { guideToFostering(); }));
}

void PanelSocialMainAvatar::showRows(std::vector<Value> rows, RowFactory factory) {
    // Has to come before the rows are moved into the list.
    rows.empty() ? setTips(getLanguageStr(kEmpty)) : delTips();
    setListTimer(std::move(rows), std::move(factory), false);
    // The sale tab has no counter, as its bar takes up that band.
    if (tab() == kSell) return delPageNum();
    setPageNum();
    setPageColorNumXY(getLanguageStr(kHeroCount));
}

void PanelSocialMainAvatar::formatTxtInfo() {
    // The event can arrive on any tab, and just the sale tab has a bar to describe.
    if (mSaleBar) HeroSale::describe(*mSaleBar);
}

void PanelSocialMainAvatar::pointAtLevelUp() {
    // Full means no room left, so 50 heroes in a bag of 50 already count.
    const bool isBagFull =
        $userData_avatarNum() >= $userData()[PlayerRecord::attrs][PlayerRecord::avatar_len].integer();
    if (playerLevel() >= $mConfig_simple["start_lv"][kHardCampaign].integer() || !isBagFull || mList->items().empty())
        return;
    // Looks no further than the first row, because the arrowhead has a fixed place over it.
    const Value& first = mList->items().front();
    const Avatar hero(first["id"].text(), first);
    if (hero.getType() == Rules::kHeroKind && hero.lv < hero.getLvMax())
        overlay().addArrowhead(kFirstRow.x, kFirstRow.y);
}

void PanelSocialMainAvatar::guideToFostering() {
    // The player may have changed tabs before the guide called back.
    if (tab() != kFoster) return;
    std::vector<Value> rows = taskRows(kFoster, kind());
    const int leastStars = Rules::CultureConfig(tables()).leastStars();
    // A hero kind with enough stars must be present before the rows are reordered; otherwise the
    // guide takes its other step and the list stays as it is.
    if (std::ranges::none_of(rows,
                             [&](const Value& row) { return row["isHero"] && row["star"].integer() >= leastStars; })) {
        guide().checkGuide("M15_3");
        return;
    }
    // Team and board no longer count here. With heroes first and the most stars next, the check
    // above ensures that the first row is one that can be fostered by its stars.
    sortOn(rows, {highestFirst("isHero"), highestFirst("star"), highestFirst("starType")});
    setList();
    showRows(std::move(rows), rowsOf<ItemAvatarFoster>());
    guide().checkGuide("M15_4", [] { overlay().clearIfNoGuide(); });
    // The hint points at the first row, which must stay where it is.
    mList->setScrollable(false);
}
