// CScreenOptions.h — the options screen. So far only the engine the application creates at start and drives.
#pragma once
#include "Tarsen/screens/CScreenBase.h"

class CScreenOptions : public CScreenBase {
public:
    CScreenOptions();
    ~CScreenOptions() override = default;

    // Set by the key-map screen when it returns here: the options screen then keeps its state.
    BYTE m_bKeepState = 0;
    // Opened from the connection screen: leaving goes back there rather than into the game.
    BYTE m_bFromConnection = 0;
};
