#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Collider2D;
class Component;
class GameObject;
class IContactListener2D;

/// One Box2D contact beginning or ending between two fixtures, as recorded during a step.
struct ContactEvent {
    bool begin = true;
    bool trigger = false;
    Handle<Collider2D> a;
    Handle<Collider2D> b;
    Handle<GameObject> bodyObjectA;  // the object of a's Rigidbody2D when it is another object
    Handle<GameObject> bodyObjectB;
    uint64_t idA = 0;
    uint64_t idB = 0;
    Vec2 normal;  // from a towards b
    int pointCount = 0;
    std::array<Vec2, 2> points{};
    Vec2 relativeVelocity;  // b's velocity minus a's
};

/// Turns fixture-level contact events into collider-level enter/exit calls, after the step.
///
/// Box2D reports one contact per pair of fixtures (a collider may have several), and a shape
/// rebuilt while touching ends its contacts and begins them again a step later. So contacts are
/// counted per collider pair: a pair enters when its count leaves zero and exits when it returns
/// to zero, judged over each batch, so a rebuild that keeps touching says nothing. Within a batch
/// exits go first, then enters, each in the order Box2D found them; for each pair the collider
/// made first hears first.
class ContactDispatcher {
public:
    void Push(ContactEvent event);
    /// Delivers what was pushed; handlers' own changes (ends only, outside a step) are delivered
    /// in further rounds of the same call.
    void Dispatch();
    bool empty() const { return pending_.empty(); }
    size_t touchingPairs() const { return pairs_.size(); }

private:
    struct PairKey {
        uint64_t lo = 0;
        uint64_t hi = 0;
        bool trigger = false;
        auto operator<=>(const PairKey&) const = default;
    };
    struct PairState {
        PairKey key;
        int count = 0;
        bool entered = false;
        uint32_t batch = 0;  // the batch that last touched it, and where in touched_
        uint32_t touched = 0;
    };
    struct Touched {
        PairKey key;
        int startCount = 0;
        int firstBegin = -1;  // index into batch_
        int lastEvent = 0;
    };

    /// The pair's state, kept sorted by key; null when absent.
    PairState* Find(const PairKey& key);
    PairState& FindOrAdd(const PairKey& key);
    void Erase(const PairKey& key);
    void DispatchBatch();
    void Deliver(const ContactEvent& e, bool enter);
    void DeliverSide(Collider2D& self, GameObject* bodyObject, Collider2D& other, const ContactEvent& e,
                     bool selfIsA, bool enter);

    std::vector<ContactEvent> pending_;
    std::vector<ContactEvent> batch_;
    // Sorted vectors rather than hash maps: a warm dispatcher allocates nothing.
    std::vector<PairState> pairs_;
    std::vector<Touched> touched_;
    uint32_t batchSerial_ = 0;
    std::vector<std::pair<Handle<Component>, IContactListener2D*>> listeners_;
};

}  // namespace engine
