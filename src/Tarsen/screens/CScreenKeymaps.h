// CScreenKeymaps.h — the key map screen. So far only the engine the application creates at start and drives.
#pragma once
#include "Tarsen/screens/CScreenBase.h"

class CScreenKeymaps : public CScreenBase {
public:
    CScreenKeymaps();
    ~CScreenKeymaps() override = default;
};
