#pragma once

// A real HTTP server on 127.0.0.1 and a free port, for the tests of the game's network parts. Handlers
// run on the server's threads: keep what they touch behind a lock or atomic.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class LoopbackHttpServer {
public:
    struct Request {
        std::string method, path, body;
        std::vector<std::pair<std::string, std::string>> headers;
    };
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    LoopbackHttpServer() = default;
    ~LoopbackHttpServer() { Stop(); }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    void Get(const std::string& path, Handler handler) { server_.Get(path, Record(std::move(handler))); }
    void Post(const std::string& path, Handler handler) { server_.Post(path, Record(std::move(handler))); }

    /// Binds a free port and serves on a thread of its own until Stop.
    void Start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        for (int i = 0; i < 500 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    void Stop() {
        if (!thread_.joinable()) return;
        server_.stop();
        thread_.join();
    }

    int port() const { return port_; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    std::vector<Request> requests() const {
        const std::lock_guard lock(mutex_);
        return requests_;
    }
    int hits() const { return hits_.load(); }

private:
    Handler Record(Handler handler) {
        return [this, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
            {
                const std::lock_guard lock(mutex_);
                Request r{req.method, req.path, req.body, {}};
                for (const auto& [k, v] : req.headers) r.headers.emplace_back(k, v);
                requests_.push_back(std::move(r));
            }
            ++hits_;
            handler(req, res);
        };
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
    std::atomic<int> hits_ = 0;
};

}  // namespace testing_support
