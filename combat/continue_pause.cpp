// Continue and pause screens. Their menus are not built yet.
#include "combat/continue_pause.h"

ContinueScreen continueScreen;
PauseScreen pauseScreen;

int ContinueScreen::UpdateContinueScreen() { return 0; }

int ContinueScreen::ResetContinueScreen() {
    *this = ContinueScreen{};
    return 0;
}

int PauseScreen::UpdatePauseScreen() { return 0; }

int PauseScreen::ResetPauseScreen() {
    *this = PauseScreen{};
    return 0;
}
