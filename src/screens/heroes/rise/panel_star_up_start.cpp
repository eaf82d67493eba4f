/*
 * Shows a hero before and after its next phase or star, with the materials this takes, and carries
 * out the rise. `update` reloads the hero, matches owned heroes to the slots, previews the result
 * and enables the button. A tap repeats the checks, asks about losses and sends the request. The
 * reply is written to the player's data first, then the new hero is revealed and the pop-up
 * closes.
 */
#include "core/strings.h"
#include "game/global/dialogs.h"
#include "game/global/global_data.h"
#include "game/global/heroes.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/navigation.h"
#include "game/global/screen_ids.h"
#include "game/global/sound_manager.h"
#include "game/global/teams.h"
#include "game/global/textures.h"
#include "game/module/talent.h"
#include "game/ports/guide.h"
#include "game/ui/overlay/draw_reveal.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/screen_table.h"
#include "net/operations.h"
#include "rules/heroes/training.h"
#include "rules/player_record.h"
#include "screens/heroes/hero_changes.h"
#include "screens/heroes/hero_lists.h"
#include "screens/heroes/hero_texts.h"
#include "screens/heroes/lists/task_lists.h"
#include "screens/heroes/lists/task_rows.h"
#include "screens/heroes/rise/rise_box.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kTitle{20087};
constexpr MessageId kRise{20092};
constexpr MessageId kFosterPending{10165};
constexpr MessageId kBelowLevelCap{90018};
constexpr MessageId kLacksCopies{90128};
constexpr MessageId kLacksMaterials{90019};
constexpr MessageId kOverLeadership{90024};
constexpr MessageId kLosesTalent{98037};
constexpr MessageId kLosesLevels{90368};
constexpr MessageId kUsesFostered{90020};

constexpr int kSlots = 5;
constexpr double kMargin = 25;
constexpr double kBoxTop = 74;
// The strip ends at 692 and the button starts 8 below it, at 700; being 70 high, it ends at 770,
// inside the panel's 790.
constexpr Rect kStrip{kMargin, 522, 590, 170};

/// A material's slot. Its item is the record to show, with "had" when a hero was found; without "id" it is not needed.
class ItemStarUpElement : public ItemAvatarStarUp {
protected:
    void init(const Value& slot) override {
        if (!slot["id"]) return addChild(createImage("UI_bg_card_2_0001"));
        // For a star rise the card is drawn with level 1 alone, whatever the record says; for a
        // phase rise it shows the record's own level and phase.
        const Value shown = slot["isPhase"] ? slot : Value::object({{"lv", 1}});
        addChild(setAvatar(key(), Caption::levelAndPhase, shown));
        visibleMask(!slot["had"]);
        // Calls the grandparent's version on purpose: the one in `ItemAvatarTask` would set the
        // mask again from `isEligible`, while here it depends on whether a hero was found.
        ItemOwnedAvatar::checkLock();
    }
    void onTRIGGERED() override {
        if (data()["id"]) setDetaiAvatar(data());
    }
};

/// Stores the risen hero, and gives its key.
std::string storeRise(const Value& reply, bool isPhaseUp) {
    const std::string oldKey = reply["params"]["aid"].text();
    const std::string key = isPhaseUp ? oldKey : getStarUpId(oldKey);
    HeroChanges::removeHeroes(reply["params"]["aids"]);
    Rules::rekeyHero($userData(), oldKey, key, HeroChanges::recordFrom(reply["data"], oldKey));
    // Otherwise the team selection would go on naming a key that the player's heroes no longer
    // have.
    if ($tempTeamSelect["id"] == oldKey) $tempTeamSelect.set("id", key);
    return key;
}

// Builds the hero from its key alone, so `storeRise` must have run before.
void reveal(const std::string& key) {
    overlay().clearAnimationLayer();
    overlay().popCasino({.kind = DrawResult::Kind::starUp, .items = {{Avatar(key)}}}, 0, MainConfig::$betterBgUiName);
}

/// Raises `GlobalData::$tempAvatarStarUp` by a phase or, once it has had them all, by a star.
class PanelStarUpStart : public PanelAvatarStarUp {
public:
    // Replaces the inherited list refresh entirely. This panel builds no tab bar, so `kind()` and
    // `mTabBar` must not be used in it.
    void update() override;

protected:
    void initializeHandler() override;
    void onTRIGGERED_closePanel() override;
    // `storeRise` may have changed the selected key, and this is where the selection is announced.
    void onREMOVED_FROM_STAGE() override { HeroChanges::announceTeamSelection(); }

private:
    // Any other phase type is treated as a star rise. The answer can change whenever `update`
    // reloads `mHero`.
    bool isPhaseUp() const { return mHero.getPhaseType() == Hero::kPhaseUp; }
    void setUIList();
    void setUIGroup();
    std::vector<std::string> materialKeys() const;

    void onTRIGGERED_btns();
    /// Asks about what the materials would take with them, then sends.
    void confirm();
    void confirmPith();
    void ask(const std::string& question, void (PanelStarUpStart::*next)());
    void send();

    // Copied once, so a later change of the global does not switch heroes. It must stay declared
    // before `mHero`, which is initialized from it.
    const std::string mKey = $tempAvatarStarUp["id"].text();
    Avatar mHero{mKey};
    /// The records of the materials found, in the order of their slots.
    std::vector<Value> mStarUpArr;
    bool mHasMaterials = false;
    bool mHasLevel = false;
    bool mHasLeadership = false;

    Ref<Container> mContent;
    Ref<QOZ_Scale9Button> mBtn_up;
};

void PanelStarUpStart::initializeHandler() {
    $mEventDispatcher->on(MainEvent::UPDATE_AVATAR_BETTER_START, this, &PanelStarUpStart::update);
    setPopPanelBg(getLanguageStr(kTitle), {.height = 790});
    add(createScale9Image("UI_bg_9slice_7_0000", kStrip.width, kStrip.height, {30, 20, 50, 30}), {kStrip.x, kStrip.y});
    add(GlobalTextStyle::getBitmapText(kStrip.width, 32, getLanguageStr(HeroText::kMaterials), 20, HeroText::kGold,
                                       HAlign::center),
        {kStrip.x, kStrip.y + 6});
    add(createImage("UI_equip_tag_0_0000"), {})->centerAt({_width / 2, kBoxTop + RiseBox::kSize.height / 2});
    mContent = add<Container>();

    mBtn_up = add(make<QOZ_Scale9Button>(getLanguageStr(kRise), 150, 70), {245, kStrip.bottom() + 8});
    mBtn_up->setName("rise");
    mBtn_up->onTap(this, &PanelStarUpStart::onTRIGGERED_btns);
    // Comes last, since `update` uses both `mContent` and `mBtn_up`.
    update();
}

void PanelStarUpStart::update() {
    // `send` hides the button once the rise is done. After a star rise `mKey` no longer names an
    // owned hero, so an update arriving then must not reload it.
    if (!mBtn_up->visible()) return;
    mHero = Avatar(mKey, HeroLists::rowOf(mKey));
    // Only a star rise needs the level cap: at level 59 of 60 a phase rise passes and a star rise
    // does not.
    mHasLevel = isPhaseUp() || mHero.lv >= mHero.getLvMax();
    if (checkIsTeamMember(mKey)) $tempUserLS = getLeaderShip();
    mHasLeadership = Rules::leadershipAllowsRise(heroTables(), $userData(), mKey, getLeaderShip());

    // Only `mContent` is rebuilt; the frame, strip and button lie outside it and stay. `setUIList`
    // must precede `setUIGroup` and the button's state, as it fills `mStarUpArr` and sets
    // `mHasMaterials`.
    mContent->disposeChildren();
    setUIList();
    setUIGroup();
    mBtn_up->setEnabled(mHasMaterials && mHasLevel && mHasLeadership);
    guide().nextGuideStep();
}

void PanelStarUpStart::setUIList() {
    const std::vector<std::string> needed = Rules::materialsFor(mHero);
    std::vector<Value> candidates = isPhaseUp() ? getPhaseUpItems(mHero.mData) : getStarUpItems(mHero.mData);
    mStarUpArr.clear();
    for (int i = 0; i < kSlots; ++i) {
        Value slot = Value::object();
        if (i < std::ssize(needed)) {
            // Takes the first candidate with the needed template, so the order of `candidates`
            // decides which hero is used up.
            const auto found = std::ranges::find(
                candidates, needed[i], [](const Value& hero) { return Rules::templateOf(hero["id"].text()); });
            if (found == candidates.end()) {
                slot =
                    Value::object({{"id", needed[i]}, {"lv", 1}, {"slv", 1}, {"phase", isPhaseUp() ? mHero.phase : 0}});
            } else {
                slot = mStarUpArr.emplace_back(*found);
                slot.set("had", true);
                // A hero can fill only one slot. If A is needed twice and one A is owned, the
                // first slot gets it, the second stays masked, and one found against two needed
                // leaves `mHasMaterials` false.
                candidates.erase(found);
            }
            slot.set("isPhase", isPhaseUp());
        }
        // Slots start at 55, 165, 275, 385 and 495; at 94 wide they leave gaps of 16, and the last
        // ends at 589, within the strip's 615.
        auto* element = mContent->add(make<ItemStarUpElement>(), {kStrip.x + 30 + i * 110, kStrip.y + 38});
        element->setData(slot);
        element->setName(concat("material", i));
    }
    mHasMaterials = mStarUpArr.size() >= needed.size();
}

void PanelStarUpStart::setUIGroup() {
    using Side = RiseBox::Side;
    const Value risen = Rules::recordAfterRise(mHero, mStarUpArr);
    // The preview needs the key the hero will have, since `RiseBox` builds its hero from "id".
    for (const char* field : {"id", "aid"}) risen.set(field, isPhaseUp() ? mKey : getStarUpId(mKey));
    mContent->add(make<RiseBox>(mHero.mData, Side::now), {kMargin, kBoxTop})->setName("before");
    mContent
        ->add(make<RiseBox>(risen, isPhaseUp() ? Side::afterPhase : Side::afterStar),
              {_width - kMargin - RiseBox::kSize.width, kBoxTop})
        ->setName("after");
}

std::vector<std::string> PanelStarUpStart::materialKeys() const {
    std::vector<std::string> keys;
    for (const Value& material : mStarUpArr) keys.push_back(material["id"].text());
    return keys;
}

// The first failed check picks the message: a hero below its cap that also lacks materials is told
// about the level.
void PanelStarUpStart::onTRIGGERED_btns() {
    // Any copy of the hero's template counts.
    if (Rules::templateOf(Rules::pendingFosterKey($userData())) == mHero.avatarData().id) {
        return popError(getLanguageStr(kFosterPending));
    }
    if (!mHasLevel) return popError(getLanguageStr(kBelowLevelCap), false, "A_1001_5");
    if (!mHasMaterials) return popError(getLanguageStr(isPhaseUp() ? kLacksCopies : kLacksMaterials));
    if (!mHasLeadership) return popError(getLanguageStr(kOverLeadership, "A"));
    if (std::ranges::any_of(materialKeys(), HeroLists::hasPendingFoster))
        return popError(getLanguageStr(kFosterPending));
    // Only a phase rise asks about talents and levels; a star rise goes on to the question about
    // fostered materials.
    isPhaseUp() ? confirm() : confirmPith();
}

// Stops at the first material with a talent, so just that one is named.
void PanelStarUpStart::confirm() {
    for (const Value& material : mStarUpArr) {
        if (!material["talent"]) continue;
        return ask(getLanguageStr(kLosesTalent, Talent(material["talent"].text()).my_HaloData.name),
                   &PanelStarUpStart::send);
    }
    // Strictly higher: for a hero at level 40, materials at 40 and 35 raise no question, but one
    // at 41 does.
    const bool losesLevels =
        std::ranges::any_of(mStarUpArr, [this](const Value& material) { return material["lv"].integer() > mHero.lv; });
    losesLevels ? ask(getLanguageStr(kLosesLevels), &PanelStarUpStart::confirmPith) : confirmPith();
}

void PanelStarUpStart::confirmPith() {
    formateBetterItemsError(materialKeys(), false).p ? ask(getLanguageStr(kUsesFostered), &PanelStarUpStart::send)
                                                     : send();
}

void PanelStarUpStart::ask(const std::string& question, void (PanelStarUpStart::*next)()) {
    popQuestion("", question, askTo(whileAlive(this, [this, next] { (this->*next)(); })));
}

// The first callback works from the reply and the kind of rise fixed at sending, and touches no
// panel member. What needs the panel is left to the second.
void PanelStarUpStart::send() {
    const Operation& operation =
        isPhaseUp() ? SendServiceAMFFun::send_user_phase_up : SendServiceAMFFun::send_user_star_up;
    operation(Value::object({{"aid", mKey}, {"aids", Value::arrayOf(materialKeys())}}),
              RecordHalf::keeping(
                  [](const Value& reply, bool isPhase) {
                      const std::string key = storeRise(reply, isPhase);
                      guide().guideWait();
                      SoundManager::getOnlyExample().playSound("avatarStarUp");
                      reveal(key);
                  },
                  isPhaseUp()),
              drawOn(this, [](PanelStarUpStart& shown) {
                  // Hidden before closing, which turns any further `update` into a no-op.
                  shown.mBtn_up->setVisible(false);
                  shown.closeSelf();
              }));
}

// Shows the hero screen's list again, if that screen exists; opening a pop-up from a card may have
// hidden it.
void PanelStarUpStart::onTRIGGERED_closePanel() {
    if (List* heroes = HeroLists::heroScreenList()) heroes->setVisible(true);
    PanelBase::onTRIGGERED_closePanel();
}

// The pop-up is refused when the player no longer has the hero named by the global.
const ScreenTable kScreens{
    Screen::popUp<PanelStarUpStart>(GlobalConstUIName::CENTER_STARUP_START)
        .updatedBy(MainEvent::UPDATE_AVATAR_STARUP_START)
        .unless([] { return !$userData()[PlayerRecord::avatars].has($tempAvatarStarUp["id"]); }),
};

}  // namespace
