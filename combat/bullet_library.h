#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace slowshot {

class BaseBullet;

/// The bullet templates of the scene, by the names weapon records use ("Bullets/Arrow"). Each
/// template is an inactive object under the library; guns take copies through the pool. A
/// library with no templates when it wakes lays out the shipped ones (MakeShippedBullets). One per
/// game scene, reached through the scene context.
class BulletLibrary : public engine::Component {
public:
    void Awake() override;
    /// The template named `name`, or null.
    const BaseBullet* Find(std::string_view name) const;
    /// Adds (or replaces) a template under `name`.
    void Add(std::string name, BaseBullet& bullet);
    /// Builds every shipped template under this library's object.
    void MakeShippedBullets();
    /// Names of the shipped templates.
    static std::vector<std::string_view> ShippedNames();

private:
    struct Entry {
        std::string name;
        engine::Handle<BaseBullet> bullet;
    };
    std::vector<Entry> entries_;
};

}  // namespace slowshot
