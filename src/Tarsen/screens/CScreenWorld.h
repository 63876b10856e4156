// CScreenWorld.h — the world screen. So far only the engine the application creates at start and drives.
#pragma once
#include "CEngine.h"

class CScreenWorld : public CEngine {
public:
    CScreenWorld();
    ~CScreenWorld() override = default;
    void ResetMultiplayer() {}
};
