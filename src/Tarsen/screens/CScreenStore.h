// CScreenStore.h — the store screen. So far only the engine the application creates at start and drives.
#pragma once
#include "CEngine.h"

class CScreenStore : public CEngine {
public:
    CScreenStore();
    ~CScreenStore() override = default;
};
