/*
 * Owns a creature's events, runs them in list order and deletes those that are finished or
 * cancelled. The list's rule picks one of two walks, which differ in what they do when the
 * creature dies. The pass counter rises only when a walk reaches the end.
 */
#include "Tarsen/effects/CTimedObjectList.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CEffectEvent.h"

CTimedObjectList::~CTimedObjectList()
{
    RemoveAll();
}

void CTimedObjectList::RemoveAll()
{
    while (!m_list.IsEmpty())
        delete (CEffectEvent*)m_list.RemoveHead();
}

// An index past the end gives null; the event stays the list's.
CEffectEvent* CTimedObjectList::GetAt(int nIndex) const
{
    POSITION pos = m_list.FindIndex(nIndex);
    return pos != nullptr ? (CEffectEvent*)m_list.GetAt(pos) : nullptr;
}

void CTimedObjectList::Update(CGameSprite* pSprite, LONG nElapsed)
{
    if (m_nRule == RULE_EVENTS)
        UpdateEvents(pSprite, nElapsed);
    else
        UpdatePeriodic(pSprite, nElapsed);
}

void CTimedObjectList::UpdateEvents(CGameSprite* pSprite, LONG nElapsed)
{
    for (POSITION pos = m_list.GetHeadPosition(); pos != nullptr;) {
        const POSITION posThis = pos;
        // GetNext moves pos on before the event can be removed, so the walk survives RemoveAt on
        // posThis.
        CEffectEvent* pEvent = (CEffectEvent*)m_list.GetNext(pos);
        // An event cancelled beforehand is deleted without another Process; one cancelled during
        // Process goes right after it.
        if (pEvent->m_bCancelled == 0) {
            pEvent->Process(pSprite, nElapsed);
            if (pEvent->m_bFinished == 0 && pEvent->m_bCancelled == 0)
                continue;
        }
        m_list.RemoveAt(posThis);
        delete pEvent;
    }
    ++m_nPasses;
}

void CTimedObjectList::UpdatePeriodic(CGameSprite* pSprite, LONG nElapsed)
{
    for (POSITION pos = m_list.GetHeadPosition(); pos != nullptr;) {
        const POSITION posThis = pos;
        CEffectEvent* pEvent = (CEffectEvent*)m_list.GetNext(pos);
        if (pEvent->m_bCancelled == 0) {
            pEvent->Process(pSprite, nElapsed);
            // What a dying step left stays for the rebuild that empties the list.
            if (pSprite->m_derivedStateFlags & CGAMESPRITE_STATE_DEAD)
                return;
            if (pEvent->m_bFinished == 0 && pEvent->m_bCancelled == 0)
                continue;
        }
        m_list.RemoveAt(posThis);
        delete pEvent;
    }
    ++m_nPasses;
}
