// CScreenSinglePlayer.h — the single-player screen. So far only the engine the application creates at start and drives.
#pragma once
#include "CEngine.h"

class CScreenSinglePlayer : public CEngine {
public:
    CScreenSinglePlayer();
    ~CScreenSinglePlayer() override = default;
};
