#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/value.h"

/// Cuts what the chat server sends into lines, reads each, and keeps the records of each channel in a capped list,
/// oldest first.
class PacketBuffer {
public:
    /// Lines longer than this are skipped whole: no chat line comes near it, and a peer cannot make the buffer grow.
    static constexpr std::size_t kLongestLine = 16384;

    using Records = std::deque<Value>;
    /// Called for each record read, before it is kept.
    using Reader = std::function<void(const Value& record)>;

    explicit PacketBuffer(Reader reader);

    /// Takes the bytes just received. A line ends at CR LF; the rest waits for more. A line that is no JSON object is
    /// skipped.
    void push(std::string_view bytes);

    /// Appends to the list of the record's `method`, dropping the oldest once the list holds its cap. Records of a
    /// method that the chat does not know are not kept.
    void setMsg(const Value& record);
    /// Empty for a method without records.
    const Records& getMsg(std::string_view method) const;

    /// Appends the history of "user.chat_record", each channel oldest first, after the lines pushed since the login;
    /// a line already held is not added again.
    void loadHistory(const Value& record);

    std::size_t unreadBytes() const { return mRemainder.size(); }

private:
    std::size_t capOf(std::string_view method) const;

    Reader mReader;
    std::string mRemainder;
    /// True while the rest of a line that was too long is being skipped.
    bool mSkipping = false;
    std::map<std::string, Records, std::less<>> mStore;
};
