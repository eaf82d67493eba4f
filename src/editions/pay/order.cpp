/*
 * Derives from one package row, buyer and moment the figures and ids that the payment routes send.
 * Nothing is stored beyond the inputs, so the same order gives the same id each time.
 */
#include "editions/pay/order.h"

#include "core/strings.h"

namespace {

// Positions of the price and the bonus within the package row.
constexpr int kPrice = 0;
constexpr int kBonus = 1;
constexpr double kCoinsPerUnit = 10;
constexpr std::size_t kOperatorIdLength = 16;

}  // namespace

Order::Order(std::string packageId, Value row, Buyer buyer, double epochMs, std::string unit)
    : mPackageId(std::move(packageId)),
      mRow(std::move(row)),
      mBuyer(std::move(buyer)),
      mEpochMs(numberToText(epochMs)),
      mUnit(std::move(unit)) {}

double Order::exactPrice() const {
    return mRow[kPrice].number();
}

int Order::price() const {
    // The fraction is dropped, not rounded: 4.99 becomes 4. `coins` uses the exact price instead.
    return cutToInt(exactPrice());
}

double Order::coins() const {
    // A price of 30 with a bonus of 5 gives 30 * 10 + 5 = 305.
    return exactPrice() * kCoinsPerUnit + mRow[kBonus].number();
}

std::string Order::productName() const {
    return concat(coins(), mUnit);
}

std::string Order::shortTime() const {
    // Leaves out the first digit and the last two: "1712345678901" becomes "7123456789". Three
    // characters or fewer give an empty text.
    return mEpochMs.size() > 3 ? mEpochMs.substr(1, mEpochMs.size() - 3) : "";
}

std::string Order::idWithoutPackage(char separator) const {
    return concat(uid(), separator, shortTime(), separator, zone());
}

std::string Order::id(char separator) const {
    return concat(idWithoutPackage(separator), separator, mPackageId);
}

std::string Order::fullTimeId() const {
    return concat(uid(), '_', mEpochMs, '_', zone());
}

std::string Order::operatorId() const {
    std::string id = concat(shortTime(), 'A', zone());
    // Only the first dash is replaced, so a zone of -5 ends up as "AS5".
    if (const std::size_t dash = id.find('-'); dash != std::string::npos) id[dash] = 'S';
    // Shorter ids are filled up at the end: 13 characters get "MMM". Longer ones are not cut.
    if (id.size() < kOperatorIdLength) id.resize(kOperatorIdLength, 'M');
    return id;
}
