/*
 * Looks up the help and forum addresses by the edition's code in the client configuration and
 * opens them. A missing guide is passed over silently, while a missing forum gets a message.
 */
#include "screens/login/outside_links.h"

#include "editions/global_pfane.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/local_store.h"
#include "platform/device/device.h"

namespace OutsideLinks {

std::string guideAddress() {
    return GlobalData::$mConfig_client["help_url"][GlobalLocalStore::$pf_type_curr].text();
}

std::string forumAddress() {
    return GlobalData::$mConfig_client["pf_bbs_url"][GlobalLocalStore::$pf_type_curr].text();
}

void openGuide() {
    if (const std::string address = guideAddress(); !address.empty()) Device::openUrl(address);
}

void openForum(const std::string& address) {
    constexpr MessageId kNotOpen{90046};
    if (address.empty()) return GlobalFunction::popError(GlobalLanguageStr::getLanguageStr(kNotOpen));
    // The callback holds its own copy of the address, so it does not depend on the caller's
    // string.
    GlobalPFANE::extPF_bbs(GlobalPFANE::Page::forum, [address] { Device::openUrl(address); });
}

}  // namespace OutsideLinks
