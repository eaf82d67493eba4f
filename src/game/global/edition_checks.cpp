/*
 * Decides what the running edition offers in login, payment and layout. The answers come from
 * fixed lists of editions, from switches in `$mConfig_client`, and from the credentials and ids in
 * `GlobalLocalStore`. Nothing is cached, so an answer can change once a configuration is applied
 * or the player logs in. The checks that read tables need `applyConfig` to have run.
 */
#include "game/global/edition_checks.h"

#include "core/strings.h"
#include "game/global/config_tables.h"
#include "game/global/local_store.h"
#include "game/global/main_config.h"
#include "game/global/player.h"
#include "rules/player_record.h"

namespace GlobalFunction {
namespace {

using GlobalData::$mConfig_client;
using GlobalLocalStore::$pf_type_curr;
using GlobalLocalStore::isEdition;

constexpr char kZoneSeparator[] = "qoz";
constexpr int kFirstPayColumn = 3;
constexpr int kEnglishFontReduction = 5;

// Some editions count only on iOS, so the same edition can get a different answer on another
// platform.
bool hasOwnAccounts() {
    return isEdition({GlobalLocalStore::PF_TYPE_LOCAL, "ed44", "ed45", "ed46", "ed47", "ed48", "ed49", "ed20", "ed50",
                      "ed10", "ed22"}) ||
           GlobalLocalStore::getPF_ed70($pf_type_curr) ||
           (GlobalStaticConst::$isIOS && isEdition({"ed43", "ed51", "ed30", "ed42", "ed52", "ed41", "ed09", "ed53"}));
}

bool forbidsOwnAccounts() {
    return isEdition({"ed06", "ed07", "ed54", "ed15", "ed40", "ed11", "ed12", "ed16", "ed55", "ed17", "ed39",
                      "ed56", "ed57", "ed25", "ed58", "ed23", "ed18", "ed19", "ed59", "ed60", "ed61", "ed62",
                      "ed24", "ed29", "ed01", "ed27", "ed02", "ed03", "ed04", "ed26", "ed13", "ed05", "ed21",
                      "ed28", "ed08", "ed31", "ed32", "ed33", "ed34", "ed35", "ed36", "ed37", "ed38", "ed14"}) ||
           (GlobalStaticConst::$isIOS && isEdition({"ed63", "ed64", "ed65"}));
}

bool isSwitchedOn(std::string_view key) {
    // A key that is missing counts as 0 and is therefore off.
    return $mConfig_client[key].numberOr(0) != 0;
}

}  // namespace

bool check_isApplePay() {
    return isEdition({"ed41", "ed30", "ed42", "ed09"});
}

bool check_isHadTOKEN() {
    return check_isApplePay() || isEdition({"ed29"});
}

bool check_noPayList() {
    // The list of `check_pf_useTulnarService` names the same two editions but is separate, so a
    // change here does not reach it.
    return isEdition({"ed29", "ed01"});
}

bool check_pf_useTulnarService() {
    return !isEdition({"ed29", "ed01"});
}

std::optional<std::string> get_pf_selfServierID(std::string_view publisherId) {
    // A non-empty id without the separator gives no value, which a caller can tell apart from an
    // empty zone. An empty id is let through to the split.
    if (!publisherId.empty() && !contains(publisherId, kZoneSeparator)) return std::nullopt;
    return field(publisherId, kZoneSeparator, 1);
}

bool check_useTulnarID() {
    // The ban outweighs both grants: an edition on the forbidding list stays out even when
    // "self_login" is on. An edition on neither list follows the switch alone.
    return (isSwitchedOn("self_login") || hasOwnAccounts()) && !forbidsOwnAccounts();
}

bool checkQuikLogin() {
    // Position 0 is a hit too, hence the comparison with 0 and not a test for truth.
    return $mConfig_client["quik_login"].indexOf($pf_type_curr) >= 0;
}

bool check_awardCode() {
    return isSwitchedOn("award_code");
}

bool checkBannerAd() {
    return $mConfig_client["banner_ad"][$pf_type_curr].truthy();
}

bool check_isSysErrorTips(std::string_view method) {
    constexpr std::string_view kMethods[] = {"user.bind", "user.default_register", "user.llogin", "user.register",
                                             "user.get_reward_by_code"};
    return std::ranges::find(kMethods, method) != std::end(kMethods);
}

bool check_loginUidIsStatic() {
    // Both halves must be stored; a name without its password does not count.
    return !GlobalLocalStore::getTulnarUID().empty() && !GlobalLocalStore::getTulnarPW().empty();
}

bool check_ownQuickInfo() {
    return !GlobalLocalStore::getQuickUID().empty() && !GlobalLocalStore::getQuickPW().empty();
}

bool checkIs_quickUser() {
    return GlobalLocalStore::$pf_token_curr == GlobalLocalStore::getQuickUID() &&
           GlobalLocalStore::$pf_uid_curr == GlobalLocalStore::getQuickPW();
}

std::string getPayOnlyStatus() {
    // The row is that of the current server, so `$mServiceID` must be chosen first.
    return GlobalData::$mConfig_zones[GlobalData::$mServiceID][kFirstPayColumn].text();
}

bool checkIsPayOnly() {
    // The zone's column is text, so it is compared loosely with the player's value. The answer is
    // true while the two differ.
    return !Value(getPayOnlyStatus()).looseEquals(GlobalData::$userData()[PlayerRecord::attrs]["pay_first"]);
}

bool checkIsPayMon30(std::string_view payId) {
    // Three things must hold: "pay_fun_30" is above 0, `checkIsPayOnly` is false, and the id is a
    // key of "mon_card". A missing "pay_fun_30" counts as 0 and rules it out.
    return $mConfig_client["pay_fun_30"].numberOr(0) > 0 && !checkIsPayOnly() &&
           GlobalData::$mConfig_simple["mon_card"].has(payId);
}

int getPF_Size(int size) {
    // English text is set 5 smaller: 24 becomes 19. There is no lower limit, so a size of 5 would
    // become 0.
    return MainConfig::$isEnglish ? size - kEnglishFontReduction : size;
}

}  // namespace GlobalFunction
