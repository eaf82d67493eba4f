#include <algorithm>
#include <array>
#include <functional>

#include "core/strings.h"
#include "drive/control_looks.h"
#include "drive/monkey.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/vip.h"
#include "game/ui/router.h"
#include "net/request_layer.h"
#include "platform/controls/tab_bar.h"
#include "rules/player_record.h"
#include "screens/guild/guild_record.h"

// The one plan that the monkey has: to swap a learned skill of its guild's research for one that the guild opened.
// A swap takes five steps among the research tab's many controls, and a walk that leaves it to chance mostly misses it.

namespace {

/// Enough for a few swaps that the server refuses or delays, and few enough that a way that stays shut does not keep
/// the monkey from the rest of the game.
constexpr int kMostStepsPlanned = 40;
constexpr int kResearchTab = 4;

Value learnedSkills() {
    return GlobalData::$userData()[PlayerRecord::attrs][PlayerRecord::guild_graduate_skill];
}

/// What the last look at the guild showed; absent until the guild screen has asked for it.
Value openSkills() {
    return GlobalData::$userGuild["GuildList"]["data"]["association_info"]["guild_graduate_skill_list"];
}

bool isOpenButNotLearned(const Value& open, const Value& learned, std::string_view id) {
    return !learned.has(std::string(id)) &&
           std::ranges::any_of(open.elements(), [id](const Value& each) { return each.text() == id; });
}

/// The first level of an open skill that the player has not learned, on the research tab's grid: with no room left
/// for another skill, its tap offers to swap one of his for it.
bool isASkillToTakeUp(const DisplayObject& object) {
    constexpr std::string_view kColumn = "skill_", kFirstLevel = "level_1";
    const DisplayObject* level = object.name() == "level_tap" ? object.parent() : nullptr;
    const DisplayObject* column = level ? level->parent() : nullptr;
    if (!column || !column->name().starts_with(kColumn)) return false;
    const std::string& name = level->name();
    if (name != kFirstLevel && !name.starts_with(concat(kFirstLevel, '_'))) return false;
    return isOpenButNotLearned(openSkills(), learnedSkills(), std::string_view(column->name()).substr(kColumn.size()));
}

bool isTheResearchTab(const DisplayObject& object) {
    const auto* tab = dynamic_cast<const ToggleButton*>(&object);
    const auto* bar = tab ? dynamic_cast<const TabBar*>(tab->parent()) : nullptr;
    return bar && bar->tabAt(kResearchTab) == tab && !tab->isSelected();
}

}  // namespace

bool Monkey::meansToSwapASkill() {
    if (mSwapped || mStepsPlanned >= kMostStepsPlanned || !router() || !router()->isOnStage()) return false;
    // Only as the player of its own walk: another account's skills are another's plans.
    if (!mDriver.account() || SendAndSelect::$uid != mDriver.account()->uid) return false;
    const Value attrs = GlobalData::$userData()[PlayerRecord::attrs];
    const Value learned = learnedSkills();
    if (!attrs[PlayerRecord::association_id].truthy() || !learned.isObject() || learned.empty()) return false;
    const int room =
        Guild::settings()["guild_graduate"]["vip_use_skill_count"][GlobalFunction::getVipLv()].integerOr(0);
    if (learned.size() < room) return false;
    const Value open = openSkills();
    if (open.isArray() && std::ranges::none_of(open.elements(), [&](const Value& id) {
            return isOpenButNotLearned(open, learned, id.text());
        }))
        return false;
    const std::string skills = join(learned.keys(), " ");
    if (mSkillsWhenPlanned.empty()) mSkillsWhenPlanned = skills;
    if (skills == mSkillsWhenPlanned) return true;
    note("swapped a skill");
    mSwapped = true;
    return false;
}

bool Monkey::goOnWithThePlan() {
    if (!meansToSwapASkill()) return false;
    DisplayObject::layOutAll();
    std::vector<Control> controls;
    collect(*Stage::current(), "Stage", {}, controls);
    collect(*Stage::current()->systemLayer(), "Stage", {}, controls);
    const auto named = [](std::string_view name) {
        return [name](const Control& control) {
            return control.object->name() == name && !control.kind.ends_with(ControlLooks::kGreyed);
        };
    };
    constexpr std::string_view kSwap = "swap";
    // The furthest step that shows comes first: the pop-ups of the later steps cover the controls of the earlier.
    const std::array<std::pair<std::string_view, std::function<bool(const Control&)>>, 7> steps{{
        {"yes to the swap",
         [&](const Control& control) { return mLastStepPlanned == kSwap && control.kind.ends_with("/dialog/ok"); }},
        {kSwap, named("replace_btn")},
        {"the skill to give up", named("choose_btn")},
        {"to the pick of the skill to give up", named("give_up_slot")},
        {"the skill to take up", [](const Control& control) { return isASkillToTakeUp(*control.object); }},
        {"to the research",
         [this](const Control& control) {
             return mDriver.screen() == GlobalConstUIName::PANEL_GUILD && isTheResearchTab(*control.object);
         }},
        {"to the guild", named(GlobalConstUIName::CENTER_GUILD)},
    }};
    for (const auto& [step, is] : steps) {
        const auto shown = std::ranges::find_if(controls, is);
        if (shown == controls.end()) continue;
        const std::optional<Point> point = aimAtAny(controls, is);
        // The first levels stand at the foot of the grid, under the band on the short stage.
        if (!point && !scrollToward(*shown->object, std::string(step))) continue;
        note(concat("by plan: ", step));
        if (point) press(*point);
        ++mStepsPlanned;
        mLastStepPlanned = step;
        return true;
    }
    return false;
}
