#pragma once

// velorin-cli run as a shell runs it: in a process of its own, its standard output, standard
// error and exit status read back exactly.

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace velorin::test {

struct Outcome {
    std::string out;
    std::string err;
    int status = -1; // the exit status, or -1 when the program did not exit by itself
};

// Where the program's standard output goes.
enum class Stdout {
    Pipe,          // read to the end
    ClosedPipe,    // a pipe whose reader is gone before the program starts
    LeaveAfterOne, // read until the first line end, then the reader goes
    Full,          // /dev/full: every write fails with ENOSPC
};

inline void appendAvailable(int fd, std::string& to, bool& open)
{
    char buffer[65536];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0)
        to.append(buffer, static_cast<std::size_t>(n));
    else if (n == 0 || errno != EINTR)
        open = false;
}

// Runs velorin-cli with the arguments; its standard input is /dev/null, or the file `input`.
inline Outcome runCli(const std::vector<std::string>& arguments, Stdout mode = Stdout::Pipe, const std::string& input = "/dev/null")
{
    int outPipe[2] = {-1, -1};
    int errPipe[2];
    EXPECT_EQ(::pipe(errPipe), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
    if (mode == Stdout::Full) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/full", O_WRONLY, 0);
    } else {
        EXPECT_EQ(::pipe(outPipe), 0);
        posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, outPipe[0]);
        posix_spawn_file_actions_addclose(&actions, outPipe[1]);
    }
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, errPipe[0]);
    posix_spawn_file_actions_addclose(&actions, errPipe[1]);
    if (mode == Stdout::ClosedPipe) {
        ::close(outPipe[0]);
        outPipe[0] = -1;
    }

    std::vector<char*> argv;
    std::string program = VELORIN_CLI;
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(spawned, 0) << program;
    if (outPipe[1] >= 0)
        ::close(outPipe[1]);
    ::close(errPipe[1]);

    Outcome result;
    bool outOpen = outPipe[0] >= 0;
    bool errOpen = true;
    while (outOpen || errOpen) {
        std::array<pollfd, 2> fds{pollfd{outOpen ? outPipe[0] : -1, POLLIN, 0}, pollfd{errOpen ? errPipe[0] : -1, POLLIN, 0}};
        if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR)
            break;
        if (outOpen && fds[0].revents != 0) {
            appendAvailable(outPipe[0], result.out, outOpen);
            if (mode == Stdout::LeaveAfterOne && result.out.find('\n') != std::string::npos)
                outOpen = false;
        }
        if (errOpen && fds[1].revents != 0)
            appendAvailable(errPipe[0], result.err, errOpen);
        if (!outOpen && outPipe[0] >= 0) {
            ::close(outPipe[0]);
            outPipe[0] = -1;
        }
    }
    ::close(errPipe[0]);
    int status = 0;
    if (spawned == 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    return result;
}

} // namespace velorin::test
