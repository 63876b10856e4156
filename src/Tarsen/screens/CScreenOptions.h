// CScreenOptions.h — the options screen. So far only the engine the application creates at start and drives.
#pragma once
#include "Tarsen/screens/CScreenBase.h"

class CScreenOptions : public CScreenBase {
public:
    CScreenOptions();
    ~CScreenOptions() override = default;

    // Set by the key-map screen when it returns here: the options screen then keeps its state.
    BYTE m_bKeepState = 0;
};
