/*
 * Cuts a byte stream into lines that end in CR LF, parses each as JSON and keeps the records in
 * one capped list per method. push() may be given any slice of the stream; an unfinished line
 * waits in mRemainder for the next call. Each parsed object goes to the reader first and then to
 * setMsg(), which drops unknown methods. loadHistory() adds older lines through setMsg() as well,
 * so the same caps hold.
 */
#include "screens/chat/packet_buffer.h"

#include <algorithm>

#include "core/json.h"
#include "core/value.h"
#include "game/global/config_tables.h"
#include "game/global/ui_names.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kLogin = "login";
constexpr std::string_view kError = "err";

/// The channels in the order in which the history lists them.
constexpr std::string_view kChannels[] = {GlobalConstUIName::CHAT_ALL_ZONE, GlobalConstUIName::CHAT_PRIVATE,
                                          GlobalConstUIName::CHAT_ZONE, GlobalConstUIName::CHAT_GUILD};

bool isKnown(std::string_view method) {
    return method == kLogin || method == kError || std::ranges::find(kChannels, method) != std::end(kChannels);
}

bool sameLine(const Value& one, const Value& other) {
    return one == other;
}

}  // namespace

PacketBuffer::PacketBuffer(Reader reader) : mReader(std::move(reader)) {}

// Given "ab" CR LF "cd", it handles "ab" and keeps "cd".
void PacketBuffer::push(std::string_view bytes) {
    mRemainder += bytes;
    std::size_t start = 0;
    for (std::size_t end; (end = mRemainder.find(kLineEnd, start)) != std::string::npos;
         start = end + kLineEnd.size()) {
        const std::string_view line = std::string_view(mRemainder).substr(start, end - start);
        // The first line end after an overlong piece only closes that piece, so this tail is
        // dropped. The exchange comes first in the test so that the flag is cleared whatever the
        // length.
        if (std::exchange(mSkipping, false) || line.size() > kLongestLine) continue;
        const Value record = Json::tryParse(line);
        if (!record.isObject()) continue;
        if (mReader) mReader(record);
        setMsg(record);
    }
    // Erased once after the loop, because the line views and offsets above point into this string.
    mRemainder.erase(0, start);
    // A CR at the end may be the first half of a line end, so it waits with the rest.
    if (mRemainder.size() > kLongestLine + 1) {
        // The rest is already too long to be a line, so it is thrown away up to the next line end.
        // A final CR is kept, or an LF opening the next call would not be seen as that end.
        mSkipping = true;
        mRemainder.erase(0, mRemainder.size() - 1);
        if (mRemainder != "\r") mRemainder.clear();
    }
}

std::size_t PacketBuffer::capOf(std::string_view method) const {
    const Value& chat = GlobalData::$mConfig_simple["chat"];
    // The floor of 0 keeps a negative setting from turning into a huge unsigned size.
    return std::max(0,
                    (method == GlobalConstUIName::CHAT_PRIVATE ? chat["private_save_len"] : chat["max_msg"]).integer());
}

void PacketBuffer::setMsg(const Value& record) {
    const std::string method = record["method"].text();
    if (!isKnown(method)) return;
    Records& list = mStore[method];
    // With a cap of 3 the fourth record pushes out the first. The empty test avoids popping from
    // an empty list when the cap is 0, where the newest record is still held.
    if (!list.empty() && list.size() >= capOf(method)) list.pop_front();
    list.push_back(record);
}

const PacketBuffer::Records& PacketBuffer::getMsg(std::string_view method) const {
    static const Records none;
    const auto found = mStore.find(method);
    return found == mStore.end() ? none : found->second;
}

void PacketBuffer::loadHistory(const Value& record) {
    for (const std::string_view channel : kChannels) {
        std::vector<Value> list;
        for (const Value& line : record[channel].elements()) list.push_back(line);
        // Sorted by t because setMsg() drops from the front, which must hold the oldest; lines
        // with equal t keep their order.
        std::ranges::stable_sort(list, {}, [](const Value& line) { return line["t"].number(); });
        for (const Value& line : list) {
            // A line pushed between the login and the history is in both; it is kept once, where it came first.
            const Records& held = getMsg(line["method"].text());
            // The comparison uses the list of the line's own method, which is where setMsg() files
            // it.
            if (std::ranges::none_of(held, [&line](const Value& old) { return sameLine(old, line); })) setMsg(line);
        }
    }
}
