// CScreenWorldMap.h — the world map screen. So far only the engine the application creates at start and drives.
#pragma once
#include "Tarsen/screens/CScreenBase.h"

class CScreenWorldMap : public CScreenBase {
public:
    // The world goes on behind the screen: its update without the world screen's own work.
    void OnAsyncTick() override;
    CScreenWorldMap();
    ~CScreenWorldMap() override = default;
    void ResetMultiplayer() {}
};
