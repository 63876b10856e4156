// CScreenInventory.h — the inventory screen. So far only the engine the application creates at start and drives.
#pragma once
#include <vector>

#include "Tarsen/screens/CScreenBase.h"

class CScreenInventory : public CScreenBase {
public:
    // The world goes on behind the screen: its update without the world screen's own work.
    void OnAsyncTick() override;
    CScreenInventory();
    ~CScreenInventory() override = default;
    // Says so in the log: the screen's own panels come with the inventory.
    void OnActivate() override;

    // Runs right after the screen opens through its screen code: the one-time hint of a game
    // that is not a network game comes with the inventory's own panels.
    void ShowEntryHint() { ++m_nEntryHints; }

    // FIXME: the refresh comes with the inventory's own panels; until then the creatures
    // whose equipment changed, in order.
    void OnInventoryChanged(LONG nObjectId) override { m_aInventoryChanges.push_back(nObjectId); }

    int m_nEntryHints = 0;
    std::vector<LONG> m_aInventoryChanges;
};
