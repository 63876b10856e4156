// An effect's timing: durations in seconds become end ticks of the world clock on the first
// update, delayed effects wait and then start, a timed effect ends by marking itself done.
// The start step marks the party's victims hostile and tells their scripts who hurt them.
#include "Tarsen/effects/CGameEffect.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageAddTrigger.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/scripts/CAIObjectType.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr DWORD CGAMEEFFECTUPDATE_TICKS_PER_SECOND = 15;
constexpr DWORD CGAMEEFFECTUPDATE_ATTACKED_BY_PARTY = 0x200000; // in the team mask
constexpr BYTE CGAMEEFFECTUPDATE_PARTY_SIDE = 30;               // allegiances up to it
constexpr SHORT CGAMEEFFECTUPDATE_TRIGGER_HIT = 32;
constexpr SHORT CGAMEEFFECTUPDATE_TRIGGER_ATTACKED = 2;

// Seconds from now as a tick of the clock. A duration near the top of its range would wrap
// past now and end at once; it saturates instead.
DWORD EffectEndTick(DWORD nSeconds, DWORD nNow)
{
    const uint64_t nEnd = (uint64_t)nSeconds * CGAMEEFFECTUPDATE_TICKS_PER_SECOND + nNow;
    return nEnd > 0xFFFFFFFFull ? 0xFFFFFFFFu : (DWORD)nEnd;
}

} // namespace

LONG CGameEffect::Update(CGameSprite* pSprite)
{
    // Every effect asks on every pass: a creature in the world differs from the inactive type
    // in its instance id already, and only a type that could be it is compared whole.
    const CAIObjectType& type = pSprite->GetAIType();
    if (type.m_nInstance == CAIObjectType::INACTIVE.m_nInstance && type == CAIObjectType::INACTIVE)
        return FALSE;
    const DWORD nNow = GetGameTime();
    switch (m_timing) {
    case CGAMEEFFECT_TIMING_RUNNING:
        if (nNow >= m_duration) {
            m_done = TRUE;
            OnRemove(pSprite);
            return TRUE;
        }
        break;
    case CGAMEEFFECT_TIMING_LIMITED:
        m_duration = EffectEndTick(m_duration, nNow);
        m_timing = CGAMEEFFECT_TIMING_RUNNING;
        break;
    case CGAMEEFFECT_TIMING_DELAY_LIMITED:
    case CGAMEEFFECT_TIMING_DELAY_PERMANENT:
    case CGAMEEFFECT_TIMING_DELAY_EQUIPPED:
        m_duration = EffectEndTick(m_duration, nNow);
        m_timing += CGAMEEFFECT_TIMING_WAIT_LIMITED - CGAMEEFFECT_TIMING_DELAY_LIMITED;
        return TRUE;
    case CGAMEEFFECT_TIMING_WAIT_LIMITED:
    case CGAMEEFFECT_TIMING_WAIT_PERMANENT:
    case CGAMEEFFECT_TIMING_WAIT_EQUIPPED:
        if (nNow < m_duration)
            return TRUE;
        if (m_timing == CGAMEEFFECT_TIMING_WAIT_LIMITED) {
            m_timing = CGAMEEFFECT_TIMING_RUNNING;
            m_duration = EffectEndTick(m_initialDuration, nNow);
        } else {
            m_timing = m_timing == CGAMEEFFECT_TIMING_WAIT_PERMANENT ? CGAMEEFFECT_TIMING_PERMANENT
                                                                     : CGAMEEFFECT_TIMING_WHILE_EQUIPPED;
        }
        OnAdd(pSprite);
        DisplayFeedback(pSprite);
        break;
    default:
        break;
    }
    const LONG nResult = ApplyEffect(pSprite);
    m_firstApplication = 0;
    return nResult;
}

BOOL CGameEffect::IsDue() const
{
    switch (m_timing) {
    case CGAMEEFFECT_TIMING_WAIT_LIMITED:
    case CGAMEEFFECT_TIMING_WAIT_PERMANENT:
    case CGAMEEFFECT_TIMING_WAIT_EQUIPPED:
    case CGAMEEFFECT_TIMING_RUNNING:
        return GetGameTime() >= m_duration;
    default:
        return FALSE;
    }
}

void CGameEffect::OnAdd(CGameSprite* pSprite)
{
    COrvGame* pGame = Game();
    if ((m_parentFlags & CGAMEEFFECT_PARENT_HOSTILE) != 0 && m_sourceId != -1 && pGame != nullptr) {
        CGameObjectArray& objects = pGame->GetObjectArray();
        CGameObject* pSource = nullptr;
        const BYTE nResult = objects.GetShareWaiting(m_sourceId, CGameObjectArray::THREAD_ASYNCH, &pSource,
                                                     CGameObjectArray::WAIT_EFFECT_MS);
        if (nResult != CGameObjectArray::SUCCESS) {
            // A source gone for good starts the effect silently; one held too long is a fault
            // worth a line.
            if (nResult == CGameObjectArray::SHARED || nResult == CGameObjectArray::DENIED)
                SnReport(__LINE__, __FILE__, "an effect's source stayed held; its start step gives up");
            return;
        }
        const CAIObjectType sourceType = pSource->GetAIType();
        if ((pSprite->m_dwTeamMask & CGAMEEFFECTUPDATE_ATTACKED_BY_PARTY) == 0 &&
            sourceType.m_nEnemyAlly <= CGAMEEFFECTUPDATE_PARTY_SIDE) {
            pSprite->m_dwTeamMask |= CGAMEEFFECTUPDATE_ATTACKED_BY_PARTY;
            pSprite->SetTeamEnemyVariables();
        }
        CMessageDispatcher& dispatcher = g_pTarsenSarnic->m_cMessageDispatcher;
        if (m_opcode == CGAMEEFFECT_OPCODE_DAMAGE)
            dispatcher.QueueMessage(new CMessageAddTrigger(CScriptTrigger(CGAMEEFFECTUPDATE_TRIGGER_HIT, sourceType, 0),
                                                           pSprite->GetId(), m_sourceId),
                                    FALSE);
        dispatcher.QueueMessage(new CMessageAddTrigger(CScriptTrigger(CGAMEEFFECTUPDATE_TRIGGER_ATTACKED, sourceType, 0),
                                                       pSprite->GetId(), m_sourceId),
                                FALSE);
        objects.FreeShare(m_sourceId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    OnAddSpecific(pSprite);
}
