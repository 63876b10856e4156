// CScreenCreateChar.h — the character creation screen. So far only the engine the application creates at start and drives.
#pragma once
#include "CEngine.h"

class CScreenCreateChar : public CEngine {
public:
    CScreenCreateChar();
    ~CScreenCreateChar() override = default;
};
