/*
 * Hands a creature a path to walk, as cell numbers on a 320 by 320 grid. The constructor copies
 * the cells and looks up the target's area name, Marshal and Unmarshal move them through a frame,
 * and Run gives the creature a fresh array of them. Run acts only if the creature is in the named
 * area, and it first compares the creature's cell with the path's start cell. An empty path stops
 * the walk instead.
 */
#include "Tarsen/messages/CMessageSetPath.h"

#include <new>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageRecords.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

namespace {

// 102400 cells, so valid cell numbers run from 0 to 102399.
constexpr LONG SETPATH_GRID_CELLS = 320 * 320;

} // namespace

// A null pPath gives an empty path whatever nPath says, and an empty path forces the start index
// to 0. That test reads m_aPath, so m_aPath must stay declared before m_nStartIndex: members are
// initialised in declaration order.
CMessageSetPath::CMessageSetPath(LONG nTargetId, LONG nSourceId, LONG nStartCell, const LONG* pPath, WORD nPath,
                                 WORD nStartIndex, const POINT& ptTarget)
    : CMessage(nTargetId, nSourceId), m_sAreaName("NO_AREA"), m_nStartCell(nStartCell),
      m_aPath(pPath != nullptr ? pPath : nullptr, pPath != nullptr ? pPath + nPath : nullptr),
      m_nStartIndex(m_aPath.empty() ? 0 : nStartIndex), m_ptTarget(ptTarget)
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    CGameObject* pObject = nullptr;
    // Without a game, a target or a share of it the name stays "NO_AREA". Once the share is
    // granted, it must be given back by FreeShare below.
    if (pGame == nullptr || nTargetId == -1 ||
        pGame->GetObjectArray().GetShareWaiting(nTargetId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
            CGameObjectArray::SUCCESS)
        return;
    if (pObject->GetArea() != nullptr)
        pObject->GetArea()->m_resRef.GetResRefStr(m_sAreaName);
    pGame->GetObjectArray().FreeShare(nTargetId, CGameObjectArray::THREAD_ASYNCH, -1);
}

// The fixed 16 bytes are start cell 4, count 2, index 2 and goal 8. With a 6-letter area name and
// 3 cells the size is 8 + 1 + 6 + 16 + 12 = 43, or 46 with the header.
void CMessageSetPath::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 1 + (DWORD)m_sAreaName.GetLength() + 16 +
             4 * (DWORD)m_aPath.size();
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    writer.WriteU8((BYTE)m_sAreaName.GetLength()); // 11
    writer.WriteBytes(m_sAreaName.GetString(), (DWORD)m_sAreaName.GetLength());
    writer.WriteS32(m_nStartCell);
    writer.WriteU16((WORD)m_aPath.size());
    writer.WriteU16(m_nStartIndex);
    writer.WriteS32(m_ptTarget.x);
    writer.WriteS32(m_ptTarget.y);
    for (LONG nCell : m_aPath)
        writer.WriteS32(nCell);
    EndMarshal(writer, *pSize);
}

BOOL CMessageSetPath::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    const uint64_t nAt = reader.GetPosition();
    const BYTE nLength = reader.ReadU8();
    // The name is checked in place in the raw frame, so Holds must come before IsResRefText, which
    // would otherwise read past the end. The text starts one byte after its length byte, hence nAt
    // + 1.
    if (reader.Failed() || !reader.Holds(nAt + 1, nLength) ||
        !CMessageRecords::IsResRefText(pData + nAt + 1, nLength))
        return Refuse("an area name that is too long, runs past the end or holds other characters");
    m_sAreaName = CString((const char*)pData + nAt + 1, nLength);
    reader.Skip(nLength);
    m_nStartCell = reader.ReadS32();
    const SHORT nCount = reader.ReadS16();
    const SHORT nStep = reader.ReadS16();
    m_ptTarget.x = reader.ReadS32();
    m_ptTarget.y = reader.ReadS32();
    if (reader.Failed())
        return Refuse("a path frame that ends early");
    // The count is signed here, so one above 32767 reads as negative and is refused. Matching it
    // to the bytes left, 12 for 3 cells, also bounds the resize below by the size of the frame.
    if (nCount < 0 || (uint64_t)nCount * 4 != reader.GetSize() - reader.GetPosition())
        return Refuse("a cell count that does not fill the frame");
    // A step equal to the count is accepted; only one beyond it is refused.
    if (m_nStartCell < 0 || m_nStartCell >= SETPATH_GRID_CELLS || nStep < 0 || nStep > nCount)
        return Refuse("a start cell off the grid or a step past the path");
    m_aPath.resize((size_t)nCount);
    for (LONG& nCell : m_aPath) {
        nCell = reader.ReadS32();
        if (nCell < 0 || nCell >= SETPATH_GRID_CELLS)
            return Refuse("a path cell off the grid");
    }
    m_nStartIndex = nCount == 0 ? 0 : (WORD)nStep;
    return EndUnmarshal(reader);
}

void CMessageSetPath::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    CGameArea* pArea = pObject->GetArea();
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE && pArea != nullptr &&
        pGame->GetArea(CResRef(m_sAreaName)) == pArea) {
        CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
        // Cells are numbered row by row with the rows running against y: cell 647 is column 7, row
        // 2, so it becomes x 7, y 319 - 2 = 317.
        const POINT start{m_nStartCell % 320, 319 - m_nStartCell / 320};
        // A cell is 16 by 12 units, so position (120, 3810) lies in cell (7, 317). Comparing cells
        // rather than positions lets a creature keep its offset within the right cell.
        const POINT own{pSprite->m_pos.x / 16, pSprite->m_pos.y / 12};
        BOOL bTake = TRUE;
        if (own.x != start.x || own.y != start.y) {
            if (g_pTarsenSarnic->cNetwork.m_nServiceProvider == 0)
                bTake = FALSE;
            else
                pSprite->JumpToPoint(start.x * 16, start.y * 12, FALSE);
        }
        if (bTake && m_aPath.empty()) {
            pSprite->ClearPath();
            pSprite->m_nPath = 0;
            pSprite->m_nPathIndex = 0;
        } else if (bTake) {
            // SetPath gets an array apart from m_aPath, whose storage ends with the message. If
            // the allocation fails, the creature's path and goal stay as they were.
            LONG* pPath = new (std::nothrow) LONG[m_aPath.size()];
            if (pPath != nullptr) {
                std::copy(m_aPath.begin(), m_aPath.end(), pPath);
                pSprite->m_ptWalkTarget = m_ptTarget;
                pSprite->SetPath(pPath, (WORD)m_aPath.size());
                // Set after SetPath, so the walk begins at the message's step whatever that call
                // leaves in the index.
                pSprite->m_nPathIndex = m_nStartIndex;
                pSprite->UpdateWalkingSound();
            }
        }
    }
    ReleaseTarget();
}

CString CMessageSetPath::Describe() const
{
    CString sFields;
    // Calling front or back on an empty vector is undefined, so an empty path prints -1 for both.
    sFields.Format("start %d cells %d first %d last %d index %d goal %d,%d", m_nStartCell, (int)m_aPath.size(),
                   m_aPath.empty() ? -1 : m_aPath.front(), m_aPath.empty() ? -1 : m_aPath.back(), m_nStartIndex,
                   m_ptTarget.x, m_ptTarget.y);
    return DescribeAs("CMessageSetPath", sFields);
}
