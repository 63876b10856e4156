// CMasterEngine.h — the start engine, made active when the threads start: a screen without
// panels that loads the mouse pointer's art when the engines are initialised and draws a bare
// "Master Engine" caption while it is active.
#pragma once
#include "Tarsen/screens/CScreenBase.h"

class CMasterEngine : public CScreenBase {
public:
    CMasterEngine();
    ~CMasterEngine() override = default;
    // The cursor's art: the first engine to start loads it.
    void OnInitialize() override;
    // A cleared back surface, the caption at (30, 30) in white, and the flip; the first tick
    // also logs the caption, so a run's log shows the game got as far as its first screen.
    void OnSyncTick() override;

private:
    bool m_bLogged = false;
};
