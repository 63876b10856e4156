// CScreenMultiPlayer.h — the multiplayer screen. FIXME: its panels, party rows and chat; so
// far the engine the application creates at start and drives, and the tick's visibility step.
#pragma once
#include "Tarsen/screens/CScreenBase.h"

class CScreenMultiPlayer : public CScreenBase {
public:
    CScreenMultiPlayer();
    ~CScreenMultiPlayer() override = default;

    // The status lines of the game's settings; mode 1 also records the settings.
    void PrintSettingsStatus(int nMode) { m_nStatusMode = nMode; }

    void OnActivate() override;
    // Mode 1: players the network has not shown yet become visible, and the host sends them
    // the settings.
    void OnAsyncTick() override;

    LONG m_nEntryMode = 0; // 2: opened from a game as its menu
    int m_nStatusMode = 0;
    void ResetMultiplayer() {}
    LONG m_bEnteredFromLoad = 0; // set by the load screen before it switches here
};
