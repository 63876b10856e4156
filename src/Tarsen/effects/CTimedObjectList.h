// CTimedObjectList.h — one of a creature's two lists of effect events, which it owns and steps
// in order. The event list (death visuals, colour pulses) drops a cancelled event unstepped and
// a finished or cancelled one after its step; the periodic list (poison, regeneration, auras:
// emptied on every rebuild of the derived statistics and refilled by their effects) steps what
// is not cancelled, stops for the update when the creature is dead after a step, and counts
// its complete walks. Update thread.
#pragma once
#include "platform/CPtrList.h"
#include "platform/WinTypes.h"

class CEffectEvent;
class CGameSprite;

class CTimedObjectList {
public:
    enum Rule : BYTE { RULE_EVENTS, RULE_PERIODIC };

    explicit CTimedObjectList(Rule nRule = RULE_EVENTS) : m_nRule(nRule) {}
    // Deletes what is left.
    ~CTimedObjectList();
    CTimedObjectList(const CTimedObjectList&) = delete;
    CTimedObjectList& operator=(const CTimedObjectList&) = delete;

    // Takes ownership.
    void Add(CEffectEvent* pEvent) { m_list.AddTail(pEvent); }
    // Each event stepped by nElapsed ticks under the list's rule.
    void Update(CGameSprite* pSprite, LONG nElapsed);
    void RemoveAll();
    int GetCount() const { return m_list.GetCount(); }
    CEffectEvent* GetAt(int nIndex) const;
    DWORD GetPasses() const { return m_nPasses; }

private:
    void UpdateEvents(CGameSprite* pSprite, LONG nElapsed);
    void UpdatePeriodic(CGameSprite* pSprite, LONG nElapsed);

    CPtrList m_list{10};
    Rule m_nRule;
    DWORD m_nPasses = 0;
};
