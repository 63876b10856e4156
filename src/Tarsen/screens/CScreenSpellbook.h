// CScreenSpellbook.h — the spellbook screen. So far only the engine the application creates at start and drives.
#pragma once
#include "CEngine.h"

class CScreenSpellbook : public CEngine {
public:
    CScreenSpellbook();
    ~CScreenSpellbook() override = default;
};
