// CScreenMap.h — the area map screen. So far only the engine the application creates at start and drives.
#pragma once
#include "CEngine.h"

class CScreenMap : public CEngine {
public:
    CScreenMap();
    ~CScreenMap() override = default;
};
