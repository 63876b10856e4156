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
    // A cleared back surface, the caption at (30, 30) in white, and the flip.
    void OnSyncTick() override;
};
