// CScreenMultiPlayer.h — the multiplayer screen. So far only the engine the application creates at start and drives.
#pragma once
#include "CEngine.h"

class CScreenMultiPlayer : public CEngine {
public:
    CScreenMultiPlayer();
    ~CScreenMultiPlayer() override = default;
    void ResetMultiplayer() {}
};
