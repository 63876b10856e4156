// CProjectileMagicMissiles.h — the magic missile volley: its missiles are the game's coloured
// bolts (number 218).
#pragma once
#include "Tarsen/projectiles/CProjectileMultiMissile.h"

constexpr WORD CPROJECTILEMAGICMISSILES_CHILD_TYPE = 217;

class CProjectileMagicMissiles : public CProjectileMultiMissile {
public:
    CProjectileMagicMissiles(WORD nCount, BYTE nPaletteMode);
};
