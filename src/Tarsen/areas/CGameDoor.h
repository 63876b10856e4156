// CGameDoor.h — a door of an area: its flag word (open, locked, secret, found), its trap
// values and its highlight countdown. For now the state the script actions and the door
// messages change; drawing, sounds, the lock's key and the search-map cells come with the
// doors themselves.
#pragma once
#include "Tarsen/areas/CAreaRecordObject.h"

class CGameDoor : public CAreaRecordObject {
public:
    static constexpr DWORD FLAG_OPEN = 0x1;
    static constexpr DWORD FLAG_LOCKED = 0x2;
    static constexpr DWORD FLAG_SECRET = 0x80;
    static constexpr DWORD FLAG_FOUND = 0x100;

    // A closed, unlocked door of no record.
    CGameDoor() : CAreaRecordObject(TYPE_DOOR) {}

    // Opens a closed door or closes an open one for the opener; a locked closed door stays
    // shut. The caller holds the door exclusively.
    // FIXME: the lock's key and feedback, blocking creatures, sounds and the search-map
    // cells come with the doors.
    void ToggleDoor(const CAIObjectType& opener, BOOL bOpenerIsNotCreature);
    // The door is drawn highlighted for that many ticks.
    void SetHighlightCountdown(SHORT nTicks) { m_nHighlightCountdown = nTicks; }
    // The state a peer announces: the open bit follows the open byte, the rest the flags.
    void SetDoorState(BYTE nOpen, DWORD dwFlags, WORD nTrapped, WORD nTrapDetected);

    BOOL IsOpen() const { return (m_dwFlags & FLAG_OPEN) != 0; }
    BOOL IsLocked() const { return (m_dwFlags & FLAG_LOCKED) != 0; }
    // The nearer of its two use points (where a creature stands to open it) to the point,
    // distances with y counting 4/3.
    POINT GetNearestUsePoint(const POINT& pt) const;

    DWORD m_dwFlags = 0;
    WORD m_nTrapped = 0;
    WORD m_nTrapDetected = 0;
    SHORT m_nHighlightCountdown = 0;
    POINT m_aUsePoints[2] = {{0, 0}, {0, 0}};

protected:
    void ReadState(const BYTE* pRecord) override;
    void WriteState(CAreaFileRecord& record) override;
};
