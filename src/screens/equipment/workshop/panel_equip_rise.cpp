/*
 * Raises a piece's level for gold and shows the old values beside the new. send_rise_fun checks,
 * sends and lets re_equip_rise store the level and the gold; showRise then fades in the new
 * column, and updateAttUIs settles the screen when the fade ends. In automatic mode showRise also
 * sets the timer in mRepeat for the next request, so the loop runs from reply to reply. A refused
 * check, a second tap on the automatic button or closing the screen ends it through setAutomatic.
 */
#include "core/strings.h"
#include "game/global/dialogs.h"
#include "game/global/equipment.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/screen_ids.h"
#include "game/global/textures.h"
#include "game/global/ui_names.h"
#include "game/global/vip.h"
#include "game/ports/guide.h"
#include "game/ports/top_bar.h"
#include "game/ui/effects/effect.h"
#include "game/ui/equipment/equip_views.h"
#include "game/ui/equipment/item_equip.h"
#include "game/ui/game.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/screen_table.h"
#include "net/operations.h"
#include "rules/player_record.h"
#include "screens/equipment/common/bag.h"
#include "screens/equipment/common/controls.h"
#include "screens/equipment/common/hints.h"
#include "screens/equipment/workshop/equip_function.h"
#include "screens/equipment/workshop/panel_workshop.h"

using namespace EquipControls;
using GlobalData::$userData;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kTitle{90411}, kHelp{90517}, kLevel{20079}, kStartAuto{90689}, kStopAuto{90690};
constexpr MessageId kAtCap{90083}, kNoPiece{90084}, kGreat{50004}, kPerfect{50003};

/// In the reply.
constexpr int kNewLevel = 0, kGoldLeft = 1;
constexpr char kRiseTalk[] = "M4_2";
constexpr int kHintProgress = 20;

constexpr double kFadeSeconds = 1;
// Longer than the fade of 1 second, so the new values have settled for half a second before the
// next automatic request goes out.
constexpr double kRepeatSeconds = 1.5;
constexpr double kWordHeight = 0.65;

constexpr double kHeight = 680;
constexpr Rect kPlate{132, 128, 480, 350};
constexpr Point kCurrentValues{160, 146};
constexpr Point kNewValues{450, 146};
constexpr double kSlideIn = 30;
constexpr double kLineGap = 34;
constexpr int kFirstExtraRow = 5;
constexpr double kButtonsY = 560;
constexpr Color kGreen = 0x00FF33;

/// A piece's values at a level: with their names, or as what a rise has brought.
Ref<Container> getAttBase(const Equip& piece, int level, bool isNew) {
    const auto box = make<Container>();
    box->setName(isNew ? "newValues" : "values");
    // Row 0 belongs to the name. The new column has none but starts at 1 as well, so its values
    // stand level with the old ones.
    int row = 1;
    const auto addLine = [&](const std::string& named, int value) {
        Point place{0, row++ * kLineGap};
        if (isNew) {
            box->add(GlobalFunction::createImage(GlobalConstUIName::UI_EQUIP_TAG_0_), place + Point{0, 9});
            place.x += 30;
        }
        box->add(EquipViews::makeWords(isNew ? concat(value) : named, 22, isNew ? kGreen : kWhite), place);
    };
    const auto addGains = [&](const std::vector<EquipTexts::Attribute>& attributes) {
        for (const auto& [name, value] : attributes) addLine(concat(name, " +", value), value);
    };

    if (!isNew) box->addChild(EquipViews::makeWords(piece.equipData().name, 22, kGold));
    addLine(getLanguageStr(kLevel, level), level);
    addGains(EquipTexts::mainAttributes(piece, level));
    // Secondary values start at row 5 or lower down: level and two main attributes fill rows 1 to
    // 3, so row goes from 4 to 5, at y 170. With four main attributes it is 6 already and stays.
    row = std::max(row, kFirstExtraRow);
    addGains(EquipTexts::secondaryAttributes(piece, level));
    if (std::ranges::any_of(EquipTexts::allSecondaries(piece), &EquipTexts::Secondary::isCarried)) {
        const EquipTexts::Attribute potential = EquipTexts::potential(piece, level);
        addLine(potential.line(), potential.value);
    }
    return box;
}

/// Where a gain stands among the possible ones, in the order of their texts; -1 for any other.
int gradeOf(int gain) {
    const Value gains = GlobalData::$mConfig_simple["equip_multiple"];
    if (!gains.has(gain)) return -1;
    // Keys are compared as text. With 1, 2 and 10 as keys, a gain of 10 gets 1, because "10" sorts
    // before "2", and a gain of 2 gets 2.
    return static_cast<int>(std::ranges::count_if(gains.keys(), [&](const auto& key) { return key < concat(gain); }));
}

void re_equip_rise(const Value& reply) {
    // A level or a balance of another kind is a spoilt reply's, and the next login brings the server's.
    const Value level = reply["data"][kNewLevel];
    // The piece may have left the bag while the request ran; then there is no record to raise, but
    // the gold is handled all the same.
    const Value record = Bag::pieces()[reply["params"]["eqid"]];
    if (record.isObject() && PlayerRecord::isFigure(level)) record.set("lv", level);
    PlayerRecord::storeIfFits($userData(), PlayerRecord::gold, reply["data"][kGoldLeft]);
    topBar().updateGold();
    Bag::rememberTeamPower();
    playSound("E_9008");
    guide().doModuleGuide(EquipHints::kRise, kHintProgress);
}

/// Raises a piece's level for gold: once, or for a VIP again and again until something stops it.
class PanelEquipRise : public PanelWorkshop {
    void initializeHandler() override {
        setPopPanelBg(getLanguageStr(kTitle), {.height = kHeight});
        if (!hasPiece()) return setChangeStatusUI();
        setEquipUIs();
        mCurrEquip->setY(kPlate.y + 8);
        add(EquipViews::makeDarkPlate({kPlate.width, kPlate.height}), {kPlate.x, kPlate.y});
        addButtons();
        addHelpLink(kHelp, MainConfig::SERVER_ADDRESS_HELP_ADD_RISE);
        // Last, because it writes to the cost line and the button that addButtons makes.
        updateAttUIs();
    }

    void addButtons() {
        const bool offersAuto = GlobalFunction::checkIOSvip() &&
                                GlobalFunction::getVipLv() >= GlobalData::tables().equipment().autoRiseVipLevel();
        mBtn_to = add(makeButton("mbtn_to", labelOf(EquipFunction::rise)), {340, kButtonsY});
        mBtn_to->onTap(this, [this] {
            // The handler looks at enabled itself, so a tap on the greyed button sends nothing.
            if (mBtn_to->enabled()) send_rise_fun();
        });
        // Above the two buttons at (240, 505), or left of the single one at (140, 577).
        mCost = add(makeCostLine(0), offersAuto ? Point{240, kButtonsY - 55} : Point{140, kButtonsY + 17});
        if (!offersAuto) return;
        mBtn_riseByonce = add(makeButton("mbtn_risebyonce", kStartAuto), {150, kButtonsY});
        mBtn_riseByonce->onTap(this, [this] {
            setAutomatic(!mIsAutomatic);
            if (mIsAutomatic) send_rise_fun();
        });
    }

    void updateAttUIs() {
        const Equip current = piece();
        showValues(current);
        mCost->setTxt2(concat(current.getRiseGold()));
        // A price of 0 greys the button. In automatic mode it stays as setAutomatic left it.
        if (!mIsAutomatic) mBtn_to->setEnabled(current.getRiseGold() != 0);
        checkGuide();
    }

    void showValues(const Equip& shown) {
        // checkGuide reads a null mBox_dataUp as no rise on show, so the new column has to go here
        // too.
        discard(mBox_dataUp);
        discard(mBox_data);
        mBox_data = add(getAttBase(shown, shown.lv, false), kCurrentValues);
    }

    void setAutomatic(bool automatic) {
        mIsAutomatic = automatic;
        // Drops a waiting repeat whichever way the mode changes, so a planned request cannot
        // outlive the mode that planned it.
        mRepeat.reset();
        // Without the automatic button there is nothing to lock. Closing an empty screen comes
        // through here as well, when mBtn_to was never made.
        if (!mBtn_riseByonce) return;
        mCurrEquip->setTouchable(!automatic);
        _spRule->setTouchable(!automatic);
        mBtn_to->setTouchable(!automatic);
        mBtn_to->setEnabled(!automatic);
        mBtn_riseByonce->setText(getLanguageStr(automatic ? kStopAuto : kStartAuto));
    }

    /// Says why not, too.
    bool canRise() const {
        // The piece comes first, since the later checks read it. A piece at the cap with too
        // little gold gets the gold message.
        if (!hasPiece()) {
            GlobalFunction::popError(getLanguageStr(kNoPiece));
        } else if ($userData()[PlayerRecord::gold].number() < piece().getRiseGold()) {
            popNotEnoughGold();
        } else if (piece().lv >= GlobalFunction::getEquipRiseMaxLv()) {
            GlobalFunction::popError(getLanguageStr(kAtCap));
        } else {
            return true;
        }
        return false;
    }

    void send_rise_fun() {
        if (!canRise()) return setAutomatic(false);
        // piece() is read while sending and reaches showRise as the values before the rise. A
        // reply with empty data is neither stored nor drawn.
        SendServiceAMFFun::send_user_equip_rise(
            Value::object({{"eqid", mKey}, {"lv", piece().lv}}),
            [](const Value& reply) {
                if (reply["data"]) re_equip_rise(reply);
            },
            drawOn(
                this,
                [](PanelEquipRise& shown, const Value& reply, const Equip& before) {
                    if (reply["data"]) shown.showRise(before);
                },
                piece())
                .orElse([](const Value& reply) {
                    if (reply["data"]) Bag::refreshLists();
                }));
    }

    /// The old values stay, and the cost with them, until the new ones have faded in beside them.
    void showRise(const Equip& before) {
        const int level = piece().lv;
        showValues(before);
        // The old piece is reckoned at the new level. The column starts 30 to the left, at x 420,
        // and slides to 450.
        mBox_dataUp = add(getAttBase(before, level, true), kNewValues - Point{kSlideIn, 0});
        mBox_dataUp->setAlpha(0);
        tween(mBox_dataUp, kFadeSeconds).fadeTo(1).xTo(kNewValues.x).ease(Ease::out).onComplete(this, [this] {
            updateAttUIs();
            game().setTouchable(true);
            guide().checkGuide(kRiseTalk, whileAlive(this, [this] { checkGuide(); }));
        });
        checkGuide();
        celebrate(gradeOf(level - before.lv));
        popEffectOnIcon(Effect::named("e016").with("sc", 2));
        // A single rise locks the whole game until the fade ends, so no second tap gets in.
        // Automatic rising leaves touch on, or its stop button would be dead.
        if (mIsAutomatic) {
            after(&mRepeat, kRepeatSeconds, whileAlive(this, [this] { send_rise_fun(); }));
        } else {
            game().setTouchable(false);
        }
    }

    void celebrate(int grade) {
        // Grades 0 and -1 pass without a word, 1 is great, and 2 or more is perfect.
        if (grade <= 0) return;
        // During automatic rising the word of the rise before may still be on show.
        dropWord();
        mWord = grade == 1 ? overlay().popSuperWord(kGreat, WordEntrance::stamp, kWordHeight)
                           : overlay().popSuperWord(kPerfect, WordEntrance::converge, kWordHeight);
    }

    void dropWord() {
        if (mWord) mWord->dispose();
    }

    void checkGuide() {
        overlay().clearIfNoGuide();
        const bool isRising = mBox_dataUp != nullptr;
        if (!isRising && piece().lv < EquipHints::kRisenLevel && EquipHints::isDue(EquipHints::kRise)) {
            EquipHints::pointAt(mBtn_to);
        }
    }

    void onTRIGGERED_closePanel() override {
        setAutomatic(false);
        PanelWorkshop::onTRIGGERED_closePanel();
    }

    void onREMOVED_FROM_STAGE() override {
        // The screen can go in mid-fade, before onComplete has given touch back.
        game().setTouchable(true);
        dropWord();
        PanelWorkshop::onREMOVED_FROM_STAGE();
    }

    /// The new values, while they fade in.
    Ref<Container> mBox_dataUp;
    Ref<QOZ_MutilTextFieldIcon> mCost;
    Ref<QOZ_Scale9Button> mBtn_to;
    /// Only for a VIP.
    Ref<QOZ_Scale9Button> mBtn_riseByonce;
    Weak<Container> mWord;
    Scope mRepeat;
    bool mIsAutomatic = false;
};

const ScreenTable kScreens{Screen::popUp<PanelEquipRise>(GlobalConstUIName::EQUIP_FUN_RISE)};

}  // namespace
