// CScreenCreateChar.h — the character creation screen. So far only the engine the application creates at start and drives.
#pragma once
#include "Tarsen/screens/CScreenBase.h"

class CScreenCreateChar : public CScreenBase {
public:
    CScreenCreateChar();
    ~CScreenCreateChar() override = default;
};
