// CScreenCreateChar.h — the character creation screen. So far only the engine the application creates at start and drives.
#pragma once
#include "Tarsen/screens/CScreenBase.h"

class CScreenCreateChar : public CScreenBase {
public:
    CScreenCreateChar();
    ~CScreenCreateChar() override = default;
    // least form: built by "creation core"
    void StartCreation(int nSlot, int nMode)
    {
        m_nCreationSlot = nSlot;
        m_nCreationMode = nMode;
        ++m_nCreationsStarted;
    }
    int m_nCreationSlot = -1;
    int m_nCreationMode = 0;
    int m_nCreationsStarted = 0;
    // end of least form
};
