// CScreenCharacter.h — the character record screen. So far only the engine the application creates at start and drives.
#pragma once
#include "Tarsen/screens/CScreenBase.h"

class CScreenCharacter : public CScreenBase {
public:
    CScreenCharacter();
    ~CScreenCharacter() override = default;
};
