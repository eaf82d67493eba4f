/*
 * Shows a message through the native alert on iOS and Android, and through `popAlert` elsewhere.
 */
#include "game/global/system_alert.h"

#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/ui/panel_pop.h"
#include "platform/controls/native_alert.h"

namespace {

constexpr MessageId kOk{20021};
constexpr MessageId kCancel{20121};

}  // namespace

void GlobalFunction::tipsOS_ios(std::string title, std::string message, std::string firstLabel,
                                std::function<void()> first, std::string secondLabel, std::function<void()> second,
                                std::function<void()> closed) {
    if (firstLabel.empty()) firstLabel = GlobalLanguageStr::getStr(kOk, "OK");
    if (GlobalStaticConst::$isIOS || GlobalStaticConst::$isAndroid) {
        std::vector<NativeAlert::Button> buttons{{firstLabel, first}};
        // On a phone the second button depends on its label alone; a callback without a label is
        // not offered.
        if (!secondLabel.empty()) buttons.push_back({secondLabel, second});
        return NativeAlert::show(title, message, buttons);
    }

    DialogOptions options{.ok = DialogButton{first, firstLabel}, .close = std::move(closed)};
    // Here the second button depends on the callbacks: with only `first` there is one button,
    // while with neither there are two, the second labelled with the cancel text if it has no
    // label.
    if (!first || second)
        options.no = DialogButton{second, secondLabel.empty() ? GlobalLanguageStr::getStr(kCancel) : secondLabel};
    popAlert(std::move(title), message, std::move(options));
}
