// CScreenCreateChar.h — the character creation screen. So far only the engine the application creates at start and drives.
#pragma once
#include "Tarsen/screens/CScreenBase.h"

class CScreenCreateChar : public CScreenBase {
public:
    CScreenCreateChar();
    ~CScreenCreateChar() override = default;
    // least form: built by "creation core"
    void StartCreation(int nSlot, int nReturnMode)
    {
        m_nPartySlot = nSlot;
        m_nCreationMode = nReturnMode;
        ++m_nCreationsStarted;
    }
    int m_nPartySlot = -1;
    int m_nCreationMode = 0;
    int m_nCreationsStarted = 0;
};
