// CScreenStart.h — the title screen. So far only the engine the application creates at start and drives.
#pragma once
#include "CEngine.h"

class CScreenStart : public CEngine {
public:
    CScreenStart();
    ~CScreenStart() override = default;
};
