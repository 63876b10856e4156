// CScreenSpellbook.h — the spellbook screen. So far only the engine the application creates at start and drives.
#pragma once
#include "Tarsen/screens/CScreenBase.h"

class CScreenSpellbook : public CScreenBase {
public:
    CScreenSpellbook();
    ~CScreenSpellbook() override = default;
};
