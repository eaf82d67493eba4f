#pragma once

/// The number of a text in the message table: `constexpr MessageId kChestOpened{12345};`.
struct MessageId {
    constexpr MessageId(int id = 0) : number(id) {}
    constexpr bool operator==(const MessageId&) const = default;

    int number;
};
