// CScreenInventory.h — the inventory screen. So far only the engine the application creates at start and drives.
#pragma once
#include "Tarsen/screens/CScreenBase.h"

class CScreenInventory : public CScreenBase {
public:
    CScreenInventory();
    ~CScreenInventory() override = default;

    // Runs right after the screen opens through its screen code: the one-time hint of a game
    // that is not a network game comes with the inventory's own panels.
    void ShowEntryHint() { ++m_nEntryHints; }

    int m_nEntryHints = 0;
};
