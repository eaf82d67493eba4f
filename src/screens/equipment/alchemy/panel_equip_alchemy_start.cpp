#include "game/global/awards.h"
#include "game/global/dialogs.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/merge.h"
#include "game/global/palettes.h"
#include "game/global/screen_ids.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_names.h"
#include "game/ui/effects/display_tools.h"
#include "game/ui/effects/effect.h"
#include "game/ui/equipment/equip_views.h"
#include "game/ui/game.h"
#include "game/ui/layout_ui_pop.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "net/operations.h"
#include "rules/player_record.h"
#include "rules/workshop.h"
#include "screens/equipment/alchemy/alchemy_views.h"
#include "screens/equipment/common/bag.h"
#include "screens/equipment/common/controls.h"
#include "screens/equipment/common/dust.h"

using namespace EquipControls;
using namespace EquipViews;
using namespace GlobalConstUIName;
using namespace GlobalData;
using EquipTexts::kInk;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kTitle{90691}, kSlotIsEmpty{90692}, kStart{90693}, kChooseStuff{90696}, kStuffIsPrecious{97628};
constexpr MessageId kReturns{90698}, kReturnLine{90699}, kGoldName{20162}, kMarksName{20272};
constexpr MessageId kStepDone{90701}, kAllDone{90700};

constexpr double kHeight = 820;
constexpr Point kNowBox{28, 110};
constexpr Point kNextBox{342, 110};
constexpr Rect kStuffPlate{40, 560, 560, 196};
constexpr Point kSlot{66, 590};
constexpr Point kReturnsCorner{176, 570};
constexpr double kLineGap = 24;
constexpr double kColumnStep = 205;

bool losesImprovements(const Equip& stuff) {
    return stuff.symp >= 0 || stuff.haloLv > 0 || std::ranges::any_of(stuff.magic, [](int value) { return value > 0; });
}

bool isFinished(const std::string& key) {
    return Equip::owned(key).getStar() >= Rules::AlchemyConfig(tables()).lastStar();
}

void refun(const Value& data, const std::string& key) {
    PlayerRecord::storeIfFits($userData(), PlayerRecord::my_equips, data[PlayerRecord::my_equips]);
    GlobalFunction::update_UserData(data);
    $mEventDispatcher->dispatch(MainEvent::UPDATE_ALCHEMY_SELECT);
    if (!isFinished(key)) return;
    const Value record = Bag::described(key);
    GlobalFunction::popAward({.type = "equip",
                              .msg = getLanguageStr(kAllDone),
                              .item = Value::object({{record["eid"].text(), 1}}),
                              .awardData = record});
}

/// One piece as it is and as the next step leaves it, and the piece that the step consumes.
/// Its data is the target's record with "id".
class PanelEquipAlchemyStart : public PanelBase {
public:
    explicit PanelEquipAlchemyStart(const Value& target) : mKey(target["id"].text()) {}

private:
    void initializeHandler() override {
        setPopPanelBg(getLanguageStr(kTitle), {.height = kHeight});
        createOtherUI();
        Image* arrow = add(DisplayTools::centred(GlobalFunction::createImage(UI_EQUIP_TAG_0_)),
                           {_width / 2, kNowBox.y + AlchemyStateBox::kSize.height / 2});
        arrow->setScale(1.5);

        add(makeParchment({kStuffPlate.width, kStuffPlate.height}), {kStuffPlate.x, kStuffPlate.y});
        setStuff({});
        add(makeButton("start", kStart),
            {kStuffPlate.right() - kButtonSize.width - 14, kStuffPlate.bottom() - kButtonSize.height - 12})
            ->onTap(this, &PanelEquipAlchemyStart::start);
        $mEventDispatcher->on(MainEvent::SELECT_ALCHEMY_STUFF, this, &PanelEquipAlchemyStart::onSaveSelectStuff);
    }

    void onSaveSelectStuff(const Event& choice) { setStuff(choice.data["id"].text()); }

    void createOtherUI() {
        discard(mNow);
        discard(mNext);
        mNow = add(make<AlchemyStateBox>(Equip::owned(mKey)), kNowBox);
        mNow->setName("now");
        mNext =
            add(make<AlchemyStateBox>(Equip(mKey, Rules::afterAlchemyStep(tables(), Bag::pieces()[mKey]))), kNextBox);
        mNext->setName("next");
    }

    /// An empty key shows the open slot.
    void setStuff(std::string key) {
        mStuffKey = std::move(key);
        discard(mStuffArea);
        mStuffArea = add<Container>();
        Container* slot = mStuffArea->add(mStuffKey.empty() ? makeOpenSlot() : makePicture(stuff()), kSlot);
        slot->setName("stuff");
        slot->onTouchEnded(this, [this] {
            setStuff({});
            showPopUp(PANEL_EQUIPALCHEMY_STUFF_SELECT, Bag::described(mKey));
        });
        if (mStuffKey.empty()) {
            mStuffArea->add(makeLine(getLanguageStr(kSlotIsEmpty), 410, 22, kInk), {kReturnsCorner.x, kSlot.y + 26});
        } else {
            update_expend_info();
        }
    }

    Equip stuff() const { return Equip::owned(mStuffKey); }

    /// Three lines in the first column, and the rest in the second.
    void update_expend_info() {
        constexpr int kLinesPerColumn = 3;
        mStuffArea->add(makeWords(getLanguageStr(kReturns), 20, kDarkRed), kReturnsCorner);
        int count = 0;
        const auto addLine = [&](const std::string& name, int amount) {
            const Point offset{count / kLinesPerColumn * kColumnStep, (1 + count % kLinesPerColumn) * kLineGap};
            mStuffArea->add(makeWords(getLanguageStr(kReturnLine, name, amount), 18, kInk), kReturnsCorner + offset);
            ++count;
        };
        const Rules::SaleReturn returns = Rules::saleReturn(tables(), $userData(), {mStuffKey});
        addLine(getLanguageStr(kGoldName), returns.gold);
        addLine(getLanguageStr(kMarksName), returns.mark);
        for (int kind = 0; kind < Rules::kMagicKinds; ++kind) {
            if (returns.dust[kind] != 0) addLine(Dust::name(kind), returns.dust[kind]);
        }
    }

    void start() {
        if (mStuffKey.empty()) {
            overlay().popWords(getLanguageStr(kChooseStuff));
        } else if (losesImprovements(stuff())) {
            GlobalFunction::popAlert(
                "", Tools::formatLineX(getLanguageStr(kStuffIsPrecious), GlobalTextStyle::COLOR_F_FFCC66),
                GlobalFunction::askTo(whileAlive(this, [this] { send_msg(); })));
        } else {
            send_msg();
        }
    }

    void send_msg() {
        SendServiceAMFFun::send_user_equip_alchemy(
            Value::object({{"eqids", Value::array({mKey, mStuffKey})}}),
            RecordHalf::keeping(
                [](const Value& reply, const std::string& key) {
                    playSound("gold");
                    if (!reply["data"]) return;
                    refun(reply["data"], key);
                    // It may have been closed, and opened again for any piece.
                    if (auto* shown = openPanel<PanelEquipAlchemyStart>(PANEL_EQUIPALCHEMY_START)) shown->showStep(key);
                },
                mKey));
    }

    void showStep(const std::string& refinedKey) {
        if (!Bag::pieces().has(mKey) || isFinished(mKey)) return closeWithAllAbove();
        setStuff({});
        if (refinedKey != mKey) return;
        const Point place = mNow->transformTo(&game()).apply(AlchemyStateBox::kPictureMiddle);
        overlay().popEffect(Effect::named("e008").with("sc", 1.2).at(place));
        createOtherUI();
        overlay().popWords(getLanguageStr(kStepDone));
    }

    void closeWithAllAbove() {
        LayoutUIPop& stack = *game().mLayoutUIPop;
        while (stack.top() && stack.indexOf(stack.top()) >= stack.indexOf(this)) stack.top()->closeSelf();
    }

    std::string mKey;
    std::string mStuffKey;
    Ref<AlchemyStateBox> mNow, mNext;
    Ref<Container> mStuffArea;
};

const ScreenTable kScreens{Screen::popUp<PanelEquipAlchemyStart, Value>(PANEL_EQUIPALCHEMY_START)};

}  // namespace
