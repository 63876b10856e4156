// CProjectileSpellTravel.h — a spell's travelling light: the animation itself is not drawn, only
// the trail the factory may give it; blended, no facings. The factory builds it for types 37,
// 47-55, 65, 184 and 185.
#pragma once
#include "Tarsen/projectiles/CProjectileBAM.h"

constexpr DWORD CPROJECTILESPELLTRAVEL_RENDER_BIT = 0x8;

class CProjectileSpellTravel : public CProjectileBAM {
public:
    // Palette mode 0 keeps the colours, 1 gives range 0 colour 33; another mode is reported and
    // changes nothing.
    explicit CProjectileSpellTravel(WORD nPaletteMode);
};
