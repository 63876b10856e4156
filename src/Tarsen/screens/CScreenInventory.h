// CScreenInventory.h — the inventory screen. So far only the engine the application creates at start and drives.
#pragma once
#include "CEngine.h"

class CScreenInventory : public CEngine {
public:
    CScreenInventory();
    ~CScreenInventory() override = default;
};
