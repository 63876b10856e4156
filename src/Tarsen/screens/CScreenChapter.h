// CScreenChapter.h — the chapter screen. So far only the engine the application creates at start and drives.
#pragma once
#include "Tarsen/screens/CScreenBase.h"

class CScreenChapter : public CScreenBase {
public:
    CScreenChapter();
    ~CScreenChapter() override = default;
    BOOL IsPresentationScreen() override { return TRUE; }
    void Restart() {}
};
