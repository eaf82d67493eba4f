/*
 * Draws one stage as a list row that unfolds to show its details, and starts its fight. init()
 * looks the stage up and builds the parts in a fixed order, since the later ones hang on mBody and
 * read rndList. The fold state is held not in the row object but in the "status" of its data,
 * which toggleFold() rewrites for the whole list and changeH() turns into heights and visibility.
 * The fight button hands over to FightGate.
 */
#include "screens/campaign/item_pve_combat.h"

#include <cmath>

#include "battle/scene/game_map.h"
#include "core/log.h"
#include "game/command/game_map_manager.h"
#include "game/global/awards.h"
#include "game/global/campaign.h"
#include "game/global/game_map_tools.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/number_texts.h"
#include "game/global/screen_ids.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/ports/guide.h"
#include "game/ui/hero_pictures.h"
#include "game/ui/router.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/text_pop.h"
#include "screens/campaign/campaign_lists.h"
#include "screens/campaign/fight_gate.h"
#include "screens/campaign/item_pve_main.h"
#include "screens/line_up/line_up_pictures.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;
using GlobalTextStyle::getMessageText;
using GlobalTextStyle::getTextField;

struct ItemPVEcombat::Skin {
    const char* background;
    const char* arrow;
    Color label;
    Color advice;
    Color story;
    /// The advised power while a wandering hero adds to it.
    Color raised;
};

namespace {

constexpr MessageId kEnergyCost{20032};
constexpr MessageId kFightsLeft{20031};
constexpr MessageId kFight{20033};
constexpr MessageId kNeedsVip{97684};
/// Followed by the texts for experience and energy.
constexpr MessageId kGoldBonus{25042};
constexpr MessageId kAdvisedPower{20177};
constexpr MessageId kWinCondition{20178};
constexpr MessageId kDrops{90090};

constexpr double kWidth = 570;
constexpr double kFoldedHeight = 142;
constexpr double kUnfoldedHeight = 263;
constexpr double kMargin = 24;
constexpr double kTextX = 128;
constexpr Rect kButton{kWidth - kMargin - 126, 26, 126, 47};
// Lies above the folded bottom edge, 124 against 142, so folding must hide the details and not
// just shorten the background.
constexpr double kDetailsY = 124;
constexpr double kWandererHeight = 150;

// A stage with more fights left than this shows no count.
constexpr int kMostFightsShown = 20;
constexpr int kMostDrops = 2;

/// Scales a text down when a translation makes it too long.
void fitWidth(DisplayObject* text, double width) {
    // A text 600 wide with room for 510 is drawn at 0.85.
    if (text->width() > width) text->setScale(width / text->width());
}

// The order sets the priority, because the cut to two takes from the end: a hero and two pieces of
// equipment leave the hero and the first piece.
std::vector<Value::Member> dropsOf(const GameMapData& stage) {
    const bool isActivity = CampaignLists::mode() == CampaignLists::kActivities;
    std::vector<Value::Member> drops;
    if (!stage.dropId().empty()) drops.emplace_back("avatar", Value::object({{stage.dropId(), 1}}));
    if (isActivity || CampaignLists::mode() == CampaignLists::kHard) {
        for (const Value& drop : stage.equipDrop.elements())
            drops.emplace_back("equip", Value::object({{drop[0].text(), 1}}));
    }
    if (isActivity && stage.dataObj.has("dn_stone")) drops.emplace_back("dn_stone", 1);
    if (drops.size() > kMostDrops) drops.resize(kMostDrops);
    return drops;
}

}  // namespace

const ItemPVEcombat::Skin& ItemPVEcombat::skin() const {
    static constexpr Skin kNormal{
        "UI_bg_pve_normal_0_0000", "UI_bg_arrows_1_0001", 0x171717, 0x990000, 0x4B2C1B, 0x6A1FA8};
    static constexpr Skin kHard{"UI_bg_pve_hard_0_0000", "UI_bg_arrows_1_0000", 0x171717, 0x990000, 0x4B2C1B, 0x6A1FA8};
    static constexpr Skin kActivity{
        "UI_bg_pve_activity_0_0000", "UI_bg_arrows_1_0000", 0xFFCC66, 0xFFFFFF, 0xFFCC66, 0xFFFF00};
    // A final stage wears the activity colours in whatever mode it stands.
    if (mStage->isFinnal() || CampaignLists::mode() == CampaignLists::kActivities) return kActivity;
    return CampaignLists::mode() == CampaignLists::kHard ? kHard : kNormal;
}

int ItemPVEcombat::vipNeeded() const {
    return isPersonal() ? data()["needvip"].integer() : 0;
}

void ItemPVEcombat::init(const Value& item) {
    setName(item["id"].text());
    mStage = GameMapManager::getOnlyExample().getData(name());
    // Without a stage nothing is built, and layoutWH() relies on the null mStage to leave the
    // missing parts alone.
    if (!mStage) return Log::fault("There is no stage ", name());

    rndList.reset();
    // The wanderer must be settled before addFrame(), which shifts the body down for it, and
    // before the details, which count its power.
    if (isPersonal()) {
        askGuide();
        if (isRndCombat($diff(), mStage->id)) addWanderer();
    }
    addFrame();
    addSummary();
    addFightButton();
    addBonusBand();
    addDetails();
    // A row built already unfolded gets no tap, so the pictures that toggleFold() would request
    // are asked for here.
    if (data()["status"].truthy()) askForLineUp();
}

void ItemPVEcombat::askForLineUp() const {
    // Where a helper may join, the fight button opens the helpers' list, which asks for the line-up itself.
    if (!GameMap::canHelp(mStage->id))
        askAhead(GlobalConstUIName::CENTER_PVE_EMBATTLE, campaignLineUpPictures(mStage->id));
}

void ItemPVEcombat::askGuide() const {
    if (mStage->id == "M_001_3") guide().checkGuide("M1_1");
    if (mStage->id == "M_002_1") guide().checkGuide("M1_3");
}

void ItemPVEcombat::addWanderer() {
    rndList = Wanderer{getRndAvatarObj($diff())["random_team"]};
    const Ref<Image> figure = GameMapTools::newAvatarImgById(rndList->heroId(), kWidth - 100, kWandererHeight / 2);
    // Multiplies the scales already set instead of replacing them, so a mirrored figure stays
    // mirrored.
    const double scale = kWandererHeight / figure->height();
    figure->setScale(figure->scaleX() * scale, figure->scaleY() * scale);
    figure->setName("wanderer");
    addChild(figure);

    QOZ_TextPop* bubble = add(make<QOZ_TextPop>(300, 110, QOZ_TextPop::TEXTPOP_RIGHT), {80, 4});
    bubble->setFontSize(20);
    bubble->show(rndList->speech());
}

void ItemPVEcombat::addFrame() {
    // With a wanderer the body starts at 0.8 × 150 = 120, which is 30 less than the height the
    // figure is scaled to.
    mBody = add(make<Container>(), {0, rndList ? 0.8 * kWandererHeight : 0});
    mBackground = mBody->add(createScale9Image(skin().background, kWidth, kFoldedHeight, {30, 30, 10, 18}), {});
    mBackground->setName("fold");
    // The background takes the tap for folding, so the arrow and pictures laid over it are made
    // untouchable.
    mBackground->onTouchEnded(this, &ItemPVEcombat::toggleFold);

    mArrow = mBody->add<Container>();
    mArrow->setTouchable(false);
    const Image* plate = mArrow->add(createImage(skin().arrow), {});
    mArrowTip = mArrow->add(createImage("UI_bg_arrows_2_0000"), {});
    // Pivoted at its middle, the tip turns over in place when changeH() flips its vertical scale.
    mArrowTip->centerPivot();
    mArrowTip->setPosition(plate->width() / 2, plate->height() - mArrowTip->height() / 2);
    mArrow->centerX(kWidth / 2);
}

void ItemPVEcombat::addSummary() {
    mBody->add(Ref(setAvatar(mStage->bossId(), Caption::none, Value::object())), {kMargin, 22})->setTouchable(false);

    const TextField* title =
        mBody->add(getTextField(data()["name"].text(), 25, skin().label, HAlign::left, 186, 38), {kTextX, 26});
    // Measured from the drawn text, not its 186 wide box: a title 100.3 wide puts the first star
    // at 128 + 101 + 10 = 239.
    const double starsX = kTextX + std::ceil(title->textBounds().width) + 10;
    for (int i = 0; i < Rules::kStarsPerCombat; ++i) {
        const bool isWon = i < getCombatStarById(mStage->id);
        Image* star = mBody->add(createImage(isWon ? "UI_icon_avatarStar_0_0000" : "UI_icon_avatarStar_0_0002"),
                                 {starsX + 30 * i, 27});
        star->setScale(0.35);
        star->setTouchable(false);
    }

    const auto addFigure = [this](MessageId label, int figure, double x, double width) {
        mBody->add(getTextField(getLanguageStr(label, figure), 20, skin().label, HAlign::left, width, 30), {x, 72});
    };
    addFigure(kEnergyCost, mStage->getEnergy($diff()), kTextX, 120);
    const int left = FightGate::fightsLeft(*mStage);
    if (left <= kMostFightsShown) addFigure(kFightsLeft, left, kTextX + 125, 160);
}

void ItemPVEcombat::addFightButton() {
    // This local hides the skin() method for the rest of the function.
    const std::string_view skin = $diff() == 1 ? QOZ_Scale9Button::BUTTON_ENTERGAME : QOZ_Scale9Button::BUTTON_SMALL;
    QOZ_Scale9Button* button = mBody->add(
        make<QOZ_Scale9Button>(getLanguageStr(kFight), kButton.width, kButton.height, skin), {kButton.x, kButton.y});
    button->setName("fight");
    // The check runs at the tap, so it sees the energy, bags and fights of that moment and not
    // those at build time.
    button->onTap(this, [this] {
        if (FightGate::check(*mStage, vipNeeded())) FightGate::showNextFriend(mStage->id);
    });
    if (rndList || mStage->id == current_battle_main($diff())) button->showGlow();

    if (vipNeeded() == 0) return;
    mBody->add(getTextField(getLanguageStr(kNeedsVip, vipNeeded()), 14, 0xFF3300, HAlign::center, kButton.width, 22),
               {kButton.x, kButton.bottom() - 1});
}

void ItemPVEcombat::addBonusBand() {
    const int bonus = data()["status_activity"].integer();
    const Ref<Image> icon = ItemPVEmain::makeBonusIcon(bonus, 0.5);
    if (!icon) return;

    // Makes room for the VIP line when there is one: 73 + 19 = 92, otherwise 73 + 8 = 81.
    Container* band = mBody->add(make<Container>(), {kButton.x + 3, kButton.bottom() + (vipNeeded() > 0 ? 19 : 8)});
    band->setTouchable(false);
    band->add(createImage("UI_wordbg_yellow_0_0000"), {})->setSize(120, 28);
    band->add(icon, {})->centerAt({10, 14});
    // Bonus 1 takes text 25042 itself and bonus 3 takes 25044, so the three texts must keep
    // consecutive numbers.
    band->add(GlobalTextStyle::getBitmapText(94, 28, getLanguageStr(kGoldBonus.number + bonus - 1), 15), {28, 0});
}

// While a wanderer is present, its own power is added to the stage's, worked out from a hero made
// for this sum alone.
double ItemPVEcombat::advisedPower() const {
    const double power = mStage->getUserPower($diff());
    if (!rndList) return power;
    Avatar hero(rndList->heroId(), Value::array({rndList->heroId(), rndList->level(), rndList->skillLevel()}));
    return power + mStage->getAvatarPower(hero, $diff(), rndList->isLeader());
}

void ItemPVEcombat::addDetails() {
    mDetails = mBody->add(make<Container>(), {kMargin + 6, kDetailsY});
    mDetails->setName("details");
    mDetails->add(make<Quad>(510, 2, 0x9A6E3D, 0.7), {})->setTouchable(false);
    // Runs before the lines, because their width depends on it: two drops begin at 510 - 160 =
    // 350, and lines beside drops are kept to 345.
    const bool hasDrops = addDrops();
    const auto addLine = [&](const std::string& text, const Palette& palette, int lineMax, double size, double y) {
        fitWidth(mDetails->add(getMessageText(text, palette, lineMax, size), {0, y}), hasDrops ? 345 : 510);
    };

    // Set high so that these texts stay on one line; fitWidth() shrinks them if they are too wide.
    constexpr int kOneLine = 99;
    const Color advice = skin().advice;
    addLine(getLanguageStr(kAdvisedPower, Tools::formateNum(advisedPower()), Tools::formateNum($tempTeamPower)),
            {advice, advice, rndList ? skin().raised : advice, advice}, kOneLine, 18, 6);
    addLine(getLanguageStr(kWinCondition, GameMapTools::getWinStr(*mStage, true)), {advice, advice, advice, advice},
            kOneLine, 18, 32);
    const int lineMax = hasDrops ? 19 : MainConfig::$isEnglish ? 28 : 31;
    addLine(data()["info"].text(), {skin().story}, lineMax, MainConfig::$isEnglish ? 15 : 16, 60);
}

bool ItemPVEcombat::addDrops() {
    constexpr double kRight = 510, kPitch = 80, kScale = 0.8;
    const std::vector<Value::Member> drops = dropsOf(*mStage);
    if (drops.empty()) return false;

    const double width = kPitch * static_cast<double>(drops.size());
    double x = kRight - width;
    mDetails->add(getTextField(getLanguageStr(kDrops), 16, skin().label, HAlign::center, width, 24), {x, 8});
    for (const auto& [type, value] : drops) {
        mDetails->add(getAwardByType(type, value, {.scale = kScale, .list = list()}).ui, {x + 4, 36});
        x += kPitch;
    }
    return true;
}

void ItemPVEcombat::layoutWH() {
    if (mStage) changeH();
}

// Applies the fold state without rebuilding anything. With a wanderer an unfolded row measures 120
// + 263 = 383.
void ItemPVEcombat::changeH() {
    const bool unfolded = data()["status"].truthy();
    const double height = unfolded ? kUnfoldedHeight : kFoldedHeight;
    mBackground->setHeight(height);
    mArrow->setY(height - 8 - mArrow->height());
    mArrowTip->setScaleY(unfolded ? -1 : 1);
    mDetails->setVisible(unfolded);
    setSize(kWidth, mBody->y() + height);
}

void ItemPVEcombat::toggleFold() {
    // Read before the loop, which overwrites this row's own status. The loop folds all stages but
    // the tapped one, so at most one is open; a tap on an open stage folds it too.
    const bool unfolds = !data()["status"];
    for (const Value& stage : list()->items()) stage.set("status", unfolds && stage.sameAs(data()) ? 1 : 0);
    // Every row is laid out again, since the one that was open may be another. The cast needs a
    // list whose rows are all of this class.
    for (const Ref<ListRow>& row : list()->rows()) static_cast<ItemPVEcombat&>(*row).layoutWH();
    // Comes after the layout, so that the row already has its new height; the last row could
    // otherwise unfold below the visible edge.
    if (unfolds && index() == list()->itemCount() - 1) list()->scrollToIndex(index(), 0.2);
    if (unfolds) askForLineUp();
}
