/*
 * Switches a creature's place in its area's visibility map on or off by one flag byte. Marshal and
 * Unmarshal both insist on a target that can be mapped; Run then holds that target, changes the
 * map of the area it stands in and releases it.
 */
#include "Tarsen/messages/CMessageSetVisibility.h"

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageSetVisibility::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 1;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    writer.WriteU8(m_nFlag); // 11
    EndMarshal(writer, *pSize);
}

BOOL CMessageSetVisibility::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    m_nFlag = reader.ReadU8();
    return EndUnmarshal(reader);
}

void CMessageSetVisibility::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    // The type is tested before the static_cast and the area before it is used; an object that
    // fails either test still reaches ReleaseTarget.
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE && pObject->GetArea() != nullptr) {
        CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
        CVisibility& visibility = pSprite->GetArea()->m_visibility;
        if (m_nFlag != 0) {
            // The creature's own terrain table goes with it, and m_viewerPosition keeps the
            // position it was added at.
            visibility.AddViewer(pSprite->m_pos, pSprite->GetId(), pSprite->GetVisibleTerrainTable());
            pSprite->m_viewerPosition = pSprite->m_pos;
        } else {
            visibility.RemoveViewer(pSprite->m_pos, pSprite->GetId());
        }
    }
    ReleaseTarget();
}

CString CMessageSetVisibility::Describe() const
{
    CString sFields;
    sFields.Format("flag %u", (unsigned)m_nFlag);
    return DescribeAs("CMessageSetVisibility", sFields);
}
