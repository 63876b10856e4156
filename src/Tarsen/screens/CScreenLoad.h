// CScreenLoad.h — the load screen. So far only the engine the application creates at start and drives.
#pragma once
#include "CEngine.h"

class CScreenLoad : public CEngine {
public:
    CScreenLoad();
    ~CScreenLoad() override = default;
};
