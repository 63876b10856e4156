// CScreenKeymaps.h — the key map screen. So far only the engine the application creates at start and drives.
#pragma once
#include "CEngine.h"

class CScreenKeymaps : public CEngine {
public:
    CScreenKeymaps();
    ~CScreenKeymaps() override = default;
};
