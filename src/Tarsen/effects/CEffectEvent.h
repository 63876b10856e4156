// CEffectEvent.h — work an effect leaves on a creature for its later updates (a corpse that
// darkens, a colour that fades, a poison that strikes once a period). The creature keeps such
// events in its two lists (CTimedObjectList) and steps them; an event names its source by
// object id only. Update thread.
#pragma once
#include "platform/WinTypes.h"

class CGameSprite;
class CResRef;

// A sound at the creature on channel 14, fire and forget, and for the peers: what an effect's
// own PlaySound does, with a sound of its own.
void PlaySoundAtCreature(const CResRef& sound, CGameSprite* pSprite);

class CEffectEvent {
public:
    CEffectEvent() = default;
    virtual ~CEffectEvent() = default;
    CEffectEvent(const CEffectEvent&) = default;
    CEffectEvent& operator=(const CEffectEvent&) = default;

    // nElapsed ticks to account for: 1 on an ordinary update, the whole span when game time is
    // passed over at once. Every usable class overrides it; the base is an internal error.
    virtual void Process(CGameSprite* pSprite, LONG nElapsed);
    // A new equal event, the caller's; the base is an internal error.
    virtual CEffectEvent* Copy() const;

    DWORD m_bFinished = 0;  // set by the event when it has run its course
    DWORD m_bCancelled = 0; // set from outside to drop it
    LONG m_nSourceId = -1;  // -1 none
};
