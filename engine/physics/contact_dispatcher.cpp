#include "engine/physics/contact_dispatcher.h"

#include <functional>

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/contact_listener_2d.h"

namespace engine {
namespace {
// Outside a step contacts can only end, so rounds settle at once; the bound stops a handler
// that keeps re-enabling and disabling colliders from spinning here.
constexpr int kMaxRounds = 8;
}  // namespace

size_t ContactDispatcher::PairKeyHash::operator()(const PairKey& k) const {
    size_t h = std::hash<uint64_t>{}(k.lo);
    h ^= std::hash<uint64_t>{}(k.hi) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h ^ static_cast<size_t>(k.trigger);
}

void ContactDispatcher::Push(ContactEvent e) {
    if (e.idA > e.idB) {
        std::swap(e.a, e.b);
        std::swap(e.bodyObjectA, e.bodyObjectB);
        std::swap(e.idA, e.idB);
        e.normal = -e.normal;
        e.relativeVelocity = -e.relativeVelocity;
    }
    pending_.push_back(std::move(e));
}

void ContactDispatcher::Dispatch() {
    for (int round = 0; round < kMaxRounds && !pending_.empty(); ++round) DispatchBatch();
}

void ContactDispatcher::DispatchBatch() {
    batch_.swap(pending_);
    pending_.clear();
    touched_.clear();
    touchedIndex_.clear();
    for (size_t i = 0; i < batch_.size(); ++i) {
        const ContactEvent& e = batch_[i];
        const PairKey key{e.idA, e.idB, e.trigger};
        PairState& state = pairs_[key];
        auto [it, inserted] = touchedIndex_.try_emplace(key, touched_.size());
        if (inserted) touched_.push_back({key, state.count});
        Touched& t = touched_[it->second];
        state.count += e.begin ? 1 : -1;
        if (state.count < 0) state.count = 0;
        if (e.begin && t.firstBegin < 0) t.firstBegin = static_cast<int>(i);
        t.lastEvent = static_cast<int>(i);
    }
    // Exits first, so an object passing from one zone into the next leaves before it arrives.
    // Handlers only push into pending_, so pairs_ and batch_ hold still while they run.
    for (const Touched& t : touched_) {
        auto it = pairs_.find(t.key);
        if (it == pairs_.end() || it->second.count > 0) continue;
        const bool entered = t.startCount > 0 && it->second.entered;
        pairs_.erase(it);
        if (entered) Deliver(batch_[t.lastEvent], false);
    }
    for (const Touched& t : touched_) {
        auto it = pairs_.find(t.key);
        if (it == pairs_.end() || t.startCount > 0 || t.firstBegin < 0) continue;
        PairState& state = it->second;
        const ContactEvent& e = batch_[t.firstBegin];
        const Collider2D* a = e.a.Get();
        const Collider2D* b = e.b.Get();
        // A collider switched off by an earlier handler is not announced, so it gets no exit either.
        state.entered = a && b && a->isActiveAndEnabled() && b->isActiveAndEnabled();
        if (state.entered) Deliver(e, true);
    }
}

void ContactDispatcher::Deliver(const ContactEvent& e, bool enter) {
    if (!e.a || !e.b) return;
    DeliverSide(*e.a, e.bodyObjectA.Get(), *e.b, e, true, enter);
    if (!e.a || !e.b) return;
    DeliverSide(*e.b, e.bodyObjectB.Get(), *e.a, e, false, enter);
}

void ContactDispatcher::DeliverSide(Collider2D& self, GameObject* bodyObject, Collider2D& other,
                                    const ContactEvent& e, bool selfIsA, bool enter) {
    listeners_.clear();
    auto collect = [this](GameObject& o) {
        for (const auto& c : o.components())
            if (auto* l = dynamic_cast<IContactListener2D*>(c.get()))
                listeners_.emplace_back(Handle<Component>(c.get()), l);
    };
    collect(self.gameObject());
    if (bodyObject && bodyObject != &self.gameObject()) collect(*bodyObject);

    const Handle<Collider2D> selfHandle(&self);
    const Handle<Collider2D> otherHandle(&other);
    for (auto& [handle, listener] : listeners_) {
        if (!selfHandle || !otherHandle) return;
        Component* c = handle.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (e.trigger) {
            if (enter)
                listener->OnTriggerEnter2D(other);
            else
                listener->OnTriggerExit2D(other);
            continue;
        }
        Collision2D collision{other, self, {}, 0, {}, {}};
        if (enter) {
            collision.normal = selfIsA ? -e.normal : e.normal;
            collision.pointCount = e.pointCount;
            collision.points = e.points;
            collision.relativeVelocity = selfIsA ? e.relativeVelocity : -e.relativeVelocity;
            listener->OnCollisionEnter2D(collision);
        } else {
            listener->OnCollisionExit2D(collision);
        }
    }
}

}  // namespace engine
