/*
 * Turns one cast into as many as four independent bolts. Fire reads the caster's position and
 * area, lays four aim points around it, then builds, loads and fires a bolt for each. The fan
 * deletes itself on both paths, so callers must not use it after Fire.
 */
#include "Tarsen/projectiles/VelkaraCProjectileBoltFan.h"

#include <cmath>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/projectiles/VelkaraCProjectileBolt.h"

void VelkaraCProjectileBoltFan::Fire(CGameArea*, LONG nSourceId, LONG, LONG x, LONG y, LONG, LONG)
{
    POINT S{0, 0};
    CGameArea* pArea = nullptr;
    if (!ReadSource(nSourceId, S, &pArea)) {
        delete this;
        return;
    }
    const LONG dx = x - S.x, dy = y - S.y;
    const LONG d = (LONG)std::sqrt((double)dx * dx + (double)dy * dy);
    // With the caster at (100, 100) and the aim at (130, 140), d is 50 and the other points are
    // (60, 130), (140, 70) and (70, 60).
    const POINT aPoints[4] = {
        {x, y},
        MovePointAlongVector(S, -dy, dx, d),
        MovePointAlongVector(S, dy, -dx, d),
        MovePointAlongVector(S, -dx, -dy, d),
    };
    for (const POINT& pt : aPoints) {
        VelkaraCProjectileBolt* pBolt = VelkaraCProjectileBolt::CreateForFan();
        if (pBolt == nullptr)
            break;
        pBolt->m_projectileType = m_projectileType;
        pBolt->m_spellResRef = m_spellResRef;
        pBolt->m_nSpellLevel = m_nSpellLevel;
        // Copies leave the fan's own effects in place for the next bolt.
        for (const auto& pEffect : m_aEffects)
            pBolt->AddEffect(pEffect->Copy());
        pBolt->Fire(pArea, nSourceId, -1, pt.x, pt.y, 0, 0);
    }
    delete this;
}
