#include "net/operations.h"

#include <algorithm>

void Operation::operator()(ReplyHandler onReply, const Value& params, FailureHandler onFailure) const {
    SendAndSelect::sendAndSelectService(method, params, std::move(onReply), std::move(onFailure));
}

bool SendServiceAMFFun::isIgnored(std::string_view method) {
    return std::ranges::find(ignoreList, method) != ignoreList.end();
}
