/*
 * Builds the pages shown after a fight, from the digested rewards and, for prizes and the helper,
 * from raw reply values. Each page function makes a container, fills it through small shared
 * helpers and returns it for the caller to put on the stage. Children are drawn in the order they
 * are added, so plates, ribbons and halos go in before what stands on them. Fades and slides are
 * set up during the building, so a page needs no further call to come in. The campaign's stars are
 * not part of its container: they go straight to the overlay.
 */
#include "battle/scene/results/result_pages.h"

#include <algorithm>

#include "core/strings.h"
#include "game/command/equip_manager.h"
#include "game/command/hero_managers.h"
#include "game/global/awards.h"
#include "game/global/friends.h"
#include "game/global/global_config.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/text_style.h"
#include "game/ui/effects/display_tools.h"
#include "game/ui/equipment/item_equip.h"
#include "game/ui/item_avatar_award.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/widgets/icon_labels.h"
#include "rules/names.h"
#include "rules/player_record.h"

using namespace GlobalData;
using GlobalLanguageStr::getLanguageStr;

namespace ResultPages {

namespace {

constexpr MessageId kGold{20111}, kExp{20112}, kExpToGo{20113}, kMarks{20297};
constexpr MessageId kBonus{20207}, kDoubled{20229}, kStones{90449}, kForStars{90451};
constexpr MessageId kPrizes{97011}, kTryAgainStronger{90035};
constexpr MessageId kArenaTitle{20108}, kWon{90097}, kLost{90098};
constexpr MessageId kNewRank{90100}, kRankKept{90099}, kArenaAdvice{90101};
constexpr MessageId kSnatched{90164}, kNothingSnatched{90163};
constexpr MessageId kStrangerHelped{20115}, kPointsGained{20116}, kPointsTotal{20117}, kBefriend{20118};
constexpr MessageId kTapToGoOn{20212};

constexpr Color kWhite = 0xFFFFFF, kGolden = 0xFFCC66, kYellow = 0xFFCC00, kRed = 0xD23939, kGreen = 0x00FF66;
constexpr double kTextWidth = 520;
constexpr double kSlideSeconds = 0.7;
constexpr double kFigureStep = 32;

constexpr double kTitleY = 45;

// The campaign's page.
constexpr double kStarsBelowTitle = 150;
constexpr double kFiguresY = kTitleY + 215;
// Just below the figures' plate: three rows from y 260 give a plate from 256 to 364, and this is
// 368. A fourth row would run into it.
constexpr double kStonesY = kFiguresY + 108;
constexpr Size kPrizeCell{100, 115};
constexpr int kPrizesARow = 5;

// The pages of a fight against a rival.
constexpr double kEmblemY = 195;
constexpr double kVerdictY = 305;
constexpr double kRankY = 345;
constexpr double kRivalFiguresY = 410;

double middle() {
    return $mStageWidth / 2;
}

/// A share of the height below the top bar.
double down(double share) {
    return $center_height_curr * share;
}

// The y is that of the picture's centre, which is why addPlate passes its top plus half its
// height.
Image* addPicture(Container& page, double y, std::string_view name) {
    return page.add(DisplayTools::newImg(name), {middle(), y});
}

/// A dark band behind some lines. It also gives the red ones their contrast.
void addPlate(Container& page, double top, double height) {
    addPicture(page, top + height / 2, "resultPlate")->setHeight(height);
}

void addEmblem(Container& page, double y, bool won) {
    Image* emblem = addPicture(page, y, won ? "resultEmblem0000" : "resultEmblem0001");
    // Starts at half size and overshoots a little before it settles at full size.
    emblem->setScale(0.5);
    tween(emblem, 0.4).scaleTo(1).ease(Ease::outBack);
}

/// Literal text, centred on the stage.
QOZ_TextField* addLine(Container& page, double y, std::string text, double size, Color color = kWhite) {
    // The y is the top of a box one and a half times as high as the text size, so size 30 takes up
    // 45.
    return page.add(
        GlobalTextStyle::getBitmapText(kTextWidth, size * 1.5, std::move(text), size, color, HAlign::center),
        {middle() - kTextWidth / 2, y});
}

void addTitle(Container& page, std::string text, bool won) {
    constexpr double kSize = 30;
    // Half the height of the text's box, 22.5, and 4 more put the ribbon's centre behind the line,
    // at y 71.5.
    addPicture(page, kTitleY + kSize * 0.75 + 4, won ? "resultRibbon0000" : "resultRibbon0001");
    addLine(page, kTitleY, std::move(text), kSize);
}

/// A message, whose brackets colour it.
void addMessage(Container& page, double y, const std::string& message, double size) {
    page.add(
            GlobalTextStyle::getMessageText(message, GlobalTextStyle::COLOR_W_B_Y_O, cutToInt(kTextWidth / size), size),
            {0, y})
        ->centerX(middle());
}

// The object is made invisible at once, not when the tween begins, so it does not show during the
// delay.
void fadeIn(DisplayObject* object, double seconds, double delay) {
    object->setAlpha(0);
    tween(object, seconds).fadeTo(1).delay(delay);
}

/// A group for lines that come in together from the left.
Container* addSliding(Container& page, double delay, double seconds = kSlideSeconds) {
    // The group begins half a stage to the left and ends at x 0, so its children are placed with
    // the page's own coordinates.
    Container* group = page.add(make<Container>(), {-middle(), 0});
    group->setTouchable(false);
    fadeIn(group, seconds, delay);
    tween(group, seconds).xTo(0).ease(Ease::out).delay(delay);
    return group;
}

struct Figure {
    MessageId label;
    /// A message's markup.
    std::string value;
};

// The two containers may be one and the same, or two that slide in apart. The plate goes into the
// labels' container, so that one must be added to the page first, or the plate would cover the
// values.
void addFigures(Container& labels, Container& values, double y, const std::vector<Figure>& figures) {
    constexpr double kSize = 24, kLabelWidth = 240, kGap = 10, kPadding = 6;
    // The plate reaches 6 beyond the rows above and below: three rows give 3 * 32 + 12 = 108.
    addPlate(labels, y + 2 - kPadding, std::ssize(figures) * kFigureStep + 2 * kPadding);
    for (const Figure& figure : figures) {
        // Right-aligned to end 10 left of the middle, where the values begin. The box is 36 high,
        // so its centre is at y + 18.
        labels.add(GlobalTextStyle::getBitmapText(kLabelWidth, kFigureStep + 4, getLanguageStr(figure.label), kSize,
                                                  kGolden, HAlign::right),
                   {middle() - kLabelWidth - kGap, y});
        // The height of marked-up text is known only once it is made, so it is centred afterwards,
        // on the same y + 18 as its label.
        values
            .add(GlobalTextStyle::getMessageText(figure.value, GlobalTextStyle::COLOR_W_B_Y_O, 40, kSize),
                 {middle(), 0})
            ->centerY(y + kFigureStep / 2 + 2);
        y += kFigureStep;
    }
}

// Chooses one of three forms. A guild amount other than 0 replaces the plain one: 100 with a guild
// amount of 120 shows 120. Without it the plain amount stands, and both carry the doubling text
// after a first win. With a wanderer the plain amount is followed by the bonus, such as " +20",
// and the doubling text is left out.
std::string earned(const FightRewards& rewards, int amount, int withGuildSkill, std::optional<int> fromWanderer) {
    const std::string doubled = rewards.isFirstWin ? getLanguageStr(kDoubled) : "";
    if (withGuildSkill != 0) return concat(withGuildSkill, doubled);
    if (!rewards.hadWanderer) return concat(amount, doubled);
    return concat(amount, fromWanderer ? getLanguageStr(kBonus, concat(" +", *fromWanderer)) : "");
}

void addStones(Container& page, const FightRewards& rewards) {
    const auto row = make<QOZ_MutilTextFieldIcon>(getLanguageStr(kStones),
                                                  concat(rewards.dnStones, getLanguageStr(kForStars, rewards.stars)),
                                                  "UI_dn_icon_stone_0000", kYellow, kYellow);
    page.add(row, {0, kStonesY})->centerX(middle());
}

/// The head of an arena or peak page.
void addVerdict(Container& page, const FightRewards& rewards) {
    addTitle(page, getLanguageStr(kArenaTitle), rewards.won);
    addEmblem(page, kEmblemY, rewards.won);
    addPicture(page, kVerdictY, "resultPlate");
    const auto verdict =
        make<QOZ_MutilTextFieldIcon>(getLanguageStr(rewards.won ? kWon : kLost), rewards.rival, "", kGolden, kRed, 30);
    verdict->setTouchable(false);
    // Centred after it is added, because its width depends on the rival's name.
    page.add(verdict, {})->centerAt({middle(), kVerdictY});
    addMessage(page, kRankY, rewards.won ? getLanguageStr(kNewRank, rewards.rank) : getLanguageStr(kRankKept), 25);
}

template <class Row>
Ref<DisplayObject> iconOf(const Value& item) {
    const auto icon = make<Row>();
    icon->setData(item);
    return icon;
}

// A Value can share its record, so the id is set on a copy and the reply keeps its fields as they
// came.
Value withId(const Value& record, const std::string& key) {
    const Value copy = record.shallowCopy();
    copy.set("id", key);
    return copy;
}

Ref<DisplayObject> fragmentIcon(const Value& eid, const Value& index) {
    return iconOf<ItemEquipAward>(Value::object({{"id", eid}, {"fragmentType", "fragment"}, {"indexID_s", index}}));
}

// Collects the icons in the order they are shown: heroes, their souls, equipment and its souls,
// then fragments. A part that the reply lacks adds nothing.
std::vector<Ref<DisplayObject>> prizeIcons(const Value& data) {
    std::vector<Ref<DisplayObject>> icons;
    // Asks for an award for each entry by itself, so that two kinds of soul become two icons, each
    // with its own count.
    const auto addSouls = [&](const char* type, const Value& gained) {
        for (const auto& [key, count] : gained.members()) {
            icons.emplace_back(GlobalFunction::getAwardByType(type, Value::object({{key, count}})).ui);
        }
    };
    // What a spoilt reply gives as no record is not shown, as it is not taken.
    for (const auto& [key, hero] : data["get_avatars"].members()) {
        if (PlayerRecord::heroEntryFits(PlayerRecord::avatars, key, hero, *heroTables()))
            icons.push_back(iconOf<ItemAvatarAward>(withId(hero, key)));
    }
    addSouls("avatar_soul", data["new_avatar_soul"]);
    // Equipment and its souls are shown for these two kinds of stage only; elsewhere the same
    // fields of a reply are passed over.
    if ($tempPVE_type == GlobalConfig::STATUS_PVE_HARD || $tempPVE_type == GlobalConfig::STATUS_PVE_ACTIVITIES) {
        for (const auto& [key, piece] : data["get_equips"].members()) {
            if (piece.isObject()) icons.push_back(iconOf<ItemEquipAward>(withId(piece, key)));
        }
        addSouls("equip_soul", data["new_equip_soul"]);
    }
    for (const std::string& eid : data["get_fragments"]["fragment"].keys()) {
        // The whole index record goes to each icon, not just the entry for its own id.
        icons.push_back(fragmentIcon(eid, data["get_fragments"]["fragment_index"]));
    }
    return icons;
}

// A type that is not listed is passed over before an icon is asked for, so a new kind of gift must
// be added here to appear.
bool isShownAsPeakGift(std::string_view type) {
    constexpr std::string_view kShown[] = {"dust",  "dn_stone",     "mark",     "gold",           "coin",  "key", "box",
                                           "equip", "equip_soul",   "avatar",   "avatar_soul",    "medal", "sp",  "exp",
                                           "score", "culture_book", "fragment", "fragment_energy"};
    return std::ranges::count(kShown, type) > 0;
}

}  // namespace

void campaignStars(const FightRewards& rewards, bool flyIn) {
    constexpr double kFlying = 1, kInPlace = 2;
    // The second number fills the row up to three, so 2 stars come with 1 empty one; the count
    // must stay within 0 to 3. The overlay measures from the top of the stage, hence the height of
    // the top bar, which the page's own y values do not include.
    overlay().popStars(rewards.stars, 3 - rewards.stars, 1,
                       GlobalConfig::TOP_HEIGHT_NORMAL + kTitleY + kStarsBelowTitle, 0, flyIn ? kFlying : kInPlace);
}

Ref<Container> campaign(const FightRewards& rewards) {
    const auto page = make<Container>();
    page->setTouchable(false);
    addTitle(*page, rewards.battleName, rewards.won);
    addLine(*page, kTitleY + 62, rewards.stageName, 26, kGolden);
    campaignStars(rewards, true);

    Container* figures = addSliding(*page, 0.5);
    // Labels and values share one group here and come in together.
    addFigures(*figures, *figures, kFiguresY,
               {{kGold, earned(rewards, rewards.gold, rewards.guildGold, rewards.wandererGold)},
                {kExp, earned(rewards, rewards.exp, rewards.guildExp, rewards.wandererExp)},
                {kExpToGo, concat(rewards.expToNextLevel)}});
    if (rewards.dnStones > 0) addStones(*figures, rewards);
    if (!rewards.won) fadeIn(addLine(*page, down(0.6), getLanguageStr(kTryAgainStronger), 30, kGreen), 1, 0.5);
    return page;
}

// Unlike the campaign and arena pages, this one stays touchable, for the sake of the fragment's
// icon; its sliding groups switch touches off for themselves.
Ref<Container> fragment(const FightRewards& rewards) {
    const auto page = make<Container>();
    Container* verdict = addSliding(*page, 0.2);
    // Added to the page and not to the group, so it grows in place while the texts slide.
    addEmblem(*page, 120, rewards.won);
    addLine(*verdict, 205, getLanguageStr(rewards.won ? kWon : kLost), 40, kGolden);
    addPicture(*verdict, kVerdictY, "resultPlate");
    addLine(*verdict, kVerdictY - 23, rewards.rival, 30, kRed);
    if (rewards.snatchedFragment) {
        // An id without equipment data gives null, and the message then has an empty name.
        const EquipData* piece = EquipManager::getOnlyExample().getData($fragment_data["eid"].text());
        addMessage(*verdict, kRankY, getLanguageStr(kSnatched, piece ? piece->name : ""), 25);
        const double y = down(0.68);
        fadeIn(addPicture(*page, y, "resultHalo"), 1, 0.2);
        DisplayObject* icon = page->add(fragmentIcon($fragment_data["eid"], $fragment_data["indexID_s"]), {});
        // Centred once it has been made and has a size, on the same point as the halo behind it.
        icon->centerAt({middle(), y});
        fadeIn(icon, 1, 0.2);
    } else if (rewards.won) {
        addMessage(*verdict, kRankY, getLanguageStr(kNothingSnatched), 25);
    }
    // The delay of 0.5 and the slide of 0.7 add up to kSnatchInSeconds, 1.2, which must follow a
    // change to either.
    Container* figures = addSliding(*page, 0.5);
    addFigures(*figures, *figures, kRivalFiguresY, {{kExp, concat(rewards.exp)}});
    return page;
}

Ref<Container> arena(const FightRewards& rewards) {
    const auto page = make<Container>();
    page->setTouchable(false);
    addVerdict(*page, rewards);
    std::vector<Figure> figures{{kGold, concat(rewards.gold)}, {kMarks, concat(rewards.marks)}};
    if (rewards.won) figures.push_back({kExp, concat(rewards.exp)});
    Container* labels = addSliding(*page, 0.5);
    // The values start 0.1 after their labels and are in at 0.6 + 0.7 = 1.3, the value of
    // kArenaInSeconds. The labels' group exists already, so its plate lies behind them.
    addFigures(*labels, *addSliding(*page, 0.6), kRivalFiguresY, figures);
    if (!rewards.won) {
        // Fits because a defeat has only two rows: their plate ends at 482 and this one begins at
        // 506. The third row of a win would reach 514.
        constexpr double kAdviceY = 510;
        addPlate(*page, kAdviceY - 4, 44);
        addLine(*page, kAdviceY, getLanguageStr(kArenaAdvice), 24, kRed);
    }
    return page;
}

Ref<Container> peak(const FightRewards& rewards, const Value& winGift) {
    const auto page = make<Container>();
    addVerdict(*page, rewards);
    Container* gifts = page->add(make<Container>(), {0, $center_height - 200.0});
    for (const auto& [type, value] : winGift.members()) {
        if (!isShownAsPeakGift(type)) continue;
        // The count is read before the icon is added, so the first stands at 0, and skipped types
        // leave no gap.
        gifts->add(GlobalFunction::getAwardByType(type, value).ui, {gifts->numChildren() * kPrizeCell.width, 0});
    }
    gifts->centerX(middle());
    // The rule above the gifts is drawn only when there are some, and the row's y is already final
    // here.
    if (gifts->numChildren() > 0) addPicture(*page, gifts->y() - 30, "resultRule");
    return page;
}

// Fills a grid five wide from the left. The caller can tell from the number of children whether
// there was any prize.
Ref<Container> prizeRow(const Value& data) {
    const auto row = make<Container>();
    row->setName("prizes");
    for (const Ref<DisplayObject>& icon : prizeIcons(data)) {
        const int place = row->numChildren();
        // Place 6 is column 1 of row 1, at x 100 and y 115.
        row->add(icon, {place % kPrizesARow * kPrizeCell.width, int(place / kPrizesARow) * kPrizeCell.height});
        // The icons appear one after another, 0.2 apart, so the sixth begins after 1 second.
        fadeIn(icon, 1, place * 0.2);
    }
    // Centred by its widest row: three icons start 150 left of the middle, and seven start 250
    // left, as five do. The height must match the one in prizeTitle.
    row->setPosition(middle() - std::min(row->numChildren(), kPrizesARow) * kPrizeCell.width / 2, down(0.55));
    return row;
}

Ref<DisplayObject> prizeTitle() {
    const auto title = make<Container>();
    title->setTouchable(false);
    addLine(*title, down(0.55) - 50, getLanguageStr(kPrizes), 30, kGolden);
    return title;
}

// Two separate flags are at work: isStranger, from the caller, chooses the layout and the texts,
// while the helper's own "isF" chooses the points.
Ref<Container> assist(const Value& helper, bool won, bool isStranger) {
    const bool isFriend = helper["isF"].truthy();
    // A helper whose uid is a bot's is shown without a name.
    const bool isNamed = !GlobalFunction::check_bot_user(helper["uid"].text());
    const double top = formatVScaleY_center(85) + 10;
    const double cardY = isStranger ? top + 135 : formatVScaleY_center(170);
    const auto page = make<Container>();
    fadeIn(addPicture(*page, cardY + 45, "resultHalo"), 1, 0);
    Container* texts = addSliding(*page, 0, 0.5);
    if (isStranger) addLine(*texts, top, getLanguageStr(kStrangerHelped), 40, kYellow);
    if (isNamed) addLine(*texts, cardY - 65, Rules::shownName(helper["name"].text()), 30, kYellow);

    const double pointsY = cardY + 160;
    // A defeat shows 0. After a win a friend brings the first entry of "score_config" and anyone
    // else the second.
    const Value points = won ? $mConfig_simple["score_config"][isFriend ? 0 : 1] : Value(0);
    // One plate behind both lines: it runs from 12 above the first to 98 below it, and the second
    // line starts at 50.
    addPlate(*texts, pointsY - 12, 110);
    addMessage(*texts, pointsY, getLanguageStr(kPointsGained, points), 25);
    addMessage(*texts, pointsY + 50, getLanguageStr(kPointsTotal, $userData()[PlayerRecord::score]), 25);
    if (isStranger) addMessage(*texts, pointsY + 120, getLanguageStr(kBefriend), 25);

    const Value hero = helper["avatar"];
    // The helper's hero carries its id as "aid", while the icon is given it as "id".
    DisplayObject* card = page->add(iconOf<ItemAvatarAward>(withId(hero, hero["aid"].text())), {0, cardY});
    card->centerX(middle());
    fadeIn(card, 1, 0);
    // The hint to tap is left out for a stranger, whose page ends with the offer of friendship.
    if (!isStranger) fadeIn(addLine(*page, down(0.7), getLanguageStr(kTapToGoOn), 24, kGolden), 1, 0.5);
    return page;
}

}  // namespace ResultPages
