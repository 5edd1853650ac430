/*
 * Runs the HTTP client against a small server on the loopback interface and checks what reaches
 * the caller's callback. Send returns without an answer; the answer is delivered when the
 * main-thread queue is drained, so each test pumps that queue while it waits. The cases cover a
 * normal reply, failures reported as values, the Retry-After header and a client destroyed with
 * requests still under way.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/main_thread_queue.h"
#include "engine/net/http_client.h"
#include "support/loopback_http_server.h"

namespace {

// Drains the main-thread queue, as frames do, until `done` or two seconds have passed.
template <class Pred>
bool PumpUntil(Pred done) {
    // 400 rounds of 5 ms make up the two seconds; the time spent draining comes on top.
    for (int i = 0; i < 400 && !done(); ++i) {
        engine::MainThread()->Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Asks once more, so an answer delivered by the last drain still counts.
    return done();
}

TEST(HttpClientTest, AnswersComeBackOnTheMainThreadDrain) {
    testing_support::LoopbackHttpServer server;
    server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content("got " + req.body, "text/plain");
    });
    server.Start();
    auto client = engine::CreateHttpClient();
    std::optional<engine::HttpResponse> answer;
    const auto mainThread = std::this_thread::get_id();
    std::thread::id answeredOn;
    // The fields are method, URL, headers, body and a time limit in seconds. The callback writes
    // to locals by reference, which works because the test keeps pumping until the answer is
    // there.
    client->Send({"POST", server.Url("/echo"), {{"Content-Type", "text/plain"}}, "hello", 5.0},
                 [&](engine::HttpResponse r) {
                     answeredOn = std::this_thread::get_id();
                     answer = std::move(r);
                 });
    ASSERT_TRUE(PumpUntil([&] { return answer.has_value(); }));
    // Only this thread drains the queue, so equal ids show that the callback ran from the drain
    // and not on a thread of the client's.
    EXPECT_EQ(answeredOn, mainThread);
    EXPECT_TRUE(answer->ok());
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, "got hello");
}

TEST(HttpClientTest, FailuresAreAnswersNotExceptions) {
    testing_support::LoopbackHttpServer server;
    server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        // Sleeps 600 ms against the 0.2 s limit of its case, a wide enough gap that a slow machine
        // does not change the outcome.
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        res.set_content("late", "text/plain");
    });
    server.Get("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(4096, 'x'), "text/plain");
    });
    server.Start();
    // Caps the answer at 1024 bytes, so the 4096 bytes from /big must be refused.
    auto client = engine::CreateHttpClient(1024);
    struct Case {
        const char* name;
        engine::HttpRequest request;
        bool timedOut;
        int status;
    };
    // Status 0 stands for no usable HTTP answer, whether from a timeout, the cap, a failed
    // connection or a refused scheme. A 500 did arrive, so it keeps its status although ok() is
    // false.
    const Case cases[] = {
        {"a slow server runs out the time", {"GET", server.Url("/slow"), {}, "", 0.2}, true, 0},
        {"a server error has its status", {"GET", server.Url("/broken"), {}, "", 5.0}, false, 500},
        {"an answer past the cap is refused", {"GET", server.Url("/big"), {}, "", 5.0}, false, 0},
        {"nobody listening", {"GET", "http://127.0.0.1:1/", {}, "", 5.0}, false, 0},
        {"a scheme we never fetch", {"GET", "ftp://127.0.0.1/x", {}, "", 5.0}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<engine::HttpResponse> answer;
        client->Send(c.request, [&](engine::HttpResponse r) { answer = std::move(r); });
        ASSERT_TRUE(PumpUntil([&] { return answer.has_value(); }));
        EXPECT_FALSE(answer->ok());
        EXPECT_EQ(answer->timedOut, c.timedOut);
        EXPECT_EQ(answer->status, c.status);
        // An error text is required only where there is no status to explain the failure.
        if (c.status == 0) {
            EXPECT_FALSE(answer->error.empty());
        }
    }
}

TEST(HttpClientTest, ABusyServersRetryAfterComesBackInSeconds) {
    struct Case {
        const char* name;
        const char* header;  // null: none sent
        long long least, most;
    };
    // A date is turned into seconds from now, so its result depends on the clock and is checked
    // against a wide range: at least 1 and at most 2 to the power of 40. The plain number must
    // come back exactly, and a missing header gives 0.
    const Case cases[] = {
        {"seconds", "120", 120, 120},
        {"a date", "Fri, 31 Dec 2100 23:59:59 GMT", 1, 1LL << 40},
        {"none", nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::LoopbackHttpServer server;
        server.Get("/busy", [&](const httplib::Request&, httplib::Response& res) {
            res.status = 429;
            if (c.header) res.set_header("Retry-After", c.header);
        });
        server.Start();
        auto client = engine::CreateHttpClient();
        std::optional<engine::HttpResponse> answer;
        client->Send({"GET", server.Url("/busy"), {}, "", 5.0},
                     [&](engine::HttpResponse r) { answer = std::move(r); });
        ASSERT_TRUE(PumpUntil([&] { return answer.has_value(); }));
        EXPECT_EQ(answer->status, 429);
        EXPECT_GE(answer->retryAfterSeconds, c.least);
        EXPECT_LE(answer->retryAfterSeconds, c.most);
    }
}

TEST(HttpClientTest, AClientDestroyedMidRequestNeverAnswers) {
    testing_support::LoopbackHttpServer server;
    server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        res.set_content("late", "text/plain");
    });
    server.Start();
    // Declared outside the block so that it outlives the client, and a late callback would have a
    // valid variable to set.
    bool answered = false;
    {
        auto client = engine::CreateHttpClient();
        client->Send({"GET", server.Url("/slow"), {}, "", 5.0},
                     [&](engine::HttpResponse) { answered = true; });
        client->Send({"GET", server.Url("/slow"), {}, "", 5.0},
                     [&](engine::HttpResponse) { answered = true; });
        // Gives the requests 50 ms to get under way. The server takes 300 ms to answer, so the
        // client is destroyed while they are still waiting.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // 80 rounds of 5 ms give at least 400 ms of draining, so an answer queued late would be
    // delivered here and caught.
    for (int i = 0; i < 80; ++i) {  // longer than the server takes to answer
        engine::MainThread()->Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(answered) << "the owner of the callback may be gone with the client";
}

}  // namespace
