/*
 * Builds the texts of the hero dialogs and opens them. Each function reads its figures from the
 * hero, the tables or the player's record at the moment of the call, puts them into messages of
 * the current language and hands the result to a popup; nothing is kept between calls. The figures
 * fill a message by position, so their order here is part of the text.
 */
#include "screens/heroes/hero_dialogs.h"

#include <span>

#include "core/strings.h"
#include "game/command/hero_managers.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/game_map_tools.h"
#include "game/global/player.h"
#include "game/global/sound_manager.h"
#include "game/module/skill_texts.h"
#include "game/module/talent.h"
#include "rules/heroes/training.h"
#include "rules/player_record.h"
#include "rules/souls.h"
#include "screens/heroes/hero_texts.h"

namespace HeroDialogs {

namespace {

using namespace GlobalFunction;
using GlobalData::$userData;
using GlobalData::tables;
using GlobalLanguageStr::getLanguageStr;

constexpr MessageId kTransformed{20230};
constexpr MessageId kMostStars{20227};
constexpr MessageId kRoles[] = {20237, 20238, 20239};
constexpr MessageId kDamages[] = {20240, 20241, 20242};
constexpr MessageId kMovements[] = {20243, 20244, 20245, 20235};
constexpr MessageId kLove{20225};
constexpr MessageId kPithIntro{20226};
constexpr MessageId kOwnPith{90521};
constexpr MessageId kOthersPith{90679};
constexpr MessageId kTalentNote{98041};
constexpr MessageId kSoulsLacking{90600};
constexpr MessageId kSoulsEnough{90604};

/// Types count from 1; one without a message says nothing.
std::string describe(std::span<const MessageId> messages, int type, const std::string& argument = {}) {
    // Type 2 of `kRoles` gives message 20238, while type 0 or 4 gives an empty text instead of
    // reading outside the array.
    return type >= 1 && type <= std::ssize(messages) ? getLanguageStr(messages[type - 1], argument) : "";
}

}  // namespace

void explainSkill(const Hero& hero, const SkillSet& skill, bool centred) {
    // A new skill is made from the id alone, so the level that the hero's own skill has reached
    // does not enter the details.
    const std::string details = SkillTexts::getInfoDetails(*heroTables()->makeSkill(skill.skillSetData().id));
    popAlert(skill.skillSetData().name, Tools::formatLineX(details + "\n", GlobalTextStyle::COLOR_W_W_Y_G),
             DialogOptions{.res = hero.resId()}, {.centred = centred});
}

void explainType(const Hero& hero) {
    const AvatarData& data = hero.avatarData();
    const std::string counter = GameMapTools::toPercentage(hero.tables().constants().SIGN_DAMAGE_RATE);
    // Just the role takes the counter percentage. A type without a message still leaves its line
    // break, so the other parts keep their lines.
    const std::string text =
        concat(hero.morph > 0 ? getLanguageStr(kTransformed) + "\n" : "", describe(kRoles, data.signType, counter),
               "\n", describe(kDamages, data.damageType), "\n", describe(kMovements, data.actionType));
    // A hero of 3 stars whose template reaches 5 has the 5 added to its name; at 5 stars the name
    // stands alone.
    const int mostStars = hero.tables().getMaxStar(data);
    const std::string title =
        mostStars > hero.getStar() ? concat(data.name, ' ', getLanguageStr(kMostStars, mostStars)) : data.name;
    popQuestion(title, text, DialogOptions{.res = hero.resId()}, {.centred = false});
    SoundManager::getOnlyExample().playAvatar(data.soundId());
}

void explainLove(const Hero& hero, int speaker) {
    // The same hero is asked twice, with and without the flag: 12 against 10 would be shown as 2
    // saved.
    const int saved = hero.getLeadership(true) - hero.getLeadership();
    popQuestion("", getLanguageStr(kLove, hero.getLoveList().level, saved, hero.tables().love().topLevel()),
                DialogOptions{.aid = tables().simple("show_id")[speaker].text()});
}

void explainPith(const Hero& hero) {
    using HeroText::pithPoints;
    // These four must stay in the order of `kGrowthStats`, since the loop pairs the two by index.
    const Rules::Pith pith{hero.hpP, hero.apP, hero.dePhP, hero.deMaP};
    const Value figures = Value::array();
    for (std::size_t i = 0; i < pith.size(); ++i) {
        figures.push(hero.getStat(kGrowthStats[i], Hero::kOwn, Hero::kOwn, true));
        figures.push(pithPoints(pith[i]));
    }
    figures.push(pithPoints(hero.getPithNum()));
    // Having a record is what makes the hero an owned one. The same test adds the cap and picks
    // the message, so the number of figures fits the text.
    const Value record = $userData()[PlayerRecord::avatars][hero.id];
    if (record) figures.push(pithPoints(Rules::CultureConfig(tables()).capOf(record)));

    popQuestion("", concat(getLanguageStr(kPithIntro), "\n", getLanguageStr(record ? kOwnPith : kOthersPith, figures)),
                DialogOptions{.aid = hero.avatarData().id}, {.centred = false});
}

void explainTalent(const Hero& hero) {
    if (!hero.talent) return;
    const Talent talent(hero.talent->id);
    const std::string text = concat(talent.my_HaloData.info, "\n", getLanguageStr(kTalentNote), "\n");
    popAlert(talent.my_HaloData.name, Tools::formatLineX(text, GlobalTextStyle::COLOR_W_R_R_R),
             DialogOptions{.res = hero.resId()});
}

void explainSouls(const Hero& hero) {
    const AvatarData& data = hero.avatarData();
    const int lacking = Rules::soulSet(tables(), $userData(), Rules::SoulKind::hero, data.id).missing();
    // The name is the second figure of the one message and the first of the other.
    popError(lacking > 0 ? getLanguageStr(kSoulsLacking, lacking, data.name) : getLanguageStr(kSoulsEnough, data.name));
}

}  // namespace HeroDialogs
