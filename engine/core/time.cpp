#include "engine/core/time.h"

#include <algorithm>

namespace engine {
namespace {

struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    double time = 0.0;
    double realtime = 0.0;
    float fixedDeltaTime = Time::kDefaultFixedDeltaTime;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

TimeState& S() {
    static TimeState state;
    return state;
}

}  // namespace

float Time::deltaTime() { return S().inFixedStep ? S().fixedDeltaTime : S().deltaTime; }
float Time::unscaledDeltaTime() { return S().unscaledDeltaTime; }
float Time::timeScale() { return S().timeScale; }
void Time::SetTimeScale(float scale) { S().timeScale = std::max(0.0f, scale); }
double Time::time() { return S().time; }
double Time::realtimeSinceStartup() { return S().realtime; }
float Time::fixedDeltaTime() { return S().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
    S().fixedDeltaTime = seconds > 0.0f ? seconds : kDefaultFixedDeltaTime;
}
int64_t Time::frameCount() { return S().frameCount; }
bool Time::inFixedTimeStep() { return S().inFixedStep; }

void Time::BeginFrame(float unscaledDelta) {
    TimeState& s = S();
    // Real time is never capped (clocks and cool-downs must not lose time over a long frame);
    // gameplay time is, so one slow frame cannot throw objects through walls.
    s.unscaledDeltaTime = unscaledDelta > 0.0f ? unscaledDelta : 0.0f;
    s.deltaTime = std::min(s.unscaledDeltaTime, kMaximumDeltaTime) * s.timeScale;
    s.time += s.deltaTime;
    s.realtime += s.unscaledDeltaTime;
    ++s.frameCount;
}

void Time::SetInFixedStep(bool inside) { S().inFixedStep = inside; }

void Time::Reset() { S() = TimeState{}; }

}  // namespace engine
