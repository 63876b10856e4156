// CScreenSave.h — the save screen. So far only the engine the application creates at start and drives.
#pragma once
#include "CEngine.h"

class CScreenSave : public CEngine {
public:
    CScreenSave();
    ~CScreenSave() override = default;
};
