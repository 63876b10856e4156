/*
 * Flies, then bursts in a steady rhythm. Until m_bArrived is set, AIUpdate runs FlyStep, with the
 * trail laid in OnFlightStep; afterwards BurstTick spaces the bursts and calls Finish after the
 * last.
 */
#include "Tarsen/projectiles/CProjectileFireball.h"

#include "Tarsen/creatures/CGameSpriteEffectBurst.h"
#include "Tarsen/projectiles/CProjectileFlamingMissile.h"

CProjectileFireball::CProjectileFireball() : CProjectileAreaBurst(CResRef("SPFIREBL"))
{
    m_pTravelCell->SequenceSet(0);
    SetColorRange(0, 67);
    m_bBlend = TRUE;
    m_nBlendMarginX = 15;
    m_nBlendMarginY = 11;
    m_bTint = FALSE;
    m_bGroundHeight = FALSE;
    m_bShadow = FALSE;
    m_nDirectionCount = 16;
    m_nSpeed = 2 * CPROJECTILEBAM_SPEED;
    m_nBurstType = CPROJECTILEAREABURST_HIT_TYPE;
}

void CProjectileFireball::Flames()
{
    // A threshold of 1 lays flames on every call; a higher one would thin the trail.
    if (++m_nTrailCounter >= 1) {
        m_nTrailCounter = 0;
        CProjectileFlamingMissile::LeaveFlames(*this, CPROJECTILEFLAMINGMISSILE_FIREBALL_FLAME, m_aTrailLetters);
    }
}

BOOL CProjectileFireball::BurstTick()
{
    // With an interval of 5 the countdown goes from 5 to 4 in the burst's own tick and reaches 0
    // four ticks later, so bursts are 5 ticks apart.
    if (m_nCountdown == 0) {
        m_nCountdown = (SHORT)m_nBurstInterval;
        // A Burst that returns FALSE uses up no burst and is tried again after the interval.
        if (Burst())
            --m_nBurstsLeft;
        if (m_nBurstsLeft <= 0) {
            Finish();
            return FALSE;
        }
    }
    --m_nCountdown;
    return TRUE;
}

void CProjectileFireball::AIUpdate()
{
    if (m_bArrived) {
        BurstTick();
        return;
    }
    FlyStep();
}

void CProjectileFireball::OnFlightStep()
{
    Flames();
}

void CProjectileFireball::OnBurstVisual()
{
    BYTE aColors[7];
    for (BYTE& nColor : aColors)
        nColor = (BYTE)m_cBurstLetter;
    CGameSpriteEffectBurst::Create(0, aColors, m_pArea, m_pos, m_nBurstRadius, (BYTE)(m_nSpeed / 2), 1, 0);
}
