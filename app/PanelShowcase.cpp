/*
 * Acts once, on frame 10, opening the panel whose name it was given through the scene's own
 * managers.
 */
#include "PanelShowcase.h"

#include "core/Hub.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "ui/ConfirmModal.h"
#include "ui/ModalManager.h"
#include "ui/ScreenManager.h"
#include "util/DebugCanvas.h"
#include "util/LocText.h"

namespace pp {
namespace {
constexpr int kOpenFrame = 10;  // the start screen is up
}  // namespace

void PanelShowcase::BeforeFrame(int frame) {
    if (frame != kOpenFrame) return;
    IGameManager* gm = Hub();
    // Handled ahead of the hub check, because the overlay is found by searching the scene and
    // needs no hub.
    if (panel_ == kDebugOverlay) {
        DebugCanvas* overlay = Engine::Current().FindObjectOfType<DebugCanvas>(true);
        if (!overlay) {
            Log::Error("--show debug-overlay: this build has no development overlay");
            return;
        }
        overlay->SetShown(true);
        return;
    }
    if (!gm) {
        Log::Error("--show {}: the scene has no hub", panel_);
        return;
    }
    if (panel_ == kSettings) {
        if (gm->ScreenManager()) gm->ScreenManager()->ShowSettingsScreen();
    } else if (panel_ == kConfirm) {
        // A missing modal manager or modal leaves the screen as it is, without a log line.
        ConfirmModal* confirm = gm->ModalManager() ? gm->ModalManager()->Confirm() : nullptr;
        if (confirm)
            confirm->Show(LocText("Confirm.AreYouSure"), [](bool yes) {
                // The answer is only logged; this callback changes nothing in the game.
                Log::Info("--show confirm: answered {}", yes ? "yes" : "no");
            });
    }
}

}  // namespace pp
