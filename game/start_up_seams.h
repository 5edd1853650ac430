#pragma once

#include <functional>
#include <string_view>

#include "engine/core/routine.h"

namespace slowshot {

/// What the pre-loading scene asks of the popup manager: preload the popup templates, and open the
/// update prompt. The popup framework fills it; until then nothing is preloaded and no prompt opens.
class IPopupManagerSeam {
public:
    virtual ~IPopupManagerSeam() = default;
    virtual engine::Routine OnPreLoadPopup() = 0;
    /// Opens `PopupUpdateGame`; `onClosed` runs when it closes.
    virtual void ShowPopupUpdateGame(std::function<void()> onClosed) = 0;
};

/// What start-up reads from the remote configuration (`FirebaseRemote`).
class IFirebaseRemoteSeam {
public:
    virtual ~IFirebaseRemoteSeam() = default;
    virtual bool IsInit() const = 0;
    virtual int GetIntValue(std::string_view key, int fallback) const = 0;
};

/// The seams the start-up scenes call through; null means the part is not in the game yet.
struct StartUpSeams {
    static inline IPopupManagerSeam* popupManager = nullptr;
    static inline IFirebaseRemoteSeam* firebaseRemote = nullptr;
};

}  // namespace slowshot
