// CScreenMap.h — the area map screen. So far only the engine the application creates at start and drives.
#pragma once
#include "Tarsen/screens/CScreenBase.h"

class CScreenMap : public CScreenBase {
public:
    CScreenMap();
    ~CScreenMap() override = default;
};
