// A guild skill's whole table: its effect at every level, and on the research tab the prompt to learn it.

#include "game/global/language.h"
#include "game/global/message_id.h"
#include "game/global/screen_ids.h"
#include "game/ui/panel_base.h"
#include "game/ui/screen_table.h"
#include "platform/controls/scroll_container.h"
#include "rules/guild_economy.h"
#include "screens/guild/economy/skill_pieces.h"
#include "screens/guild/economy/skill_texts.h"
#include "screens/guild/guild_record.h"

using namespace GlobalConstUIName;
using namespace GuildSkillPieces;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kTableTitle{90801}, kTablePrompt{90799}, kTableLine{90800};
constexpr double kTableStep = 32;

// The caller passes the skill's row, its id and whether the prompt to learn is wanted. The head is
// drawn from the row passed in, the table from a row looked up again by id.
class PanelGuildSkillMessage : public PanelBase {
public:
    explicit PanelGuildSkillMessage(Value data)
        : mRow(data["m_data"]), mId(data["m_id"]), mShow(data["show"].truthy()) {}

private:
    void initializeHandler() override {
        setPopPanelBg(getLanguageStr(kTableTitle), {.height = 640, .width = 560, .guild = true});
        const double left = Guild::popUpLeft(_width);
        add(picture(mRow), {left + 30, 90});
        GuildSkillTexts::addNameAndEffect(this, mRow, {left + 140, 96}, _width - 170);
        // The two skills with a fixed effect text get a wider table, with 20 free on either side
        // instead of 40.
        const bool wide = mId.text() == "gs_1003" || mId.text() == "gs_1004";
        const double width = wide ? _width - 40 : _width - 80;
        // The prompt, when shown, needs room under the table: at a height of 640 the table ends at
        // 540 instead of 600.
        const double bottom = mShow ? _height - 100 : _height - 40;
        auto table = make<Container>();
        const Value row = GuildSkillTexts::skillRow(mId);
        double y = 0;
        for (int level = 1; level <= Rules::kGuildSkillTopLevel; ++level) {
            // A level that is not configured takes no line and leaves no gap, because y moves on
            // only after a drawn one: levels 1, 2 and 4 stand at 0, 32 and 64.
            if (!row["level"].has(std::to_string(level))) continue;
            table->add(text(getLanguageStr(kTableLine, level, GuildSkillTexts::effectAt(row, level)), width - 20, 18),
                       {10, y});
            y += kTableStep;
        }
        auto scroller = make<ScrollContainer>(Size{width, bottom - 200});
        scroller->setName("skill_table");
        scroller->content()->addChild(table.get());
        add(scroller, {left + (_width - width) / 2, 200});
        if (mShow) add(prompt(getLanguageStr(kTablePrompt)), {left + 40, _height - 84})->setName("research_prompt");
    }

    Value mRow;
    Value mId;
    bool mShow;
};

const ScreenTable kScreens{Screen::popUp<PanelGuildSkillMessage, Value>(PANEL_GUILD_SKILL_MESSAGE)};

}  // namespace
