// CScreenChapter.h — the chapter screen. So far only the engine the application creates at start and drives.
#pragma once
#include "CEngine.h"

class CScreenChapter : public CEngine {
public:
    CScreenChapter();
    ~CScreenChapter() override = default;
    void Restart() {}
};
