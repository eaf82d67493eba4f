// Sharing on a social network, the fan page and the role report.

#include "core/json.h"
#include "core/strings.h"
#include "editions/flows/sdk_flow.h"
#include "editions/sdk_settings.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/player.h"
#include "platform/device/device.h"
#include "rules/player_record.h"

using namespace SdkFlow;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr int kFirstShareText = 95022;
// The texts are numbered in a row: indexes 0 to 5 give 95022 to 95027, just below `kFanPage`.
constexpr int kShareTexts = 6;
constexpr MessageId kFanPage{95028};
constexpr MessageId kCaption{95029};
constexpr MessageId kDescription{95030};
constexpr MessageId kLink{95031};
constexpr MessageId kPicture{95032};
constexpr MessageId kName{95033};
constexpr MessageId kShared{95034};
constexpr MessageId kNotShared{95035};
constexpr MessageId kResultTitle{95036};

Scope shareResult;

void showResult(bool shared) {
    GlobalFunction::popAlert(getLanguageStr(kResultTitle), getLanguageStr(shared ? kShared : kNotShared));
}

void shareOnEd08(const std::string& text) {
    routeStatuses();
    // Installed before the share is requested. The level alone decides the message: "0" reports
    // success, anything else a failure.
    awaitStatus([](const Status& status) {
        stopAwaiting();
        showResult(status.level == "0");
    });
    call("share", getLanguageStr(kLink), getLanguageStr(kPicture), getLanguageStr(kName), "", text);
}

void shareOnEd28(const std::string& text) {
    listenOnce(MainConfig::classMainExtension, shareResult, {SdkEvent::kShareResult}, [](const Value& data) {
        const std::string code = Json::tryParse(data.text())["code"].text();
        // Code "1000" reports success and "-1000" failure; any other code ends the wait without a
        // message.
        if (code == "1000" || code == "-1000") showResult(code == "1000");
    });
    call("share", SdkSettings::text("display_title"), text, getLanguageStr(kCaption), getLanguageStr(kDescription));
}

const Row<const std::string&> kShares[] = {{{8}, shareOnEd08}, {{28}, shareOnEd28}};

}  // namespace

std::string GlobalPFANE::getShareContent(int index, std::string_view name) {
    // Indexes outside 0 to 5 give an empty text, so no message beyond the share texts is looked
    // up. Index 2 gives text 95024 followed by `name`; index 4 gives 95026 and leaves the name
    // out.
    if (index < 0 || index >= kShareTexts) return "";
    const bool namesHero = index == 2 || index == 3;
    return concat(getLanguageStr(kFirstShareText + index), namesHero ? name : "");
}

void GlobalPFANE::pfShare(int index, std::string_view name) {
    runRow(kShares, getShareContent(index, name));
}

void GlobalPFANE::faceBook() {
    // The table serves only as the list of editions with a fan page. It is searched without
    // `runRow`, so the page opens even when the main SDK's slot is empty.
    if (rowOfEdition(kShares)) Device::openUrl(getLanguageStr(kFanPage));
}

void GlobalPFANE::pfSubmit() {
    // The role report belongs to ed39 alone, so the edition is checked here instead of through a
    // table.
    if (currentEdition() != 39) return;
    const Value& player = GlobalData::$userData();
    call("submit", SdkSettings::text("game_id"), GlobalData::$mServiceID, player["name"].text(),
         player[PlayerRecord::lv].text());
}
