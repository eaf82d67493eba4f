#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/numbers.h"
#include "core/value.h"

/// General helpers. Those that need message texts are in game/global/number_texts.h.
///
/// Copying, counting and listing are `Value`'s own `clone`, `size` and `keys`; `toInt` is in numbers.h and
/// `sortVector` in sort.h.
namespace Tools {

/// Rounds to so many significant digits: (123, 2) gives 120.
int toEffectiveInt(int number, int digits);
/// The last `digits` digits, with leading zeros: (7, 3) gives "007".
std::string formateIntToStrBy0(int number, int digits);
/// 1, 0 or -1 as `a` is newer, the same or older; -2 when they have different numbers of parts.
int compareVersion(std::string_view a, std::string_view b);

/// From `min` to `max`, both included, in either order.
int getRandom(int min, int max);
/// Absent for an empty array.
Value getArrayRandom(const Value& array);
/// One of the object's keys; empty when it has none.
std::string randomElement(const Value& object);
/// Shuffles an array in place and returns it.
Value randomArray(const Value& array);

/// A copy of `base` in which every number that has a counterpart in `offsets` has moved by counterpart times rate,
/// or is replaced by it. Without a rate, the last one given is used.
Value coverObj(const Value& base, const Value& offsets, bool replace = false, std::optional<double> rate = {});
/// One object with the members of all the array's objects; the later ones win.
Value changeArrayToObject(const Value& objects);
/// The key and value of a one-member object (of several, the last). An empty key when there is none.
Value::Member getObjectKeyValue(const Value& object);
/// How many elements are truthy.
int getArrayNum(const Value& array);

/// True for one or more ASCII digits and nothing else.
bool strIsNumber(std::string_view text);

/// Whether two instants above 0 fall on the same UTC date, or on consecutive ones.
bool checkIsSameDay(double epochMsA, double epochMsB);
bool checkIsPrevDay(double epochMsA, double epochMsB);

/// "01:02:05"; "2:05" when there are no hours and they need not show; "01:02:00" without the seconds.
std::string timeFormat(double seconds, bool showHours = true, bool showSeconds = true);

}  // namespace Tools
