#pragma once
// An HTTP server on 127.0.0.1 and a free port, answering on its own thread while a test runs.
// Register handlers on `http` before Start().
#include <httplib.h>

#include <string>
#include <thread>

namespace test_support {

class LoopbackServer {
public:
    httplib::Server http;

    LoopbackServer() = default;
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;
    ~LoopbackServer() { Stop(); }

    // Binds (to `port`, or a free one) and listens at once: connections wait in the backlog
    // until the thread accepts. False when the port is taken.
    bool Start(int port = 0) {
        if (port == 0) {
            port_ = http.bind_to_any_port("127.0.0.1");
        } else {
            if (!http.bind_to_port("127.0.0.1", port)) return false;
            port_ = port;
        }
        thread_ = std::thread([this] { http.listen_after_bind(); });
        // stop() before the thread runs its loop would be lost and leave the join waiting.
        while (!http.is_running()) std::this_thread::yield();
        return true;
    }
    void Stop() {
        if (!thread_.joinable()) return;
        http.stop();
        thread_.join();
    }
    int port() const { return port_; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    int port_ = -1;
    std::thread thread_;
};

}  // namespace test_support
