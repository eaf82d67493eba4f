// A member's guild skills: learning one, raising it a level for contribution, giving one up for another with or without
// its level, and reading a level's effect. A skill's whole table is in skill_table.cpp.

#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/awards.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/message_id.h"
#include "game/global/player.h"
#include "game/global/purchases.h"
#include "game/global/screen_ids.h"
#include "game/global/sound_manager.h"
#include "game/global/text_markup.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/global/ui_names.h"
#include "game/global/vip.h"
#include "game/ports/top_bar.h"
#include "game/ui/item_base.h"
#include "game/ui/panel_base.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/lists.h"
#include "net/operations.h"
#include "platform/controls/scroll_container.h"
#include "rules/guild_economy.h"
#include "rules/player_record.h"
#include "screens/guild/economy/guild_economy.h"
#include "screens/guild/economy/skill_pieces.h"
#include "screens/guild/economy/skill_texts.h"
#include "screens/guild/guild_record.h"

using namespace GlobalData;
using namespace GlobalFunction;
using namespace GlobalConstUIName;
using GlobalLanguageStr::getLanguageStr;
using namespace GuildSkillPieces;

// The texture's name is the shared prefix followed by the row's icon.
Ref<Image> GuildSkillPieces::picture(const Value& row, double scale) {
    Ref<Image> image = createImage(concat(UI_RESEARCH_MONEY_, row["icon"].text()));
    image->setScale(scale);
    image->setTouchable(false);
    return image;
}

// Without a height the line gets its font size plus 14: 34 for size 20, 32 for size 18. The longer
// effect lines pass 56 instead.
Ref<DisplayObject> GuildSkillPieces::text(const std::string& words, double width, double size, Color color,
                                          double height) {
    auto field = GlobalTextStyle::getTextField(Tools::clearString(words), size, color, HAlign::left, width,
                                               height > 0 ? height : size + 14);
    field->setTouchable(false);
    return field;
}

// Unlike `text`, this does not pass the words through clearString, so their colour markup reaches
// the field.
Ref<DisplayObject> GuildSkillPieces::prompt(const std::string& words, int lineMax) {
    auto field = GlobalTextStyle::getMessageText(words, GlobalTextStyle::COLOR_W_B_Y_O, lineMax, 20);
    field->setTouchable(false);
    return field;
}

namespace {

constexpr MessageId kName{90797}, kEffect{90761}, kStudyTitle{90765}, kStudyPrompt{90766}, kStudy{90767};
constexpr MessageId kStudied{90793}, kUpTitle{90772}, kUpText{90774}, kUp{90773}, kGuildTooLow{90781};
constexpr MessageId kTooLittle{90768}, kRaised{90794}, kInfoTitle{90769}, kNextLevel{90783}, kTopLevel{90802};
constexpr MessageId kReplaceTitle{90770}, kReplaceBanner{90775}, kGiveUp{90777}, kTakeUp{90778}, kKeepPrice{90779};
constexpr MessageId kReplace{90780}, kChooseFirst{90796}, kAskReplace{90782}, kAskReplaceFree{90808};
constexpr MessageId kReplaced{90795}, kSelectTitle{90784}, kOnlyOne{90785}, kChoose{20268};

constexpr char kAskHero[] = "A_1001_3";
constexpr char kBoxClear[] = "UI_tag_sell_to_book_0000";
constexpr char kBoxChecked[] = "UI_tag_sell_to_book_0001";

// The record's own map from skill id to learned level, fetched at each call so that a reply stored
// in between is seen.
Value learnedSkills() {
    return $userData()[PlayerRecord::attrs][PlayerRecord::guild_graduate_skill];
}

// 0 means that the skill is not learned.
int learnedLevel(const Value& id) {
    return learnedSkills()[id.text()].integerOr(0);
}

/// What keeping the level of that learned skill costs in a replacement.
double keepPrice(const Value& id) {
    // The cost table is indexed by the learned level: a skill at level 3 costs what entry 3 says.
    return Guild::settings()["guild_graduate"]["change_skill_cost"][learnedLevel(id)].number();
}

// A record without a level counts as a guild of level 1.
int guildLevel() {
    return $userGuild["GuildList"]["data"]["association_info"]["level"].integerOr(1);
}

QOZ_Scale9Button* addButton(Container* parent, const std::string& label, const char* name, Point at,
                            Size size = {180, 62}) {
    auto button = make<QOZ_Scale9Button>(label, static_cast<int>(size.width), static_cast<int>(size.height),
                                         QOZ_Scale9Button::BUTTON_NO_GUILD);
    button->setName(name);
    // The parent keeps the button; the returned pointer is only good as long as the button stays
    // in it.
    return parent->add(button, at);
}

/// Where a reply of a skill pop-up leaves the record: the learned skills as the server has them.
void storeSkills(const Value& reply) {
    const Value data = reply["data"];
    // Out of the guild, the learned skills in the record stay untouched.
    if (GuildEconomy::leftTheGuild(data)) return;
    // Stored as a clone because showChange hands the reply's own user data to the listeners of its
    // event; the record then shares no object with them.
    PlayerRecord::storeIfFits($userData()[PlayerRecord::attrs], PlayerRecord::guild_graduate_skill,
                              data["user_data"][PlayerRecord::guild_graduate_skill].clone());
}

bool refused(const Value& reply) {
    return reply["data"]["res_code"].integerOr(0) == Guild::kNotInGuild;
}

/// What a skill pop-up shows of an accepted reply: it rings, shows the skill's card with `message`, and tells the tab
/// through `event`, on which the tab rebuilds its rows; the pop-up then closes, reading nothing after it. False when
/// the player is no longer in the guild, which the record half has dealt with.
bool showChange(const Value& reply, const Value& row, MessageId message, const char* event) {
    if (refused(reply)) return false;
    SoundManager::getOnlyExample().playSound("combatWin");
    popAward(
        {.type = "guild_skill", .msg = getLanguageStr(message, row["name"]), .item = row["icon"], .addMsg = false});
    $mEventDispatcher->dispatch(event, reply["data"]["user_data"]);
    return true;
}

/// The head of the skill pop-ups: the picture, the name and the effect line.
void addHead(PanelBase* panel, double left, const Value& row, const std::string& effect, double width) {
    panel->add(picture(row), {left + 30, 90});
    panel->add(text(getLanguageStr(kName, row["name"]), width - 150, 22, 0xFFCC66), {left + 140, 96});
    panel->add(text(getLanguageStr(kEffect, effect), width - 150, 18, 0xFFF0D0, 56), {left + 140, 134});
}

// Teaches a skill the player does not have yet. The reply is taken in two halves: storeSkills
// updates the record without needing the pop-up, and reGraduateSkill shows the result on the
// pop-up and closes it.
class PanelGuildStudySkill : public PanelBase {
public:
    explicit PanelGuildStudySkill(Value data) : mRow(data["data"]) {}

private:
    void initializeHandler() override {
        setPopPanelBg(getLanguageStr(kStudyTitle), {.height = 440, .width = 520, .guild = true});
        const double left = Guild::popUpLeft(_width);
        // Level 1 is what the player gets by learning.
        addHead(this, left, mRow, GuildSkillTexts::effectAt(mRow, 1), _width);
        add(prompt(getLanguageStr(kStudyPrompt)), {left + 40, 220});
        addButton(this, getLanguageStr(kStudy), "study_btn", {left + (_width - 180) / 2, 330})
            ->onTap(this, &PanelGuildStudySkill::onStudy);
    }

    void onStudy() {
        // Learning and raising use the same operation, which names only the skill and no level.
        SendServiceAMFFun::send_user_guild_graduate_skill_up(Value::object({{"skill_id", mRow["id"]}}), storeSkills,
                                                             drawOn(this, &PanelGuildStudySkill::reGraduateSkill));
    }

    void reGraduateSkill(const Value& reply) {
        if (showChange(reply, mRow, kStudied, MainEvent::UPDATE_GUILD_UPDATE)) closeSelf();
    }

    Value mRow;
};

// Raises a learned skill by one level for contribution. Level and price are fixed when the pop-up
// is built, and the button, the error message and the record half work from these two values.
class PanelGuildSkillUp : public PanelBase {
public:
    explicit PanelGuildSkillUp(Value row) : mRow(std::move(row)) {}

private:
    void initializeHandler() override {
        setPopPanelBg(getLanguageStr(kUpTitle), {.height = 400, .width = 520, .guild = true});
        const double left = Guild::popUpLeft(_width);
        mLevel = learnedLevel(mRow["id"]);
        // The price stands under the level to be reached: a skill at level 3 reads "up_demand" of
        // level 4.
        mPrice = mRow["level"][std::to_string(mLevel + 1)]["up_demand"].number();
        add(prompt(getLanguageStr(kUpText, mPrice, mRow["name"], mLevel, mLevel + 1), 20), {left + 50, 110});
        mButton = addButton(this, getLanguageStr(kUp), "skill_up_btn", {left + (_width - 180) / 2, 290});
        mButton->onTap(this, &PanelGuildSkillUp::onUpBtn);
        const double contribution = $userData()[PlayerRecord::attrs][PlayerRecord::guild_contribute].numberOr(0);
        // The guild's level caps the skill's: in a guild of level 5 a skill can go from 4 to 5 but
        // not on to 6. Contribution equal to the price is enough.
        mButton->setEnabled(contribution >= mPrice && guildLevel() > mLevel);
    }

    void onUpBtn() {
        // A tap arrives here also while the button is disabled, and is used to say why. The
        // guild's level is looked at first, so it is the reason given when both conditions fail.
        if (!mButton->enabled()) {
            // Worked out before closeSelf, so that no member is read after the pop-up has closed.
            const MessageId why = guildLevel() <= mLevel ? kGuildTooLow : kTooLittle;
            closeSelf();
            return popError(getLanguageStr(why), true);
        }
        // The price travels with the request to the static record half, which therefore does not
        // depend on the pop-up being there when the reply comes.
        SendServiceAMFFun::send_user_guild_graduate_skill_up(
            Value::object({{"skill_id", mRow["id"]}}), RecordHalf::keeping(&PanelGuildSkillUp::storeRaise, mPrice),
            drawOn(this, &PanelGuildSkillUp::reGraduateSkill));
    }

    /// The client takes the price off itself, as the server does.
    static void storeRaise(const Value& reply, double price) {
        // Out of the guild, storeSkills deals with the reply and no price is taken off.
        if (reply["data"]["res_code"].integerOr(0) == Guild::kNotInGuild) return storeSkills(reply);
        storeSkills(reply);
        const Value attrs = $userData()[PlayerRecord::attrs];
        // With 500 in the record and a price of 200, 300 remain. A missing contribution counts as
        // 0.
        attrs.set(PlayerRecord::guild_contribute, attrs[PlayerRecord::guild_contribute].numberOr(0) - price);
        // Sends the new total, not the difference.
        $mEventDispatcher->dispatch(MainEvent::UPDATA_GUILD_CONTRIBUTE,
                                    Value::object({{"guild_contribute", attrs[PlayerRecord::guild_contribute]}}));
    }

    void reGraduateSkill(const Value& reply) {
        if (showChange(reply, mRow, kRaised, MainEvent::UPDATE_GUILD_UPDATE)) closeSelf();
    }

    Value mRow;
    int mLevel = 0;
    double mPrice = 0;
    QOZ_Scale9Button* mButton = nullptr;
};

// Shows what one level of a skill does and what the next one would add. It changes nothing and
// sends nothing.
class PanelGuildUpgradeInfo : public PanelBase {
public:
    // The index counts from 0 and levels from 1: index 2 shows level 3, with level 4 as the next.
    explicit PanelGuildUpgradeInfo(Value data) : mRow(data["data"]), mLevel(data["index"].integer() + 1) {}

private:
    void initializeHandler() override {
        setPopPanelBg(getLanguageStr(kInfoTitle), {.height = 400, .width = 520, .guild = true});
        const double left = Guild::popUpLeft(_width);
        addHead(this, left, mRow, GuildSkillTexts::effectAt(mRow, mLevel), _width);
        // The highest level has no next one, so the panel ends with a prompt before the effect of
        // mLevel + 1 is looked up.
        if (mLevel >= Rules::kGuildSkillTopLevel) {
            add(prompt(getLanguageStr(kTopLevel, mRow["name"])), {left + 40, 230})->setName("top_level");
            return;
        }
        add(text(getLanguageStr(kNextLevel), _width - 80, 22, 0xFFCC66), {left + 40, 230})->setName("next_level");
        add(text(GuildSkillTexts::effectAt(mRow, mLevel + 1), _width - 80, 20), {left + 40, 272})
            ->setName("next_effect");
    }

    Value mRow;
    int mLevel;
};

// Gives up one learned skill for the one in mRow. The skill to give up comes from the selection
// pop-up through an event, or is set at once when only one is learned. The box decides whether its
// level is kept; then the request goes out, after a question or a coin check depending on the box.
class PanelGuildSkillReplace : public PanelBase {
public:
    explicit PanelGuildSkillReplace(Value row) : mRow(std::move(row)) {}

private:
    void initializeHandler() override;
    void onUpdateSelectSkill(const Event& event);
    void choose(const Value& id);
    void selectTriggered();
    void replaceTriggered();
    void send();
    static void storeReplace(const Value& reply);
    void reReplace(const Value& reply);
    double price() const { return keepPrice(mChosen); }

    Value mRow;
    // The skill to give up; absent until one is chosen, and the replace button is disabled until
    // then.
    Value mChosen;
    // 1 with the box checked, which keeps the level for coins, and 0 with it clear. Sent to the
    // server as it is.
    int mType = 0;
    // Checked by the box's own tap handler, since the box is only dimmed and not disabled.
    bool mBoxTouchable = false;
    QOZ_Button* mBox = nullptr;
    QOZ_Scale9Button* mButton = nullptr;
    // This and the next three point to children of the pop-up; choose writes to the slot, the
    // button and the price line.
    Container* mLeftSlot = nullptr;
    Image* mEmpty = nullptr;
    TextField* mPrice = nullptr;
};

void PanelGuildSkillReplace::initializeHandler() {
    $mEventDispatcher->on(MainEvent::UPDATE_GUILD_SELECT_SKILL, this, &PanelGuildSkillReplace::onUpdateSelectSkill);
    setPopPanelBg(getLanguageStr(kReplaceTitle), {.height = 520, .width = 560, .guild = true});
    const double left = Guild::popUpLeft(_width);
    // The limit goes only into the banner's text; nothing in this pop-up enforces it. A VIP level
    // without an entry shows 0.
    const int limit = Guild::settings()["guild_graduate"]["vip_use_skill_count"][getVipLv()].integerOr(0);
    add(prompt(getLanguageStr(kReplaceBanner, limit), 24), {left + 40, 84});
    auto slot = make<QOZ_Scale9Button>("", 110, 110, QOZ_Scale9Button::BUTTON_NULL, false);
    slot->setName("give_up_slot");
    add(createScale9Image("UI_guild_bg_4_0000", 110, 110, {20, 12, 80, 16}), {left + 90, 170})->setTouchable(false);
    QOZ_Scale9Button* placed = add(slot, {left + 90, 170});
    placed->onTap(this, &PanelGuildSkillReplace::selectTriggered);
    mLeftSlot = placed;
    Ref<Image> empty = createImage("UI_icon_0_0000");
    empty->setTouchable(false);
    // Centres the placeholder in the slot of 110: a picture 50 wide starts at 30.
    mEmpty = placed->add(empty, {(110 - empty->width()) / 2, (110 - empty->height()) / 2});
    add(text(getLanguageStr(kGiveUp), 160, 18), {left + 80, 286});
    add(text("→", 60, 40, 0xFFCC66), {left + 250, 200});
    add(picture(mRow), {left + 360, 180});
    add(text(getLanguageStr(kTakeUp), 160, 18), {left + 350, 286});
    auto box = make<QOZ_Button>("", kBoxClear);
    box->setName("keep_level_box");
    mBox = add(box, {left + 60, 340});
    mBox->onTap(this, [this] {
        if (!mBoxTouchable) return;
        mType = mType == 1 ? 0 : 1;
        mBox->setTexture(getTexture(mType == 1 ? kBoxChecked : kBoxClear));
    });
    Ref<TextField> priceLine = createTextField(_width - 160, 34, "", {}, 20, 0xFFF0D0);
    priceLine->setHAlign(HAlign::left);
    priceLine->setTouchable(false);
    priceLine->setName("keep_price");
    mPrice = add(priceLine, {left + 60 + mBox->width() + 12, 344});
    mButton = addButton(this, getLanguageStr(kReplace), "replace_btn", {left + (_width - 180) / 2, 420});
    mButton->onTap(this, &PanelGuildSkillReplace::replaceTriggered);
    // Has to come before the call of choose below, which enables the button again when a single
    // skill is learned.
    mButton->setEnabled(false);
    const std::vector<std::string> learned = learnedSkills().keys();
    // The price line starts at the last learned skill's level, as the record yields them.
    if (!learned.empty()) mPrice->setText(getLanguageStr(kKeepPrice, keepPrice(Value(learned.back()))));
    // With one learned skill there is nothing to select. The call stands this late because choose
    // uses the slot, the placeholder, the box, the button and the price line, which must exist by
    // then.
    if (learned.size() == 1) choose(Value(learned.front()));
    // Evaluated again here for the case that nothing was chosen: the box then stays dimmed. A
    // skill at level 1 dims it as well.
    mBoxTouchable = mChosen.exists() && learnedLevel(mChosen) > 1;
    mBox->setAlpha(mBoxTouchable ? 1 : 0.5);
}

// The same event closes the selection pop-up, so one tap there both fills the slot here and
// returns the player to it.
void PanelGuildSkillReplace::onUpdateSelectSkill(const Event& event) {
    choose(event.data["id"]);
}

void PanelGuildSkillReplace::choose(const Value& id) {
    mChosen = id;
    if (Value row = GuildSkillTexts::skillRow(id)) {
        // Removes the picture of the previous choice, which would otherwise stay beneath the new
        // one.
        if (auto* old = mLeftSlot->childByName("chosen")) old->dispose();
        // Enlarges a picture 90 wide to fill the slot of 110.
        Ref<Image> shown = picture(row, 110.0 / 90);
        shown->setName("chosen");
        mLeftSlot->add(shown, {0, 0});
    }
    mEmpty->setVisible(false);
    mButton->setEnabled(true);
    mPrice->setText(getLanguageStr(kKeepPrice, price()));
    // The box keeps its state, checked or clear, also when it can no longer be touched.
    mBoxTouchable = learnedLevel(mChosen) > 1;
    mBox->setAlpha(mBoxTouchable ? 1 : 0.5);
}

void PanelGuildSkillReplace::selectTriggered() {
    showPopUp(PANEL_GUILD_REPLACE_SELECT);
}

void PanelGuildSkillReplace::replaceTriggered() {
    // As in the raising pop-up, a disabled button still takes the tap, here to ask for a choice
    // first.
    if (!mButton->enabled()) return popError(getLanguageStr(kChooseFirst), true);
    const double cost = price();
    // Without keeping the level, the player is asked first. The question has one wording for a
    // cost above 1 and another for 1 or less, and no coins are checked on this path.
    if (mType == 0) {
        return popAlert(
            "",
            Tools::formatLineX(getLanguageStr(cost > 1 ? kAskReplace : kAskReplaceFree, cost),
                               GlobalTextStyle::COLOR_W_Y_Y_G),
            DialogOptions{
                .ok = DialogButton{whileAlive(this, [this] { send(); })}, .no = DialogButton{}, .aid = kAskHero});
    }
    // Keeping the level sends at once, with no question, if the coins reach the cost; having
    // exactly the cost is enough.
    if ($userData()[PlayerRecord::coin].number() < cost) return popErrorCoin(static_cast<int>(cost));
    send();
}

void PanelGuildSkillReplace::send() {
    // The order of the ids matters: the first is given up, the second is learned.
    SendServiceAMFFun::send_user_guild_graduate_skill_change(
        Value::object({{"skill_id_1", mChosen}, {"skill_id_2", mRow["id"]}, {"type", mType}}),
        &PanelGuildSkillReplace::storeReplace, drawOn(this, &PanelGuildSkillReplace::reReplace));
}

// Static, so the record and the top bar are brought up to date even when the pop-up has closed
// before the reply.
void PanelGuildSkillReplace::storeReplace(const Value& reply) {
    // Out of the guild, the coins and the VIP values stay as they are.
    if (reply["data"]["res_code"].integerOr(0) == Guild::kNotInGuild) return storeSkills(reply);
    storeSkills(reply);
    const Value user = reply["data"]["user_data"];
    // These are taken over as the server's totals, whereas storeRaise subtracts its price on the
    // client.
    for (const std::string_view key :
         {PlayerRecord::coin, PlayerRecord::gold, PlayerRecord::vip_exp, PlayerRecord::vip_lv}) {
        PlayerRecord::storeIfFits($userData(), key, user[key]);
    }
    // Comes after the loop, once the new totals are in the record.
    topBar().updateCoin();
    topBar().updateGold();
}

void PanelGuildSkillReplace::reReplace(const Value& reply) {
    // Tells the tab through an event of its own, different from the one for learning and raising.
    if (showChange(reply, mRow, kReplaced, MainEvent::UPDATE_GUILD_REPLACE)) closeSelf();
}

/// A learned skill that may be given up.
class ItemGuildReplaceSelect : public ItemBase {
protected:
    void init(const Value& row) override {
        setName(concat("give_up_", row["id"].text()));
        add(createScale9Image("UI_guild_bg_4_0000", 540, 104, {20, 12, 80, 16}), {})->setTouchable(false);
        // The row but its button opens the skill's levels.
        auto area = make<QOZ_Scale9Button>("", 405, 104, QOZ_Scale9Button::BUTTON_NULL, false);
        area->setName("skill_area");
        // The area ends at 405 and the button starts at 415, so a tap belongs to one of them. The
        // picture and texts drawn over the area take no touches and let the tap through to it.
        add(area, {0, 0})->onTap(this, &ItemGuildReplaceSelect::onTouchRow);
        add(picture(row, 0.9), {10, 6});
        GuildSkillTexts::addNameAndEffect(this, row, {110, 10}, 290);
        auto button = make<QOZ_Scale9Button>(getLanguageStr(kChoose), 110, 52, QOZ_Scale9Button::BUTTON_NO_GUILD);
        button->setName("choose_btn");
        add(button, {415, 26})->onTap(this, &ItemGuildReplaceSelect::btnTriggered);
    }
    // 6 more than the background's height, which leaves a gap between rows.
    void layoutWH() override { setSize(540, 110); }

private:
    void onTouchRow() {
        // A finger lifted at the end of a scroll must not open the table.
        if (isListScrolling()) return;
        const Value row = data();
        // The skill is already learned, so the table comes without the prompt to learn it.
        showPopUp(PANEL_GUILD_SKILL_MESSAGE, Value::object({{"m_data", row}, {"m_id", row["id"]}, {"show", false}}));
    }

    void btnTriggered() {
        // Listeners close the pop-up that holds this row, so nothing of the row should be used
        // after the dispatch.
        $mEventDispatcher->dispatch(MainEvent::UPDATE_GUILD_SELECT_SKILL, Value::object({{"id", data()["id"]}}));
    }
};

// Offers the learned skills to give up. It returns no value to its opener; the choice travels as
// an event that the replacement pop-up and this one both hear.
class PanelGuildReplaceSelect : public PanelBase {
private:
    void initializeHandler() override {
        setPopPanelBg(getLanguageStr(kSelectTitle), {.height = 640, .width = 600, .guild = true});
        $mEventDispatcher->on(MainEvent::UPDATE_GUILD_SELECT_SKILL, this, [this] { closeSelf(); });
        std::vector<Value> rows;
        for (const Value& row : GuildSkillTexts::skillRows()) {
            // Going through the configured skills keeps their order by icon and drops a learned id
            // that is no longer configured.
            if (learnedSkills().has(row["id"].text())) rows.push_back(row);
        }
        // With one skill or none there is nothing to choose between, so a tip stands in place of
        // the list.
        if (rows.size() <= 1) return setTips(getLanguageStr(kOnlyOne));
        Ref<List> list = Guild::makeList({560, _height - 120});
        list->setName("give_up_list");
        add(list, {Guild::popUpLeft(_width) + 20, 90})->setItems(std::move(rows), rowsOf<ItemGuildReplaceSelect>());
    }
};

// Ties the pop-ups to the screen names by which showPopUp opens them. Those declared with Value
// receive the caller's data in their constructor; the selection pop-up takes none.
const ScreenTable kScreens{
    Screen::popUp<PanelGuildStudySkill, Value>(PANEL_GUILD_STUDY_SKILL),
    Screen::popUp<PanelGuildSkillUp, Value>(PANEL_GUILD_SKILL_UP),
    Screen::popUp<PanelGuildUpgradeInfo, Value>(PANEL_GUILD_UPGRADE_INFO),
    Screen::popUp<PanelGuildSkillReplace, Value>(PANEL_GUILD_SKILL_REPLACE),
    Screen::popUp<PanelGuildReplaceSelect>(PANEL_GUILD_REPLACE_SELECT),
};

}  // namespace
