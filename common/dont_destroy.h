#pragma once

#include "engine/core/engine.h"

namespace slowshot {

/// Marks its object to survive scene loads when it starts.
class DontDestroy : public engine::Component {
public:
    void Start() override { engine::Engine::Get().DontDestroyOnLoad(gameObject()); }
};

}  // namespace slowshot
