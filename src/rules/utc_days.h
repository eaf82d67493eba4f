#pragma once

/// Days as the server counts them: UTC dates of its clock. Instants are milliseconds.
namespace Rules {

/// The UTC date as a count of days since 1970; 0 and below are no instant.
long long utcDayNumber(double ms);
/// Both instants above 0 and on the same UTC date.
bool isSameUtcDay(double a, double b);
/// Both instants above 0 and on neighbouring UTC dates, in either order.
bool isPrevUtcDay(double a, double b);

}  // namespace Rules
