/*
 * Lets the player feed books to the selected one. The picks live in a global selection that the
 * selection screen and the automatic pick also fill, and update reads it to set the buttons,
 * slots, chance and cost. Feeding sends the picked keys; one function then brings the bag, the
 * picks and the gold up to date, and another plays the effects. The slots are refilled only after
 * those effects, so that the fed books can be seen to vanish.
 */
#include "core/strings.h"
#include "game/command/hero_managers.h"
#include "game/global/dialogs.h"
#include "game/global/equipment.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/screen_ids.h"
#include "game/global/textures.h"
#include "game/global/ui_names.h"
#include "game/ports/top_bar.h"
#include "game/ui/effects/display_tools.h"
#include "game/ui/effects/effect_player.h"
#include "game/ui/equipment/equip_views.h"
#include "game/ui/equipment/item_equip.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "net/operations.h"
#include "rules/player_record.h"
#include "rules/workshop.h"
#include "screens/equipment/common/controls.h"
#include "screens/equipment/common/pick_bar.h"
#include "screens/equipment/workshop/book_food.h"
#include "screens/equipment/workshop/equip_function.h"
#include "screens/equipment/workshop/panel_workshop.h"

using namespace EquipControls;
using namespace EquipViews;
using namespace GlobalData;
using GlobalFunction::popError;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kBooks{20267}, kHelp{90519}, kFoodHeading{20407}, kChance{20408};
constexpr MessageId kSkillAtTop{90238}, kNoSpareBook{90457}, kNotice{90010}, kPickFirst{97004};

constexpr char kScholar[] = "A_1008_3";
constexpr double kConsumeSeconds = 0.7;

constexpr double kHeight = 640;
constexpr Rect kFoodBox{30, 250, 580, 240};
constexpr Point kFirstSlot{55, 318};
constexpr double kSlotStep = 110;
constexpr double kFiguresY = 432;
constexpr double kButtonsY = 520;

/// A place for one book that is to be fed; its item is that book's key, or empty.
class ItemEquipBook : public ItemEquipBase {
public:
    /// The book fades away in a flash.
    void setClip_to() {
        // A slot without a book has no picture, so it shows neither flash nor fade.
        if (!mEquipUI) return;
        DisplayTools::addEffectOne(
            Effect::named("e024").with("sc", 2).at({kPictureSide / 2, kPictureSide / 2}).in(this));
        tween(mEquipUI, 0.5).fadeTo(0);
    }

private:
    void init(const Value& key) override {
        addChild(GlobalFunction::createImage("UI_equip_bg_3_0005"));
        // An empty key, or one that is no longer in the bag, finds no record, and the slot shows
        // its background alone.
        if (const Value record = Bag::pieces()[key]) setEquip(key.text(), record, {});
    }

    void layoutWH() override { setSize(kPictureSide, kPictureSide); }

    void onTRIGGERED() override {
        // A book at the highest level gets the refusal message instead of the selection screen, as
        // feeding could not raise it.
        if (!refuseTopBook($tempEquipCurrSelected)) showPopUp(GlobalConstUIName::EQUIP_FUN_BOOK_SELECT);
    }
};

/// The food is gone whatever the outcome.
void re_bookUP(const Value& reply) {
    // The key is taken from the request's parameters and not from the current selection, which may
    // have changed during the wait.
    const std::string key = reply["params"]["eqid"].text();
    // The level has to be read before the returned record is stored. Comparing it with the level
    // afterwards is how a success is told from a failure.
    const int levelBefore = Equip::owned(key).slv;
    playSound("avatarLvUp");
    for (const Value& food : reply["params"]["eqids"].elements()) Bag::pieces().erase(food);
    Bag::storeIfSamePiece(key, reply["data"]["equip"]);
    if (Equip::owned(key).slv > levelBefore) {
        overlay().popSuperWord(GlobalConstUIName::UI_BOOK_UP_WORDS, WordEntrance::converge, 0.46);
    }
    // The picks name pieces that have just been erased from the bag, so they may not stay
    // selected.
    $tempFoodForBook.clear();
    PlayerRecord::storeIfFits($userData(), PlayerRecord::gold, reply["data"]["gold"]);
    topBar().updateGold();
    Bag::rememberTeamPower();
    Bag::refreshLists();
}

/// Gives up other skill books for a chance to raise the selected one.
class PanelEquipBook : public PanelWorkshop {
    void initializeHandler() override {
        const MessageId feedLabel = labelOf(EquipFunction::book);
        setPopPanelBg(getLanguageStr(kBooks) + getLanguageStr(feedLabel), {.height = kHeight});
        // Without a piece the method returns before any button, slot or listener is made, so the
        // rest of the setup can count on one.
        if (!hasPiece()) return setChangeStatusUI(Glow{{0, 1, 0, 0.76}, {}, {1, 1, 0, 0.2}});
        setEquipUIs();
        setTxt();
        addFoodBox();
        mBtn_clear = add(makeButton("btn_name_clear", PickBar::clearLabel(false)), {150, kButtonsY});
        mBtn_clear->onTap(this, &PanelEquipBook::onTRIGGERED_select);
        mBtn_to = add(makeButton("feed", feedLabel), {340, kButtonsY});
        mBtn_to->onTap(this, &PanelEquipBook::onTRIGGERED_book);
        addHelpLink(kHelp, MainConfig::SERVER_ADDRESS_HELP_ADD_BOOK);
        // The first update comes after the controls are made, because it writes to the buttons,
        // the slots and both lines of figures.
        update();
        $mEventDispatcher->on(MainEvent::UPDATE_BOOK_SELECTED_DATA, this, &PanelEquipBook::update);
    }

    void addFoodBox() {
        add(makeDarkPlate({kFoodBox.width, kFoodBox.height}), {kFoodBox.x, kFoodBox.y});
        add(makeLine(getLanguageStr(kFoodHeading), kFoodBox.width, 20, kGold, HAlign::center),
            {kFoodBox.x, kFoodBox.y + 16});
        for (int index = 0; index < std::ssize(mSlots); ++index) {
            // The slots stand 110 apart: the third, with index 2, is at x = 55 + 220 = 275.
            mSlots[index] = add(make<ItemEquipBook>(), kFirstSlot + Point{index * kSlotStep, 0});
            mSlots[index]->setName(concat("food", index));
        }
        mChance = add(makeWords("", 20, kWhite), {100, kFiguresY + 3});
        mCost = add(makeCostLine(0), {370, kFiguresY});
    }

    void setTxt() {
        setNameAndLevel();
        mBox_data->add(makeSkillInfo(piece(), {460, 84}, 18, kWhite), {0, kThirdLineY});
    }

    void update() override {
        checkBtn_selectStatus();
        setFood();
    }

    void checkBtn_selectStatus() {
        // The same button picks or clears, and its label follows whether there are picks. The feed
        // button works only when there are some.
        mBtn_clear->setText(getLanguageStr(PickBar::clearLabel(!$tempFoodForBook.empty())));
        mBtn_to->setEnabled(!$tempFoodForBook.empty());
    }

    // With nothing picked the cost line shows 0.
    int price() const { return $tempFoodForBook.empty() ? 0 : piece().getBookUpGold(); }

    void setFood() {
        Bag::Keys food = $tempFoodForBook.ids();
        // The chance is in whole hundredths already; cutting it again would lose one to the binary fraction.
        const double percent = roundHalfUp(GlobalFunction::getEquipBookUpP(food, mKey) * 100);
        mChance->setText(getLanguageStr(kChance, concat(percent, "%")));
        mCost->setTxt2(concat(price()));
        // The list is filled up with empty keys, so that every slot is set and those without a
        // book are emptied. This comes after the chance, which is worked out from the picked keys
        // alone.
        food.resize(mSlots.size());
        for (std::size_t index = 0; index < mSlots.size(); ++index) mSlots[index]->setData(food[index]);
    }

    void onTRIGGERED_select() {
        // A tap with picks present drops them all; without picks it chooses cheap books by itself.
        // Either way the whole display is brought up to date.
        $tempFoodForBook.empty() ? checkBookFood() : $tempFoodForBook.clear();
        update();
    }

    void checkBookFood() {
        if (piece().slv >= heroTables()->topSkillLevel()) return popError(getLanguageStr(kSkillAtTop), false, kScholar);
        // False means that there was no book to choose from, which is told here. When there were
        // books but none was cheap, pickCheapest has already said so.
        if (!BookFood::pickCheapest(mKey)) popError(getLanguageStr(kNoSpareBook), false, BookFood::kLibrarian);
    }

    void onTRIGGERED_book() {
        // The server's keys of owned pieces all hold an "e".
        if ($tempFoodForBook.empty() || !::contains(mKey, "e")) {
            return GlobalFunction::popAlert(getLanguageStr(kNotice), getLanguageStr(kPickFirst));
        }
        // Gold equal to the price is enough.
        if (price() > $userData()[PlayerRecord::gold].number()) return popNotEnoughGold();
        // The first function stores the outcome and does not need the panel; the second draws on
        // it.
        SendServiceAMFFun::send_user_swallow_skillbook(
            Value::object({{"eqid", mKey}, {"eqids", Value::arrayOf($tempFoodForBook.ids())}}), re_bookUP,
            drawOn(this, &PanelEquipBook::showFeed));
    }

    // Redraws the raised piece and the buttons but leaves the slots alone. A full update here
    // would empty them, as the picks are cleared by now, and nothing would be left to fade.
    void showFeed() {
        setEquipUIs();
        setTxt();
        checkBtn_selectStatus();
        for (ItemEquipBook* slot : mSlots) slot->setClip_to();

        const Point middle = mCurrEquip->position() + ItemEquip::kPictureMiddle;
        const Ref<FrameClip> swirl = DisplayTools::newMc("UI_boss_clip_2_", middle.x, middle.y, 15);
        swirl->setScale(2);
        swirl->setClock(&AnimationClock::main());
        addChild(swirl);
        // The wait of 0.7 seconds outlasts the books' fade of 0.5. Only then is the swirl removed,
        // and setFood empties the slots and renews the chance and the cost.
        after(this, kConsumeSeconds, [this, swirl] {
            swirl->dispose();
            setFood();
        });
    }

    // There is one slot for each book that can be fed at once, the same limit at which the
    // automatic pick stops.
    std::array<ItemEquipBook*, Rules::kMostBooksFed> mSlots{};
    Ref<TextField> mChance;
    Ref<QOZ_MutilTextFieldIcon> mCost;
    Ref<QOZ_Scale9Button> mBtn_clear, mBtn_to;
};

const ScreenTable kScreens{Screen::popUp<PanelEquipBook>(GlobalConstUIName::EQUIP_FUN_BOOK)};

}  // namespace
