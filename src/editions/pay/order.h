#pragma once

#include <string>

#include "core/value.h"

/// One purchase of a coin package: its amounts, and its id in each of the forms that stores and server match on.
class Order {
public:
    struct Buyer {
        std::string uid;
        std::string zone;
    };

    /// The store's names for a package, as positions in its row.
    enum class Code { gold = 3, product = 4, ed03Product = 5, ed04Product = 6 };

    /// `unit` is the word for coins.
    Order(std::string packageId, Value row, Buyer buyer, double epochMs, std::string unit);

    const std::string& packageId() const { return mPackageId; }
    const Value& row() const { return mRow; }
    std::string code(Code which) const { return mRow[static_cast<int>(which)].text(); }
    const std::string& uid() const { return mBuyer.uid; }
    const std::string& zone() const { return mBuyer.zone; }
    const std::string& unit() const { return mUnit; }

    double exactPrice() const;
    /// Cut to whole units, as is the price in cents.
    int price() const;
    double cents() const { return price() * 100.0; }
    /// Not rounded, here or in the name.
    double coins() const;
    std::string productName() const;

    /// Uid, shortened time and zone; then with the package id too.
    std::string idWithoutPackage(char separator = '|') const;
    std::string id(char separator = '|') const;
    std::string fullTimeId() const;
    /// At least 16 letters and digits, for a carrier's billing.
    std::string operatorId() const;
    const std::string& epochMs() const { return mEpochMs; }

private:
    std::string shortTime() const;

    std::string mPackageId;
    Value mRow;
    Buyer mBuyer;
    std::string mEpochMs;
    std::string mUnit;
};
