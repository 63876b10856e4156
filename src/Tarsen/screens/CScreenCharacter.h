// CScreenCharacter.h — the character record screen. So far the engine the application creates
// at start and drives, and the default biographies that the creation screen shares.
#pragma once
#include "Tarsen/screens/CScreenBase.h"

class CGameSprite;

class CScreenCharacter : public CScreenBase {
public:
    CScreenCharacter();
    ~CScreenCharacter() override = default;

    // The biography strref of the creature's highest class; a class outside 1-11 stores 0.
    static void SetDefaultBiography(CGameSprite& sprite);
    static DWORD GetDefaultBiography(BYTE nClass);
};
