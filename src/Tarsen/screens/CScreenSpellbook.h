// CScreenSpellbook.h — the spellbook screen. So far only the engine the application creates at start and drives.
#pragma once
#include "Tarsen/screens/CScreenBase.h"

class CScreenSpellbook : public CScreenBase {
public:
    // The world goes on behind the screen: its update without the world screen's own work.
    void OnAsyncTick() override;
    CScreenSpellbook();
    ~CScreenSpellbook() override = default;
};
