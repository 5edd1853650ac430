/*
 * Maps a popup id to the component class that runs its screen and adds that component to the given
 * object. The popup manager calls it while building an instance, once the canvas exists, and
 * drives the result through Popup's virtual methods without knowing the class.
 */
#include "ui/popup_factory.h"

#include "engine/core/game_object.h"
#include "ui/popup.h"
#include "ui/popups/popup_coming_soon.h"
#include "ui/popups/popup_pause.h"
#include "ui/popups/popup_quit_game.h"
#include "ui/popups/popup_rate_game.h"
#include "ui/popups/popup_setting.h"
#include "ui/popups/popup_switch_mode.h"
#include "ui/popups/popup_update_game.h"
#include "ui/popups/popup_warning.h"

namespace slowshot {

// The id is not recorded on the component; the caller has to set popupID afterwards.
Popup& AddPopupComponent(engine::GameObject& object, PopupID id) {
    switch (id) {
        case PopupID::PopupComingSoon:
            return object.AddComponent<PopupComingSoon>();
        case PopupID::PopupPause:
            return object.AddComponent<PopupPause>();
        case PopupID::PopupQuitGame:
            return object.AddComponent<PopupQuitGame>();
        case PopupID::PopupRateGame:
            return object.AddComponent<PopupRateGame>();
        case PopupID::PopupSetting:
            return object.AddComponent<PopupSetting>();
        case PopupID::PopupSwitchMode:
            return object.AddComponent<PopupSwitchMode>();
        case PopupID::PopupUpdateGame:
            return object.AddComponent<PopupUpdateGame>();
        case PopupID::PopupWarning:
            return object.AddComponent<PopupWarning>();
        // Ids such as PopupShop land here: they open and close like the others, but the base class
        // wires no buttons.
        default:
            return object.AddComponent<Popup>();
    }
}

}  // namespace slowshot
