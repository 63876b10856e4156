// A door's record, its two states and how a state change travels. The record is kept as the
// file holds it (CAreaRecordObject) and the fields that change (flags, trap values) go back
// into it; the rest, the outlines too (kept with their collinear points), is read once. Open and closed each have a point, a box, an outline and
// search-map cells; every change of state moves all of them together.
#include "Tarsen/areas/CGameDoor.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/CGameObjectNameTable.h"
#include "Tarsen/game/CVariable.h"
#include "Tarsen/messages/CMessageDoorStatus.h"
#include "Tarsen/objects/CGameContainer.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "platform/Random.h"
#include "sarnic/core/CByteReader.h"

namespace {

// Byte offsets into the door's record. Several fields are WORDs packed side by side, so reads and
// writes must keep the width used in ReadState and WriteState.
constexpr DWORD RECORD_WED_NAME = 0x20;
constexpr DWORD RECORD_FLAGS = 0x28;
constexpr DWORD RECORD_OPEN_BOX = 0x38;
constexpr DWORD RECORD_CLOSED_BOX = 0x40;
constexpr DWORD RECORD_OPEN_SOUND = 0x58;
constexpr DWORD RECORD_CLOSE_SOUND = 0x60;
constexpr DWORD RECORD_CURSOR = 0x68;
constexpr DWORD RECORD_TRAP_DETECTION = 0x6C;
constexpr DWORD RECORD_TRAP_REMOVAL = 0x6E;
constexpr DWORD RECORD_TRAPPED = 0x70;
constexpr DWORD RECORD_TRAP_DETECTED = 0x72;
constexpr DWORD RECORD_TRAP_LAUNCH = 0x74;
constexpr DWORD RECORD_KEY = 0x78;
constexpr DWORD RECORD_TRAP_SCRIPT = 0x80;
constexpr DWORD RECORD_SECRET_DIFFICULTY = 0x88;
constexpr DWORD RECORD_LOCK_DIFFICULTY = 0x8C;
constexpr DWORD RECORD_USE_POINTS = 0x90;
constexpr DWORD RECORD_TEXT = 0x98;
// Has to stay above the furthest byte DebugDump reads, which lies in the trap script's name
// starting at 0x80 (128).
constexpr DWORD DOOR_DUMP_RECORD_BYTES = 200; // a door record, for a door made without one
// The record's vertex lists, in the order of the layout.
constexpr int LIST_OPEN_OUTLINE = 0;
constexpr int LIST_CLOSED_OUTLINE = 1;
constexpr int LIST_OPEN_SQUARES = 2;
constexpr int LIST_CLOSED_SQUARES = 3;

// An inclusive box of the record as a box with right and bottom exclusive.
RECT BoxAt(const BYTE* pRecord)
{
    // Adding 1 turns the stored last pixel into an exclusive edge: a stored left of 10 and right
    // of 19 become 10 and 20, a width of 10.
    return {CByteReader::U16At(pRecord), CByteReader::U16At(pRecord + 2), CByteReader::U16At(pRecord + 4) + 1,
            CByteReader::U16At(pRecord + 6) + 1};
}

// Where a door stands in a state: the bottom centre of that state's inclusive box.
POINT StandingPoint(const BYTE* pBox)
{
    // Reads the raw record, so the bottom is the stored inclusive value and not the one BoxAt
    // raises by 1. The middle rounds down: left 10 and right 21 give x = 15.
    return {((LONG)CByteReader::U16At(pBox) + CByteReader::U16At(pBox + 4)) / 2, (LONG)CByteReader::U16At(pBox + 6)};
}

// Squared distance with y stretched by 4/3, so 3 pixels down count like 4 across: 9 * 16 / 9 = 16.
// Multiplying before dividing keeps the precision, and the 64-bit differences keep large
// coordinates from overflowing.
int64_t UseDistance(const POINT& a, const POINT& b)
{
    const int64_t dx = (int64_t)a.x - b.x;
    const int64_t dy = (int64_t)a.y - b.y;
    return dx * dx + dy * dy * 16 / 9;
}

WORD CellCount(const std::vector<POINT>& aCells)
{
    return (WORD)aCells.size();
}

} // namespace

// Takes the open bit from the record itself, so it works before any door object or its m_dwFlags
// exists.
POINT CGameDoor::StandingPointOf(const BYTE* pRecord)
{
    const DWORD dwFlags = CByteReader::U32At(pRecord + RECORD_FLAGS);
    return StandingPoint(pRecord + ((dwFlags & FLAG_OPEN) != 0 ? RECORD_OPEN_BOX : RECORD_CLOSED_BOX));
}

// Fixed fields come from pRecord, but the outlines and cells come from GetRecord(), so the base
// must already hold the same record when this runs.
void CGameDoor::ReadState(const BYTE* pRecord)
{
    m_dwFlags = CByteReader::U32At(pRecord + RECORD_FLAGS);
    m_wedDoorName = CResRef(pRecord + RECORD_WED_NAME);
    m_nTrapped = CByteReader::U16At(pRecord + RECORD_TRAPPED);
    m_nTrapDetected = CByteReader::U16At(pRecord + RECORD_TRAP_DETECTED);
    m_nTrapDetectionDifficulty = CByteReader::U16At(pRecord + RECORD_TRAP_DETECTION);
    m_openBox = BoxAt(pRecord + RECORD_OPEN_BOX);
    m_closedBox = BoxAt(pRecord + RECORD_CLOSED_BOX);
    m_openPoint = StandingPoint(pRecord + RECORD_OPEN_BOX);
    m_closedPoint = StandingPoint(pRecord + RECORD_CLOSED_BOX);
    m_nCursor = CByteReader::U32At(pRecord + RECORD_CURSOR);
    m_keyItem = CResRef(pRecord + RECORD_KEY);
    m_openSound = CResRef(pRecord + RECORD_OPEN_SOUND);
    m_closeSound = CResRef(pRecord + RECORD_CLOSE_SOUND);
    m_nLockDifficulty = CByteReader::U32At(pRecord + RECORD_LOCK_DIFFICULTY);
    m_nSecretDetectionDifficulty = CByteReader::U32At(pRecord + RECORD_SECRET_DIFFICULTY);
    // Each use point is two WORDs, hence the step of 4: the second point has its x at 0x94 and its
    // y at 0x96.
    for (int i = 0; i < 2; ++i)
        m_aUsePoints[i] = {(LONG)CByteReader::U16At(pRecord + RECORD_USE_POINTS + 4 * i),
                           (LONG)CByteReader::U16At(pRecord + RECORD_USE_POINTS + 4 * i + 2)};
    m_nTextRef = (LONG)CByteReader::U32At(pRecord + RECORD_TEXT);
    const CAreaFileRecord& record = GetRecord();
    m_aOpenOutline = CAreaFileRecord::ReducedPolygon(record.GetPoints(LIST_OPEN_OUTLINE));
    m_aClosedOutline = CAreaFileRecord::ReducedPolygon(record.GetPoints(LIST_CLOSED_OUTLINE));
    m_aOpenSquares = record.GetPoints(LIST_OPEN_SQUARES);
    m_aClosedSquares = record.GetPoints(LIST_CLOSED_SQUARES);
    // The tiles are cut from the boxes, so both boxes have to be read before this.
    CGameContainer::BuildDrawTiles(m_closedBox, m_aClosedDrawTiles);
    CGameContainer::BuildDrawTiles(m_openBox, m_aOpenDrawTiles);
}

// Writes back just the three values SetDoorState can also change. A further field that is to
// survive saving needs its own line here as well as one in ReadState.
void CGameDoor::WriteState(CAreaFileRecord& record)
{
    record.SetU32(RECORD_FLAGS, m_dwFlags);
    record.SetU16(RECORD_TRAPPED, m_nTrapped);
    record.SetU16(RECORD_TRAP_DETECTED, m_nTrapDetected);
}

// Blocks the cells of whichever state the flags give. ChangeState later removes that same list, so
// both must choose between the lists by FLAG_OPEN.
void CGameDoor::OnAddedToArea()
{
    m_overlay.Init(m_pArea, m_wedDoorName, IsOpen() ? CTiledObject::STATE_PRIMARY : CTiledObject::STATE_SECONDARY);
    const std::vector<POINT>& aCells = IsOpen() ? m_aOpenSquares : m_aClosedSquares;
    if (m_pArea == nullptr)
        return;
    m_pArea->m_search.AddObstacle(aCells.data(), CellCount(aCells), (m_dwFlags & FLAG_OBSTACLE) != 0);
    // Scripts of the area find the door by its name (the table takes no empty one).
    m_pArea->GetObjectNameTable()->SetValue(GetScriptNameText(), m_id);
}

// Expects the door to be in the other state, as SetDoorState and CompressTime check first. Called
// for the state it already has, it would release cells this door had not blocked and block its own
// a second time.
void CGameDoor::ChangeState(BOOL bOpen)
{
    if (bOpen) {
        m_dwFlags |= FLAG_OPEN;
        m_pos = m_closedPoint;
    } else {
        m_dwFlags &= ~FLAG_OPEN;
        m_pos = m_openPoint;
    }
    m_overlay.m_nRequestedState = bOpen ? CTiledObject::STATE_PRIMARY : CTiledObject::STATE_SECONDARY;
    if (m_pArea == nullptr)
        return;
    const std::vector<POINT>& aFreed = bOpen ? m_aClosedSquares : m_aOpenSquares;
    const std::vector<POINT>& aBlocked = bOpen ? m_aOpenSquares : m_aClosedSquares;
    // The cells of the old state are released before those of the new one are blocked, so a cell
    // that belongs to both lists ends up blocked. In the reverse order the release would act on
    // the cell just added.
    m_pArea->m_search.RemoveObstacle(aFreed.data(), CellCount(aFreed));
    m_pArea->m_search.AddObstacle(aBlocked.data(), CellCount(aBlocked), (m_dwFlags & FLAG_OBSTACLE) != 0);
}

// In an open session a machine that does not control the door stays silent. Outside a session the
// message is queued without asking who controls the door.
void CGameDoor::SendState()
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (network.GetSessionOpen() && !IsLocallyControlled())
        return;
    g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageDoorStatus(*this, m_id, m_id), FALSE);
}

// An open byte other than 0 or 1 leaves position and cells alone, and so does one that matches the
// present state; the flags and trap values are taken in those cases too.
void CGameDoor::SetDoorState(BYTE nOpen, DWORD dwFlags, WORD nTrapped, WORD nTrapDetected)
{
    if (IsOpen() && nOpen == 0)
        ChangeState(FALSE);
    else if (!IsOpen() && nOpen == 1)
        ChangeState(TRUE);
    // Has to come after the move. IsOpen reads m_dwFlags, so taking the new flags first would make
    // the door look already moved, and ChangeState would be skipped with the old cells still
    // blocked.
    m_dwFlags = dwFlags;
    m_nTrapped = nTrapped;
    m_nTrapDetected = nTrapDetected;
}

void CGameDoor::RemoveFromArea()
{
    m_overlay.Detach();
    CAreaRecordObject::RemoveFromArea();
}

void CGameDoor::SetHighlightCountdown(SHORT nTicks)
{
    m_nHighlightCountdown = nTicks;
}

BOOL CGameDoor::CompressTime(DWORD nDeltaTime)
{
    // Worked in 64 bits because nDeltaTime is unsigned: a countdown of 100 less 250 must give -150
    // and be raised to 0, where DWORD arithmetic would wrap to a huge value.
    m_nHighlightCountdown = (SHORT)std::max<int64_t>(0, (int64_t)m_nHighlightCountdown - nDeltaTime);
    if (nDeltaTime > HOUR_TICKS) {
        // Without an area there is no search map to ask, so the closed cells count as free.
        const BOOL bFree = m_pArea == nullptr ||
                           m_pArea->m_search.AreCellsFree(m_aClosedSquares.data(), CellCount(m_aClosedSquares));
        // The random number is drawn last, so just a door that could close uses one up. Four of
        // the five remainders close it; remainder 0 leaves it open.
        if (IsOpen() && (m_dwFlags & FLAG_STAYS_OPEN) == 0 && bFree && CrtRand() % 5 != 0) {
            ChangeState(FALSE);
            if (g_pTarsenSarnic->cNetwork.GetSessionOpen() && g_pTarsenSarnic->cNetwork.GetSessionHosting())
                g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageDoorStatus(*this, m_id, m_id), FALSE);
        }
        // Cleared after any skip longer than an hour, whether or not the door closed.
        m_dwFlags &= ~FLAG_TEXT_SHOWN;
    }
    return CAreaRecordObject::CompressTime(nDeltaTime);
}

// Countdown and scripts run on every machine; what follows the session test is for the host alone,
// so the broadcast counter stands still elsewhere.
void CGameDoor::AIUpdate()
{
    if (m_nHighlightCountdown > 0)
        --m_nHighlightCountdown;
    UpdateScripts();
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (!network.GetSessionOpen() || !network.GetSessionHosting())
        return;
    // Late or lost changes converge on the clients.
    if (++m_nBroadcastCounter >= BROADCAST_PERIOD) {
        m_nBroadcastCounter = 0;
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageDoorStatus(*this, m_id, m_id), FALSE);
    }
}

POINT CGameDoor::GetNearestUsePoint(const POINT& pt) const
{
    return UseDistance(pt, m_aUsePoints[0]) < UseDistance(pt, m_aUsePoints[1]) ? m_aUsePoints[0] : m_aUsePoints[1];
}

POINT CGameDoor::GetLaunchPoint() const
{
    // A null layout marks a door made without a record, so the record's bytes are not read in that
    // case.
    if (GetRecord().GetLayout() == nullptr)
        return POINT{0, 0};
    const BYTE* pRecord = GetRecord().GetRecord();
    return POINT{(LONG)CByteReader::U16At(pRecord + RECORD_TRAP_LAUNCH),
                 (LONG)CByteReader::U16At(pRecord + RECORD_TRAP_LAUNCH + 2)};
}

void CGameDoor::DebugDump(const CString& sMessage, BOOL bEchoToScreen)
{
    if (!bEchoToScreen)
        return;
    // The trap's removal, launch point and script are kept only in the record; a door made
    // without one has none.
    const BYTE aNoRecord[DOOR_DUMP_RECORD_BYTES] = {};
    // Pointing at zeros lets the reads below run unchanged for a door without a record: removal
    // difficulty and launch point come out as 0.
    const BYTE* pRecord = GetRecord().GetLayout() != nullptr ? GetRecord().GetRecord() : aNoRecord;
    CLockedObjectDump dump;
    dump.pszKind = "CGameDoor";
    if (m_pArea != nullptr)
        dump.area = m_pArea->m_resRef;
    // Position, lock and trap state come from the members, since they may have changed after the
    // record was read.
    dump.pos = m_pos;
    dump.bLocked = IsLocked();
    dump.nLockDifficulty = m_nLockDifficulty;
    dump.key = m_keyItem;
    dump.bTrapped = m_nTrapped != 0;
    dump.bTrapDetected = m_nTrapDetected != 0;
    dump.bResetTrap = (m_dwFlags & FLAG_RESET_TRAP) != 0;
    dump.nTrapDetection = m_nTrapDetectionDifficulty;
    dump.nTrapRemoval = CByteReader::U16At(pRecord + RECORD_TRAP_REMOVAL);
    dump.trapScript = CResRef(pRecord + RECORD_TRAP_SCRIPT);
    dump.trapLaunch = POINT{(LONG)CByteReader::U16At(pRecord + RECORD_TRAP_LAUNCH),
                            (LONG)CByteReader::U16At(pRecord + RECORD_TRAP_LAUNCH + 2)};
    WriteLockedObjectDump(sMessage, dump);
}
