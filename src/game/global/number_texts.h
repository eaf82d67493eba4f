#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/ref.h"
#include "core/tools.h"

class Container;

/// Numbers, dates and durations as the player reads them.
namespace Tools {

/// A large number in short: "12k" in English builds, else "12萬".
std::string formateNum(double number);

inline constexpr std::string_view kDateAndTime = "YYYY-MM-DD HH:NN:SS";
/// An instant of the server, in its UTC fields. The format knows YYYY YY, MMMM MMM MM M, DD D, A (AM or PM), HH,
/// L (the hour of twelve), NN, SS and, for the weekday, EEEE EEE EE E. An hour of 0 or more replaces the instant's.
std::string dateFormat(double epochMs, std::string_view format = kDateAndTime, int hour = -1);
/// The same in the device's local time.
std::string dateFormatByMS(double epochMs, std::string_view format = kDateAndTime);
/// A month of the year, 1 for January: its name in English builds, else its number, which the texts follow with 月.
std::string monthOfYear(int month);

/// Days, hours, minutes and seconds, from the largest that is not 0. The seconds stand in colour brackets.
std::string timeFormatAll(double seconds, bool withSeconds = true);
/// The whole days; empty below one day.
std::string timeDay(double seconds);
/// Hours (from a day on, days and hours, unless `totalHours`) and minutes.
std::string timeFormatToDate(double seconds, bool totalHours = false);
/// Only the largest of hours, minutes and seconds.
std::string timeToFormatShort(double seconds);
/// How long ago, in the largest unit that fits.
std::string getTimegoBySec(double seconds);

/// A deep copy of the guide's canned data, in which the texts that stand for a message or a date are resolved.
Value formateGuideObj(const Value& canned);

}  // namespace Tools

namespace GlobalFunction {

/// From 1 to 9999 in Chinese numerals; empty for any other number.
std::string getNumber(int number);
/// A rank in digit images.
Ref<Container> getBuleNumber(unsigned number);
/// `count` different numbers below `max`, in random order.
std::vector<int> getRandomNumber(int max, int count);

}  // namespace GlobalFunction
