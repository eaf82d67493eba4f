// A row of the guild war's schedule: a round, or a phase of the round in force, with its day and hour, its note and
// the countdown of the phase in force.

#include "screens/guild/war/schedule_row.h"

#include <cmath>

#include "core/strings.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/message_id.h"
#include "game/global/number_texts.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/ui/widgets/time_status.h"
#include "net/server_clock.h"
#include "screens/guild/war/schedule_row.h"
#include "screens/guild/war/war_view.h"

using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kRound{97802}, kNotBegun{97905}, kMissed{97895};
constexpr MessageId kSitsOut{97916}, kGuildSignedUp{97899}, kWarZone{97900};
constexpr MessageId kStepNames[] = {97884, 97885, 97886, 97887, 97888, 97889};

constexpr Size kRow = ItemGuildFightSchedule::kSize;
constexpr double kListX = ItemGuildFightSchedule::kListX, kLineX = ItemGuildFightSchedule::kLineX;
constexpr Color kInk = 0xFFF0D0, kGold = 0xFFCC66, kRed = 0xFF4040;
constexpr int kPhaseRow = ItemGuildFightSchedule::kPhaseRow;
// A note stands on one line under the title, from the title's left to the row's right edge.
constexpr Point kNoteAt{112, 34};
constexpr double kNoteWidth = kRow.width - kNoteAt.x - 8;

}  // namespace

void ItemGuildFightSchedule::init(const Value& row) {
    const int flag = row["flag"].integer();
    const bool phase = row["types"].integer() == kPhaseRow;
    const bool inForce = phase && flag == row["jie"].integer();
    setName(concat(phase ? "phase_" : "round_", flag));
    add(createScale9Image(inForce ? "UI_guildWar_row_1_0000" : "UI_guildWar_row_0_0000", kRow.width, kRow.height,
                          {20, 20, 40, 20}),
        {})
        ->setTouchable(false);
    Ref<Image> dot = createImage(inForce ? "UI_guildWar_dot_1_0000" : "UI_guildWar_dot_0_0000");
    dot->setTouchable(false);
    GlobalFunction::setPivot(dot.get());
    add(dot, {kLineX - kListX, kRow.height / 2});

    const double instant = row["time"].number();
    const std::string day = Tools::dateFormat(instant, MainConfig::$isEnglish ? "MMM D" : "M月D日");
    add(GuildWar::line(day, 96, 17, kGold, 26), {6, 6});
    add(GuildWar::line(Tools::dateFormat(instant, "HH:NN"), 96, 17, kInk, 26), {6, 32});

    const std::string title = phase ? getLanguageStr(kStepNames[flag - 1]) : getLanguageStr(kRound, flag);
    Ref<TextField> name = GuildWar::line(title, 200, 22, inForce ? 0xFFFFFF : kInk, 30);
    name->setHAlign(HAlign::left);
    name->setName("title");
    add(name, {112, 4});

    std::string note;
    Color noteColour = kInk;
    if (!phase && row["miss"]) {
        note = getLanguageStr(row["lun"].integer() == 0 && row["jie"].integer() == 0 ? kNotBegun : kMissed);
        noteColour = kRed;
    } else if (!phase && row["missAcre"]) {
        note = getLanguageStr(kSitsOut);
        noteColour = kRed;
    } else if (phase && row["isGuildBM"]) {
        note = getLanguageStr(kGuildSignedUp);
    } else if (phase && row["association_area"].numberOr(0) != 0) {
        note = getLanguageStr(kWarZone, row["association_area"]);
    }
    if (!note.empty()) {
        Ref<TextField> shown = GuildWar::line(note, kNoteWidth, 17, noteColour, 26);
        shown->setHAlign(HAlign::left);
        // Two lines would run over the title and out of the row: a long note shrinks instead.
        shown->setWordWrap(false);
        shown->setAutoScale(true);
        shown->setName("note");
        add(shown, kNoteAt);
    }
    if (row["win"].numberOr(0) != 0) add(GuildWar::mark(row["win"].looseEquals(1)), {kRow.width - 70, -1});
    if (inForce && row["delTime"].numberOr(0) > 0 && !row["isGuildBM"]) addCountdown(row);
}

/// Shown from the second tick on, centred on the row.
void ItemGuildFightSchedule::addCountdown(const Value& row) {
    const double seconds = (row["delTime"].number() - SendAndSelect::serverNowMs()) / 1000;
    const int started = static_cast<int>(std::ceil(seconds));
    auto countdown = make<QOZ_TimeStatus>(concat("guild_war_row_", row["flag"].text()),
                                          whileAlive(this,
                                                     [this](double width) {
                                                         if (mCountdown)
                                                             mCountdown->setX((kRow.width - width) / 2 + 60);
                                                     }),
                                          whileAlive(this,
                                                     [this, started](int left) {
                                                         if (mCountdown) mCountdown->setVisible(left < started - 1);
                                                     }),
                                          false);
    countdown->setName("countdown");
    countdown->setVisible(false);
    mCountdown = add(countdown, {kRow.width / 2, 34});
    // At its end it shows the empty end text and stops; nothing else is refreshed until the schedule opens again. One
    // that would start at 0 or less ends at once.
    mCountdown->refresh(seconds, "", " ");
}
