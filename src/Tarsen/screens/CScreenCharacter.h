// CScreenCharacter.h — the character record screen. So far only the engine the application creates at start and drives.
#pragma once
#include "CEngine.h"

class CScreenCharacter : public CEngine {
public:
    CScreenCharacter();
    ~CScreenCharacter() override = default;
};
