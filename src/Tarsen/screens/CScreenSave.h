// CScreenSave.h — the save screen. So far only the engine the application creates at start and drives.
#pragma once
#include "Tarsen/screens/CScreenBase.h"

class CScreenSave : public CScreenBase {
public:
    CScreenSave();
    ~CScreenSave() override = default;
};
