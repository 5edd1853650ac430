#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/fx/particle_emitter.h"
#include "engine/render/render_list.h"
#include "support/engine_fixture.h"

namespace particles_test {

/// A backend that draws into nothing but says it draws, so the engine runs every Draw.
class RecordingBackend final : public engine::IRenderBackend {
public:
    bool draws() const override { return true; }
    void Present(const engine::RenderList& list) override {
        ++presented;
        commands += list.commands().size();
    }
    bool SaveScreenshot(const std::string&) override { return false; }
    int width() const override { return 640; }
    int height() const override { return 360; }
    void Resize(int, int) override {}

    int presented = 0;
    size_t commands = 0;
};

/// A headless engine with a seeded random source and one emitter object.
class EmitterTest : public testing_support::EngineTest {
protected:
    EmitterTest() { engine::Random::SetSource(std::make_unique<engine::SeededRandomSource>(11)); }

    /// A definition whose particles outlive every test unless told otherwise.
    static engine::ParticleEmitterDef LongLived() {
        engine::ParticleEmitterDef def;
        def.capacity = 100;
        def.lifetime = {100.0f, 100.0f};
        def.speed = {0.0f, 0.0f};
        return def;
    }

    engine::ParticleEmitter& MakeEmitter(engine::ParticleEmitterDef def, const char* name = "emitter") {
        return engine::GameObject::Create(name).AddComponent<engine::ParticleEmitter>(std::move(def));
    }

    /// Simulates `steps` steps of kDelta on the emitter alone.
    static void Run(engine::ParticleEmitter& e, int steps) {
        for (int i = 0; i < steps; ++i) e.Simulate(kDelta);
    }
};

}  // namespace particles_test
