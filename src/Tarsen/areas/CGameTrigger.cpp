// A trigger region's record, its polygon and its trap. The record is kept as the file holds
// it; the fields that change (flags, trap values, the cursor read as the use cursor, the use
// point) go back into it. A trap remembers where each creature stood at its last check, so
// only a creature that has just walked in sets it off.
#include "Tarsen/areas/CGameTrigger.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageAddTrigger.h"
#include "Tarsen/messages/CMessageSetHighlightCountdown.h"
#include "Tarsen/messages/CMessageSetTriggerFlags.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/scripts/CScript.h"
#include "sarnic/core/CByteReader.h"

namespace {

constexpr DWORD TRIGGER_RECORD_KIND = 0x20;
constexpr DWORD TRIGGER_RECORD_BOX = 0x22;
constexpr DWORD TRIGGER_RECORD_CURSOR = 0x34;
constexpr DWORD TRIGGER_RECORD_DESTINATION = 0x38;
constexpr DWORD TRIGGER_RECORD_ENTRANCE = 0x40;
constexpr DWORD TRIGGER_RECORD_FLAGS = 0x60;
constexpr DWORD TRIGGER_RECORD_TEXT = 0x64;
constexpr DWORD TRIGGER_RECORD_TRAP_DETECTION = 0x68;
constexpr DWORD TRIGGER_RECORD_TRAP_REMOVAL = 0x6A;
constexpr DWORD TRIGGER_RECORD_TRAPPED = 0x6C;
constexpr DWORD TRIGGER_RECORD_TRAP_DETECTED = 0x6E;
constexpr DWORD TRIGGER_RECORD_LAUNCH_POINT = 0x70;
constexpr DWORD TRIGGER_RECORD_KEY = 0x74;
constexpr DWORD TRIGGER_RECORD_SCRIPT = 0x7C;
constexpr DWORD TRIGGER_RECORD_USE_POINT = 0x84;
constexpr DWORD TRIGGER_RECORD_ALTERNATIVE_POINT = 0x88;
constexpr LONG HIGHLIGHT_PIECE = 512;

} // namespace

void CGameTrigger::ReadState(const BYTE* pRecord)
{
    m_nRegionKind = CByteReader::U16At(pRecord + TRIGGER_RECORD_KIND);
    const LONG nLeft = CByteReader::U16At(pRecord + TRIGGER_RECORD_BOX);
    const LONG nTop = CByteReader::U16At(pRecord + TRIGGER_RECORD_BOX + 2);
    const LONG nRight = CByteReader::U16At(pRecord + TRIGGER_RECORD_BOX + 4);
    const LONG nBottom = CByteReader::U16At(pRecord + TRIGGER_RECORD_BOX + 6);
    // The record's right and bottom edges belong to the region, while the stored rectangle
    // excludes them, hence the 1: a box from 100 to 199 becomes 100 to 200.
    m_rBounding = {nLeft, nTop, nRight + 1, nBottom + 1};
    m_nCursor = CByteReader::U32At(pRecord + TRIGGER_RECORD_CURSOR);
    // The replacement is what WriteState puts back, so a record read with 30 is saved with 42.
    if (m_nCursor == CURSOR_READ_AS_USE)
        m_nCursor = CURSOR_USE;
    m_destinationArea = CResRef(pRecord + TRIGGER_RECORD_DESTINATION);
    memcpy(m_szEntrance, pRecord + TRIGGER_RECORD_ENTRANCE, sizeof(m_szEntrance));
    m_dwFlags = CByteReader::U32At(pRecord + TRIGGER_RECORD_FLAGS);
    m_nTextRef = (LONG)CByteReader::U32At(pRecord + TRIGGER_RECORD_TEXT);
    m_nTrapDetectionDifficulty = CByteReader::U16At(pRecord + TRIGGER_RECORD_TRAP_DETECTION);
    m_nTrapRemovalDifficulty = CByteReader::U16At(pRecord + TRIGGER_RECORD_TRAP_REMOVAL);
    m_nTrapped = CByteReader::U16At(pRecord + TRIGGER_RECORD_TRAPPED);
    m_nTrapDetected = CByteReader::U16At(pRecord + TRIGGER_RECORD_TRAP_DETECTED);
    m_ptTrapLaunch = {(LONG)CByteReader::U16At(pRecord + TRIGGER_RECORD_LAUNCH_POINT),
                      (LONG)CByteReader::U16At(pRecord + TRIGGER_RECORD_LAUNCH_POINT + 2)};
    m_keyItem = CResRef(pRecord + TRIGGER_RECORD_KEY);
    m_script = CResRef(pRecord + TRIGGER_RECORD_SCRIPT);
    if ((m_dwFlags & FLAG_ALTERNATIVE_POINT) != 0)
        m_ptAlternative = {(LONG)CByteReader::U32At(pRecord + TRIGGER_RECORD_ALTERNATIVE_POINT),
                           (LONG)CByteReader::U32At(pRecord + TRIGGER_RECORD_ALTERNATIVE_POINT + 4)};
    // The radius feeds the range search in ShouldUpdate, with the height weighted more than the
    // width: a box 120 by 120 gives the larger of 60 and 80, so 80.
    m_nHitRadius = (WORD)std::max((nRight - nLeft) / 2, (nBottom - nTop) * 2 / 3);
    // Without vertices the region is its rectangle (IsOverPolygon).
    m_aPolygon = CAreaFileRecord::ReducedPolygon(GetRecord().GetPoints(0));
    // The list is cleared first so that a second read does not double it. A rectangle of 1200 by
    // 600 gives three columns and two rows, the last piece being 176 by 88, and an empty one gives
    // no pieces.
    m_aHighlightPieces.clear();
    for (LONG y = m_rBounding.top; y < m_rBounding.bottom; y += HIGHLIGHT_PIECE)
        for (LONG x = m_rBounding.left; x < m_rBounding.right; x += HIGHLIGHT_PIECE)
            m_aHighlightPieces.push_back({x, y, std::min(x + HIGHLIGHT_PIECE, m_rBounding.right),
                                          std::min(y + HIGHLIGHT_PIECE, m_rBounding.bottom)});
}

void CGameTrigger::WriteState(CAreaFileRecord& record)
{
    record.SetU32(TRIGGER_RECORD_CURSOR, m_nCursor);
    record.SetU32(TRIGGER_RECORD_FLAGS, m_dwFlags);
    record.SetU16(TRIGGER_RECORD_TRAPPED, m_nTrapped);
    record.SetU16(TRIGGER_RECORD_TRAP_DETECTED, m_nTrapDetected);
    // The point in use is saved, so with FLAG_ALTERNATIVE_POINT the alternative point lands in the
    // use point's field.
    const POINT pt = *GetPosPtr();
    record.SetU16(TRIGGER_RECORD_USE_POINT, (WORD)pt.x);
    record.SetU16(TRIGGER_RECORD_USE_POINT + 2, (WORD)pt.y);
}

void CGameTrigger::OnAddedToArea()
{
    if (!m_script.IsEmpty())
        SetScript(0, new CScript(m_script));
}

// The rectangle rejects most points cheaply. For the rest, a ray runs from the point towards
// larger x and flips the answer at each edge it crosses, so an odd number of crossings means
// inside.
BOOL CGameTrigger::IsOverPolygon(const POINT& pt) const
{
    if (pt.x < m_rBounding.left || pt.x >= m_rBounding.right || pt.y < m_rBounding.top || pt.y >= m_rBounding.bottom)
        return FALSE;
    if (m_aPolygon.empty())
        return TRUE;
    if (m_aPolygon.size() < 3)
        return FALSE;
    BOOL bInside = FALSE;
    for (size_t i = 0, j = m_aPolygon.size() - 1; i < m_aPolygon.size(); j = i++) {
        const POINT& a = m_aPolygon[i];
        const POINT& b = m_aPolygon[j];
        // An edge counts only if exactly one of its ends lies below the point's row. A corner
        // shared by two edges is thus not counted twice as the outline passes through it, and
        // level edges drop out, so nSpan is never zero.
        if ((a.y > pt.y) == (b.y > pt.y))
            continue;
        // In 64 bits: outlines come from area files and may reach any coordinate.
        const int64_t nCross = ((int64_t)b.x - a.x) * ((int64_t)pt.y - a.y);
        const int64_t nSpan = (int64_t)b.y - a.y;
        const int64_t nOffset = ((int64_t)pt.x - a.x) * nSpan;
        // This asks whether the point lies left of the edge without dividing, and a negative span
        // turns the comparison round. For an edge from (10,0) to (20,10) and the point (12,5), 20
        // < 50 holds; with the ends swapped, 80 > 50 gives the same answer.
        const bool bLeft = nSpan > 0 ? nOffset < nCross : nOffset > nCross;
        if (bLeft)
            bInside = !bInside;
    }
    return bInside;
}

void CGameTrigger::SetPolygon(const std::vector<POINT>& aPoints)
{
    m_aPolygon = aPoints;
    m_rBounding = {0, 0, 0, 0};
    if (aPoints.empty())
        return;
    // The first point's own pixel is a valid start for the minimum and maximum. The points (10,10)
    // and (20,30) end as 10, 10, 21, 31. An empty outline has left above with an empty rectangle,
    // which no point is inside.
    m_rBounding = {aPoints[0].x, aPoints[0].y, aPoints[0].x + 1, aPoints[0].y + 1};
    for (const POINT& pt : aPoints) {
        m_rBounding.left = std::min(m_rBounding.left, pt.x);
        m_rBounding.top = std::min(m_rBounding.top, pt.y);
        m_rBounding.right = std::max(m_rBounding.right, pt.x + 1);
        m_rBounding.bottom = std::max(m_rBounding.bottom, pt.y + 1);
    }
}

// The choice is made at each call, so a pointer kept across a change of m_dwFlags may name the
// point no longer in use.
POINT* CGameTrigger::GetPosPtr()
{
    return (m_dwFlags & FLAG_ALTERNATIVE_POINT) != 0 ? &m_ptAlternative : &m_pos;
}

BOOL CGameTrigger::ShouldUpdate(BOOL bActive, DWORD nTick)
{
    if (IsDeactivated())
        return FALSE;
    // A region that is not an armed trap has nothing to check and runs only for its script. An
    // armed one gets its AI update even without a script.
    if (!IsArmedTrap())
        return !m_script.IsEmpty();
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return FALSE;
    // While the tutorial state is 0, such a trap neither checks creatures nor gets its AI update,
    // so its highlight does not count down there either.
    if ((m_dwFlags & FLAG_TUTORIAL) != 0 && pGame->m_cOptions.m_nTutorialState == 0)
        return FALSE;
    if (m_pArea != nullptr) {
        // The search is a coarse circle around m_pos and yields ids, not pointers. CheckEntrant
        // fetches each object itself and tests it against the polygon.
        std::vector<LONG> aIds;
        m_pArea->GetObjectsInRange(m_posVertList, m_pos, CAIObjectType(), m_nHitRadius, m_pArea->m_sightTerrainTable,
                                   aIds, FALSE, FALSE);
        // The loop goes on after a trap has disarmed, because the remaining creatures still need
        // their last place recorded. CheckEntrant asks IsArmedTrap again for each of them.
        for (LONG nId : aIds)
            CheckEntrant(nId);
    }
    return TRUE;
}

// ShouldUpdate has already made sure that there is a game, so it is not tested again. Once the
// share is taken, each way out has to give it back.
void CGameTrigger::CheckEntrant(LONG nId)
{
    COrvGame* pGame = Game();
    CGameObjectArray& objects = pGame->GetObjectArray();
    CGameObject* pObject = nullptr;
    if (objects.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
        return;
    // Without FLAG_ANY_CREATURE only party members and familiars count. For the others not even
    // the last place is recorded.
    CGameSprite* pSprite = pObject->GetObjectType() == TYPE_SPRITE ? dynamic_cast<CGameSprite*>(pObject) : nullptr;
    BOOL bCounts = pSprite != nullptr && ((m_dwFlags & FLAG_ANY_CREATURE) != 0 ||
                                          pGame->GetPartySlot(nId) != -1 || pGame->IsFamiliar(nId));
    // A hosting machine leaves the creatures a peer has marked to that peer's own checks.
    const CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (bCounts && pSprite->m_nPeerSetMark == 1 && network.GetSessionOpen() && network.GetSessionHosting())
        bCounts = FALSE;
    if (!bCounts) {
        objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        return;
    }
    const POINT ptNow = pSprite->m_pos;
    BOOL bSeen = TRUE;
    if (IsArmedTrap() && IsOverPolygon(ptNow) && !IsOverPolygon(pSprite->m_ptLastTrapCheck)) {
        // Just walked in. A creature another thread will not let go keeps its old place, so
        // the next check tries again instead of spending the trap without firing it.
        CGameObject* pDenied = nullptr;
        BYTE nResult = CGameObjectArray::SHARED;
        // Only SHARED and DENIED are worth another try; any other result ends the loop at once,
        // and the trap fires on SUCCESS alone. The tries follow each other without a pause.
        for (int i = 0; i < EXCLUSIVE_TRIES; ++i) {
            nResult = objects.GetDeny(nId, CGameObjectArray::THREAD_ASYNCH, &pDenied, -1);
            if (nResult != CGameObjectArray::SHARED && nResult != CGameObjectArray::DENIED)
                break;
        }
        if (nResult == CGameObjectArray::SUCCESS) {
            // The region addresses the message to itself, with the creature's AI type in the
            // trigger. It is queued, so nothing of the trap's effect happens inside this check.
            g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
                new CMessageAddTrigger(CScriptTrigger(TRIGGER_ENTERED, pSprite->GetAIType(), 0), m_id, m_id), FALSE);
            objects.FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
            // Disarming at once keeps the next creature in the same range list from setting off a
            // trap that fires once.
            if ((m_dwFlags & FLAG_RESET_TRAP) == 0)
                m_nTrapped = 0;
        } else {
            bSeen = FALSE;
        }
    }
    // This also runs for creatures that did not set anything off. One that stays inside is
    // therefore seen as inside at its last check and does not fire a resetting trap again.
    if (bSeen)
        pSprite->m_ptLastTrapCheck = ptNow;
    objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
}

void CGameTrigger::AIUpdate()
{
    if (m_nCountdown > 0)
        --m_nCountdown;
    UpdateScripts();
}

BOOL CGameTrigger::CompressTime(DWORD nDeltaTime)
{
    // The subtraction is done in 64 bits so that a long step ends at 0 instead of wrapping: 10
    // ticks less 25 gives -15, which becomes 0.
    if (m_nRegionKind == KIND_PROXIMITY)
        m_nCountdown = (WORD)std::max<int64_t>(0, (int64_t)m_nCountdown - nDeltaTime);
    return TRUE;
}

// It only stores the values and sends no message, so applying a peer's state does not echo it
// back.
void CGameTrigger::SetTrapState(DWORD dwFlags, WORD nTrapped, WORD nTrapDetected)
{
    m_dwFlags = dwFlags;
    m_nTrapped = nTrapped;
    m_nTrapDetected = nTrapDetected;
}

void CGameTrigger::SetHighlightCountdown(WORD nTicks)
{
    CMessageDispatcher& dispatcher = g_pTarsenSarnic->m_cMessageDispatcher;
    // The comparison needs the old value, so it comes before the assignment. Setting the same
    // countdown again sends nothing.
    if (nTicks != m_nCountdown && !dispatcher.IsApplyingReceived())
        dispatcher.QueueMessage(new CMessageSetHighlightCountdown((SHORT)nTicks, m_id, m_id), FALSE);
    m_nCountdown = nTicks;
}

void CGameTrigger::SendTrapState()
{
    g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
        new CMessageSetTriggerFlags(m_dwFlags, (WORD)(m_nTrapped != 0 && !IsDeactivated()), m_nTrapDetected, m_id,
                                    m_id),
        FALSE);
}
