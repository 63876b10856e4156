// CMasterEngine.h — the start engine, made active when the threads start: a screen without
// panels that loads the mouse pointer's art when the engines are initialised and hands over
// to the connection screen as soon as it is activated. Its bare "Master Engine" caption is
// seen only while it is active.
#pragma once
#include "Tarsen/screens/CScreenBase.h"

class CMasterEngine : public CScreenBase {
public:
    CMasterEngine();
    ~CMasterEngine() override = default;
    // The host's focus pause, then the connection screen, prepared for its entry, becomes the
    // active screen.
    void OnActivate() override;
    // The host's focus pause alone.
    void OnDeactivate() override;
    // The cursor's art: the first engine to start loads it.
    void OnInitialize() override;
    // A cleared back surface, the caption at (30, 30) in white, and the flip; the first tick
    // also logs the caption.
    void OnSyncTick() override;
    // Neither the mouse nor a modifier key: the screen is left at once.
    DWORD MouseForwarded() const override { return 0; }
    DWORD KeysTaken() const override { return 0; }

private:
    // While the window is left and this machine hosts a multiplayer game, the world screen's
    // pause is toggled.
    static void CheckHostPause();

    bool m_bLogged = false;
};
