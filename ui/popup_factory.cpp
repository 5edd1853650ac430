#include "ui/popup_factory.h"

#include "engine/core/game_object.h"
#include "ui/popup.h"

namespace slowshot {

Popup& AddPopupComponent(engine::GameObject& object, PopupID id) {
    switch (id) {
        default:
            return object.AddComponent<Popup>();
    }
}

}  // namespace slowshot
