// CScreenWorldMap.h — the world map screen. So far only the engine the application creates at start and drives.
#pragma once
#include "CEngine.h"

class CScreenWorldMap : public CEngine {
public:
    CScreenWorldMap();
    ~CScreenWorldMap() override = default;
    void ResetMultiplayer() {}
};
