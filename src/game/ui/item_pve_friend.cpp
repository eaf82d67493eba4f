/*
 * Draws another player as a hero icon and a card, and hands the chosen helper to the line-up
 * through globals. init builds the hero before the card's content, because addBenefits reads
 * mAvatarData. A tap first goes through ItemBase to onTRIGGERED, which picks the helper and opens
 * the line-up; if it fell on the hero and the row still exists, onTRIGGERED_avatar follows with
 * the details. Subclasses can replace setAvatarUI and setUI and keep the frame that init makes.
 */
#include "game/ui/item_pve_friend.h"

#include "core/strings.h"
#include "game/global/arena.h"
#include "game/global/dialogs.h"
#include "game/global/global_config.h"
#include "game/global/global_data.h"
#include "game/global/heroes.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/screen_ids.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/vip.h"
#include "game/module/avatar.h"
#include "game/ui/router.h"
#include "platform/render/filter.h"
#include "rules/names.h"
#include "rules/player_record.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;
using GlobalTextStyle::getTextField;

namespace {

constexpr MessageId kLevel{20004};
constexpr MessageId kPoints{20036};
constexpr MessageId kNoSkillFromStrangers{20037};
constexpr MessageId kNoLeaderSkill{20139};

constexpr Rect kCard{100, 0, 468, 110};
constexpr double kLeft = kCard.x + 22;
constexpr double kLevelLine = 74;
constexpr double kBenefitsWidth = 200;
constexpr int kUnrankedTier = 7;
constexpr Color kGreen = 0x003300;
constexpr Color kBrown = 0x4B2C1B;

}  // namespace

void lineUpWithHelper(const Value& helper) {
    // Both globals are written before the popup opens, so that it can find them ready. An empty
    // helper sets $isNoFriendToPVE.
    $isNoFriendToPVE = !helper;
    $tempHelpAvatar = helper;
    showPopUp(GlobalConstUIName::CENTER_PVE_EMBATTLE);
}

void ItemPVEfriend::init(const Value& player) {
    setName(player["uid"].text());
    // The values 0 and -1 both give false, so an entry for no helper is drawn like a stranger.
    isFriend = player["isF"].looseEquals(1);
    if (const Value hero = player["avatar"]; hero.isObject()) hero.set("id", hero["aid"]);
    setAvatarUI();

    m9x9_bg = add(getUI_BG_9SLICE_0(), {kCard.x, kCard.y});
    m9x9_bg->setSize(kCard.width, kCard.height);
    // The edges and mBox_info must be ready before setUI, which places its content by them; the
    // box is added after m9x9_bg to lie on top.
    mRight_ruler = kCard.right();
    mBottom_ruler = kCard.bottom();
    mBox_info = add<Container>();
    mBox_info->setTouchable(false);
    setUI();
}

void ItemPVEfriend::layoutWH() {
    setSize($mStageWidth - 50, ITEM_PVE_FRIEND_HEIGHT);
}

void ItemPVEfriend::setAvatarUI() {
    const Value hero = data()["avatar"];
    // A hero that a spoilt reply gives as no record of a hero of the tables is left out.
    if (!hero.isObject() || !PlayerRecord::heroIdOf(hero["aid"], *heroTables())) return;
    // Small enough for its level to end above the next row.
    add(Ref(setAvatar(hero["aid"].text(), Caption::levelAndPhase, hero)), {8, 2})->setScale(0.9);
    mAvatar->setName("hero");
}

void ItemPVEfriend::setUI() {
    addRibbon();
    addIdentity();
    addBenefits();
}

void ItemPVEfriend::addRibbon() {
    Image* ribbon = mBox_info->add(createImage(isFriend ? "UI_bg_bar_1_1_0000" : "UI_bg_bar_1_1_0001"), {});
    // A ribbon 100 wide starts at 568 - 100 - 12 = 456; a mark 20 wide is then centred at 442 and
    // ends 4 before it.
    ribbon->setPosition(mRight_ruler - ribbon->width() - 12, 8);
    Image* mark = mBox_info->add(createImage("UI_tag_leader_0_0001"), {});
    mark->centerAt({ribbon->x() - mark->width() / 2 - 4, ribbon->bounds().center().y});
    if (!isFriend) mark->setFilter(Filter::color(ColorMatrix().brightness(-0.2).contrast(-0.2).saturation(-0.8)));
}

void ItemPVEfriend::addIdentity() {
    const Value& player = data();
    mBox_info->add(getTextField(Rules::shownName(player["name"].text()), 20, 0x171717, HAlign::left, 165, 32,
                                GlobalConfig::FONT_1),
                   {kLeft, 18});

    double x = kLeft;
    // The line moves on by `width`, which may be less than the piece takes: a level in its box of
    // 100 with 40 of text, starting at 122, lets the next piece start at 122 + 40 + 8 = 170.
    const auto addToLine = [&](const Ref<DisplayObject>& piece, double width) {
        mBox_info->add(piece, {})->centerAt({x + piece->width() / 2, kLevelLine});
        x += width + 8;
    };
    if (checkIOSvip() && !MainConfig::$isEA) {
        const Ref<Image> badge = getVipImg(player[PlayerRecord::vip_lv].integer(), player["uid"].text());
        addToLine(badge, badge->width());
    }
    const auto level = make<QOZ_TextField>(getLanguageStr(kLevel, player[PlayerRecord::lv]), 100, 36);
    level->setFontSize(MainConfig::$isEA ? 24 : 20);
    addToLine(level, level->textBounds().width);

    const Value rank = player[PlayerRecord::current_rank];
    const int tier = rank.exists() ? check_pvp_list_title(rank.integer()) : kUnrankedTier;
    // The picture's number is one below the tier, so an unranked player, tier 7, gets number 6.
    const Ref<Image> title = createImage(concat("UI_pvp_icon_0_000", tier - 1));
    title->setScale(0.25);
    addToLine(title, title->width());
}

void ItemPVEfriend::addBenefits() {
    const auto addLine = [this](std::string text, Color color, double y) {
        mBox_info->add(getTextField(std::move(text), 20, color, HAlign::right, kBenefitsWidth, 30),
                       {mRight_ruler - kBenefitsWidth - 20, y});
    };
    // mAvatarData is empty when setAvatarUI left the hero out; such a friend gets the line for no
    // leader skill. A stranger's skill is not shown even if there is one.
    if (isFriend && mAvatarData && mAvatarData->skill1) {
        addLine(checkSkillName(&*mAvatarData->skill1), kGreen, 40);
    } else {
        addLine(getLanguageStr(isFriend ? kNoLeaderSkill : kNoSkillFromStrangers), kBrown, 40);
    }
    addLine(getLanguageStr(kPoints, $mConfig_simple["score_config"][isFriend ? 0 : 1]), kGreen, 67);
}

void ItemPVEfriend::onTouch(TouchEvent& touch) {
    // Settled before the base handles the touch, which may replace or dispose the icon.
    const bool isOnHero = touch.ended() && mAvatar && mAvatar->contains(touch.touched());
    ItemBase::onTouch(touch);
    if (isOnHero && !isDisposed()) onTRIGGERED_avatar();
}

void ItemPVEfriend::onTRIGGERED() {
    // The entry for no helper passes on an empty value and plays no click.
    if (data()["isF"].looseEquals(-1)) return lineUpWithHelper({});
    soundTriggered();
    lineUpWithHelper(data());
}

void ItemPVEfriend::onTRIGGERED_avatar() {
    // While $currentGuide is set, a tap on the hero only chooses the helper, and the details stay
    // closed.
    if (!$currentGuide.empty()) return;
    $tempHelpAvatar = data();
    popAvatarInfo("type_pve_friend");
}
