/*
 * Sets up a fast missile and lays its trail from OnFlightStep. LeaveFlames is static and takes any
 * projectile, so the fireball shares it with its own animation and letters.
 */
#include "Tarsen/projectiles/CProjectileFlamingMissile.h"

#include "Tarsen/creatures/CGameSpriteEffectDirected.h"
#include "platform/Random.h"

CProjectileFlamingMissile::CProjectileFlamingMissile() : CProjectileBAM(CResRef("SPFLMARR"))
{
    SetColorRange(0, 67);
    SetColorRange(1, 46);
    m_bTint = FALSE;
    m_bGroundHeight = FALSE;
    m_bBlend = FALSE;
    m_bShadow = FALSE;
    m_nDirectionCount = 16;
    m_nSpeed = CPROJECTILEFLAMINGMISSILE_SPEED;
}

// pLetters must point to at least seven characters, which are used as raw byte values. A
// projectile without an area leaves nothing.
void CProjectileFlamingMissile::LeaveFlames(CProjectile& projectile, WORD nAnimationId, const char* pLetters)
{
    CGameArea* pArea = projectile.GetArea();
    if (pArea == nullptr)
        return;
    BYTE aColors[7];
    for (int n = 0; n < 7; ++n)
        aColors[n] = (BYTE)pLetters[n];
    // Steps are in 1024ths of a pixel: a step of 3000 puts the flames 4000, 3000 and 2000 back.
    // The 64-bit product keeps the multiplication from overflowing.
    const int64_t aBackX[3] = {(int64_t)projectile.m_nStepX * 4 / 3, projectile.m_nStepX,
                               (int64_t)projectile.m_nStepX * 2 / 3};
    const int64_t aBackY[3] = {(int64_t)projectile.m_nStepY * 4 / 3, projectile.m_nStepY,
                               (int64_t)projectile.m_nStepY * 2 / 3};
    for (int n = 0; n < 3; ++n) {
        const int64_t r1 = CrtRand() % 5;
        const int64_t r2 = CrtRand() % 5;
        // The jitter is -2 + 0..4 whole pixels, added before the shift. At x 100 with r1 = 4 and a
        // step of 3072, the middle flame lands at 102 - 3 = 99.
        const POINT ptExact{(LONG)((((int64_t)projectile.m_pos.x - 2 + r1) << 10) - aBackX[n]),
                            (LONG)((((int64_t)projectile.m_pos.y - 2 + r2) << 10) - aBackY[n])};
        CGameSpriteEffectDirected::Create(nAnimationId, aColors, CResRef(), pArea, ptExact, -projectile.m_posZ,
                                          POINT{0, 0}, 0, 0, CGameSpriteEffectDirected::OBSTACLE_VANISH);
    }
}

void CProjectileFlamingMissile::OnFlightStep()
{
    if (++m_nTrailCounter >= 1) {
        m_nTrailCounter = 0;
        LeaveFlames(*this, CPROJECTILEFLAMINGMISSILE_FLAME, m_aTrailLetters);
    }
}
