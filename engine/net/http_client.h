#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
    std::string method = "GET";  ///< "GET" or "POST"
    /// http, https or file; any other scheme is refused before anything is sent.
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    double timeoutSeconds = 10.0;  ///< the whole exchange, connection included
};

struct HttpResponse {
    int status = 0;  ///< the HTTP status; 0 when no answer came (and for a file read)
    std::string body;
    std::string error;  ///< empty when an answer came; else what went wrong ("timed out", ...)
    bool timedOut = false;
    /// The server's Retry-After (either form of the header) as seconds from the answer; 0 when it
    /// sent none.
    long long retryAfterSeconds = 0;

    /// An answer came and, for HTTP, its status is 2xx.
    bool ok() const { return error.empty() && (status == 0 || (status >= 200 && status < 300)); }
};

/// Sends requests off the main thread; every answer comes back on the main thread, in the frame's
/// drain of the main-thread queue (engine/core/main_thread_queue.h). Nothing here blocks the caller.
class IHttpClient {
public:
    virtual ~IHttpClient() = default;
    /// `done` runs exactly once on the main thread, unless the client is destroyed first.
    virtual void Send(HttpRequest request, std::function<void(HttpResponse)> done) = 0;
};

/// libcurl on one worker thread, requests in the order sent. Answers are capped (`maxBodyBytes`);
/// destroying the client aborts the exchange in flight and drops what has not been answered.
std::unique_ptr<IHttpClient> CreateHttpClient(size_t maxBodyBytes = 4u << 20);

/// Whether `url` begins with one of `schemes` ("https://", say).
bool HasScheme(std::string_view url, std::initializer_list<std::string_view> schemes);

}  // namespace engine
