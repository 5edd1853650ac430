/*
 * Turns templates into running effects. Awake fills the template handles when none is wired, and
 * each Create method then passes its template to a shared path: SpawnPooled or SpawnFresh for
 * particles, CreateFxAnimation or CreateFxText for labels, which first get a place among the
 * labels showing. A request without a template logs a warning and returns null. Whenever a Create
 * method returns null, the caller's `done` has not been run.
 */
#include "fx/fx_manager.h"

#include <string>

#include "common/pool_manager.h"
#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "fx/fx_templates.h"
#include "fx/gameplay_effects.h"

namespace slowshot {
namespace {

/// Turns `t` so that its up axis points along `direction` (a zero direction leaves it as it is).
void SetUp(engine::Transform& t, engine::Vec2 direction) {
    // An unrotated up axis stands at 90 degrees, hence the offset: direction (1, 0) has angle 0
    // and gives -90, direction (0, 1) gives 0.
    if (direction.SqrLength() > 0.0f) t.SetRotation(engine::AngleDeg(direction) - 90.0f);
}

/// A new copy of `fx`'s object at the scene root, and the copy's own component.
template <class T>
T* FreshCopy(const T& fx) {
    engine::GameObject& copy = engine::GameObject::Instantiate(fx.gameObject());
    // GetComponents may also return components of types derived from T, so the exact type is
    // compared to find the counterpart of `fx`.
    for (T* c : copy.GetComponents<T>())
        if (typeid(*c) == typeid(fx)) return c;
    return nullptr;
}

/// Where a label goes: stacked clear of those showing when it shows text, else where it was asked.
template <class T>
engine::Vec3 LabelPlace(FloatingLabels& labels, T& label, engine::Vec3 pos) {
    // The overload is chosen by T. A badge without text skips Place, so it is not recorded and
    // later labels are not stacked above it.
    const auto half = LabelHalfSizePx(label);
    return half ? labels.Place(label.gameObject(), pos, *half) : pos;
}

/// The completion of a pooled effect: back into the pool first, then the caller's `done`.
template <class T>
FxDone ReturnToPool(T& instance, engine::Handle<PoolManager> pool, FxDone done) {
    // Holds handles, not pointers: if the instance or the pool has gone, only the storing is
    // skipped and `done` still runs. As the instance is stored first, a `done` that asks for the
    // same effect may get this very object back; FxAnimation::OnComplete notices the new show and
    // does not hide it.
    return [instance = engine::Handle<T>(&instance), pool, done = std::move(done)] {
        // The pool goes with its scene; an effect finishing while it unloads needs no pool.
        if (T* fx = instance.Get(); fx && pool) pool->Store(*fx);
        if (done) done();
    };
}

void Missing(const char* field) {
    engine::Log::Warning(std::string("FxManager: no ") + field + " template; the effect is skipped");
}

}  // namespace

FxManager::FxManager() : gameplayEffects_(std::make_unique<GameplayEffects>(*this)) {}

IEffects& FxManager::gameplayEffects() { return *gameplayEffects_; }
FxManager::~FxManager() = default;

void FxManager::SetScene(SceneRef scene) {
    // The vignette is served first because `scene` is moved away on the next line. Before Awake
    // there may be no vignette yet; Awake then hands it the scene.
    if (SlowMotionVignette* v = vignette.Get()) v->SetScene(scene);
    SceneComponent::SetScene(std::move(scene));
}

bool FxManager::HasWiredTemplates() const {
    // One wired template is enough to keep the shipped set from loading; the fields left empty
    // then stay empty. The counters are not asked about, though they too are laid out only with
    // the shipped set.
    return fxBlood || fxBarrelExplosion || fxGround || fxNo || fxHeadShot || fxSmoke || fxNoAmmo ||
           fxCheckPoint || fxPlayerReborn || fxEnemyReborn || fxClampCoin || fxClampGem;
}

void FxManager::Awake() {
    // Comes before the early return below, so a manager with wired templates gets its vignette
    // too.
    if (!vignette) {
        vignette = &gameObject().AddComponent<SlowMotionVignette>();
        if (hasScene()) vignette->SetScene(sceneRef());
    }
    if (HasWiredTemplates()) return;
    const auto loaded = FxTemplatesDef::Load();
    if (!loaded.ok()) {
        // The handles stay empty after a failed load, so later requests warn and return null while
        // the game goes on.
        engine::Log::Error("FxManager: effects are off: " + loaded.error);
        return;
    }
    LayOutTemplates(*loaded.value);
}

void FxManager::LayOutTemplates(const FxTemplatesDef& def) {
    engine::Transform* here = &transform();
    // Every particle is filed under its name in the templates file, including those with no field
    // of their own, which callers reach through FindParticleTemplate.
    for (const auto& [name, particle] : def.particles) {
        FxParticle& fx = BuildFxParticle(name, particle, here);
        library_[name] = engine::Handle<FxParticle>(&fx);
    }
    // A name the file lacks adds an empty handle to the library, so the field stays empty and
    // FindParticleTemplate still answers null.
    auto particle = [&](std::string_view name) { return library_[std::string(name)]; };
    fxBlood = particle("fxBlood");
    // The file's key differs from the field's name; the warning in CreateFxBarrelExplosion uses
    // the key.
    fxBarrelExplosion = particle("fxThungNo");
    fxGround = particle("fxGround");
    fxNo = particle("fxNo");
    fxSmoke = particle("fxSmoke");
    fxPlayerReborn = particle("fxPlayerReborn");
    fxEnemyReborn = particle("fxEnemyReborn");
    if (auto it = def.animations.find("fxHeadShot"); it != def.animations.end())
        fxHeadShot = &BuildFxAnimation(it->first, it->second, here);
    if (auto it = def.texts.find("fxNoAmmo"); it != def.texts.end())
        fxNoAmmo = &BuildFxText(it->first, it->second, here);
    if (auto it = def.texts.find("fxCheckPoint"); it != def.texts.end())
        fxCheckPoint = &BuildFxText(it->first, it->second, here);
    if (auto it = def.clampItems.find("fxClampCoin"); it != def.clampItems.end())
        fxClampCoin = &BuildFxClampItem(it->first, it->second, here);
    if (auto it = def.clampItems.find("fxClampGem"); it != def.clampItems.end())
        fxClampGem = &BuildFxClampItem(it->first, it->second, here);

    // The counters sit at fixed places on the screen: they ride with the main camera.
    if (!tfCoin || !tfGem) {
        engine::Camera* camera = engine::Camera::main();
        // Without a main camera the anchors go to the scene root and are measured from the world
        // origin.
        engine::Transform* parent = camera ? &camera->transform() : nullptr;
        const engine::Vec2 center = camera ? camera->transform().position().xy() : engine::Vec2{};
        auto anchor = [&](const char* name, engine::Vec2 offset) {
            engine::GameObject& go = engine::GameObject::Create(name, parent);
            // Set in world space after parenting, with z at 0 whatever the camera's depth. A
            // camera at (10, 2) and an offset of (-3, 4) put the anchor at (7, 6), and from there
            // it follows the camera.
            go.transform().SetPosition(engine::Vec3{center + offset, 0.0f});
            return engine::Handle<engine::GameObject>(&go);
        };
        if (!tfCoin) tfCoin = anchor("CoinCounter", def.tfCoin);
        if (!tfGem) tfGem = anchor("GemCounter", def.tfGem);
    }
}

const FxParticle* FxManager::FindParticleTemplate(std::string_view name) const {
    // The map's std::less<> lets it search by string_view without building a string.
    auto it = library_.find(name);
    return it == library_.end() ? nullptr : it->second.Get();
}

FxParticle* FxManager::SpawnPooled(const FxParticle* fx, engine::Vec3 pos, const engine::Vec2* direction,
                                   bool skip, FxDone done) {
    // Returns null without a template, without a pool in the scene, or when the pool gives no
    // instance.
    if (!fx) return nullptr;
    PoolManager* pool = scene().pools.Get();
    FxParticle* instance = pool ? pool->New(*fx) : nullptr;
    if (!instance) return nullptr;
    // Turned before Run, so the burst starts out along its direction. A null pointer means the
    // effect has no direction, and its rotation is not touched.
    if (direction) SetUp(instance->transform(), *direction);
    instance->Run(pos, skip, std::move(done), pool);
    return instance;
}

FxParticle* FxManager::SpawnFresh(const FxParticle* fx, engine::Vec3 pos, bool skip, FxDone done) {
    if (!fx) return nullptr;
    FxParticle* instance = FreshCopy(*fx);
    // No pool is passed to Run, unlike in SpawnPooled, since a fresh copy did not come from one.
    if (instance) instance->Run(pos, skip, std::move(done));
    return instance;
}

FxParticle* FxManager::CreateFxParticle(const FxParticle* fxParticle, engine::Vec3 pos,
                                        engine::Vec2 direction, bool skipAutoDestroy, FxDone done) {
    // Only warns; the null check in SpawnPooled ends the request. The other particle methods work
    // the same way.
    if (!fxParticle) Missing("caller's particle");
    return SpawnPooled(fxParticle, pos, &direction, skipAutoDestroy, std::move(done));
}

FxParticle* FxManager::CreateBlood(engine::Vec3 pos, engine::Vec2 direction, bool skipAutoDestroy,
                                   FxDone done) {
    if (!fxBlood) Missing("fxBlood");
    return SpawnPooled(fxBlood.Get(), pos, &direction, skipAutoDestroy, std::move(done));
}

FxParticle* FxManager::CreateFxGround(engine::Vec3 pos, engine::Vec2 direction, bool skipAutoDestroy,
                                      FxDone done) {
    if (!fxGround) Missing("fxGround");
    return SpawnPooled(fxGround.Get(), pos, &direction, skipAutoDestroy, std::move(done));
}

FxParticle* FxManager::CreateFxSmoke(engine::Vec3 pos, bool skipAutoDestroy, FxDone done) {
    if (!fxSmoke) Missing("fxSmoke");
    return SpawnPooled(fxSmoke.Get(), pos, nullptr, skipAutoDestroy, std::move(done));
}

FxParticle* FxManager::CreateFxPlayerReborn(engine::Vec3 pos, bool skipAutoDestroy, FxDone done) {
    if (!fxPlayerReborn) Missing("fxPlayerReborn");
    return SpawnPooled(fxPlayerReborn.Get(), pos, nullptr, skipAutoDestroy, std::move(done));
}

FxParticle* FxManager::CreateFxEnemyReborn(engine::Vec3 pos, bool skipAutoDestroy, FxDone done) {
    if (!fxEnemyReborn) Missing("fxEnemyReborn");
    return SpawnPooled(fxEnemyReborn.Get(), pos, nullptr, skipAutoDestroy, std::move(done));
}

FxParticle* FxManager::CreateFxBarrelExplosion(engine::Vec3 pos, bool skipAutoDestroy, FxDone done) {
    if (!fxBarrelExplosion) Missing("fxThungNo");
    return SpawnFresh(fxBarrelExplosion.Get(), pos, skipAutoDestroy, std::move(done));
}

FxParticle* FxManager::CreateFxNo(engine::Vec3 pos, bool skipAutoDestroy, FxDone done) {
    if (!fxNo) Missing("fxNo");
    return SpawnFresh(fxNo.Get(), pos, skipAutoDestroy, std::move(done));
}

FxAnimation* FxManager::CreateFxAnimation(const FxAnimation* fxAnimation, engine::Vec3 pos, bool skipDestroy,
                                          FxDone done) {
    if (!fxAnimation) {
        Missing("caller's animation");
        return nullptr;
    }
    PoolManager* pool = scene().pools.Get();
    FxAnimation* instance = pool ? pool->New(*fxAnimation) : nullptr;
    // The place is worked out before Show, which needs it to position the badge. The caller's
    // `done` is wrapped so that the badge goes back to the pool before the caller hears of the
    // end.
    if (instance)
        instance->Show(LabelPlace(labels_, *instance, pos), skipDestroy,
                       ReturnToPool(*instance, scene().pools, std::move(done)));
    return instance;
}

FxAnimation* FxManager::CreateFxHeadShot(engine::Vec3 pos, bool skipDestroy, FxDone done) {
    // Tested here as well as in CreateFxAnimation so that the warning names this template rather
    // than a caller's.
    if (!fxHeadShot) {
        Missing("fxHeadShot");
        return nullptr;
    }
    return CreateFxAnimation(fxHeadShot.Get(), pos, skipDestroy, std::move(done));
}

FxText* FxManager::CreateFxText(const FxText* fxText, engine::Vec3 pos, bool skipDestroy, FxDone done) {
    if (!fxText) {
        Missing("caller's text");
        return nullptr;
    }
    FxText* instance = FreshCopy(*fxText);
    // `done` is passed on unwrapped, since the text is a fresh copy with no pool to return to.
    if (instance) instance->Show(LabelPlace(labels_, *instance, pos), skipDestroy, std::move(done));
    return instance;
}

FxText* FxManager::CreateFxNoAmmo(engine::Vec3 pos, bool skipDestroy, FxDone done) {
    if (!fxNoAmmo) {
        Missing("fxNoAmmo");
        return nullptr;
    }
    // The handle may still point to a text that has finished and was only hidden, so being alive
    // is not enough: it must also be active to be reused.
    if (FxText* shown = noAmmoShown_.Get(); shown && shown->gameObject().activeInHierarchy()) {
        // Place measures against the other labels only, so the text does not dodge its own old
        // position.
        shown->Show(LabelPlace(labels_, *shown, pos), skipDestroy, std::move(done));
        return shown;
    }
    FxText* text = CreateFxText(fxNoAmmo.Get(), pos, skipDestroy, std::move(done));
    // A failed spawn stores null, so the next request simply tries a new copy.
    noAmmoShown_ = text;
    return text;
}

FxText* FxManager::CreateFxCheckPoint(engine::Vec3 pos, bool skipDestroy, FxDone done) {
    if (!fxCheckPoint) {
        Missing("fxCheckPoint");
        return nullptr;
    }
    return CreateFxText(fxCheckPoint.Get(), pos, skipDestroy, std::move(done));
}

}  // namespace slowshot
