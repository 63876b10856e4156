// Effects aimed at a container and its trap: KNOCK unlocks, DETECTTRAPS finds a trap that can
// be found, CAST_SPELL has the caster cast the spell at it, SUMMON brings a
// creature beside it. A container keeps no effects.
// Its trap goes off for the object that opened it and tells the object its notify name
// names. Scripts have it fire projectiles and visual effects.
#include "Include/TarsenGlobals.h"
#include "Tarsen/objects/CGameContainer.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CGameAreaSpellCast.h"
#include "Tarsen/areas/CGameAreaSummon.h"
#include "Tarsen/areas/CGameDoor.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageAddTrigger.h"
#include "Tarsen/messages/CMessageContainerStatus.h"
#include "Tarsen/messages/CMessageFireProjectile.h"
#include "Tarsen/projectiles/CProjectile.h"
#include "Tarsen/scripts/CScriptTrigger.h"
#include "platform/Log.h"

namespace {

constexpr DWORD CGAMECONTAINER_EFFECTS_FLAG_RESET_TRAP = 0x8;
constexpr DWORD CGAMECONTAINER_FLAG_DETECTABLE_TRAP = 0x8; // only a trap that resets can be found
constexpr LONG CGAMECONTAINER_NOTIFY_RANGE = 500;

} // namespace

void CGameContainer::AddEffect(CGameEffect* pEffect, BYTE nList, BOOL bNoSave, BOOL bImmediateApply)
{
    if (pEffect == nullptr)
        return;
    switch (pEffect->m_opcode) {
    case CGameDoor::OPCODE_KNOCK:
        if (m_nLockDifficulty == CGameDoor::UNPICKABLE) {
            g_pTarsenSarnic->m_cTarsenMessage.DisplayTextRef((DWORD)-1, CGameDoor::KNOCK_FAILED_TEXT,
                                                             CGameDoor::KNOCK_FAILED_COLOUR,
                                                             CGameDoor::KNOCK_FAILED_COLOUR, -1, m_id, m_id);
            break;
        }
        m_dwFlags &= ~FLAG_LOCKED;
        QueueMessageOrDrop(new CMessageContainerStatus(*this, m_id, m_id));
        break;
    case CGameDoor::OPCODE_DETECTTRAPS: {
        if (m_nTrapped == 0)
            break;
        BOOL bNew = FALSE;
        if (m_nTrapDetected == 0 && m_nTrapDetectionDifficulty < CGameDoor::UNPICKABLE &&
            (m_dwFlags & CGAMECONTAINER_FLAG_DETECTABLE_TRAP) != 0) {
            QueueMessageOrDrop(new CMessageAddTrigger(CScriptTrigger(CGameDoor::TRIGGER_TRAP_DETECTED, GetAIType(), 0),
                                                      m_id, m_id));
            m_nTrapDetected = 1;
            bNew = TRUE;
        }
        if (m_nTrapDetected != 0)
            m_nHighlightCountdown = CGameDoor::DETECTED_HIGHLIGHT_TICKS;
        if (bNew)
            QueueMessageOrDrop(new CMessageContainerStatus(*this, m_id, m_id));
        break;
    }
    case CGameDoor::OPCODE_CAST_SPELL: CastSpellAtObject(*this, *pEffect); break;
    case SUMMON_OPCODE: SummonFromEffect(*this, *pEffect); break;
    default: break;
    }
    delete pEffect;
}

void CGameContainer::FireTrap(const CAIObjectType& opener)
{
    if (m_nTrapped == 0)
        return;
    const CScriptTrigger sprung(CGameDoor::TRIGGER_OPENED_TRAPPED, opener, 0);
    AddTrigger(sprung);
    QueueMessageOrDrop(new CMessageAddTrigger(sprung, m_id, m_id));
    LONG nNotified = -1;
    CGameArea* pVisible = g_pTarsenSarnic->GetObjectGame()->GetVisibleArea();
    if (pVisible != nullptr && !m_trapNotifyName.IsEmpty()) {
        CAIObjectType named(CAIObjectType::NOONE);
        named.m_sName = m_trapNotifyName;
        nNotified = pVisible->GetNearestObjectToPoint(m_pos.x, m_pos.y, named, CGAMECONTAINER_NOTIFY_RANGE,
                                                      GetTerrainTable(), FALSE, TRUE);
    }
    QueueMessageOrDrop(new CMessageAddTrigger(CScriptTrigger(CGameDoor::TRIGGER_OPENED_TRAPPED, 0), nNotified, m_id));
    if ((m_dwFlags & CGAMECONTAINER_EFFECTS_FLAG_RESET_TRAP) == 0) {
        m_nTrapped = 0;
        QueueMessageOrDrop(new CMessageContainerStatus(*this, m_id, m_id));
    }
}

SHORT CGameContainer::FireProjectile(const POINT& pt, LONG nTargetId, LONG nType, LONG nParameter)
{
    // The type comes from a script; the peers take a fire message only for an id that fits
    // its 16-bit field (the type plus 1).
    if (nType < 0 || (nType != PROJECTILE_SPECIAL && nType > 0xFFFF - 1 - CPROJECTILE_LAST_VISUAL_GAP)) {
        LogPrintf("Container %d: no projectile of type %d\n", (int)m_id, (int)nType);
        return ACTION_STATUS_COMPLETED;
    }
    CProjectile* pProjectile = nullptr;
    WORD nSentType = 0;
    if (nType == PROJECTILE_SPECIAL) {
        pProjectile = CProjectile::CreateProjectile(PROJECTILE_SPECIAL_TYPE, this, 0);
        nSentType = (WORD)PROJECTILE_SPECIAL;
    } else {
        pProjectile = CProjectile::CreateEffectProjectile((DWORD)nType);
        nSentType = (WORD)(nType + CPROJECTILE_LAST_VISUAL_GAP);
    }
    // A visual effect the factory does not know is neither shown here nor announced.
    if (pProjectile == nullptr)
        return ACTION_STATUS_COMPLETED;
    QueueMessageOrDrop(new CMessageFireProjectile(nSentType, nTargetId, pt, nParameter, m_id, 0));
    pProjectile->Fire(m_pArea, m_id, nTargetId, pt.x, pt.y, nParameter, 0);
    return ACTION_STATUS_COMPLETED;
}
