#include <any>
#include <string>

#include "core/log.h"
#include "game/ui/game.h"
#include "game/ui/screen_table.h"
#include "screens/activities/activity_tabs.h"
#include "support/journey.h"

// Every screen and every tab of the activity hub, opened as the driver opens it, with what its callers would leave:
// none may log a fault, such as a missing picture, a number that is none or a request that cannot be made.
TEST(EveryScreen, OpensWithWhatItsCallersLeaveAndLogsNoFault) {
    Journey game{Player::veteran};
    std::vector<std::pair<std::string, std::any>> openings;
    for (const std::string_view id : ScreenTable::ids()) openings.emplace_back(id, std::any());
    for (const std::string_view tab : ActivityTabTable::ids()) openings.emplace_back("activity_tab", std::string(tab));
    for (const auto& [id, data] : openings) {
        game.open(id, data);
        game.wait(0.5);
        const std::string tab = data.has_value() ? " " + std::any_cast<std::string>(data) : "";
        EXPECT_THAT(Log::takeFaults(), testing::IsEmpty()) << id << tab;
        ::game().closePopUp();
        ::game().closePopForPanel();
    }
}
