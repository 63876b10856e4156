/*
 * Sends a creature's path search to another machine in one of two forms: a full search request or
 * a bare goal point. Marshal turns object ids into remote pairs and adds the name of the target's
 * area. Unmarshal checks counts, length, name and ranges, maps the pairs back to local ids and
 * keeps the request in m_pRequest once the whole frame is accepted. Run then gives the request or
 * the point to the target creature; handing over a request empties m_pRequest.
 */
#include "Tarsen/messages/CMessageSubmitSearchRequest.h"

#include <algorithm>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CPathSearch.h"
#include "Tarsen/areas/CSearchRequest.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageRecords.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

namespace {

constexpr DWORD SUBMITSEARCH_PAIR_BYTES = 8;
constexpr DWORD SUBMITSEARCH_NAME_MAX = 8;
constexpr LONG SUBMITSEARCH_GRID = 320;

COrvGame* SubmitSearchGame()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
}

// A start cell: none (-1, -1) or a cell of the grid.
BOOL IsGridCell(const POINT& cell)
{
    return (cell.x == -1 && cell.y == -1) ||
           (cell.x >= 0 && cell.x < SUBMITSEARCH_GRID && cell.y >= 0 && cell.y < SUBMITSEARCH_GRID);
}

// A goal point in pixels: none (-1, -1) or inside the grid's cells.
BOOL IsGridPoint(const POINT& pt)
{
    // A cell is 16 pixels wide and 12 high, so the last accepted point is 5119, 3839: both
    // divisions give 319. Negative values become -2, because integer division would turn -5 into
    // cell 0, and -1 on both axes would pass as none.
    return (pt.x == -1 && pt.y == -1) || IsGridCell(POINT{pt.x >= 0 ? pt.x / 16 : -2, pt.y >= 0 ? pt.y / 12 : -2});
}

} // namespace

CMessageSubmitSearchRequest::CMessageSubmitSearchRequest(LONG nSourceId, LONG nTargetId)
    : CMessage(nTargetId, nSourceId)
{
}

CMessageSubmitSearchRequest::~CMessageSubmitSearchRequest() = default;

void CMessageSubmitSearchRequest::Marshal(BYTE** ppData, DWORD* pSize)
{
    const CSearchRequest* pRequest = m_pRequest.get();
    CString sArea;
    if (pRequest != nullptr) {
        // The area name is taken from the target as it stands at sending time, so the target has
        // to be shared first; if that fails, a size of 0 reports that there is no frame.
        COrvGame* pGame = SubmitSearchGame();
        CGameObject* pObject = nullptr;
        if (pGame == nullptr || pGame->GetObjectArray().GetShareWaiting(m_targetId, CGameObjectArray::THREAD_ASYNCH,
                                                                        &pObject) != CGameObjectArray::SUCCESS) {
            *pSize = 0;
            return;
        }
        if (pObject->GetArea() != nullptr)
            pObject->GetArea()->m_resRef.GetResRefStr(sArea);
        pGame->GetObjectArray().FreeShare(m_targetId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    // An id travels as a pair and takes 8 bytes like a point, so 1 pass id, 2 goal ids and 1 goal
    // point add 4 * 8 = 32 bytes.
    const DWORD nEntries = pRequest != nullptr ? pRequest->m_nPassIds + pRequest->m_nGoalIds + pRequest->m_nGoalPoints : 0;
    *pSize = (pRequest != nullptr ? REQUEST_FRAME_LENGTH + (DWORD)sArea.GetLength() + SUBMITSEARCH_PAIR_BYTES * nEntries
                                  : POINT_FRAME_LENGTH) -
             CMESSAGE_HEADER_LENGTH;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    // Each object as its remote pair, the none pair when it cannot be had.
    auto WritePair = [](CByteWriter& out, LONG nObjectId) {
        LONG nPlayer = 0;
        LONG nRemote = -1;
        // The pair is set again after a failed lookup, so nothing the lookup left behind is sent.
        if (!GetRemotePair(nObjectId, nPlayer, nRemote)) {
            nPlayer = 0;
            nRemote = -1;
        }
        out.WriteS32(nPlayer);
        out.WriteS32(nRemote);
    };
    writer.WriteU8(m_nFlag);                       // 11
    writer.WriteU8(pRequest != nullptr ? 1 : 0);   // 12
    if (pRequest == nullptr) {
        writer.WriteS32(m_pt.x); // 13
        writer.WriteS32(m_pt.y); // 17
        EndMarshal(writer, *pSize);
        return;
    }
    writer.WriteU8(pRequest->m_searchMode);        // 13
    writer.WriteU8(pRequest->m_nPassIds);          // 14
    writer.WriteU8(pRequest->m_nGoalIds);          // 15
    writer.WriteU8(pRequest->m_nGoalPoints);       // 16
    writer.WriteU32(pRequest->m_checkRequester);   // 17
    writer.WriteU8(pRequest->m_backQueue);         // 21
    writer.WriteU8((BYTE)sArea.GetLength());       // 22
    writer.WriteBytes(sArea.GetString(), (DWORD)sArea.GetLength());
    writer.WriteBytes(pRequest->m_terrainTable, sizeof(pRequest->m_terrainTable)); // 23 + L, four words
    writer.WriteU32(pRequest->m_smooth);           // 39 + L
    writer.WriteU32(pRequest->m_replan);           // 43 + L
    writer.WriteU8(pRequest->m_delay);             // 47 + L
    writer.WriteU32(pRequest->m_firstGoalOnly);    // 48 + L
    WritePair(writer, pRequest->m_requesterId);    // 52 + L
    writer.WriteS32(pRequest->m_startPoint.x);     // 60 + L
    writer.WriteS32(pRequest->m_startPoint.y);
    for (BYTE i = 0; i < pRequest->m_nPassIds; ++i)
        WritePair(writer, pRequest->m_pPassIds[i]);
    for (BYTE i = 0; i < pRequest->m_nGoalIds; ++i)
        WritePair(writer, pRequest->m_pGoalIds[i]);
    for (BYTE i = 0; i < pRequest->m_nGoalPoints; ++i) {
        writer.WriteS32(pRequest->m_pGoalPoints[i].x);
        writer.WriteS32(pRequest->m_pGoalPoints[i].y);
    }
    writer.WriteS32(pRequest->m_maxNodes);
    writer.WriteS32(pRequest->m_maxNodesBack);
    writer.WriteU32(pRequest->m_crowdCost);
    // The mover's footprint and allegiance with its kind of walk close the limits.
    writer.WriteU32(pRequest->m_personalSpace);
    // The low byte holds the allegiance and the next byte the kind of walk: allegiance 2 with kind
    // 1 travels as 0x0102.
    writer.WriteU32((DWORD)pRequest->m_allegiance | ((DWORD)pRequest->m_requestKind << 8));
    EndMarshal(writer, *pSize);
}

BOOL CMessageSubmitSearchRequest::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    m_nFlag = reader.ReadU8();
    const BYTE bRequest = reader.ReadU8();
    if (reader.Failed() || bRequest > 1)
        return Refuse("a search frame without its kind");
    if (bRequest == 0) {
        m_pt.x = reader.ReadS32();
        m_pt.y = reader.ReadS32();
        return EndUnmarshal(reader);
    }
    // The request is built in a local owner, so a refusal further down frees it and leaves
    // m_pRequest as it was.
    auto pRequest = std::make_unique<CSearchRequest>();
    pRequest->m_searchMode = reader.ReadU8();
    const BYTE nPass = reader.ReadU8();
    const BYTE nGoalIds = reader.ReadU8();
    const BYTE nGoalPoints = reader.ReadU8();
    pRequest->m_checkRequester = reader.ReadU32();
    pRequest->m_backQueue = reader.ReadU8();
    const uint64_t nAt = reader.GetPosition();
    const BYTE nLength = reader.ReadU8();
    if (reader.Failed())
        return Refuse("a search frame that ends early");
    // The bytes are added as int, so the sum cannot wrap: 200 + 100 + 0 counts as 300 here and not
    // as 44.
    if (nPass > CSEARCHREQUEST_MAX_PASS_IDS || nPass + nGoalIds + nGoalPoints > CSEARCHREQUEST_MAX_ENTRIES)
        return Refuse("search lists longer than a query holds");
    const DWORD nEntries = (DWORD)nPass + nGoalIds + nGoalPoints;
    // The match with nSize proves that the name lies inside pData, which the next check reads
    // directly instead of through the reader.
    if (nSize != REQUEST_FRAME_LENGTH + nLength + SUBMITSEARCH_PAIR_BYTES * nEntries)
        return Refuse("a search frame whose length is not what its counts give");
    if (nLength > SUBMITSEARCH_NAME_MAX || !CMessageRecords::IsResRefText(pData + nAt + 1, nLength))
        return Refuse("an area name that is too long or holds other characters");
    m_sAreaName = CString((const char*)pData + nAt + 1, nLength);
    // The name was copied from pData, so the reader still stands at its first byte and has to be
    // moved past it.
    reader.Skip(nLength);
    reader.ReadBytes(pRequest->m_terrainTable, sizeof(pRequest->m_terrainTable));
    pRequest->m_smooth = reader.ReadU32();
    pRequest->m_replan = reader.ReadU32();
    pRequest->m_delay = reader.ReadU8();
    pRequest->m_firstGoalOnly = reader.ReadU32();
    const LONG nRequesterPlayer = reader.ReadS32();
    const LONG nRequesterRemote = reader.ReadS32();
    pRequest->m_startPoint.x = reader.ReadS32();
    pRequest->m_startPoint.y = reader.ReadS32();
    // Objects this machine does not know drop out of their list.
    auto readIds = [&reader](BYTE nCount) {
        std::vector<LONG> aIds;
        for (BYTE i = 0; i < nCount; ++i) {
            // Both halves of a pair are read before the mapping is tried, so a dropped object
            // still uses up its 8 bytes and the next entry stays aligned.
            const LONG nPlayer = reader.ReadS32();
            const LONG nRemote = reader.ReadS32();
            LONG nLocal = -1;
            if (MapRemotePair(nPlayer, nRemote, nLocal) && nLocal != -1)
                aIds.push_back(nLocal);
        }
        return aIds;
    };
    const std::vector<LONG> aPass = readIds(nPass);
    const std::vector<LONG> aGoalIds = readIds(nGoalIds);
    std::vector<POINT> aGoalPoints(nGoalPoints);
    for (POINT& pt : aGoalPoints) {
        pt.x = reader.ReadS32();
        pt.y = reader.ReadS32();
    }
    const LONG nMaxNodes = reader.ReadS32();
    const LONG nMaxNodesBack = reader.ReadS32();
    pRequest->m_crowdCost = reader.ReadU32();
    const DWORD dwSpace = reader.ReadU32();
    const DWORD dwSide = reader.ReadU32();
    if (reader.Failed())
        return Refuse("a search frame that ends early");
    if (!IsGridCell(pRequest->m_startPoint) ||
        !std::all_of(aGoalPoints.begin(), aGoalPoints.end(), [](const POINT& pt) { return IsGridPoint(pt); }))
        return Refuse("a start or goal off the grid");
    if (nMaxNodes <= 0 || nMaxNodesBack <= 0 || dwSpace > 0xFF || dwSide > 0xFFFF)
        return Refuse("search limits no query has");
    // A peer's query spends no more of the search than this machine's own do.
    pRequest->m_maxNodes = std::min(nMaxNodes, CPathSearch::GetFrontBudget());
    pRequest->m_maxNodesBack = std::min(nMaxNodesBack, CPathSearch::GetBackBudget());
    pRequest->m_personalSpace = (BYTE)dwSpace;
    pRequest->m_allegiance = (BYTE)(dwSide & 0xFF);
    pRequest->m_requestKind = (BYTE)(dwSide >> 8);
    LONG nRequester = -1;
    // An unknown requester becomes -1 and does not refuse the frame.
    if (!MapRemotePair(nRequesterPlayer, nRequesterRemote, nRequester))
        nRequester = -1;
    pRequest->m_requesterId = nRequester;
    // The counts come from the vectors and not from the frame, because unmapped ids have dropped
    // out. Dropping can only shorten a list that was counted in one byte, so the casts lose
    // nothing.
    pRequest->SetPassIds(aPass.data(), (BYTE)aPass.size());
    pRequest->SetGoalIds(aGoalIds.data(), (BYTE)aGoalIds.size());
    pRequest->SetGoalPoints(aGoalPoints.data(), (BYTE)aGoalPoints.size());
    if (!EndUnmarshal(reader))
        return FALSE;
    // Ownership moves to the message last, after EndUnmarshal has accepted the frame.
    m_pRequest = std::move(pRequest);
    return TRUE;
}

void CMessageSubmitSearchRequest::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    // There is no early return from here on, so the hold is given back whether or not a search was
    // submitted.
    CGameArea* pArea = pObject->GetArea();
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE && pArea != nullptr) {
        CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
        if (m_pRequest != nullptr) {
            // The query walks the map of the area it names, which must be the creature's own.
            COrvGame* pGame = SubmitSearchGame();
            // A creature that has changed area since the frame was sent fails this match; the
            // request is then not submitted and stays with the message.
            if (pGame != nullptr && pGame->GetArea(CResRef(m_sAreaName)) == pArea) {
                m_pRequest->m_pSearchBitmap = &pArea->m_search;
                // The creature receives the raw pointer and m_pRequest is null afterwards, so the
                // map has to be set before this call.
                pSprite->SubmitSearchRequest(m_pRequest.release(), FALSE, m_nFlag != 0);
            }
        } else {
            // The point is pulled into the area instead of being refused: in an area 640 wide, x =
            // 700 becomes 639 and x = -5 becomes 0. The inner max keeps the upper bound from
            // falling below 0, since std::clamp needs its bounds in order.
            const POINT pt{std::clamp<LONG>(m_pt.x, 0, std::max<LONG>(0, pArea->m_nWidth - 1)),
                           std::clamp<LONG>(m_pt.y, 0, std::max<LONG>(0, pArea->m_nHeight - 1))};
            pSprite->SearchPathTo(pt, FALSE);
        }
    }
    ReleaseTarget();
}

CString CMessageSubmitSearchRequest::Describe() const
{
    CString sFields;
    if (m_pRequest != nullptr)
        sFields.Format("request in %s goals %u flag %u", m_sAreaName.GetString(), (unsigned)m_pRequest->m_nGoalPoints,
                       (unsigned)m_nFlag);
    else
        sFields.Format("point %d,%d flag %u", m_pt.x, m_pt.y, (unsigned)m_nFlag);
    return DescribeAs("CMessageSubmitSearchRequest", sFields);
}
