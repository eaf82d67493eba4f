// The pop-up with the switches for music and for sound effects.

#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/language.h"
#include "game/global/local_store.h"
#include "game/global/screen_ids.h"
#include "game/global/sound_manager.h"
#include "game/global/stage_metrics.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/ui/panel_base.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/buttons.h"

using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kTitle{20119};
constexpr MessageId kTurnOn{20120};
constexpr MessageId kTurnOff{20121};
/// 20121 also closes dialogs, and English says "Close" there but "Turn off" here; a table without this text falls back.
constexpr MessageId kSwitchOff{20126};
/// What a switch is at, beside the button that says what a tap does.
constexpr const char* kIsOn = "sound_is_on";
constexpr const char* kIsOff = "sound_is_off";

constexpr Size kRow{520, 100};
constexpr double kFirstRowY = 100;
constexpr double kRowGap = 15;
constexpr Rect kStateBox{230, 25, 125, 50};
constexpr Color kOnColor = 0x2E7D32, kOffColor = 0x8A7A6A;

// One row's data. isOn is a reference to SoundManager's own flag, so each read gives the present
// state and no copy can fall behind; set is a member function pointer, to be called on the sound
// manager's single instance.
struct Switch {
    MessageId title;
    const bool& isOn;
    void (SoundManager::*set)(bool on);
};

// The index here is the id of a row: it decides the row's place from the top and the names of its
// two widgets, "0" and "state0" for music. A third entry would get its own row, but the panel's
// height is fixed and would have to grow with it.
const Switch kSwitches[] = {
    {20122, SoundManager::isMusicPlay, &SoundManager::setMusic},
    {20123, SoundManager::isSoundPlay, &SoundManager::setSound},
};

class ItemHelpSetting : public Container {
public:
    explicit ItemHelpSetting(int id) : mSwitch(kSwitches[id]) {
        add(GlobalFunction::getUI_BG_9SLICE_0(), {})->setSize(kRow.width, kRow.height);
        add(GlobalTextStyle::getTextField(getLanguageStr(mSwitch.title), 30, 0x4B2C1B, HAlign::left, 300, 50),
            {36, 26});
        mState = add(GlobalTextStyle::getTextField("", 24, kOnColor, HAlign::right, kStateBox.width, kStateBox.height),
                     {kStateBox.x, kStateBox.y});
        mState->setName(concat("state", id));
        mButton = add<QOZ_Scale9Button>(label(), 126, 47, QOZ_Scale9Button::BUTTON_SMALL);
        mButton->setName(concat(id));
        // The centre is at x 424, so the 126 wide button begins at 361, just right of the state
        // text, which ends at 230 + 125 = 355.
        mButton->centerAt({kRow.width - 96, kRow.height / 2});
        mButton->onTap(this, &ItemHelpSetting::toggle);
        showState();
    }

private:
    // Names the action and not the state: a switch that is on offers to turn it off.
    std::string label() const {
        return mSwitch.isOn ? GlobalLanguageStr::getStr(kSwitchOff, getLanguageStr(kTurnOff)) : getLanguageStr(kTurnOn);
    }

    void showState() {
        mState->setText(getLanguageStr(mSwitch.isOn ? kIsOn : kIsOff));
        mState->setColor(mSwitch.isOn ? kOnColor : kOffColor);
    }

    // The setter has to run first, because label and showState take no argument and read the flag
    // again through mSwitch.
    void toggle() {
        (SoundManager::getOnlyExample().*mSwitch.set)(!mSwitch.isOn);
        mButton->setText(label());
        showState();
        // Both flags are stored whichever switch was tapped, as the record is replaced as a whole.
        // They are written as 0 or 1.
        GlobalData::$localMusic =
            Value::object({{"music", int(SoundManager::isMusicPlay)}, {"sound", int(SoundManager::isSoundPlay)}});
        GlobalLocalStore::setCurrMusic(GlobalData::$localMusic);
    }

    // Refers into kSwitches, which lives as long as the program, so a row may keep the reference.
    const Switch& mSwitch;
    Ref<TextField> mState;
    Ref<QOZ_Scale9Button> mButton;
};

class PanelHelpSetting : public PanelBase {
    void initializeHandler() override {
        setPopPanelBg(getLanguageStr(kTitle), {.height = 355, .width = 595});
        for (int id = 0; id < std::ssize(kSwitches); ++id) {
            // Rows are centred across the stage and lie 115 apart: the first at y 100, the second
            // at 215, ending at 315 within the panel's 355.
            add(make<ItemHelpSetting>(id),
                {(GlobalData::$mStageWidth - kRow.width) / 2, kFirstRowY + id * (kRow.height + kRowGap)});
        }
    }
};

const ScreenTable kScreens{Screen::popUp<PanelHelpSetting>(GlobalConstUIName::CENTER_HELP_SETTING)};

}  // namespace
