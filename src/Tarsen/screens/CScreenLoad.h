// CScreenLoad.h — the load screen. So far only the engine the application creates at start and drives.
#pragma once
#include "Tarsen/screens/CScreenBase.h"

class CScreenLoad : public CScreenBase {
public:
    CScreenLoad();
    ~CScreenLoad() override = default;
};
