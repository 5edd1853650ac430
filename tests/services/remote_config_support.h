#pragma once

// The remote configuration's test helpers: a scripted HTTP client, a fixed wall clock, and a
// pump of the main-thread queue with a bound in real time.

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/main_thread_queue.h"
#include "engine/net/http_client.h"

namespace remote_test {

/// Keeps what was sent; the test answers it, as the worker would, on the main thread.
class ScriptedHttpClient final : public engine::IHttpClient {
public:
    void Send(engine::HttpRequest request, std::function<void(engine::HttpResponse)> done) override {
        sent.push_back(std::move(request));
        pending.push_back(std::move(done));
    }
    /// Answers the oldest request still out; false when there is none.
    bool Answer(engine::HttpResponse response) {
        if (pending.empty()) return false;
        auto done = std::move(pending.front());
        pending.erase(pending.begin());
        done(std::move(response));
        return true;
    }
    bool AnswerBody(std::string body) {
        engine::HttpResponse r;
        r.status = 200;
        r.body = std::move(body);
        return Answer(std::move(r));
    }

    std::vector<engine::HttpRequest> sent;
    std::vector<std::function<void(engine::HttpResponse)>> pending;
};

/// 2024-05-01 12:00:00 UTC.
inline std::chrono::system_clock::time_point FixedNow() {
    return std::chrono::system_clock::time_point(std::chrono::seconds(1714564800));
}

/// Runs `frame` (a drain of the main-thread queue unless told otherwise) until `done`, for at most
/// five seconds of real time.
template <class Pred>
bool PumpUntil(
    Pred done, const std::function<void()>& frame = [] { engine::MainThread()->Drain(); }) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < until) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

}  // namespace remote_test
