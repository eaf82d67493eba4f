// The guild's research: a skill's ten level icons on the research tab, which show what the guild has opened and how far
// the player has learned, and the research list, where the leader and the vice leader open skills for the guild.

#include "core/sort.h"
#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/message_id.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/global/ui_names.h"
#include "game/global/vip.h"
#include "game/ui/effects/display_tools.h"
#include "game/ui/item_base.h"
#include "game/ui/panel_base.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/lists.h"
#include "game/ui/widgets/qoz_text_field.h"
#include "net/operations.h"
#include "platform/controls/list.h"
#include "platform/scene/frame_clip.h"
#include "platform/text/text_field.h"
#include "rules/guild_economy.h"
#include "rules/player_record.h"
#include "screens/guild/economy/guild_economy.h"
#include "screens/guild/economy/skill_texts.h"
#include "screens/guild/guild_record.h"

using namespace GlobalData;
using namespace GlobalFunction;
using namespace GlobalConstUIName;
using GlobalLanguageStr::getLanguageStr;

namespace {

// An icon's look and the answer to its tap both come from Rules, fed with the opened list, the
// learned level, the guild's level and the icon's index. Opening a skill starts in a research row:
// the first half of the reply writes the new list into $userGuild, the second updates the row and
// sends two events. UPDATA_GUILD_STUDY makes the icons redraw, and UPDATE_GUILD_RESEARCH makes the
// research list rebuild its rows. Each row carries its own copy of the opened list as `isStudy`.
constexpr MessageId kLearnedButClosed{90803}, kClosed{90771}, kSuspended{90804}, kNotYet{90787}, kFirstOnly{90786};
constexpr MessageId kResearchTitle{90776}, kHelp{90759}, kResearch{90763}, kResearchIt{90762}, kIsOpen{10603};
constexpr MessageId kNoRoom{90751}, kNoRoomMeanwhile{10604}, kResearched{90764};

constexpr double kIconScale = 0.5;
// Relative to the picture's scale: draw multiplies the two, so the clip is shown at 2.1 * 0.5 =
// 1.05.
constexpr double kGlowScale = 2.1;
constexpr double kInactiveAlpha = 0.35;

// Keyed by the skill's icon number; a number outside 0 to 3 gets white.
Color glowTint(int icon) {
    switch (icon) {
        case 0: return 0x85C8F2;
        case 1: return 0xCC00CC;
        case 2: return 0x3366FF;
        case 3: return 0xFFFF66;
        default: return 0xFFFFFF;
    }
}

// May be absent while the guild's record is not loaded. holds then finds nothing, and update puts
// an empty array in its place.
Value openList() {
    return $userGuild["GuildList"]["data"]["association_info"]["guild_graduate_skill_list"];
}

// Ids are compared as text, so one kept as a number and one kept as a string still match. An empty
// list holds nothing.
bool holds(const Value& list, const Value& id) {
    for (const Value& each : list.elements()) {
        if (each.text() == id.text()) return true;
    }
    return false;
}

// A lower number is a higher rank, so the leader and the vice leader pass. A missing rank counts
// as a plain member.
bool leads() {
    return $userData()[PlayerRecord::attrs][PlayerRecord::association_lv].integerOr(Guild::kMember) <=
           Guild::kViceLeader;
}

/// A level icon: its picture, the add badge and, when lit, one glow behind the picture.
class SkillIconSpr : public Container {
public:
    // mOpen is worked out from mRow, not from `row`, which has been moved from by then. This
    // relies on mRow being declared before mOpen, since members are initialised in the order of
    // their declaration.
    SkillIconSpr(Value row, int index, Scroller* list)
        : mRow(std::move(row)), mIndex(index), mList(list), mOpen(holds(openList(), mRow["id"])) {
        setName(concat("level_", index + 1));
        // Learned levels are kept in an object keyed by the skill's id. A skill without an entry
        // leaves mLearned empty, which the rules can tell from any level number.
        const Value learned = $userData()[PlayerRecord::attrs][PlayerRecord::guild_graduate_skill][mRow["id"].text()];
        if (learned.exists()) mLearned = learned.integer();
        mPicture = add(createImage(concat(UI_RESEARCH_MONEY_, mRow["icon"].text())), {});
        mPicture->setScale(kIconScale);
        Ref<Image> badge = createImage("UI_icon_0_0000");
        badge->setScale(0.5);
        badge->setTouchable(false);
        badge->setName("add_badge");
        mBadge = add(badge, {mPicture->width() - badge->width() / 2, mPicture->height() - badge->height() / 2});
        mBadge->setVisible(false);
        mPicture->setTouchable(false);
        // A plain button over the picture: it takes the tap that ends on it.
        auto area = make<QOZ_Scale9Button>("", static_cast<int>(mPicture->width()),
                                           static_cast<int>(mPicture->height()), QOZ_Scale9Button::BUTTON_NULL, false);
        area->setName("level_tap");
        add(area, {0, 0})->onTap(this, &SkillIconSpr::onTap);
        // The event changes a standing icon in place, so opening a skill does not require the
        // columns to be built anew.
        $mEventDispatcher->on(MainEvent::UPDATA_GUILD_STUDY, this, &SkillIconSpr::onStudied);
        // Comes last, because draw uses the picture and the badge without checking them.
        draw();
    }

private:
    // Worked out anew on each draw, so the guild's level and the player's rank are current even
    // though mOpen and mLearned are kept.
    Rules::SkillLevelIcon look() const { return Rules::skillLevelIcon(mOpen, mLearned, guildLevel(), mIndex, leads()); }

    // An unknown guild level counts as 1 here, while openLimit below falls back to 0.
    static int guildLevel() { return $userGuild["GuildList"]["data"]["association_info"]["level"].integerOr(1); }

    // May run any number of times: it brings the picture, badge, glow and name in line with the
    // current state and adds or removes the glow only when needed.
    void draw() {
        const Rules::SkillLevelIcon shown = look();
        mPicture->setAlpha(shown.active ? 1 : kInactiveAlpha);
        mBadge->setVisible(shown.badge);
        // Without the check of mGlow each redraw of a lit icon would add another clip.
        if (shown.lit && !mGlow) {
            Ref<FrameClip> glow =
                DisplayTools::newMc("UI_equip_light_0_", mPicture->width() / 2, mPicture->height() / 2, 30);
            // If there is no clip, mGlow stays null: the icon is shown without a glow, and the
            // next draw tries again.
            if (glow) {
                glow->setClock(&AnimationClock::main());
                glow->setScale(kGlowScale * kIconScale);
                glow->setTouchable(false);
                glow->setColor(glowTint(mRow["icon"].integer()));
                glow->setName("glow");
                mGlow = glow.get();
                // Child 0 is drawn first, so the picture covers the middle of the glow.
                addChildAt(glow.get(), 0);
            }
        }
        if (!shown.lit && mGlow) {
            mGlow->dispose();
            // Must be cleared with the clip, or a later draw would take the disposed glow for a
            // live one.
            mGlow = nullptr;
        }
        // The name spells out the state. Index 2, lit, active and with a badge gives
        // "level_3_lit_badge"; index 0 with nothing set gives "level_1_inactive".
        setName(concat("level_", mIndex + 1, shown.lit ? "_lit" : "", shown.suspended ? "_suspended" : "",
                       shown.badge ? "_badge" : "", shown.active ? "" : "_inactive"));
    }

    // Only ever turns mOpen on: a list without this skill does not close it. The icon redraws in
    // either case.
    void onStudied(const Event& event) {
        if (holds(event.data["data"]["guild_graduate_skill_list"], mRow["id"])) mOpen = true;
        draw();
    }

    void onTap() {
        // A finger that stops a moving list has not chosen a level. Without a list each tap
        // counts.
        if (mList && mList->isScrolling()) return;
        const Value learned = $userData()[PlayerRecord::attrs][PlayerRecord::guild_graduate_skill];
        // How many skills the player may have learned at this VIP level; a level without an entry
        // allows none. It is compared with the number of learned skills, not with their levels.
        const int limit = Guild::settings()["guild_graduate"]["vip_use_skill_count"][getVipLv()].integerOr(0);
        const auto say = [](MessageId id, auto... arguments) { popError(getLanguageStr(id, arguments...), true); };
        // The order of the checks lies in the rule, which returns a single outcome; each case here
        // only carries it out.
        switch (Rules::skillLevelTap(mOpen, mLearned, guildLevel(), mIndex, learned.size(), limit)) {
            case Rules::SkillTap::learnedButClosed: return say(kLearnedButClosed);
            case Rules::SkillTap::closed: return say(kClosed);
            // The index counts from 0 and the text from 1, so index 4 is named as level 5.
            case Rules::SkillTap::suspended: return say(kSuspended, mIndex + 1);
            case Rules::SkillTap::levelInfo:
                return showPopUp(PANEL_GUILD_UPGRADE_INFO, Value::object({{"data", mRow}, {"index", mIndex}}));
            case Rules::SkillTap::raise: return showPopUp(PANEL_GUILD_SKILL_UP, mRow);
            case Rules::SkillTap::notYet: return say(kNotYet);
            case Rules::SkillTap::firstOnly: return say(kFirstOnly);
            case Rules::SkillTap::replace: return showPopUp(PANEL_GUILD_SKILL_REPLACE, mRow);
            case Rules::SkillTap::study:
                // Learning begins at level 1, so index 0 is passed and not mIndex.
                return showPopUp(PANEL_GUILD_STUDY_SKILL, Value::object({{"data", mRow}, {"index", 0}}));
        }
    }

    Value mRow;
    int mIndex;
    // Not owned, and may be null; onTap checks it.
    Scroller* mList;
    bool mOpen;
    // Read once in the constructor and not touched by the events here. An icon shows a newly
    // learned or raised level only when it is built again, as the research tab does by refreshing
    // its items.
    std::optional<int> mLearned;
    Image* mPicture = nullptr;
    Image* mBadge = nullptr;
    // Null while no glow is shown; draw relies on this to add and remove it.
    DisplayObject* mGlow = nullptr;
};

/// A skill of the research list, which the leader and the vice leader open for the guild.
class ItemResearshSkill : public ItemBase {
protected:
    void init(const Value& row) override;
    void layoutWH() override { setSize(560, 110); }

private:
    void onTouchRow();
    void onResearch();
    void reResearch(const Value& reply);

    QOZ_Scale9Button* mButton = nullptr;
};

// The number of skills a guild of this level may have open. An unknown level or a missing entry
// gives 0, so no further skill can be opened.
int openLimit() {
    const Value level = $userGuild["GuildList"]["data"]["association_info"]["level"];
    return Guild::settings()["guild_graduate"]["guild_use_skill_count"][level.integerOr(0)].integerOr(0);
}

void ItemResearshSkill::init(const Value& row) {
    setName(concat("research_", row["id"].text()));
    add(createScale9Image("UI_guild_bg_4_0000", 560, 104, {20, 12, 80, 16}), {})->setTouchable(false);
    // The row but its button opens the skill's levels.
    auto area = make<QOZ_Scale9Button>("", 415, 104, QOZ_Scale9Button::BUTTON_NULL, false);
    area->setName("skill_area");
    add(area, {0, 0})->onTap(this, &ItemResearshSkill::onTouchRow);
    Ref<Image> picture = createImage(concat(UI_RESEARCH_MONEY_, row["icon"].text()));
    picture->setTouchable(false);
    picture->setScale(0.9);
    add(picture, {10, 6});
    GuildSkillTexts::addNameAndEffect(this, row, {110, 10}, 300);
    const bool open = holds(row["isStudy"], row["id"]);
    // There is room while the count is below the limit: with a limit of 3, two open skills leave
    // room and three do not.
    const bool room = row["isStudy"].size() < openLimit();
    auto button = make<QOZ_Scale9Button>(getLanguageStr(open ? kResearch : kResearchIt), 120, 54,
                                         QOZ_Scale9Button::BUTTON_NO_GUILD);
    button->setName("research_skill_btn");
    mButton = add(button, {425, 26});
    // Off for either of two reasons, an open skill or no room; onResearch finds out which one to
    // tell.
    mButton->setEnabled(!open && room);
    mButton->onTap(this, &ItemResearshSkill::onResearch);
}

void ItemResearshSkill::onTouchRow() {
    if (isListScrolling()) return;
    const Value row = data();
    showPopUp(PANEL_GUILD_SKILL_MESSAGE, Value::object({{"m_data", row}, {"m_id", row["id"]}, {"show", true}}));
}

void ItemResearshSkill::onResearch() {
    const Value row = data();
    // An open skill is reported first, even when the room is used up as well.
    if (!mButton->enabled()) {
        return popError(getLanguageStr(holds(row["isStudy"], row["id"]) ? kIsOpen : kNoRoom), true);
    }
    // The button shows the state at the time the row was built. The limit is read again here, so a
    // guild level that has changed since is caught before the request goes out.
    if (row["isStudy"].size() >= openLimit()) return popError(getLanguageStr(kNoRoomMeanwhile), true);
    SendServiceAMFFun::send_user_guild_graduate_skill_append(
        Value::object({{"skill_id", row["id"]}}),
        [](const Value& reply) {
            const Value data = reply["data"];
            // leftTheGuild gives the message itself; the stored list is then left alone.
            if (GuildEconomy::leftTheGuild(data)) return;
            const Value info = $userGuild["GuildList"]["data"]["association_info"];
            // A Value refers to shared data, so setting through this local changes $userGuild
            // itself. The clone keeps the stored list apart from the reply's, which the row copies
            // as well.
            if (info.isObject()) info.set("guild_graduate_skill_list", data["guild_graduate_skill_list"].clone());
        },
        drawOn(this, &ItemResearshSkill::reResearch));
}

void ItemResearshSkill::reResearch(const Value& reply) {
    const Value answer = reply["data"];
    // Silent, because the storing half already reports this case through leftTheGuild.
    if (answer["res_code"].integerOr(0) == Guild::kNotInGuild) return;
    const Value row = data();
    // The row's copy has to follow the answer, since onResearch reads it and not the guild's
    // record.
    row.set("isStudy", answer["guild_graduate_skill_list"].clone());
    const Value id = row["id"];
    // Success is judged by the list in the answer and not by its code. Without this skill in it
    // there is no message, but both events still go out.
    if (holds(answer["guild_graduate_skill_list"], id)) {
        mButton->setText(getLanguageStr(kResearch));
        popError(getLanguageStr(kResearched), true);
    }
    // Both events may rebuild this very row: nothing of it is read after them.
    $mEventDispatcher->dispatch(MainEvent::UPDATA_GUILD_STUDY, Value::object({{"data", answer}, {"id", id}}));
    // Carries no details: the open panel rebuilds its rows from $userGuild, and init then settles
    // which buttons are on.
    $mEventDispatcher->dispatch(MainEvent::UPDATE_GUILD_RESEARCH, Value::object());
}

class PanelGuildResearshSkill : public PanelBase {
private:
    void initializeHandler() override;
    void update() override;

    List* mSkills = nullptr;
};

void PanelGuildResearshSkill::initializeHandler() {
    setPopPanelBg(getLanguageStr(kResearchTitle), {.height = 760, .width = 620, .guild = true});
    auto help = make<QOZ_Scale9Button>(getLanguageStr(kHelp), 160, 36, QOZ_Scale9Button::BUTTON_NULL);
    help->setName("guild_help");
    help->setFontColor(0x66CCFF);
    help->setFontSize(18);
    help->label()->textfield()->setUnderline(true);
    add(help, {Guild::popUpLeft(_width) + _width - 190, 76})->onTap(this, [] {
        popPanelHelp(MainConfig::SERVER_ADDRESS_HELP_GUILD_STUDY);
    });
    Ref<List> list = Guild::makeList({580, _height - 150});
    list->setName("research_skills");
    mSkills = add(list, {Guild::popUpLeft(_width) + 20, 120});
    // Registered after mSkills is set, because update uses the list without a check.
    $mEventDispatcher->on(MainEvent::UPDATE_GUILD_RESEARCH, this, [this] { update(); });
    update();
}

void PanelGuildResearshSkill::update() {
    std::vector<Value> rows = GuildSkillTexts::skillRows();
    // Each row gets a list of its own, so reResearch can replace one row's copy without touching
    // the others. The empty array keeps the size at 0 when no list is loaded.
    for (const Value& row : rows) row.set("isStudy", openList().orElse(Value::array()).clone());
    // Taken before the rows are replaced and put back after, so that opening a skill far down does
    // not move the list under the player's finger.
    const double position = mSkills->scrollPosition();
    mSkills->setItems(std::move(rows), rowsOf<ItemResearshSkill>());
    mSkills->scrollTo(position);
}

const ScreenTable kScreens{
    Screen::popUp<PanelGuildResearshSkill>(PANEL_GUILD_RESEARCH_SKILL),
};

}  // namespace

namespace GuildEconomy {

// The type stays private to this file; callers get a plain Container that keeps itself up to date
// by events.
Ref<Container> skillLevelIcon(const Value& row, int index, Scroller* list) {
    return make<SkillIconSpr>(row, index, list);
}

}  // namespace GuildEconomy
