/*
 * Lets the player pick a zone, either from pages with one area each or from a second pop-up that
 * lists the zones where the account already has characters. Both ways end in chooseZone, which
 * stores the id and then announces it; the login screen answers by closing the pop-up and
 * relabelling its zone button. The open zones and their areas are read once, when the pop-up is
 * built, and showPage filters that same list for each page.
 */
#include "screens/login/panel_service_change.h"

#include "editions/global_pfane.h"
#include "game/global/global_config.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/local_store.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/palettes.h"
#include "game/global/screen_ids.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/ui/item_base.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/html_text.h"
#include "game/ui/widgets/lists.h"
#include "net/operations.h"
#include "net/server_clock.h"
#include "rules/names.h"

using namespace GlobalData;
using namespace GlobalTextStyle;
using GlobalLanguageStr::escaped;
using GlobalLanguageStr::getLanguageStr;

namespace {

const ScreenTable kScreens{Screen::popUp<PanelServiceChange>(GlobalConstUIName::CENTER_SERVICE_CHANGE)};

constexpr MessageId kTitle{20418};
constexpr MessageId kMyZones{90535};
constexpr MessageId kNoCharacters{90541};
constexpr MessageId kNewZone{20153};
constexpr MessageId kBusyZone{20154};
constexpr MessageId kLevel{20004};
constexpr MessageId kCharacterName{90534};

const PanelBase::Frame kFrame{.height = 800, .width = 600};
constexpr double kListWidth = 540;
constexpr double kTileWidth = 255;
constexpr Size kZoneButton{220, 50};
constexpr double kPagerY = 155;

Ref<List> makeTiles(double height) {
    return makeList({kListWidth, height}, ListLayout::tiled());
}

/// The picture of a zone's button, with its name and how full it is.
Ref<QOZ_Scale9Button> makeZoneButton(const std::string& id) {
    // The button needs only the id, since the name and status are looked up in the zone table.
    // Both kinds of tile can therefore share this function.
    const Zones::Zone zone = Zones::zoneOf(id, $mConfig_zones[id]);
    const auto button =
        make<QOZ_Scale9Button>("", kZoneButton.width, kZoneButton.height, QOZ_Scale9Button::BUTTON_SMALL);
    button->setName(id);
    // Status 0 takes the new-zone wording and any other status the busy one. The name is escaped
    // because the finished text is read as markup.
    const std::string words = getLanguageStr(zone.status == 0 ? kNewZone : kBusyZone, escaped(zone.name), "");
    auto* label = button->add(getMessageText(words, COLOR_B_G_G_R, 1000), {});
    // A long label shrinks to leave 10 free on either side: the 220 wide button has room for 200,
    // so a label 250 wide is scaled to 0.8. The upper bound of 1 keeps short labels from being
    // enlarged.
    label->setScale(std::min(1.0, (kZoneButton.width - 20) / label->width()));
    label->centerAt({kZoneButton.width / 2, kZoneButton.height / 2});
    return button;
}

// The id must be stored before the event goes out, because the login screen's listener reads
// $mServiceID to label its button.
void chooseZone(const Value& id) {
    $mServiceID = id.text();
    $mEventDispatcher->dispatch(MainEvent::UPDATE_SERVICE_CHANGE);
}

/// Its item is a zone's id.
class ItemService : public ItemBase {
    void init(const Value& id) override {
        // The whole tile takes the tap.
        add(makeZoneButton(id.text()), {(kTileWidth - kZoneButton.width) / 2, 6})->setTouchable(false);
    }
    void layoutWH() override { setSize(kTileWidth, 62); }
    void onTRIGGERED() override {
        soundTriggered();
        chooseZone(data());
    }
};

/// Its item is a character's "zone", "level" and "name".
class ItemMyService : public ItemBase {
    void init(const Value& character) override {
        const auto addLine = [this](const std::string& text, Color color, double y) {
            add(getTextField(text, 20, color, HAlign::center, kTileWidth, 32), {0, y});
        };
        addLine(getLanguageStr(kLevel, character["level"]), 0xFFCC66, 6);
        addLine(getLanguageStr(kCharacterName, Rules::shownName(character["name"].text())), 0xFFFFFF, 34);
        // Only the button chooses the zone here, not the two lines of text above it. The zone is
        // read from the item's data at the time of the tap.
        add(makeZoneButton(character["zone"].text()), {(kTileWidth - kZoneButton.width) / 2, 70})->onTap(this, [this] {
            chooseZone(data()["zone"]);
        });
    }
    void layoutWH() override { setSize(kTileWidth, 130); }
};

// What the server is given to find the account's characters. Edition ed26 takes its session key
// from a different variable than the other editions; the remaining fields are filled alike.
Value credentials() {
    using namespace GlobalLocalStore;
    return Value::object({{"local_session_key", ""},
                          {"session_key", isEdition({"ed26"}) ? GlobalPFANE::ed26Level : $pf_token_curr},
                          {"sessionid", $pf_uid_curr},
                          {"pf", $pf_type_curr},
                          {"timestamp", $pf_timestamp},
                          {"sign", $pf_sign},
                          {"userid", $pf_userid},
                          {"time", GlobalConfig::ppw_timer}});
}

/// The zones in which the account has a character. It lies over the zone list, and closes with it.
class PanelServiceForMine : public PanelBase {
    void initializeHandler() override {
        setName(GlobalConstUIName::SERVICE_FORMINE);
        // The background has to exist before the reply is drawn, since showCharacters takes its
        // measurements from it.
        setPopPanelBg(getLanguageStr(kMyZones), kFrame);
        SendServiceAMFFun::send_user_get_user_zone(credentials(), {}, drawOn(this, [](auto& shown, const Value& reply) {
                                                       shown.showCharacters(reply["data"].elements());
                                                   }));
    }

    void showCharacters(std::vector<Value> characters) {
        const Rect frame = mImg9_baseBg->bounds();
        if (characters.empty()) {
            return add(getMessageText(getLanguageStr(kNoCharacters), COLOR_W_B_Y_O, 20), {})->centerAt(frame.center());
        }
        // A character whose zone is not in the zone table is dropped, as its button could show no
        // proper name or status.
        std::erase_if(characters, [](const Value& character) { return !$mConfig_zones.has(character["zone"]); });
        std::ranges::sort(characters, {}, [](const Value& character) {
            const std::string zone = character["zone"].text();
            // The negated level puts the highest first, and equal levels fall back to area and
            // then zone number. Level 50 in area 2 thus comes before level 30 in area 1, because
            // -50 is less than -30.
            return std::tuple(-character["level"].integer(), Zones::areaOf(zone), Zones::numberOf(zone));
        });
        // The list starts 110 below the top and is 150 shorter than the frame, so a frame of 800
        // gives it 650 and leaves 40 free at the bottom.
        mList = add(makeTiles(frame.height - 150), {frame.center().x - kListWidth / 2, 110});
        mList->setItems(std::move(characters), rowsOf<ItemMyService>());
    }
};

}  // namespace

void PanelServiceChange::initializeHandler() {
    setName(GlobalConstUIName::CENTER_SERVICE_CHANGE);
    setPopPanelBg(getLanguageStr(kTitle), kFrame);
    const Rect frame = mImg9_baseBg->bounds();

    const Rect well = {frame.center().x - kListWidth / 2, 240, kListWidth, 420};
    add(GlobalFunction::createScale9Image("UI_bg_9slice_5_0000", well.width, well.height, {30, 20, 50, 30}),
        {well.x, well.y});
    mList = add(makeTiles(380), {well.x, well.y + 20});

    auto* mine = add<QOZ_Scale9Button>(getLanguageStr(kMyZones), 220, 60, QOZ_Scale9Button::BUTTON_SMALL);
    mine->centerAt({frame.center().x, frame.bottom() - 78});
    mine->onTap(this, [this] { add<PanelServiceForMine>(); });

    // The server's time decides which zones are open, not the device's clock.
    mZones = Zones::open($mConfig_zones, SendAndSelect::serverNowMs());
    mAreas = Zones::areas(mZones, MainConfig::gameSpecial);
    // The arrows come after the areas, whose number decides whether they are visible, and before
    // showPage, which enables or disables both.
    mPrevious = addArrow("previous", -1);
    mNext = addArrow("next", 1);
    // Without an open zone there is no valid page index. The arrows are hidden in that case too,
    // so no tap can reach showPage.
    if (mAreas.empty()) return;
    // Opens at the current zone's area or, if that has no open zone, at the next higher one; this
    // relies on the areas being in ascending order. With areas 1, 2 and 4, area 3 gives index 2,
    // and area 5 gives index 3, which showPage brings back to 2.
    showPage(static_cast<int>(std::ranges::lower_bound(mAreas, Zones::areaOf($mServiceID)) - mAreas.begin()));
}

Ref<QOZ_Button> PanelServiceChange::addArrow(std::string name, int step) {
    constexpr double kScale = 0.7;
    constexpr double kReach = 140;
    auto* arrow = add<QOZ_Button>("", "UI_bg_btn10000", true);
    arrow->setName(std::move(name));
    // A step of -1 makes the horizontal scale -0.7, which mirrors the one arrow picture for the
    // left side.
    arrow->setScale(step * kScale, kScale);
    arrow->centerAt({$mStageWidth / 2 + step * kReach, kPagerY});
    arrow->setVisible(mAreas.size() > 1);
    arrow->onTap(this, [this, step] { showPage(mPage + step); });
    return arrow;
}

void PanelServiceChange::showPage(int index) {
    const int last = static_cast<int>(mAreas.size()) - 1;
    index = std::clamp(index, 0, last);
    // The page starts at -1, which no clamped index equals, so the first call always draws. Later
    // calls for the page already shown stop here and leave the list as it is.
    if (std::exchange(mPage, index) == index) return;
    mPrevious->setEnabled(index > 0);
    mNext->setEnabled(index < last);

    discard(mAreaIcon);
    mAreaIcon = add(GlobalFunction::createImage(GlobalFunction::getServiceIconUIname(mAreas[index])), {});
    mAreaIcon->centerAt({$mStageWidth / 2, kPagerY});

    std::vector<Value> ids;
    for (const Zones::Zone& zone : mZones) {
        if (Zones::areaOf(zone.id) == mAreas[index]) ids.emplace_back(zone.id);
    }
    mList->setItems(std::move(ids), rowsOf<ItemService>());
}
