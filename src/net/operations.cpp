/*
 * Forwards a called operation to sendAndSelectService with its reply handlers in one bundle, and
 * tells background methods from the others by an exact search of ignoreList.
 */
#include "net/operations.h"

#include <algorithm>

void Operation::operator()(const Value& params, RecordHalf record, DrawingHalf draw, Undo undo) const {
    SendAndSelect::sendAndSelectService(method, params, {std::move(record), std::move(draw), std::move(undo)});
}

void Operation::operator()(const Value& params, RecordHalf record, Undo undo) const {
    (*this)(params, std::move(record), {}, std::move(undo));
}

bool SendServiceAMFFun::isIgnored(std::string_view method) {
    return std::ranges::find(ignoreList, method) != ignoreList.end();
}
