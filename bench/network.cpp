// A frame of a small scene with and without a slow request in flight on the HTTP worker: the
// network must cost the main thread nothing but the drain of the answers.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/net/http_client.h"
#include "support/loopback_http_server.h"

namespace {

// A little per-frame work, so the frame is a scene's and not an empty loop.
struct Spinner : engine::Component {
    float angle = 0;
    void Update() override {
        angle = std::fmod(angle + 0.5f, 360.0f);
        transform().SetLocalRotation(angle);
    }
};

enum class InFlight { None = 0, SlowGet = 1, SlowPost = 2 };

// Keeps one request out at all times: each answer (in a frame's drain) sends the next.
struct Traffic {
    engine::IHttpClient* client = nullptr;
    engine::HttpRequest request;
    int answers = 0;
    void Send() {
        client->Send(request, [this](engine::HttpResponse) {
            ++answers;
            Send();
        });
    }
};

void BM_SceneFrame(benchmark::State& state) {
    const auto mode = static_cast<InFlight>(state.range(0));
    testing_support::LoopbackHttpServer server;
    // The answer dribbles in: 8 KB in 1 KB pieces, 5 ms apart.
    server.Get("/config", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/json", [](size_t offset, httplib::DataSink& sink) {
            if (offset >= 8 * 1024) {
                sink.done();
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const std::string piece(1024, ' ');
            return sink.write(piece.data(), piece.size());
        });
    });
    server.Post("/events", [](const httplib::Request& req, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        res.set_content(std::to_string(req.body.size()), "text/plain");
    });
    server.Start();
    auto client = engine::CreateHttpClient();

    engine::Engine e;
    for (int i = 0; i < 200; ++i) engine::GameObject::Create("spinner").AddComponent<Spinner>();
    Traffic traffic;
    traffic.client = client.get();
    if (mode == InFlight::SlowGet) traffic.request = {"GET", server.Url("/config"), {}, "", 10.0};
    if (mode == InFlight::SlowPost)
        traffic.request = {"POST",
                           server.Url("/events"),
                           {{"Content-Type", "application/json"}},
                           std::string(4 * 1024, 'e'),
                           10.0};
    if (mode != InFlight::None) traffic.Send();
    e.Frame(1.0f / 60);

    for (auto _ : state) e.Frame(1.0f / 60);

    const char* labels[] = {"nothing in flight", "slow GET in flight", "slow 4 KB POST in flight"};
    state.SetLabel(labels[state.range(0)]);
    state.counters["answers"] = traffic.answers;
    client.reset();  // before the traffic it answers to
}
BENCHMARK(BM_SceneFrame)->Arg(0)->Arg(1)->Arg(2)->MinTime(2.0);

}  // namespace
