/*
 * Turns the event tables into the notice texts of the draw screens. A row with a fixed window is
 * shown while `now` lies in that window, and a cycle table shows one text per period, the texts
 * taking turns. Both ways end in windowText, which puts the window's dates into the text. Nothing
 * is kept between calls, and an event that does not run adds an empty string, so the results can
 * simply be joined.
 */
#include "screens/shop/draw_notices.h"

#include <cmath>

#include "game/global/config_tables.h"
#include "game/global/language.h"
#include "game/global/number_texts.h"
#include "rules/tables.h"

using namespace GlobalData;

namespace {

constexpr std::string_view kDateFormat = "YYYY-MM-DD HH:NN";
constexpr double kDaySeconds = 86400;

// Takes seconds, while the date formatter is given milliseconds. The start is the first value
// handed to the text and the end the second.
std::string windowText(const Value& info, double start, double end) {
    return GlobalLanguageStr::replaceStrArr(info.text(), Value::array({Tools::dateFormat(start * 1000, kDateFormat),
                                                                       Tools::dateFormat(end * 1000, kDateFormat)}));
}

/// From its start, and until before its end.
bool isRunning(const Value& row, double now) {
    return Rules::secondsOf(row["start_time"]) <= now && now < Rules::secondsOf(row["end_time"]);
}

std::string rowText(const Value& row) {
    return windowText(row["info"], Rules::secondsOf(row["start_time"]), Rules::secondsOf(row["end_time"]));
}

/// The text of the period that `now` falls in, the texts taking turns period by period; none before the first.
template <class TextOf>
std::string cycleText(const Value& cycle, int texts, TextOf textOf, double now) {
    const double start = Rules::secondsOf(cycle["start_time"]);
    const double length = cycle["cycle_days"].number() * kDaySeconds;
    const double elapsed = std::floor(now - start);
    // Spoilt tables may give a start or a length that is no number.
    if (!std::isfinite(elapsed) || !std::isfinite(length) || elapsed < 0 || length <= 0 || texts <= 0) return {};
    // With periods of 7 days and 3 texts, 30 days after the start the period is 4, the text is
    // number 1 (4 modulo 3), and the window runs from day 28 to day 35.
    const double period = std::floor(elapsed / length);
    const int index = static_cast<int>(std::fmod(period, texts));
    return windowText(textOf(index), start + period * length, start + (period + 1) * length);
}

std::string firstRunning(const Value& rows, double now) {
    for (const Value& row : rows.elements()) {
        if (isRunning(row, now)) return rowText(row);
    }
    return {};
}

std::string drawsCycle(double now) {
    const Value cycle = $mConfig_ploy_cycle;
    const Value infos = cycle["info"];
    return cycleText(
        cycle, infos.size(), [&infos](int index) { return infos[index]; }, now);
}

}  // namespace

namespace DrawNotices {

std::string festivalDraws(double now) {
    std::string text;
    for (const auto& [kind, rows] : $mConfig_wager_festival.members()) {
        for (const Value& row : rows.elements()) {
            if (isRunning(row, now)) text += rowText(row);
        }
    }
    return text + drawsCycle(now);
}

std::string festivalDraw(std::string_view kind, double now) {
    std::string text;
    for (const Value& row : $mConfig_wager_festival[kind].elements()) {
        // The loop does not stop at a match: where windows overlap, the later row's text replaces
        // the earlier one.
        if (isRunning(row, now)) text = rowText(row);
    }
    return kind == "coin" ? text + drawsCycle(now) : text;
}

std::string festivalExchanges(double now) {
    return firstRunning($mConfig_festival["avatar"], now) + firstRunning($mConfig_festival["equip"], now);
}

std::string exchangeCycle(double now) {
    const Value heroes = $mConfig_exchange["avatar"];
    const Value rows = heroes["cycle_exchange"];
    return cycleText(
               heroes, rows.size(), [&rows](int index) { return rows[index]["info"]; }, now) +
           $mConfig_exchange["equip"]["info"].text();
}

}  // namespace DrawNotices
