// Pop-ups. Their spawning, motion and drawing are not built yet.
#include "combat/popups.h"

Popup popupPool[kPopupPoolSize];

int UpdatePopups() { return 0; }

int Popup::DrawPopup() { return 0; }

int Popup::ResetPopup() {
    *this = Popup{};
    return 0;
}
