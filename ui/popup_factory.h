#pragma once

#include "ui/popup_id.h"

namespace engine {
class GameObject;
}

namespace slowshot {

class Popup;

/// Adds the screen class of `id` to `object` (a plain Popup for the ones without behaviour of their own).
Popup& AddPopupComponent(engine::GameObject& object, PopupID id);

}  // namespace slowshot
