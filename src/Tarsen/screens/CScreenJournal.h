// CScreenJournal.h — the journal screen. So far only the engine the application creates at start and drives.
#pragma once
#include "Tarsen/screens/CScreenBase.h"

class CScreenJournal : public CScreenBase {
public:
    // The world goes on behind the screen: its update without the world screen's own work.
    void OnAsyncTick() override;
    CScreenJournal();
    ~CScreenJournal() override = default;

    LONG m_nChapter = 0; // the chapter shown, 0-6, set before the screen opens
};
