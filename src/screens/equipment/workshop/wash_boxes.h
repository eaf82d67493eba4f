#pragma once

#include <array>

#include "game/module/equip.h"
#include "platform/scene/container.h"

/// One way to pay for washing.
struct WashPayment {
    bool withCoin;
    int times;

    /// From the "ttype" and "num" of a request or of the pending result.
    static WashPayment of(const Value& wash) { return {wash["ttype"] == "coin", wash["num"].integer()}; }
    /// The currency, as the record and the server name it.
    const char* type() const { return withCoin ? "coin" : "mark"; }
    int priceFor(const Equip& piece) const { return withCoin ? piece.getWashCoin(times) : piece.getWashMark(times); }
    bool operator==(const WashPayment&) const = default;
};

/// The player's balances and the four ways to pay, named "pay0" to "pay3".
class WashPaymentBox : public Container {
public:
    static constexpr Size kSize{580, 176};
    static constexpr EventName<EventWith<WashPayment>> kTapped{"paymentTapped"};

    WashPaymentBox(const Equip& piece, std::optional<WashPayment> chosen);

    DisplayObject* firstRadio() const { return mFirstRadio; }

private:
    void addRadio(int index, const Equip& piece, std::optional<WashPayment> chosen);

    DisplayObject* mFirstRadio = nullptr;
};

/// A piece's secondary attributes, and beside them the `changes` that saving a wash would make.
class WashAttributeBox : public Container {
public:
    static constexpr Size kSize{580, 112};

    WashAttributeBox(const Equip& piece, const Value& changes);

private:
    void addCell(int column, int row, const std::string& text, int change, bool isGood);
};
