/*
 * Lays out the texts and buttons of a card's lower panel, all of them in the constructor and from
 * the sheet's own copy of the hero. Statistics come first, then the skills or the origin text, and
 * last the love button, which therefore lies on top. Nothing here updates a built sheet, so a
 * changed hero needs a new one. The tap handlers go back to the stored copy when they open their
 * dialogs.
 */
#include "screens/heroes/card/card_sheet.h"

#include "core/strings.h"
#include "game/global/dialogs.h"
#include "game/global/global_config.h"
#include "game/global/global_data.h"
#include "game/global/main_config.h"
#include "game/global/navigation.h"
#include "game/global/screen_ids.h"
#include "game/global/textures.h"
#include "game/module/skill_texts.h"
#include "game/ui/router.h"
#include "screens/heroes/hero_dialogs.h"
#include "screens/heroes/hero_texts.h"

using namespace GlobalTextStyle;
using GlobalLanguageStr::getLanguageStr;
using HeroText::kBrown;

namespace {

constexpr MessageId kSkillName{20489};
constexpr MessageId kBondSkill{90454};
constexpr MessageId kThirdSkill{20513};

constexpr double kMargin = 25;
constexpr double kColumnPitch = 192;
constexpr Size kSkillButton{86, 35};
constexpr Color kBondBlue = 0x00CCFF;
constexpr Color kMissingGrey = 0x666666;
constexpr Palette kInspired{kBrown, 0x00FF00, 0x00FF00, 0x00FF00};
constexpr Palette kOriginColors{0x990000, 0x990000, HeroText::kGold};
/// In "show_id".
constexpr int kLoveSpeaker = 17;
constexpr int kMemberLoveSpeaker = 16;

/// What a guild war's inspiration does to each statistic, as [rate, addend]; absent outside that war's schedule.
Value inspiration() {
    // CheckTeam decides whether the inspiration counts; otherwise the result is an empty Value,
    // whose rate and addend both fall back to 0 in addStats.
    const Value& guild = GlobalData::$userGuild;
    return guild["CheckTeam"] ? guild["GuildFightInspire"]["data"]["inspire"] : Value();
}

std::string placeName(const std::string& combatId) {
    using namespace GlobalData;
    // A combat's id is its battle's id, an underscore and a last part, so "a_b_3" belongs to
    // battle "a_b". An id without an underscore is taken whole.
    const std::string battleId = combatId.substr(0, combatId.rfind('_'));
    // An M in the battle's id selects the main tables, for the battle and the combat alike; the
    // others are looked up in the ploy tables.
    const bool isMain = contains(battleId, "M");
    return concat((isMain ? $config_battle_main() : $mConfig_battle_ploy)[battleId]["name"], " - ",
                  (isMain ? $config_combat_main() : $mConfig_combat_ploy)[combatId]["name"]);
}

void goToCombat(const std::string& combatId) {
    GlobalFunction::closePopAllPanel();
    // The campaign may be the current screen, and reads the link only as it opens.
    router()->reopen(GlobalConstUIName::CENTER_PVE, CampaignTarget{combatId.substr(0, combatId.rfind('_')), combatId});
}

}  // namespace

// One skill's button and texts, with the place they get. addSkills fills in x and width once it
// knows how many columns there are.
struct CardSheet::SkillColumn {
    std::string name;
    // A reference, because the tap handlers outlive the column. It has to point at something that
    // lasts as long as the sheet: a skill of mHero, or the static empty one in addSkills.
    const std::optional<SkillSet>& skill;
    MessageId label;
    Color labelColor;
    std::string title;
    bool isLeaderSkill = false;
    double x = 0;
    double width = 0;
};

CardSheet::CardSheet(std::optional<Avatar> hero, double width, Form form)
    : mHero(std::move(hero)), mWidth(width), mForm(form) {
    addStats();
    if (!mCompact) add(make<Quad>(mWidth - 2 * kMargin, 2, 0x9A6E3D), {kMargin, skillsTop()});
    // A hero with neither of the first two skills but with an info text counts as a material. The
    // compact form shows the skill columns even then.
    const bool isMaterial = mHero && !mHero->skill0 && !mHero->skill1 && !mHero->avatarData().info.empty();
    isMaterial && !mCompact ? addOrigin() : addSkills();
    if (mHero && mHero->getLoveList().level > 0) addLove();
}

void CardSheet::addStats() {
    using namespace HeroText;
    // Counts the lines written, not the statistics, so the figures that the compact form leaves
    // out leave no gap.
    int position = 0;
    addStatLine(position++, mHero ? levelOf(*mHero) : getLanguageStr(kLevel, 0), COLOR_4B2C1B_990000);
    addStatLine(position++, getLanguageStr(kLeadership, mHero ? mHero->getLeadership() : 0),
                mHero && mHero->getLoveList().level > 0 ? COLOR_0xFF7777 : COLOR_0x4B2C1B);
    if (!mCompact) {
        addStatLine(position++, getLanguageStr(kSpeed, mHero ? mHero->getSpeed(true) : 0), COLOR_0x4B2C1B);
        addStatLine(position++, getLanguageStr(kRange, mHero ? mHero->getRange(true) : 0), COLOR_0x4B2C1B);
    }

    const Value inspire = mHero && mForm == Form::full ? inspiration() : Value();
    // The compact form stops after the first kGrowthStats.size() entries, but names and keys still
    // come from the full order of Stat and kStats, so the growth statistics have to come first
    // there.
    for (std::size_t i = 0; i < (mCompact ? kGrowthStats.size() : kStats.size()); ++i) {
        const auto stat = static_cast<Stat>(i);
        const int base = mHero ? mHero->getStat(stat, Hero::kOwn, Hero::kOwn, true) : 0;
        const Value boost = inspire[statKey(stat)];
        // A base of 200 with rate 0.1 and addend 15 gives 235, shown in the inspired colours.
        // Without a boost the sum gives back the base exactly, which is what lets the comparison
        // below choose the plain colour.
        const double value = base * (1 + boost[0].numberOr(0)) + boost[1].numberOr(0);
        addStatLine(position++, getLanguageStr(kStats[i], concat('(', roundHalfUp(value), ')')),
                    value == base ? COLOR_0x4B2C1B : kInspired);
    }
}

// Fills the columns from top to bottom, four lines to a column, or two in the compact form.
void CardSheet::addStatLine(int position, const std::string& text, const Palette& palette) {
    const int rows = mCompact ? 2 : 4;
    const Point first{kMargin, mCompact ? 26.0 : 12.0};
    // The division is of whole numbers and comes before the multiplication. Position 5 in the full
    // form is column 1, row 1, at x 25 + 192 = 217 and y 12 + 25 = 37; in the compact form it is
    // column 2, row 1, at x 409 and y 56.
    const Point step{position / rows * kColumnPitch, position % rows * (mCompact ? 30.0 : 25.0)};
    // Western editions make room in the full card, but not at the cost of the leadership.
    constexpr int kLeadershipLine = 1;
    const double size = !mCompact && MainConfig::$isEA && position != kLeadershipLine ? 17 : 20;
    add(HeroText::line(text, palette, size), first + step)->setName(concat("stat", position));
}

void CardSheet::addSkills() {
    // Static, because the columns and their tap handlers keep references to it when there is no
    // hero.
    static const std::optional<SkillSet> kNone;
    const auto& first = mHero ? mHero->skill0 : kNone;
    const auto& second = mHero ? mHero->skill1 : kNone;
    // A bond that brings a skill turns the second label blue, and outside the full form also
    // changes its wording.
    const bool isBondSkill = mHero && mHero->mDestiny && !mHero->mDestiny->skill1.empty();
    // The dash is for an empty slot in a larger form; elsewhere a missing skill is put into words.
    const std::string nothing = mHero || mCompact ? getLanguageStr(HeroText::kNoSkill) : "-";
    const auto nameOf = [](const SkillSet& skill) { return getLanguageStr(kSkillName, skill.skillSetData().name); };

    std::vector<SkillColumn> columns{
        {"skill0", first, HeroText::kSkill, 0xFFFFFF,
         first ? nameOf(*first) + " " + getLanguageStr(HeroText::kSkillLevel, first->lv()) : nothing},
        {"skill1", second, isBondSkill && mForm != Form::full ? kBondSkill : HeroText::kLeaderSkill,
         isBondSkill ? kBondBlue : 0xFFFFFF, second ? second->skillSetData().name : nothing, true}};
    if (hasThirdSkill()) columns.push_back({"skillB", mHero->skillB, kThirdSkill, 0xFFFFFF, nameOf(*mHero->skillB)});

    double x = kMargin;
    for (SkillColumn& column : columns) {
        column.x = x;
        // Rounded down to whole units: a sheet 580 wide has 530 to share, which makes two columns
        // of 265 or three of 176.
        column.width = std::floor((mWidth - 2 * kMargin) / static_cast<double>(columns.size()));
        x += column.width;
        addSkill(column);
    }
}

void CardSheet::addSkill(const SkillColumn& column) {
    const double top = skillsTop() + 5;
    // Captures the skill that the column refers to and not the column, which is gone once
    // addSkills returns. Without a skill a tap does nothing, and a skill that is set implies a
    // hero, so mHero can be dereferenced.
    const auto explain = [this, &skill = column.skill](bool centred) {
        if (skill) HeroDialogs::explainSkill(*mHero, *skill, centred);
    };
    const double height = hasThirdSkill() ? (mCompact ? 70 : 114) : (mCompact ? 55 : 100);
    // Invisible, it widens the touch area to the texts below the button. It is added before the
    // button, so the button lies above it and gets its own taps.
    Quad* area = add(make<Quad>(column.width - 5, height, 0, 0), {column.x, top});
    area->setName(column.name + "Area");
    area->onTouchEnded(this, [explain] { explain(false); });

    auto* button = add(make<QOZ_Scale9Button>(getLanguageStr(column.label), kSkillButton.width, kSkillButton.height,
                                              QOZ_Scale9Button::BUTTON_BLACK),
                       {column.x, hasThirdSkill() && mCompact ? top - 10 : top});
    button->setName(column.name);
    button->setFontSize(20);
    button->setTextColor(column.skill ? column.labelColor : kMissingGrey);
    button->onTap(this, [explain] { explain(true); });

    Point namePlace = button->position() + Point{kSkillButton.width + 4, 2};
    // The leader's mark stands where the title would begin, so the title moves right by the mark's
    // width. With three columns the title goes below the button and ignores this shift.
    if (column.isLeaderSkill) {
        Image* tag = add(GlobalFunction::createImage("UI_tag_leader_0_0000"), namePlace + Point{0, 4});
        tag->setScale(0.9);
        tag->setTouchable(false);
        namePlace.x += tag->width() + 2;
    }
    // Three columns are too narrow for a title beside the button, so it moves to a line of its own
    // beneath.
    addSkillTexts(column, hasThirdSkill() ? button->position() + Point{0, kSkillButton.height + 2} : namePlace);
}

void CardSheet::addSkillTexts(const SkillColumn& column, Point namePlace) {
    const double right = column.x + column.width;
    const auto title = getTextField(column.title, 20, kBrown, HAlign::left, right - namePlace.x - 6, 32);
    title->setVAlign(VAlign::center);
    title->setWordWrap(false);
    add(title, namePlace);
    // The compact form ends with the title, as does a column without a skill.
    if (mCompact || !column.skill) return;

    const double top = skillsTop() + 40;
    // Three columns have no description, and the timing line moves up from 46 to 36 below top,
    // closer to the title.
    if (!hasThirdSkill()) {
        const std::string info = Tools::clearString(SkillTexts::getInfo(*column.skill));
        add(getTextField(info, 15, kBrown, HAlign::left, column.width - 10, 48), {column.x, top});
    }
    const SkillSetData& data = column.skill->skillSetData();
    const std::string timing = getLanguageStr(HeroText::kSkillTiming, data.warmup, data.cooldown);
    add(getTextField(timing, 15, 0x111111, HAlign::left, column.width - 8, 26),
        {column.x, top + (hasThirdSkill() ? 36 : 46)});
}

// Needs a hero, which the constructor has checked before it calls this.
void CardSheet::addOrigin() {
    const AvatarData& data = mHero->avatarData();
    std::string text = data.info;
    if (!data.origin.empty()) {
        // The place's name is escaped so that its characters are not read as markup; the underline
        // around it is meant to be. The finished link is then put into the info text by
        // replaceStrArr.
        const std::string link = concat("  <u>", escapeMarkup(placeName(data.origin)), "</u>");
        text = GlobalLanguageStr::replaceStrArr(text, Value::array({link}));
    }
    auto* origin = add(make<QOZ_HtmlText>(mWidth - 2 * kMargin, 80, 20, 0x990000, false, HAlign::center),
                       {kMargin, skillsTop() + 20});
    origin->format(text, kOriginColors, 24);
    origin->setName("origin");
    origin->setTouchable(true);
    // The handler holds its own copy of the id and is set on the text as a whole, so a touch
    // beside the underlined name also leads to the combat.
    if (!data.origin.empty()) origin->onTouchEnded(this, [combatId = data.origin] { goToCombat(combatId); });
}

void CardSheet::addLove() {
    auto* love = add(make<QOZ_Button>(concat(mHero->getLoveList().level), "UI_love_bg_0000"),
                     {kMargin + 148, skillsTop() - (mCompact ? 46 : 40)});
    love->setName("love");
    love->style({}, 14, 0xFFFFFF);
    love->onTap(
        this, [this] { HeroDialogs::explainLove(*mHero, mForm == Form::member ? kMemberLoveSpeaker : kLoveSpeaker); });
}
