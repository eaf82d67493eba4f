/*
 * Builds the floating texts of a fight from language messages, numbers, colours, sizes and display
 * times, and leaves showing them to the caller. The functions keep no state, so they may be called
 * in any order. Buff words come from one table indexed by `BuffKind`, which is shared by buff
 * announcements, poison ticks and the blessing. An injury's text is built in layers: a plain
 * number by damage type, then the critical form, then the counter word in front.
 */
#include "battle/scene/fight_texts.h"

#include <array>

#include "core/strings.h"
#include "game/global/game_map_tools.h"
#include "game/global/language.h"

using GameMapTools::toPercentage;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kPlus{30000};
constexpr MessageId kRounds{30002};
constexpr MessageId kLevel{30003};
constexpr MessageId kCounter{30004};
constexpr MessageId kDodge{30010};
constexpr MessageId kCritical{30011};
constexpr MessageId kNoEffect{30020};
constexpr MessageId kCancelled{30025};
constexpr MessageId kBurnTick{30029};
constexpr MessageId kResisted{30037};
constexpr MessageId kPoisoning{30038};
constexpr MessageId kThorns{30060};
constexpr MessageId kVengeance{30061};

/// The words for the harmful and the helpful buffs, in the order of `BuffKind`.
constexpr std::array kBuffWords{30018, 30019, 30015, 30017, 30013, 30028, 30080, 30012, 30014,
                                30027, 30081, 30082, 30021, 30022, 30023, 30024, 30016};

constexpr std::uint32_t kPhysicalColor = 0xFF4040;
constexpr std::uint32_t kMagicColor = 0x8080FF;
constexpr std::uint32_t kRealColor = 0xD040D0;
constexpr std::uint32_t kCureColor = 0x00FF00;
constexpr std::uint32_t kPoisonColor = 0x00D000;
constexpr std::uint32_t kBurnColor = 0xFF6600;
constexpr std::uint32_t kSuddenDeathColor = 0xD040FF;
constexpr std::uint32_t kNeutralColor = 0xD0D0D0;
constexpr std::uint32_t kHarmColor = 0xE090FF;
constexpr std::uint32_t kHelpColor = 0xFFE060;

constexpr int kSmallSize = 25;
constexpr int kUsualSize = 35;
constexpr int kSkillNameSize = 40;
constexpr int kCriticalSize = 45;
constexpr double kShortTime = 0.5;
constexpr double kLongTime = 0.75;

// The index isn't checked, so a kind beyond the table must not get here; `buffText` turns such
// kinds away first. A kind inserted into the enum needs its word at the same place in the table.
std::string wordFor(BuffKind kind) {
    return getLanguageStr(kBuffWords[static_cast<std::size_t>(kind)]);
}

std::string strengthOf(const Buff& buff) {
    switch (buff.type) {
        case BuffKind::weak:
        // Turns a divisor into the share that is lost: a value of 0.25 divides by 1.25, which
        // leaves 0.8, so 0.2 is shown as a percentage. The helpful counterparts below show their
        // value as it is.
        case BuffKind::sunder: return toPercentage(1 - 1 / (1 + buff.value));
        case BuffKind::strong:
        case BuffKind::steel: return getLanguageStr(kPlus) + toPercentage(buff.value);
        case BuffKind::shield: return concat(buff.value);
        case BuffKind::hitup:
        case BuffKind::fleeup:
        case BuffKind::critup:
        case BuffKind::toughup: return concat(getLanguageStr(kPlus), buff.value);
        // Kinds without a strength of their own to show tell how many rounds they last.
        default: return concat(buff.round, getLanguageStr(kRounds));
    }
}

std::optional<FloatingText> plainNumber(int damageType, int amount) {
    const auto number = [&](const std::string& prefix, std::uint32_t color) {
        // A bare number stays for 0.5 seconds; one with a word or sign before it gets 0.75.
        return FloatingText{concat(prefix, amount), color, kUsualSize, prefix.empty() ? kShortTime : kLongTime};
    };
    switch (damageType) {
        case AvatarData::DAMAGE_PHYSICAL: return number("", kPhysicalColor);
        case AvatarData::DAMAGE_MAGIC: return number("", kMagicColor);
        case AvatarData::DAMAGE_REAL: return number("", kRealColor);
        case AvatarData::DAMAGE_CURE: return number(getLanguageStr(kPlus), kCureColor);
        case AvatarData::DAMAGE_POISON: return number(wordFor(BuffKind::poison), kPoisonColor);
        case AvatarData::DAMAGE_BURN: return number(getLanguageStr(kBurnTick), kBurnColor);
        case AvatarData::DAMAGE_DEAD: return number("", kSuddenDeathColor);
        default: return std::nullopt;
    }
}

}  // namespace

FloatingText FightTexts::skillName(const SkillSet& skill, int team) {
    // The colour isn't set here and stays at the default of `FloatingText`.
    const std::string level = skill.isSuper() ? "" : concat(getLanguageStr(kLevel), skill.lv());
    return {.text = skill.skillSetData().name + level,
            .size = kSkillNameSize,
            .time = 2,
            .background = team == 1 ? "skill0Bg" : "skill1Bg"};
}

FloatingText FightTexts::buffText(const Buff& buff, BuffOutcome outcome, bool isRetaliation) {
    const int size = isRetaliation ? kSmallSize : kUsualSize;
    // Has to come before any call of `wordFor`, whose table covers just the harmful and the
    // helpful kinds.
    if (!isDebuff(buff.type) && !isGoodBuff(buff.type)) return {};
    switch (outcome) {
        case BuffOutcome::cancelled: return {getLanguageStr(kCancelled), kNeutralColor, size};
        case BuffOutcome::refused: return {getLanguageStr(kNoEffect), kNeutralColor, size};
        case BuffOutcome::resisted: {
            // Poison has a separate word here, since its entry in the table is the one put before
            // the numbers of its ticks.
            const std::string name = buff.type == BuffKind::poison ? getLanguageStr(kPoisoning) : wordFor(buff.type);
            return {name + getLanguageStr(kResisted), kNeutralColor, size};
        }
        default: return {wordFor(buff.type) + strengthOf(buff), isDebuff(buff.type) ? kHarmColor : kHelpColor, size};
    }
}

std::optional<FloatingText> FightTexts::injuryText(const Injury& injury, int amount) {
    std::optional<FloatingText> number = plainNumber(injury.damageType, amount);
    if (number && injury.critRate > 1) {
        // Keeps the colour of the damage type and replaces size, time and background. The old text
        // is read before the assignment overwrites it.
        number = {getLanguageStr(kCritical) + number->text, number->color, kCriticalSize, kLongTime, "critBg"};
    }
    // Done after the critical step, so a critical counter of 120 reads counter word, critical
    // word, 120. Size and background stay as they were.
    if (number && injury.isCounter) number->text.insert(0, getLanguageStr(kCounter));
    return number;
}

FloatingText FightTexts::dodgeText() {
    return {getLanguageStr(kDodge), kNeutralColor, kUsualSize, 1};
}

FloatingText FightTexts::retaliationText(BuffKind kind) {
    // Every kind other than `back` is worded as vengeance.
    return {getLanguageStr(kind == BuffKind::back ? kThorns : kVengeance), kBurnColor, kSmallSize, kShortTime};
}

FloatingText FightTexts::blessingText(int hp) {
    // For 50 hit points: the word for bless, the plus sign, 50.
    return {concat(wordFor(BuffKind::bless), getLanguageStr(kPlus), hp), kCureColor, kUsualSize, kLongTime};
}
