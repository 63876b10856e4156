// CScreenSinglePlayer.h — the single-player screen. So far only the engine the application creates at start and drives.
#pragma once
#include "Tarsen/screens/CScreenBase.h"

class CScreenSinglePlayer : public CScreenBase {
public:
    CScreenSinglePlayer();
    ~CScreenSinglePlayer() override = default;

    // The status lines of the game's settings; mode 1 also records the settings.
    void PrintSettingsStatus(int nMode) { m_nStatusMode = nMode; }

    LONG m_nEntryMode = 0; // 2: opened from a game as its menu
    int m_nStatusMode = 0;
    LONG m_bEnteredFromLoad = 0; // set by the load screen before it switches here
};
