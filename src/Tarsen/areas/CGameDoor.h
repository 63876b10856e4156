// CGameDoor.h — a door of an area: open or closed, each state with its box, outline, the
// search-map cells it blocks and the point where the door object stands; its lock with the
// key and the texts it shows, its trap and its highlight countdown. Every change of state
// moves the position and the blocked cells together and is sent to the other machines by
// the machine that controls the door; the host repeats the state every 226 updates.
#pragma once
#include <vector>

#include "Tarsen/areas/CAreaRecordObject.h"
#include "Tarsen/areas/CTiledObject.h"
#include "sarnic/res/CResRef.h"
#include "sarnic/sound/CSound.h"

class CGameEffect;
class COrvanith;
class CVidMode;

class CGameDoor : public CAreaRecordObject {
public:
    static constexpr DWORD FLAG_OPEN = 0x1;
    static constexpr DWORD FLAG_LOCKED = 0x2;
    static constexpr DWORD FLAG_RESET_TRAP = 0x4;
    static constexpr DWORD FLAG_DETECTABLE_TRAP = 0x8;
    static constexpr DWORD FLAG_STAYS_OPEN = 0x20;
    static constexpr DWORD FLAG_SECRET = 0x80;
    static constexpr DWORD FLAG_FOUND = 0x100;
    static constexpr DWORD FLAG_USE_TEXT = 0x200;
    static constexpr DWORD FLAG_OBSTACLE = 0x400; // handed with the cells to the search map
    static constexpr DWORD FLAG_FIRST_USE_TEXT = 0x800;
    static constexpr DWORD FLAG_TEXT_SHOWN = 0x1000;
    static constexpr DWORD FLAG_HIDDEN = 0x2000;
    static constexpr DWORD FLAG_TAKE_KEY = 0x4000;

    static constexpr DWORD LOCKED_TEXT = 15874;          // "locked" when the door names no text
    static constexpr COLORREF FEEDBACK_COLOUR = 0xBED7D7;
    static constexpr SHORT TRIGGER_OPENED_TRAPPED = 82;
    static constexpr SHORT TRIGGER_CLOSED_TRAPPED = 83;
    static constexpr SHORT ACTION_MOVE_BLOCKER = 292;    // given to the door against its blocker
    static constexpr SHORT ACTION_BLOCKED_CLOSE = 144;   // given to the opener
    static constexpr DWORD OPCODE_KNOCK = 125;
    static constexpr DWORD OPCODE_DETECTTRAPS = 150;
    static constexpr DWORD OPCODE_CAST_SPELL = 146;
    static constexpr DWORD UNPICKABLE = 100;             // a lock KNOCK cannot open, a trap none finds
    static constexpr DWORD KNOCK_FAILED_TEXT = 23169;
    static constexpr COLORREF KNOCK_FAILED_COLOUR = 0xD7C8A0;
    static constexpr SHORT TRIGGER_TRAP_DETECTED = 84;
    static constexpr SHORT DETECTED_HIGHLIGHT_TICKS = 400;
    static constexpr DWORD BROADCAST_PERIOD = 226;       // host updates between repeats
    static constexpr DWORD HOUR_TICKS = 4500;

    // A closed, unlocked door of no record.
    CGameDoor() : CAreaRecordObject(TYPE_DOOR) {}

    // Opens a closed door or closes an open one for the opener (its instance id is the
    // acting object). Unless bForce, a locked door opens only for a party that carries its
    // key, or an opener that does; otherwise the opener is told it is locked. Closing waits
    // for the closed cells to be free. The caller holds the door exclusively.
    void ToggleDoor(const CAIObjectType& opener, BOOL bForce);
    // The door is drawn highlighted for that many ticks; a change made here (not one a peer
    // sent) is sent on.
    void SetHighlightCountdown(SHORT nTicks);
    // The state a peer announces: an open byte of 0 or 1 moves the door (position and cells,
    // no sound, no trigger), then the flags and trap values are taken as given.
    void SetDoorState(BYTE nOpen, DWORD dwFlags, WORD nTrapped, WORD nTrapDetected);
    // A time skip: the countdown runs down; past an hour an open door that may close and is
    // not blocked closes 4 times in 5, and the first-use text is shown again.
    BOOL CompressTime(DWORD nDeltaTime) override;
    void AIUpdate() override;
    // With bEchoToScreen, its area, place, lock and trap as lines of the world screen's
    // message log.
    void DebugDump(const CString& sMessage, BOOL bEchoToScreen) override;
    // Where its trap's projectiles leave it, as its record keeps the point; (0, 0) for a door
    // made without a record.
    POINT GetLaunchPoint() const;
    // The picture leaves the area's overlays before the door leaves the area.
    void RemoveFromArea() override;
    // KNOCK, DETECTTRAPS and CAST_SPELL act on the door; the effect is deleted in every case.
    void AddEffect(CGameEffect* pEffect, BYTE nList, BOOL bNoSave, BOOL bImmediateApply) override;

    // Pointer and drawing (CGameDoor_Pointer.cpp). A hidden door is neither hit nor drawn; a
    // secret door not yet found answers the pointer as the ground does.
    BOOL IsOver(const POINT& pt) override;
    void SetCursor(LONG nToolTip) override;
    void OnActionButton(const POINT& pt) override;
    void Render(CGameArea* pArea, CVidMode* pVidMode, int nSurface) override;
    // The translucent fills of the closed and the open outline in the colour.
    virtual void RenderHighlightClosed(COrvanith* pViewport, CVidMode* pMode, DWORD nSurface, COLORREF rgb);
    virtual void RenderHighlightOpen(COrvanith* pViewport, CVidMode* pMode, DWORD nSurface, COLORREF rgb);
    // The squared distance (y scaled by 4/3) within which a selected member opens the door
    // without the party walking to it first: 4096, a tenth of it in "AR5004", a fifth in
    // "AR5202".
    LONG GetApproachLimit() const;

    static constexpr SHORT ACTION_OPEN_DOOR = 142;

    // Where a door of that record stands when built: the point of its current state.
    static POINT StandingPointOf(const BYTE* pRecord);

    BOOL IsOpen() const { return (m_dwFlags & FLAG_OPEN) != 0; }
    BOOL IsLocked() const { return (m_dwFlags & FLAG_LOCKED) != 0; }
    // The nearer of its two use points (where a creature stands to open it) to the point,
    // dx² + dy² × 16 / 9; the second on a tie.
    POINT GetNearestUsePoint(const POINT& pt) const;

    DWORD m_dwFlags = 0;
    WORD m_nTrapped = 0;
    WORD m_nTrapDetected = 0;
    WORD m_nTrapDetectionDifficulty = 0;
    SHORT m_nHighlightCountdown = 0;
    POINT m_aUsePoints[2] = {{0, 0}, {0, 0}};
    RECT m_openBox{0, 0, 0, 0};   // right and bottom exclusive
    RECT m_closedBox{0, 0, 0, 0};
    POINT m_openPoint{0, 0};      // where it stands while open: bottom centre of the open box
    POINT m_closedPoint{0, 0};
    std::vector<POINT> m_aOpenOutline, m_aClosedOutline;
    std::vector<POINT> m_aOpenSquares, m_aClosedSquares; // search-map cells
    CResRef m_keyItem;
    DWORD m_nLockDifficulty = 0;
    DWORD m_nSecretDetectionDifficulty = 0; // 0 counts as 100, the hardest
    LONG m_nTextRef = -1;
    DWORD m_nCursor = 0;
    DWORD m_nBroadcastCounter = 0;
    std::vector<RECT> m_aClosedDrawTiles, m_aOpenDrawTiles; // of the two boxes
    CResRef m_openSound, m_closeSound; // empty: the defaults of its kind
    CSound m_sound;                    // the opening and the closing sound
    CResRef m_wedDoorName;             // its door entry in the tile definition
    CTiledObject m_overlay;            // primary picture open, secondary closed

protected:
    void ReadState(const BYTE* pRecord) override;
    void WriteState(CAreaFileRecord& record) override;
    // Blocks the cells of its current state.
    void OnAddedToArea() override;

private:
    // Moves the door into the other state: flags, the point of the state it leaves, cells.
    void ChangeState(BOOL bOpen);
    // The door's state to every machine, unless another machine controls it.
    void SendState();
    // FALSE when the opener may not pass the lock (it was told so).
    BOOL PassLock(const CAIObjectType& opener);
    void ShowText(LONG nTargetId, DWORD nStrref);
    // FALSE when the door stays open (its closed cells are occupied).
    BOOL MayClose(const CAIObjectType& opener);
    void SpringTrap(const CAIObjectType& opener, SHORT nTriggerId);
    void TakeKey();
    // The opening or closing sound where the door stands, unless its sound still plays; the
    // peers play it too.
    void PlayDoorSound(BOOL bOpening);
};
