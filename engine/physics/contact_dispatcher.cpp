/*
 * Gathers contact events through Push and turns them into listener calls when Dispatch runs.
 * DispatchBatch first folds a batch into per-pair counts, then compares each pair's count before
 * and after to choose exits and enters. Deliver tells both colliders of a pair, and DeliverSide
 * finds and calls the listeners on one side. Events pushed by handlers wait in pending_ for the
 * next round, or for the next Dispatch once the rounds run out.
 */
#include "engine/physics/contact_dispatcher.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/contact_listener_2d.h"

namespace engine {
namespace {
// Outside a step contacts can only end, so rounds settle at once; the bound stops a handler
// that keeps re-enabling and disabling colliders from spinning here.
constexpr int kMaxRounds = 8;
}  // namespace

ContactDispatcher::PairState* ContactDispatcher::Find(const PairKey& key) {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                               [](const PairState& s, const PairKey& k) { return s.key < k; });
    return it != pairs_.end() && it->key == key ? &*it : nullptr;
}

ContactDispatcher::PairState& ContactDispatcher::FindOrAdd(const PairKey& key) {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                               [](const PairState& s, const PairKey& k) { return s.key < k; });
    // Inserting at the lower bound keeps pairs_ sorted, which the binary searches rely on. It can
    // also move the elements, so a reference from an earlier call must not be kept.
    if (it == pairs_.end() || it->key != key) it = pairs_.insert(it, PairState{key});
    return *it;
}

void ContactDispatcher::Erase(const PairKey& key) {
    if (PairState* s = Find(key)) pairs_.erase(pairs_.begin() + (s - pairs_.data()));
}

void ContactDispatcher::Push(ContactEvent e) {
    // Putting the lower id first gives a pair one key whichever way round it was reported. Ids 7
    // and 3 with normal {1, 0} become 3 and 7 with {-1, 0}, still pointing from a towards b.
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
    // 0 is never a batch's serial, so a new pair reads as untouched.
    if (++batchSerial_ == 0) batchSerial_ = 1;
    for (size_t i = 0; i < batch_.size(); ++i) {
        const ContactEvent& e = batch_[i];
        const PairKey key{e.idA, e.idB, e.trigger};
        PairState& state = FindOrAdd(key);
        // The first event of a pair in this batch saves its count before any change. A rebuild
        // that goes 1, 0, 1 has startCount 1 and ends above zero, so neither loop below announces
        // it.
        if (state.batch != batchSerial_) {
            state.batch = batchSerial_;
            state.touched = static_cast<uint32_t>(touched_.size());
            touched_.push_back({key, state.count});
        }
        Touched& t = touched_[state.touched];
        state.count += e.begin ? 1 : -1;
        // Without the floor, an unmatched end would leave -1 and the next begin would only bring
        // the count back to 0.
        if (state.count < 0) state.count = 0;
        if (e.begin && t.firstBegin < 0) t.firstBegin = static_cast<int>(i);
        t.lastEvent = static_cast<int>(i);
    }
    // Exits first, so an object passing from one zone into the next leaves before it arrives.
    // Handlers only push into pending_, so pairs_ and batch_ hold still while they run.
    for (const Touched& t : touched_) {
        const PairState* state = Find(t.key);
        if (!state || state->count > 0) continue;
        // A pair that begins and ends within one batch has startCount 0 and is dropped without a
        // call. The flag is read before Erase, which invalidates the state pointer.
        const bool entered = t.startCount > 0 && state->entered;
        Erase(t.key);
        if (entered) Deliver(batch_[t.lastEvent], false);
    }
    for (const Touched& t : touched_) {
        PairState* found = Find(t.key);
        if (!found || t.startCount > 0 || t.firstBegin < 0) continue;
        PairState& state = *found;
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
    // Checked again because handlers on the first side may have destroyed either collider.
    if (!e.a || !e.b) return;
    DeliverSide(*e.b, e.bodyObjectB.Get(), *e.a, e, false, enter);
}

void ContactDispatcher::DeliverSide(Collider2D& self, GameObject* bodyObject, Collider2D& other,
                                    const ContactEvent& e, bool selfIsA, bool enter) {
    // Listeners are collected before any is called, because a handler may change the component
    // lists being walked. The paired handle shows whether the raw listener pointer can still be
    // used.
    listeners_.clear();
    auto collect = [this](GameObject& o) {
        for (const auto& c : o.components())
            if (auto* l = dynamic_cast<IContactListener2D*>(c.get()))
                listeners_.emplace_back(Handle<Component>(c.get()), l);
    };
    collect(self.gameObject());
    // The comparison keeps listeners from being called twice when the body sits on the collider's
    // own object.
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
            // The stored normal runs from a to b, but each side expects it from the other collider
            // towards itself, so only a's view is negated. The velocity is b's minus a's, so there
            // it is b's view that flips.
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
