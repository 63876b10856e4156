// VelkaraCProjectileBigBoldr: its settings come from the area classes' table; its own choice of victims follows.
#include "Tarsen/projectiles/VelkaraCProjectileBigBoldr.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/messages/CMessageScreenShake.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/projectiles/VelkaraCProjectileAreaClasses.h"

VelkaraCProjectileBigBoldr::VelkaraCProjectileBigBoldr() : VelkaraCProjectileArea(VELKARACPROJECTILEAREACLASSES_RADIUS)
{
    ApplyAreaClassRow(*this, "VelkaraCProjectileBigBoldr");
}

void VelkaraCProjectileBigBoldr::AIUpdate()
{
    // The cell is null when no travel animation was given, and the boulder then rolls undrawn.
    if (itsVidCell != nullptr)
        itsVidCell->FrameAdvance();
    // Rows count 4/3, so the squared row distance is weighted by 16/9, in 64 bits to keep the
    // squares from overflowing. At a speed of 20 the reach is 21: 15 rows give 400, within 441,
    // while 16 rows give 455 and the boulder rolls on.
    const int64_t dx = (int64_t)m_ptTarget.x - m_pos.x, dy = (int64_t)m_ptTarget.y - m_pos.y;
    const int64_t nReach = (int64_t)FlightSpeed() + 1;
    if (dx * dx + dy * dy * 16 / 9 <= nReach * nReach) {
        if (g_pTarsenSarnic != nullptr)
            g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
                new CMessageScreenShake(30, 30, -30, 0, m_sourceId, m_sourceId), TRUE);
        // Arrival comes before removal, and the return keeps the step and the scan below from
        // running on a removed boulder.
        VelkaraCProjectileArea::OnArrival();
        RemoveSelf();
        return;
    }
    MoveStep(m_ptTarget.x, m_ptTarget.y);
    m_sound.SetPosition(m_pos.x, m_pos.y, m_posZ);
    // The scan follows the step, so victims are sought from the new position; the countdown then
    // restarts at the full period.
    if (--itsScanCountdown <= 0) {
        ApplyToTargets(CollectTargets());
        itsScanCountdown = itsScanPeriod;
    }
}
