// Advancing and posing many skeletons: the per-frame cost of a crowded level.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_drawer.h"
#include "engine/anim/skeleton_json.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace {

using Json = nlohmann::json;

// The benchmark labels spell out 200 and 20 as plain text, so a change here has to be repeated in
// them.
constexpr int kSkeletons = 200;
// At least 4: both animations key slot s3, which exists only when bone 3 does.
constexpr int kBones = 20;

// A branching figure of kBones bones, a slot per bone, and two one-second loops keying every bone
// (rotate with Bezier keys, translate on every other bone) plus a colour and attachment change.
std::shared_ptr<const engine::SkeletonData> MakeFigure() {
    Json j;
    // The root goes in by hand because it alone has no parent; the loop adds bone entries from b1
    // on.
    j["bones"] = Json::array({{{"name", "b0"}}});
    Json slots = Json::array();
    Json attachments = Json::object();
    for (int i = 0; i < kBones; ++i) {
        const std::string name = "b" + std::to_string(i);
        // Halving i - 1 gives a binary tree: b1 and b2 hang from b0, b3 and b4 from b1, b19 from
        // b9. A parent is thus listed before its children.
        if (i > 0)
            j["bones"].push_back(
                {{"name", name}, {"parent", "b" + std::to_string((i - 1) / 2)}, {"x", 0.3}, {"length", 0.3}});
        slots.push_back({{"name", "s" + std::to_string(i)}, {"bone", name}, {"attachment", "a"}});
        // The rectangle a is the one the slot starts with; the triangle b comes into use when an
        // animation switches s3 to it.
        attachments["s" + std::to_string(i)] = {
            {"a", {{"type", "rect"}, {"x", 0.15}, {"width", 0.3}, {"height", 0.08}, {"color", "c08040"}}},
            {"b", {{"type", "polygon"}, {"points", {0, 0, 0.3, 0, 0.15, 0.1}}}}};
    }
    j["slots"] = slots;
    j["skins"] = {{"default", attachments}};
    j["events"] = {{"step", Json::object()}};
    for (const char* anim : {"run", "jump"}) {
        Json bones = Json::object();
        for (int i = 0; i < kBones; ++i) {
            // Five keys a quarter second apart alternate in sign: b3 swings -13, 13, -13, 13, -13.
            // First and last angles match, so the loop closes without a jump.
            Json rotate = Json::array();
            for (int k = 0; k <= 4; ++k)
                rotate.push_back({{"time", k * 0.25},
                                  {"angle", (k % 2 ? 1 : -1) * (10 + i)},
                                  {"curve", {{"cx1", 0.25}, {"cy1", 0}, {"cx2", 0.75}, {"cy2", 1}}}});
            bones["b" + std::to_string(i)]["rotate"] = rotate;
            if (i % 2 == 0)
                bones["b" + std::to_string(i)]["translate"] = {
                    {{"time", 0}, {"y", 0}}, {{"time", 0.5}, {"y", 0.1}}, {{"time", 1}, {"y", 0}}};
        }
        j["animations"][anim] = {
            {"bones", bones},
            {"slots",
             {{"s3", {{"attachment", {{{"time", 0}, {"name", "a"}}, {{"time", 0.5}, {"name", "b"}}}}}},
              {"s0",
               {{"color", {{{"time", 0}, {"color", "ffffffff"}}, {{"time", 1}, {"color", "ff8080ff"}}}}}}}},
            {"events", {{{"time", 0.5}, {"name", "step"}}}}};
    }
    // Goes through JSON text and the same reader as a skeleton file, so the figure gets the
    // reader's checks; a failed read yields null.
    auto result = engine::SkeletonJson::Read(j.dump(), "bench/figure.json");
    return result.ok() ? *result.value : nullptr;
}

// Pairs each skeleton with the animation state at the same index. The listeners capture this, so a
// Crowd has to stay at one address while its states can raise events.
struct Crowd {
    explicit Crowd(const std::shared_ptr<const engine::SkeletonData>& data) {
        for (int i = 0; i < kSkeletons; ++i) {
            skeletons.push_back(std::make_unique<engine::Skeleton>(data));
            states.push_back(std::make_unique<engine::AnimationState>(data));
            // Start times step by 5 ms, from 0 to 0.995 s for skeleton 199, spreading the crowd
            // over the one-second loop so that the events and attachment switches at 0.5 s are
            // spread over many frames.
            states.back()->SetAnimation(0, "run", true)->SetTrackTime(i * 0.005f);
            states.back()->AddEventListener([this](engine::TrackEntry&, const engine::Event&) { ++events; });
        }
    }
    // Time moves first and the pose follows, so Apply poses the skeletons for the moment just
    // reached, not the previous frame's.
    void Frame(float dt) {
        for (int i = 0; i < kSkeletons; ++i) {
            states[i]->Update(dt);
            states[i]->Apply(*skeletons[i]);
        }
    }
    std::vector<std::unique_ptr<engine::Skeleton>> skeletons;
    std::vector<std::unique_ptr<engine::AnimationState>> states;
    int64_t events = 0;
};

void BM_AdvanceAndPose(benchmark::State& state) {
    auto data = MakeFigure();
    Crowd crowd(data);
    for (auto _ : state) crowd.Frame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * kSkeletons);
    state.SetLabel("200 skeletons x 20 bones, one loop each");
}
BENCHMARK(BM_AdvanceAndPose)->Unit(benchmark::kMicrosecond);

// Posing and then reading every bone's transform, as drawing or bounds do: the whole cost of a
// pose, wherever its transforms get computed.
void BM_AdvancePoseAndReadBones(benchmark::State& state) {
    auto data = MakeFigure();
    Crowd crowd(data);
    for (auto _ : state) {
        crowd.Frame(1.0f / 60);
        // DoNotOptimize keeps the compiler from dropping reads whose results go nowhere.
        for (auto& s : crowd.skeletons)
            for (const engine::Bone& b : s->bones()) benchmark::DoNotOptimize(b.skeletonTransform().tx);
    }
    state.SetItemsProcessed(state.iterations() * kSkeletons);
    state.SetLabel("200 skeletons x 20 bones, every transform read");
}
BENCHMARK(BM_AdvancePoseAndReadBones)->Unit(benchmark::kMicrosecond);

// Every skeleton is always cross-fading between two loops: twice the timelines per pose.
void BM_AdvanceAndPoseWhileMixing(benchmark::State& state) {
    auto data = MakeFigure();
    Crowd crowd(data);
    int frame = 0;
    for (auto _ : state) {
        // A new fade starts every 12 frames, or 0.2 s, and lasts 0.25 s, so it begins before the
        // previous one has ended. Frame 0 starts the first, so the mixing is there from the first
        // measured frame.
        if (frame++ % 12 == 0)
            for (auto& s : crowd.states)
                s->SetAnimation(0, s->GetCurrent(0)->animationName() == "run" ? "jump" : "run", true)
                    ->SetMixDuration(0.25f);
        crowd.Frame(1.0f / 60);
    }
    state.SetItemsProcessed(state.iterations() * kSkeletons);
    state.SetLabel("200 skeletons x 20 bones, always mid-fade");
}
BENCHMARK(BM_AdvanceAndPoseWhileMixing)->Unit(benchmark::kMicrosecond);

void BM_DrawIntoRenderList(benchmark::State& state) {
    auto data = MakeFigure();
    Crowd crowd(data);
    // One pose before the timed loop gives the drawer something to read while keeping animation
    // out of the figure.
    crowd.Frame(1.0f / 60);
    engine::SkeletonDrawer drawer;
    engine::RenderList list;
    for (auto _ : state) {
        list.Clear();
        for (auto& s : crowd.skeletons) drawer.Draw(*s, engine::Affine2{}, list, 0, engine::DrawSpace::World);
        benchmark::DoNotOptimize(list.commands().data());
    }
    state.SetItemsProcessed(state.iterations() * kSkeletons);
    state.SetLabel("200 skeletons x 20 slots");
}
BENCHMARK(BM_DrawIntoRenderList)->Unit(benchmark::kMicrosecond);

// The whole engine frame with 200 SkeletonAnimation components (headless: posed, not drawn).
void BM_EngineFrameWithSkeletons(benchmark::State& state) {
    engine::Engine e;
    auto data = MakeFigure();
    for (int i = 0; i < kSkeletons; ++i) {
        engine::SkeletonDef def;
        def.data = data;
        def.animation = "run";
        engine::GameObject::Create("figure").AddComponent<engine::SkeletonAnimation>(def);
    }
    // An untimed frame takes the components' first-frame work out of the measurement.
    e.Frame(1.0f / 60);
    for (auto _ : state) e.Frame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * kSkeletons);
    state.SetLabel("200 components, headless");
}
BENCHMARK(BM_EngineFrameWithSkeletons)->Unit(benchmark::kMicrosecond);

// Reading the shipped player skeleton (about 220 kB of JSON): parsing and every field's checks.
void BM_ReadPlayerSkeletonFile(benchmark::State& state) {
    // The file is read once, outside the loop, so disk access is not timed; a failed read ends the
    // benchmark with its error.
    auto text = engine::Assets::ReadText("Skeletons/player", ".json");
    if (!text.ok()) return state.SkipWithError(text.error.c_str());
    for (auto _ : state) {
        auto data = engine::SkeletonJson::Read(*text.value, "Skeletons/player.json");
        if (!data.ok()) state.SkipWithError(data.error.c_str());
        benchmark::DoNotOptimize(data);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.value->size()));
}
BENCHMARK(BM_ReadPlayerSkeletonFile)->Unit(benchmark::kMicrosecond);

}  // namespace
