#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "drive/shake_steps.h"
#include "harness/server_process.h"

/// What the kill run checks after each kill, and at its end.
namespace Shake {

/// What a frozen server holds at a kill: its calls, and the records of the players that made them.
struct ServerAtKill {
    std::vector<ServerProcess::Call> calls;
    std::map<std::string, Value> records;
};
ServerAtKill readBeforeKill(ServerProcess& server);
/// Lines that name the fields of each record that a restarted server holds otherwise than it did at the kill, or the
/// record that it lost; empty when it kept them all.
std::string lostAtRestart(ServerProcess& server, const ServerAtKill& atKill);

/// Lines that name what the device held before its client was killed and holds no longer; empty when it kept all.
std::string lostPossessions(const std::set<std::string>& kept);

/// How a client's process tells the run what its touches meant, a line each: the action id of a request that a touch
/// sent, or the receipt of a store's sale that a touch asked for, and the touch.
constexpr std::string_view kMeant = "meant ";
std::string meantLine(std::string_view meant, int touch);
/// Notes what a line of the `process`th client's process of the run told. Each process counts its touches from the
/// first, so they are told apart by the process; a sale that one process asked for may be redeemed by the next.
void noteMeant(Meant& meant, std::string_view line, int process);

/// What the players' top-ups were worth, by what the server carried out; each once, however often it was sent: a
/// desktop top-up by the touch that sent it, and a store's purchase by its receipt, whoever redeemed it; the orders of
/// the pay page, which is paid outside the gateway, may have been paid or not. A character that the run made started
/// with nothing paid.
class TopUps {
public:
    /// `uid` is the run's own player, who may have paid before it; none when it begins without one.
    TopUps(ServerProcess& server, const std::string& uid);

    void note(ServerProcess& server, const std::vector<ServerProcess::Call>& calls, const Meant& meant);
    /// Empty when the server holds what it was paid.
    std::string shortfall(ServerProcess& server) const;

private:
    std::map<std::string, double> mPaidBefore;
    std::set<std::string> mOnce;
    std::map<std::string, double> mMoney;
    std::map<std::string, double> mOrders;
};

}  // namespace Shake
