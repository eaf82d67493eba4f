#pragma once

#include <optional>

#include "game/global/text_markup.h"
#include "game/module/avatar.h"
#include "platform/scene/container.h"

/// What is written on the bottom panel of a hero's card: the statistics, and below them the skills or, for a
/// material, where it is found. Its origin is the panel's corner.
class CardSheet : public Container {
public:
    /// The compact form leaves out the lesser figures and texts. It and the member's are of the player's own team.
    enum class Form { full, compact, member };

    /// Without a hero it is the sheet of an empty slot.
    CardSheet(std::optional<Avatar> hero, double width, Form form);

private:
    struct SkillColumn;

    void addStats();
    void addStatLine(int position, const std::string& text, const Palette& palette);
    void addSkills();
    void addSkill(const SkillColumn& column);
    void addSkillTexts(const SkillColumn& column, Point namePlace);
    void addOrigin();
    void addLove();
    bool hasThirdSkill() const { return mHero && mHero->skillB; }
    double skillsTop() const { return mCompact ? 100 : 120; }

    std::optional<Avatar> mHero;
    double mWidth;
    Form mForm;
    bool mCompact = mForm == Form::compact;
};
