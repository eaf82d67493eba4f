#include "game/global/navigation.h"

#include <algorithm>

#include "game/global/app_state.h"
#include "game/global/screen_ids.h"
#include "game/ui/router.h"

namespace {

constexpr std::size_t kHistoryLength = 2;

}  // namespace

HeroDetailRequest HeroDetailRequest::fromValue(const Value& request) {
    return {request["data"], request["isLock"].truthy()};
}

HeroPickerRequest HeroPickerRequest::fromValue(const Value& request) {
    return {request["mode"].text() == "dn", request["title"].text()};
}

CampaignTarget CampaignTarget::fromValue(const Value& target) {
    return {target["chapter"].text(), target["stage"].text()};
}

namespace GlobalFunction {

void setDetaiAvatar(const Value& data, bool isLock) {
    showPopUp(GlobalConstUIName::PANEL_DETAIL_AVATAR, HeroDetailRequest{data, isLock});
}

void setDetaiEquip(const Value& data) {
    showPopUp(GlobalConstUIName::PANEL_EQUIPATTS, data);
}

void showPanel_Center(std::string id, bool isF, bool noSave, const std::any& data, bool closePopAll) {
    if (router()) router()->showPanel(std::move(id), isF, noSave, data, closePopAll);
}

void set_panelIDsort(std::string_view id) {
    std::vector<std::string>& history = GlobalData::$panelSortArr;
    if (history.size() >= kHistoryLength) history.erase(history.begin());
    history.emplace_back(id);
}

bool check_panelIDsort(const std::vector<std::string_view>& ids) {
    const std::vector<std::string>& history = GlobalData::$panelSortArr;
    return ids.size() <= history.size() && std::equal(ids.begin(), ids.end(), history.begin());
}

}  // namespace GlobalFunction
