/*
 * Marshal reads the flags from the target's area at the moment of sending, and Run stores the
 * received ones in the visible area. The value given to the constructor does not reach the wire;
 * on a receiver m_nFlags comes from the frame.
 */
#include "Tarsen/messages/CMessageSetAreaFlags.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObject.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageSetAreaFlags::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = 0;
    const CGameObject* pObject = ShareTarget();
    if (pObject == nullptr)
        return;
    const CGameArea* pArea = pObject->GetArea();
    const WORD nFlags = pArea != nullptr ? pArea->GetAreaType() : 0;
    // The flags are already copied out, so the target is let go before the area is tested. This
    // way the return below cannot leave it shared.
    FreeSharedTarget();
    if (pArea == nullptr)
        return;
    *pSize = 2;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    writer.WriteU16(nFlags); // 3
    EndMarshal(writer, *pSize);
}

BOOL CMessageSetAreaFlags::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader))
        return FALSE;
    m_targetId = -1;
    m_nFlags = reader.ReadU16();
    return EndUnmarshal(reader);
}

void CMessageSetAreaFlags::Run()
{
    COrvGame* pGame = Game();
    CGameArea* pArea = pGame != nullptr ? pGame->GetVisibleArea() : nullptr;
    if (pArea == nullptr)
        return;
    // Both copies change together, or the lighting would go on with the old flags.
    pArea->m_header.m_areaType = (WORD)m_nFlags;
    pArea->m_cViewport.m_nAreaType = (WORD)m_nFlags;
}

CString CMessageSetAreaFlags::Describe() const
{
    CString sFields;
    sFields.Format("flags %d", (int)m_nFlags);
    return DescribeAs("CMessageSetAreaFlags", sFields);
}
