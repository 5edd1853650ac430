#pragma once

#include <string_view>

#include "common/item_id.h"
#include "common/multicast.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace slowshot {

/// A text element a counter writes into. The interface layer's label components implement it.
class ITextLabel {
public:
    virtual ~ITextLabel() = default;
    virtual void SetText(std::string_view text) = 0;
};

/// Shows the live profile's count of one item in the label on its own object.
class ItemCounter final : public engine::Component {
public:
    explicit ItemCounter(ItemID item = ItemID::COIN) : itemID(item) {}

    /// Finds the label (add it to the object first) and listens to the profile's saves.
    void Awake() override;
    void OnEnable() override { Refresh(); }
    void OnDestroy() override;

    /// Writes the count, or "0" while there is no profile, into the label if it still exists.
    void Refresh();

    ItemID itemID;
    engine::Handle<ITextLabel> label;

private:
    Multicast<>::Id subscription_ = 0;
};

}  // namespace slowshot
