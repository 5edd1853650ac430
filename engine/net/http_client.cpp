/*
 * Runs HTTP requests one at a time on a worker thread and hands the answers back through the
 * main-thread queue. Send puts a Job in `jobs_` under the mutex and wakes the worker; Run takes
 * the oldest, performs it with libcurl and posts a closure that calls `done`. `stopping_` ends the
 * loop and aborts a running transfer, while the shared `alive_` flag silences answers still queued
 * once the client is gone.
 */
#include "engine/net/http_client.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/main_thread_queue.h"

namespace engine {
namespace {

struct Job {
    HttpRequest request;
    std::function<void(HttpResponse)> done;
};

// State the libcurl callbacks share during one transfer. The pointers refer to objects owned by
// Perform or its caller, so they hold only while Perform runs.
struct Exchange {
    std::string* body;
    size_t maxBodyBytes;
    const std::atomic<bool>* stopping;
    bool tooLarge = false;
};

// Returning fewer bytes than were offered makes libcurl fail the transfer, and `tooLarge` lets
// Perform name the real cause. With a limit of 100 and 90 bytes held, a chunk of 16 is refused
// whole; a body of exactly 100 passes.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto& exchange = *static_cast<Exchange*>(user);
    const size_t n = size * count;
    if (exchange.body->size() + n > exchange.maxBodyBytes) {
        exchange.tooLarge = true;
        return 0;  // aborts the transfer
    }
    exchange.body->append(data, n);
    return n;
}

// libcurl calls this during the transfer, even while no data arrives, and a nonzero return aborts
// it. That is what keeps the destructor from waiting out a slow request.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Exchange*>(user)->stopping->load() ? 1 : 0;
}

HttpResponse Perform(const HttpRequest& request, size_t maxBodyBytes, const std::atomic<bool>& stopping) {
    HttpResponse response;
    if (!HasScheme(request.url, {"http://", "https://", "file://"})) {
        response.error = "refused: only http, https and file addresses are fetched";
        return response;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "the HTTP library could not start";
        return response;
    }
    Exchange exchange{&response.body, maxBodyBytes, &stopping};
    curl_slist* headers = nullptr;
    // curl_slist_append copies the string, so the temporary may die at the end of the statement.
    for (const auto& [name, value] : request.headers)
        headers = curl_slist_append(headers, (name + ": " + value).c_str());

    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // Keeps libcurl from using signals for timeouts, which is unsuitable off the main thread of a
    // threaded program.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Seconds become whole milliseconds, so 10.0 is passed as 10000. libcurl takes 0 as no limit.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000.0));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &exchange);
    // Progress reporting is off by default in libcurl; without this line Progress would not be
    // called.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &exchange);
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (request.method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // libcurl keeps this pointer without copying, so `request` must stay alive until the
        // transfer ends. The explicit size lets the body hold zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }

    const CURLcode code = curl_easy_perform(curl);
    // An HTTP error such as 404 also lands here, with its status and body; the other branch is for
    // exchanges that failed.
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        curl_off_t retryAfter = 0;
        if (curl_easy_getinfo(curl, CURLINFO_RETRY_AFTER, &retryAfter) == CURLE_OK)
            response.retryAfterSeconds = static_cast<long long>(retryAfter);
    } else {
        // A partial body is dropped. The two flags are checked before the libcurl text because
        // aborts made by the callbacks would otherwise show only as generic write or callback
        // errors.
        response.body.clear();
        response.timedOut = code == CURLE_OPERATION_TIMEDOUT;
        response.error = exchange.tooLarge ? "the answer is larger than allowed"
                         : stopping.load() ? "cancelled"
                                           : curl_easy_strerror(code);
    }
    // The handle only refers to the header list, so the list is freed after the transfer is over.
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return response;
}

class CurlHttpClient final : public IHttpClient {
public:
    explicit CurlHttpClient(size_t maxBodyBytes)
        : maxBodyBytes_(maxBodyBytes),
          alive_(std::make_shared<std::atomic<bool>>(true)),
          queue_(MainThread()) {
        // Started in the body, once the members the worker uses are all constructed.
        worker_ = std::thread([this] { Run(); });
    }
    ~CurlHttpClient() override {
        // Cleared first, so an answer already posted but not yet run finds the flag down and skips
        // `done`.
        alive_->store(false);
        {
            const std::lock_guard lock(mutex_);
            // Set under the mutex so the worker cannot miss the wake-up between testing its
            // condition and going to sleep. The join below must finish before the members are
            // destroyed.
            stopping_ = true;
            jobs_.clear();
        }
        wake_.notify_all();
        worker_.join();
    }

    void Send(HttpRequest request, std::function<void(HttpResponse)> done) override {
        {
            const std::lock_guard lock(mutex_);
            jobs_.push_back({std::move(request), std::move(done)});
        }
        wake_.notify_one();
    }

private:
    void Run() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_.load() || !jobs_.empty(); });
                // Stopping wins over waiting jobs. The lock is released before Perform, so Send
                // does not wait on the network.
                if (stopping_) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            HttpResponse response = Perform(job.request, maxBodyBytes_, stopping_);
            // The closure captures no `this`, since it may run after the client is destroyed; it
            // shares ownership of the flag instead.
            queue_->Post(
                [alive = alive_, done = std::move(job.done), response = std::move(response)]() mutable {
                    if (alive->load() && done) done(std::move(response));
                });
        }
    }

    const size_t maxBodyBytes_;
    std::shared_ptr<std::atomic<bool>> alive_;  // read by answers already posted, after the client is gone
    std::shared_ptr<MainThreadQueue> queue_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::atomic<bool> stopping_ = false;
    std::thread worker_;
};

// curl_global_init is not thread-safe: done once, before any worker starts.
void InitCurlOnce() {
    // A static local is initialised exactly once, even when several threads arrive together.
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)done;
}

}  // namespace

std::unique_ptr<IHttpClient> CreateHttpClient(size_t maxBodyBytes) {
    InitCurlOnce();
    return std::make_unique<CurlHttpClient>(maxBodyBytes);
}

bool HasScheme(std::string_view url, std::initializer_list<std::string_view> schemes) {
    for (std::string_view scheme : schemes)
        if (url.starts_with(scheme)) return true;
    return false;
}

}  // namespace engine
