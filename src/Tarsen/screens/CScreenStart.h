// CScreenStart.h — the title screen. So far only the engine the application creates at start and drives.
#pragma once
#include "Tarsen/screens/CScreenBase.h"

class CScreenStart : public CScreenBase {
public:
    CScreenStart();
    ~CScreenStart() override = default;
    LONG m_bEnteredFromLoad = 0; // set by the load screen before it switches here
};
