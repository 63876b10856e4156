// CScreenStore.h — the store screen. So far only the engine the application creates at start and drives.
#pragma once
#include "Tarsen/screens/CScreenBase.h"

class CScreenStore : public CScreenBase {
public:
    CScreenStore();
    ~CScreenStore() override = default;
};
