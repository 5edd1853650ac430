#pragma once

#include "ui/popup.h"

namespace slowshot {

/// Shown after the last level there is: asks for a rating meanwhile. Its buttons make no click
/// sound and are wired once.
class PopupComingSoon : public Popup {
public:
    void OnCreated() override;
};

}  // namespace slowshot
