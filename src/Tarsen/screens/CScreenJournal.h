// CScreenJournal.h — the journal screen. So far only the engine the application creates at start and drives.
#pragma once
#include "CEngine.h"

class CScreenJournal : public CEngine {
public:
    CScreenJournal();
    ~CScreenJournal() override = default;
};
