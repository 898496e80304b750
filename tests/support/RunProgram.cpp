/*
 * Starts a program with posix_spawn, feeds its standard input and collects its output and errors
 * until both streams end, then waits for it and reports how it ended. Pipe owns the descriptors,
 * and an end set to -1 is how the poll loop knows that a stream is finished. Environment() builds
 * the variables the child gets. FindProgram() and Tool() only work out paths that can be passed to
 * RunProgram().
 */
#include "RunProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace test_support {

namespace {

// Both ends of a pipe, closed when they go out of scope.
struct Pipe {
    int read = -1, write = -1;
    Pipe() {
        int fds[2];
        // With O_CLOEXEC the child loses these descriptors at exec and keeps only the copies made
        // by dup2. Otherwise it would hold the write end of its own input and never see that input
        // end.
        if (::pipe2(fds, O_CLOEXEC) != 0)
            throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
        read = fds[0];
        write = fds[1];
    }
    ~Pipe() {
        CloseRead();
        CloseWrite();
    }
    // Setting -1 makes a second call harmless, so the destructor can follow an early close without
    // closing a number that has since been reused.
    void CloseRead() {
        if (read >= 0) ::close(read);
        read = -1;
    }
    void CloseWrite() {
        if (write >= 0) ::close(write);
        write = -1;
    }
};

// Returns "name=value" entries sorted by name. Changes are applied in order, so the last one for a
// name wins.
std::vector<std::string> Environment(const RunOptions& options) {
    std::map<std::string, std::string> vars;
    for (char** e = environ; e && *e; ++e) {
        const std::string entry = *e;
        // Splits at the first '=', so "A=b=c" becomes A with the value "b=c". Entries without '='
        // are dropped.
        const auto eq = entry.find('=');
        if (eq != std::string::npos) vars[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    for (const auto& [name, value] : options.env) {
        if (value)
            vars[name] = *value;
        else
            vars.erase(name);
    }
    std::vector<std::string> out;
    for (const auto& [name, value] : vars) out.push_back(name + "=" + value);
    return out;
}

}  // namespace

RunResult RunProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                     const RunOptions& options) {
    Pipe in, out, err;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string inFile = options.inFile ? options.inFile->string() : "";
    if (options.inFile)
        posix_spawn_file_actions_addopen(&actions, 0, inFile.c_str(), O_RDONLY, 0);
    else
        posix_spawn_file_actions_adddup2(&actions, in.read, 0);
    const std::string outFile = options.outFile ? options.outFile->string() : "";
    if (options.outFile)
        posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    else
        posix_spawn_file_actions_adddup2(&actions, out.write, 1);
    posix_spawn_file_actions_adddup2(&actions, err.write, 2);

    const std::string path = program.string();
    // argv and envp hold bare pointers into path, args and env, so those strings must stay
    // unchanged until posix_spawn returns. Both lists end in a null pointer.
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> env = Environment(options);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid = 0;
    const int started = ::posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, so the message uses that and not errno.
    if (started != 0) throw std::runtime_error("cannot start " + path + ": " + std::strerror(started));
    // The parent gives up its copies of the child's ends. While it held a write end of out or err,
    // reading would never reach the end and the loop below would not stop.
    in.CloseRead();
    out.CloseWrite();
    err.CloseWrite();
    if (options.outFile) out.CloseRead();

    // Feed the input and drain both outputs together, so a program that writes much before it
    // reads (or much to one stream) never blocks for ever.
    RunResult r;
    size_t written = 0;
    // Closing at once lets a program that reads its input see the end straight away.
    if (options.input.empty() || options.inFile)
        in.CloseWrite();
    else  // a write takes what fits and returns, so reading the outputs goes on meanwhile
        ::fcntl(in.write, F_SETFL, ::fcntl(in.write, F_GETFL) | O_NONBLOCK);
    // A program that exits before reading all its input must not kill the test.
    struct sigaction ignore = {};
    // The signal setting belongs to the whole process, so the old one is kept and put back after
    // the loop. While SIGPIPE is ignored, writing to a closed pipe fails with EPIPE instead.
    struct sigaction previous = {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous);
    // Runs until both outputs have ended, whether or not all input was taken. A process that
    // inherited an output from the program keeps the loop going too.
    while (out.read >= 0 || err.read >= 0) {
        std::vector<pollfd> fds;
        if (in.write >= 0) fds.push_back({in.write, POLLOUT, 0});
        if (out.read >= 0) fds.push_back({out.read, POLLIN, 0});
        if (err.read >= 0) fds.push_back({err.read, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (const pollfd& p : fds) {
            // Hang-ups and errors also set revents, and the write or read below then finds out
            // what happened.
            if (p.revents == 0) continue;
            if (p.fd == in.write) {
                const ssize_t n =
                    ::write(in.write, options.input.data() + written, options.input.size() - written);
                // A write may take only part: if 65536 of 100000 bytes fit, the next one starts at
                // 65536 with 34464 left.
                if (n > 0) written += static_cast<size_t>(n);
                const bool retry = n < 0 && (errno == EAGAIN || errno == EINTR);
                // A full pipe or an interrupted call is tried again in a later round. Any other
                // failure, such as EPIPE, gives up the rest of the input.
                if ((n < 0 && !retry) || written == options.input.size()) in.CloseWrite();
                continue;
            }
            char buf[65536];
            const ssize_t n = ::read(p.fd, buf, sizeof buf);
            std::string& into = p.fd == out.read ? r.out : r.err;
            if (n > 0) {
                into.append(buf, static_cast<size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                if (p.fd == out.read)
                    out.CloseRead();
                else
                    err.CloseRead();
            }
        }
    }
    // A program may close both outputs and still be reading. Without this close it would wait for
    // more input while waitpid waits for it.
    in.CloseWrite();
    ::sigaction(SIGPIPE, &previous, nullptr);

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) r.exit = WEXITSTATUS(status);
    // r.exit keeps its -1 here, so a signal cannot be mistaken for an exit status.
    if (WIFSIGNALED(status)) {
        r.signal = WTERMSIG(status);
        // In the standard error every failure message of a test shows, so no test forgets to say.
        const char* abbrev = ::sigabbrev_np(r.signal);
        r.err += "[" + program.filename().string() + " was ended by signal " + std::to_string(r.signal) +
                 " (SIG" + (abbrev ? abbrev : "?") + ": " + ::strsignal(r.signal) + ")" +
                 (WCOREDUMP(status) ? ", core dumped" : "") + "]\n";
    }
    return r;
}

// Takes PATH one entry at a time: "/a:/b" tries /a, then /b. An unset or empty PATH finds nothing.
std::optional<std::filesystem::path> FindProgram(std::string_view name) {
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "";
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const std::filesystem::path candidate = std::filesystem::path(rest.substr(0, colon)) / name;
        // Folders can carry the execute permission as well, so access() alone would accept a
        // folder of that name.
        if (::access(candidate.c_str(), X_OK) == 0 && std::filesystem::is_regular_file(candidate))
            return candidate;
        rest = colon == std::string_view::npos ? "" : rest.substr(colon + 1);
    }
    return std::nullopt;
}

// Only joins the path; a tool that is not there shows up when RunProgram() tries to start it.
std::filesystem::path Tool(std::string_view name) {
    return std::filesystem::path(SNAPDOLL_BIN_DIR) / name;
}

}  // namespace test_support
