// CScreenOptions.h — the options screen. So far only the engine the application creates at start and drives.
#pragma once
#include "CEngine.h"

class CScreenOptions : public CEngine {
public:
    CScreenOptions();
    ~CScreenOptions() override = default;
};
