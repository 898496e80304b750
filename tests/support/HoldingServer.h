#pragma once
// A TCP listener on 127.0.0.1 and a free port for the network's bad days. It accepts every
// connection, sends it `quick` at once and `trickle` one byte every 20 ms, and then holds it
// open without a word; with both empty it never answers at all. It counts the connections it
// accepted, so a test can also show that nothing connected.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

class HoldingServer {
public:
    explicit HoldingServer(std::string quick = {}, std::string trickle = {})
        : quick_(std::move(quick)), trickle_(std::move(trickle)) {
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (listen_ < 0 || ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(listen_, 16) != 0 ||
            ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            return;
        port_ = ntohs(addr.sin_port);
        if (::pipe2(wake_, O_CLOEXEC) != 0) return;
        thread_ = std::thread([this] { Serve(); });
    }
    HoldingServer(const HoldingServer&) = delete;
    HoldingServer& operator=(const HoldingServer&) = delete;
    ~HoldingServer() {
        if (thread_.joinable()) {
            const char stop = 1;
            (void)!::write(wake_[1], &stop, 1);
            thread_.join();
        }
        for (int fd : {listen_, wake_[0], wake_[1]})
            if (fd >= 0) ::close(fd);
    }

    bool ok() const { return port_ > 0 && thread_.joinable(); }
    int port() const { return port_; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int accepted() const { return accepted_.load(); }

private:
    struct Peer {
        int fd;
        size_t sent = 0;
    };

    void Serve() {
        std::vector<Peer> peers;
        for (;;) {
            pollfd fds[2] = {{listen_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
            ::poll(fds, 2, 20);
            if (fds[1].revents) break;
            if (fds[0].revents & POLLIN) {
                const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd >= 0) {
                    for (size_t sent = 0; sent < quick_.size();) {
                        const ssize_t n =
                            ::send(fd, quick_.data() + sent, quick_.size() - sent, MSG_NOSIGNAL);
                        if (n <= 0) break;
                        sent += static_cast<size_t>(n);
                    }
                    peers.push_back({fd});
                    ++accepted_;
                }
            }
            for (Peer& p : peers)
                if (p.sent < trickle_.size() && ::send(p.fd, trickle_.data() + p.sent, 1, MSG_NOSIGNAL) == 1)
                    ++p.sent;
        }
        for (const Peer& p : peers) ::close(p.fd);
    }

    const std::string quick_, trickle_;
    int listen_ = -1;
    int wake_[2] = {-1, -1};
    int port_ = -1;
    std::atomic<int> accepted_{0};
    std::thread thread_;
};

}  // namespace test_support
