/*
 * Puts together the short hero texts that several screens share, reading levels, skills and rates
 * afresh at each call.
 */
#include "screens/heroes/hero_texts.h"

#include "core/numbers.h"
#include "core/strings.h"
#include "game/global/config_tables.h"
#include "rules/heroes/training.h"

namespace HeroText {

using GlobalLanguageStr::getLanguageStr;

Ref<TextField> line(std::string_view text, const Palette& palette, double size) {
    constexpr int kUnwrapped = 1000;
    return GlobalTextStyle::getMessageText(text, palette, kUnwrapped, size);
}

std::string levelOf(const Hero& hero) {
    // A hero whose level is still 0 is shown at level 1.
    return getLanguageStr(kLevel, std::max(hero.lv, 1)) + getLanguageStr(kLevelCap, hero.getLvMax());
}

std::string skillOf(const Hero& hero) {
    if (!hero.skill0) return getLanguageStr(kNoSkill);
    return concat(hero.skill0->skillSetData().name, ' ', getLanguageStr(kSkillLevel, hero.skill0->lv()));
}

int pithPoints(int pith) {
    // The product is cut, not rounded: at a rate of 0.5, 7 trained points would show as 3.
    return cutToInt(static_cast<double>(pith) * Rules::CultureConfig(GlobalData::tables()).pointsPerPith());
}

}  // namespace HeroText
