/*
 * Adds magic to a piece of equipment, paid in dust of the matching kind. A tap on a kind's button
 * goes through toMagic, which checks the dust and asks for consent once, and then send. The reply
 * changes the shared data in re_add_magic, and showMagic redraws the screen from that data rather
 * than from the reply. The wheel shows the piece's set mark, and a touch on it lists the set
 * bonuses.
 */
#include "core/strings.h"
#include "game/global/dialogs.h"
#include "game/global/equipment.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/screen_ids.h"
#include "game/ui/equipment/equip_views.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "net/operations.h"
#include "rules/workshop.h"
#include "screens/equipment/common/bag.h"
#include "screens/equipment/common/controls.h"
#include "screens/equipment/common/dust.h"
#include "screens/equipment/workshop/equip_function.h"
#include "screens/equipment/workshop/magic_wheel.h"
#include "screens/equipment/workshop/panel_workshop.h"

using namespace EquipControls;
using namespace EquipViews;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kGear{20006}, kHelp{90203}, kPrice{90493}, kReallyEnchant{90202}, kNeedDust{90199};
constexpr MessageId kSetTitle{90205}, kSetBonus{90206}, kSetFootnote{90207};
// Indexed by kind, as Dust::TXT_COLOR is, so a kind that gets a button needs its entry here. The
// question before the first purchase uses the same texts.
constexpr MessageId TXT_STR[] = {90193, 90194, 90195, 90196};

constexpr char kEnchanter[] = "A_1098_6";
constexpr int kEnchantedFrame = 6;
constexpr Color kUnlit = 0x666666;

constexpr Point kWheel{320, 255};
constexpr double kButtonsY = 420;
constexpr double kButtonStep = 150;
constexpr Point kDustBar{30, 640};

Rules::MagicConfig config() {
    return Rules::MagicConfig(GlobalData::tables());
}

/// One kind of magic, centred on its x: what it adds, its maximum, its button and its price.
class QOZ_MagicButton : public Container {
public:
    QOZ_MagicButton(int kind, int value) {
        const Color color = Dust::TXT_COLOR[kind];
        // Parts are placed at x 0 and then centred on it, so a caller who sets the button's x sets
        // the middle of the column.
        const auto addCentred = [this](const auto& part, double y) {
            add(part, {0, y})->centerX(0);
            return part;
        };
        const char* plus = MainConfig::$isEnglish ? " +" : "+";
        mTxt_attr = addCentred(makeWords(concat(EquipTexts::magicAdds(kind), plus, value), 20, color), 0);
        addCentred(makeWords(concat("(MAX", config().max(kind), ")"), 18, 0xFFCC33), 30);
        mBtn = addCentred(makeButton(concat("magic", kind), TXT_STR[kind], {136, 70}), 66);
        if (MainConfig::$isEnglish) mBtn->label()->setFontSize(18);

        const auto price = make<QOZ_MutilTextFieldIcon>(getLanguageStr(kPrice), concat(" ", config().price(kind)),
                                                        Dust::icon(kind), color, color, MainConfig::$isEA ? 16 : 20);
        price->setIconScale(0.6);
        addCentred(price, 142);
    }

    /// The value hops six times.
    void startClip() {
        constexpr double kSeconds = 1.8, kHops = 6, kHopHeight = 10;
        // The absolute sine touches 0 at each multiple of pi, so an angle from 0 to 6 pi makes six
        // arches of at most 10 units. It starts and ends at y 0, where the constructor put the
        // text.
        tween(mTxt_attr, kSeconds).animate(0, kHops * kPi, [label = mTxt_attr.get()](double angle) {
            label->setY(-kHopHeight * std::abs(std::sin(angle)));
        });
    }

    Ref<QOZ_Scale9Button> mBtn;

private:
    Ref<TextField> mTxt_attr;
};

void askInColourOf(int kind, const std::string& question, std::function<void()> agreed) {
    const Color color = Dust::TXT_COLOR[kind];
    DialogOptions options = GlobalFunction::askTo(std::move(agreed));
    options.aid = kEnchanter;
    GlobalFunction::popAlert("", Tools::formatLineX(question, {kWhite, color, color, color}), options);
}

/// What each size of set gives; lit as far as the piece's wearer has come.
void popSetBonuses(const Equip& piece) {
    // A negative position means that nobody wears the piece, and then no line is lit. Otherwise
    // the tens go on as the wearer: position 23 gives 2.
    const int position = GlobalFunction::checkEquipHasUsed(piece.id);
    const int worn = position < 0 ? 0 : GlobalFunction::checkIsSympSameCount(piece.symp, position / 10);
    const Palette lit{kWhite, kUnlit, 0xFFFF00, piece.getSympColor()};
    const Palette unlit{kUnlit, kUnlit, kUnlit, kUnlit};

    std::string lines;
    // A piece without a set mark (symp below 0) skips the loop and gets the footnote alone. With 4
    // worn, the lines for up to 4 are lit and the line for 5 stays grey.
    for (int count = Rules::MagicConfig::kSmallestSet; piece.symp >= 0 && count <= config().largestSet(); ++count) {
        const std::string line = getLanguageStr(kSetBonus, count, piece.getSympStr(), piece.getSympTypeStr(),
                                                config().setBonus(piece.symp, count));
        lines += Tools::formatLineX(line, worn >= count ? lit : unlit) + "<br>";
    }
    lines += Tools::formatLineX(getLanguageStr(kSetFootnote), unlit);
    GlobalFunction::popAlert(getLanguageStr(kSetTitle, piece.getSympStr()), lines);
}

void re_add_magic(const Value& reply) {
    // Kind and piece come from the echoed params, so storing needs nothing from the screen, which
    // may have closed by now.
    const int kind = reply["params"]["color"].integer();
    playSound("E_9020", 1.5);
    // The reply carries no balance.
    Dust::held().add(kind, -config().price(kind));
    Bag::storeIfSamePiece(reply["params"]["eqid"], reply["data"]);
    Bag::rememberTeamPower();
}

/// Spends dust on a piece's magic, which may also change its set mark.
class PanelEquipMagic : public PanelWorkshop {
    void initializeHandler() override {
        setPopPanelBg(getLanguageStr(kGear) + getLanguageStr(labelOf(EquipFunction::magic)));
        // Nothing below is built without a piece, so mDust and mWheel stay null.
        if (!hasPiece()) return setChangeStatusUI(Glow{{1, 0.39, 1, 0.76}, {1, 0.39, 1, 0.08}, {0.6, 0.2, 1, 0.2}});
        setEquipUIs();
        mDust = add(make<DustBar>(), kDustBar);
        setTxt();
        setDustBtn();
        mWheel = add(make<MagicWheel>(piece().symp), kWheel);
        mWheel->onTouchEnded(this, [this] { popSetBonuses(piece()); });
        addHelpLink(kHelp, MainConfig::SERVER_ADDRESS_HELP_ADD_MAGIC);
    }

    void setTxt() {
        const Equip shown = piece();
        setNameAndLevel();
        if (shown.symp < 0) return;
        for (const int column : {0, 1}) {
            const Ref<Container> line = makeMagicLine(shown.magic, column, 1, 20, kWhite);
            if (line) mBox_data->add(line, {column * 190.0, kThirdLineY + 2});
        }
    }

    // Rebuilds the whole row, since values and prices are fixed when a button is made. The default
    // of -1 matches no kind, so no value hops.
    void setDustBtn(int justEnchanted = -1) {
        const Equip shown = piece();
        discard(mBox_team);
        mBox_team = add(make<Container>(), {0, kButtonsY});
        for (int kind = 0; kind < Rules::kMagicKinds; ++kind) {
            if (!Rules::isMagicKindOpen(shown, kind)) continue;
            auto* option = mBox_team->add(make<QOZ_MagicButton>(kind, shown.magic[kind]), {kind * kButtonStep, 0});
            option->mBtn->onTap(this, [this, kind] { toMagic(kind); });
            if (kind == justEnchanted) option->startClip();
        }
        // With kinds 0 to 2 open the buttons' middles are at 0, 150 and 300; on a width of 640 the
        // box then starts at (640 - 300) / 2 = 170.
        mBox_team->setX(std::trunc((_width - kButtonStep * (mBox_team->numChildren() - 1)) / 2));
    }

    void toMagic(int kind) {
        const int price = config().price(kind);
        // The dust is checked before the question, so a press that falls short does not use up the
        // one confirmation.
        if (Dust::held()[kind].integer() < price) {
            askInColourOf(kind, getLanguageStr(kNeedDust, price, Dust::name(kind)),
                          whileAlive(this, [this] { leaveForSale(); }));
        } else if (!std::exchange(mStatus_toMagic, true)) {
            askInColourOf(kind, getLanguageStr(kReallyEnchant, price, Dust::name(kind), getLanguageStr(TXT_STR[kind])),
                          whileAlive(this, [this, kind] { send(kind); }));
        } else {
            send(kind);
        }
    }

    void leaveForSale() {
        closeSelf();
        router()->reSetLastPanel_ID();
        // Set before the event and the new screen, so that both find the sale tab chosen.
        GlobalData::$tempEquipFunId = tabOf(EquipFunction::sell);
        GlobalData::$mEventDispatcher->dispatch(MainEvent::UPDATE_PANEL_EQUIPBASE_INDEX);
        showScreen(GlobalConstUIName::EQUIP_FUN_CHANGE_BASE);
    }

    void send(int kind) {
        // The mark is read now, while the piece still has its old one, and handed to showMagic for
        // comparison. A reply that cannot be drawn here refreshes the lists instead.
        SendServiceAMFFun::send_user_add_magic(
            Value::object({{"eqid", mKey}, {"color", kind}, {"dust", config().price(kind)}}), re_add_magic,
            drawOn(this, &PanelEquipMagic::showMagic, kind, piece().symp).orElse(Bag::refreshLists));
    }

    void showMagic(int kind, int markBefore) {
        mDust->updateDustNum();
        setTxt();
        setDustBtn(kind);
        setEquipUIs(kEnchantedFrame);
        // The wheel is told only of a changed mark; magic can also leave the mark as it was.
        if (piece().symp != markBefore) mWheel->showSymp(piece().symp);
    }

    Ref<Container> mBox_team;
    Ref<MagicWheel> mWheel;
    Ref<DustBar> mDust;
    /// Only the first press on this screen asks, whatever the answer was.
    bool mStatus_toMagic = false;
};

const ScreenTable kScreens{Screen::popUp<PanelEquipMagic>(GlobalConstUIName::EQUIP_FUN_MAGIC)};

}  // namespace
