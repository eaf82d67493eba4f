#pragma once

#include <string>
#include <string_view>

/// The notices of the draw and exchange events that run, as the draw screens list them. Each window's text names its
/// start and its end, on the server's clock. `now` is in server seconds.
namespace DrawNotices {

/// Every festival draw that runs, of every kind of draw, then the text of the draws' current cycle.
std::string festivalDraws(double now);
/// The last festival draw of the kind ("score" or "coin") that runs; the gem draws' text also names the current cycle.
std::string festivalDraw(std::string_view kind, double now);
/// The first festival exchange that runs for heroes, then the first for equipment.
std::string festivalExchanges(double now);
/// The hero exchange of the current cycle, then the standing equipment exchange, whose text is shown as it is.
std::string exchangeCycle(double now);

}  // namespace DrawNotices
