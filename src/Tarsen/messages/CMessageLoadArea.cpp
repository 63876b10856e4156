/*
 * Shows an area, places its view and starts a scroll. Marshal and Unmarshal carry the area name,
 * two points and a speed behind the target pair. Run needs only the game object: it handles the
 * area first and the scroll second, so the scroll applies to the area just made visible.
 */
#include "Tarsen/messages/CMessageLoadArea.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/messages/CMessageRecords.h"
#include "Tarsen/TarsenScreens.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageLoadArea::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + CMessageRecords::ResRef8Size(m_area) + 17;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    CMessageRecords::WriteResRef8(writer, m_area); // 11
    writer.WriteS32(m_nViewX);
    writer.WriteS32(m_nViewY);
    writer.WriteS32(m_nScrollX);
    writer.WriteS32(m_nScrollY);
    // Only the low byte travels: a speed of 300 set in the field would arrive as 44.
    writer.WriteU8((BYTE)m_nScrollSpeed);
    EndMarshal(writer, *pSize);
}

BOOL CMessageLoadArea::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader))
        return FALSE;
    // Steps over the two 4-byte halves of the target pair, which are mapped only after the rest of
    // the frame has been read and accepted.
    reader.Skip(8);
    if (!CMessageRecords::ReadResRef8(reader, m_area))
        return Refuse("an area name that is too long, runs past the end or holds other characters");
    m_nViewX = reader.ReadS32();
    m_nViewY = reader.ReadS32();
    m_nScrollX = reader.ReadS32();
    m_nScrollY = reader.ReadS32();
    m_nScrollSpeed = reader.ReadU8();
    if (!EndUnmarshal(reader))
        return FALSE;
    // A second reader goes back to the pair just behind the header, as the first one has already
    // reached the end.
    CByteReader pair(pData, nSize);
    pair.Seek(CMESSAGE_HEADER_LENGTH);
    return UnmarshalTarget(pair, TRUE);
}

void CMessageLoadArea::Run()
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr)
        return;
    // With no name, or when LoadArea returns null, the view point goes unused but the scroll below
    // still starts.
    if (!m_area.IsEmpty()) {
        CGameArea* pArea = pGame->LoadArea(m_area, 0, FALSE, FALSE);
        if (pArea != nullptr) {
            pArea->BecomeVisible();
            pArea->m_cViewport.SetViewPosition(m_nViewX, m_nViewY, TRUE);
        }
    }
    // The world screen's scroll times the view by the frame rate; without the screen (a game
    // with no screens) the visible view takes the target itself.
    if (CScreenWorld* pWorld = ScreenOf<CScreenWorld>())
        pWorld->ScrollViewTo(m_nScrollX, m_nScrollY, (WORD)m_nScrollSpeed);
    else if (CGameArea* pVisible = pGame->GetVisibleArea())
        pVisible->m_cViewport.SetScrollTarget(m_nScrollX, m_nScrollY, (WORD)m_nScrollSpeed);
}

CString CMessageLoadArea::Describe() const
{
    CString sFields;
    sFields.Format("area %s view %d,%d scroll %d,%d speed %u", m_area.FormatResRef().GetString(), (int)m_nViewX,
                   (int)m_nViewY, (int)m_nScrollX, (int)m_nScrollY, (unsigned)m_nScrollSpeed);
    return DescribeAs("CMessageLoadArea", sFields);
}
