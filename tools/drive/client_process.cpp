/*
 * Runs a second trilane-drive as a child process, with one pipe to its standard input and one from
 * its standard output. The constructor forks and keeps the parent's ends; `send` and `readLine`
 * then exchange whole lines over them. Both ways of ending it go through `wait`, which closes the
 * input and collects the exit status.
 */
#include "drive/client_process.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

#include "core/files.h"
#include "drive/driver.h"

ClientProcess::ClientProcess(Driver& driver, const std::vector<std::string>& options) {
    std::vector<std::string> command{Files::programFolder() + "/trilane-drive"};
    command.insert(command.end(), options.begin(), options.end());
    command.insert(command.end(), {"--resume", driver.server().url(), driver.server().folder(), driver.home()});
    // These point into the strings of `command`, which must not change from here until `execv`.
    std::vector<char*> arguments;
    for (std::string& word : command) arguments.push_back(word.data());
    arguments.push_back(nullptr);

    int input[2], output[2];
    // Close-on-exec keeps the child from holding spare pipe ends, which would hide the end of
    // input from it; the copies made by `dup2` do not inherit the flag.
    if (pipe2(input, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    if (pipe2(output, O_CLOEXEC) != 0) {
        close(input[0]);
        close(input[1]);
        throw std::runtime_error("cannot make a pipe");
    }
    // A client that has ended early must not end this process when it is written to.
    std::signal(SIGPIPE, SIG_IGN);
    // Two clients on one storage would spoil it.
    driver.endClient();
    // Taken before the fork: if the parent dies before the child's `prctl`, no death signal comes,
    // and the changed parent id stops the child instead.
    const pid_t parent = getpid();
    mPid = fork();
    if (mPid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(input[0], STDIN_FILENO);
        dup2(output[1], STDOUT_FILENO);
        if (getppid() == parent) execv(arguments[0], arguments.data());
        _exit(EXIT_FAILURE);
    }
    close(input[0]);
    // While the parent held this end, `readLine` would never see the output end.
    close(output[1]);
    mInput = input[1];
    mOutput = output[0];
    if (mPid < 0) {
        mPid = 0;
        throw std::runtime_error("cannot start a client");
    }
}

ClientProcess::~ClientProcess() {
    kill();
    if (mOutput >= 0) close(mOutput);
}

void ClientProcess::send(std::string_view line) {
    std::string whole = std::string(line) + '\n';
    for (std::string_view rest = whole; !rest.empty();) {
        const ssize_t written = mInput < 0 ? -1 : ::write(mInput, rest.data(), rest.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) throw std::runtime_error("the client takes no more input");
        // A pipe may take only part of a line, so the rest is offered again.
        rest.remove_prefix(std::size_t(written));
    }
}

std::optional<std::string> ClientProcess::readLine() {
    for (std::size_t end; (end = mBuffered.find('\n')) == std::string::npos;) {
        char chunk[4096];
        const ssize_t got = ::read(mOutput, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return std::nullopt;
        mBuffered.append(chunk, std::size_t(got));
    }
    const std::size_t end = mBuffered.find('\n');
    std::string line = mBuffered.substr(0, end);
    // Bytes after the newline stay for the next call: "a\nb" gives "a" and keeps "b".
    mBuffered.erase(0, end + 1);
    return line;
}

int ClientProcess::kill() {
    // Process 0 would mean this process's whole group.
    if (mPid != 0) ::kill(mPid, SIGKILL);
    return wait();
}

int ClientProcess::finish() {
    return wait();
}

int ClientProcess::wait() {
    if (mInput >= 0) close(std::exchange(mInput, -1));
    // Already collected, so a second call gives 0, not the earlier status.
    if (mPid == 0) return 0;
    int status = 0;
    while (waitpid(mPid, &status, 0) < 0 && errno == EINTR) {
    }
    mPid = 0;
    // Exit code 3 gives 3; an end by SIGKILL gives -9.
    return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
}
