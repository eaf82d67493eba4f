#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Driver;

/// Another trilane-drive that takes over a driver's client: it starts on the driver's storage, against its server,
/// and is steered a line at a time over its standard input; its standard error is this process's. It is killed, if
/// it still runs, when this object or this process ends. Failures throw `std::runtime_error`.
class ClientProcess {
public:
    /// Ends the driver's own client first. `options` are trilane-drive's, such as "--english".
    ClientProcess(Driver& driver, const std::vector<std::string>& options);
    ~ClientProcess();
    ClientProcess(const ClientProcess&) = delete;
    ClientProcess& operator=(const ClientProcess&) = delete;

    void send(std::string_view line);
    /// The next line that it prints; none once its output has ended.
    std::optional<std::string> readLine();
    /// Gives it no chance to tidy up, and waits until it is gone. As `finish`.
    int kill();
    /// Closes its input and waits for it to end. Its exit code, or the signal that ended it as a negative number.
    int finish();

private:
    int wait();

    pid_t mPid = 0;
    int mInput = -1;
    int mOutput = -1;
    std::string mBuffered;
};
