#include "Tarsen/messages/CMessageFacePoint.h"

#include <algorithm>
#include <cstdint>

#include "Tarsen/creatures/CGameSprite.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

namespace {
// Far past any area; a peer's point beyond it turns the creature the same way.
constexpr LONG FACEPOINT_REACH = 1 << 24;
} // namespace

void CMessageFacePoint::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 8;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    writer.WriteU32((DWORD)m_nX); // 11
    writer.WriteU32((DWORD)m_nY); // 15
    EndMarshal(writer, *pSize);
}

BOOL CMessageFacePoint::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    m_nX = reader.ReadS32();
    m_nY = reader.ReadS32();
    return EndUnmarshal(reader);
}

void CMessageFacePoint::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
        CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
        // The direction of a far point is that of a nearer one on the same line, without the
        // overflow of the difference.
        const int64_t dx = std::clamp<int64_t>((int64_t)m_nX - pSprite->m_pos.x, -FACEPOINT_REACH, FACEPOINT_REACH);
        const int64_t dy = std::clamp<int64_t>((int64_t)m_nY - pSprite->m_pos.y, -FACEPOINT_REACH, FACEPOINT_REACH);
        const POINT pt{(LONG)(pSprite->m_pos.x + dx), (LONG)(pSprite->m_pos.y + dy)};
        pSprite->SetTargetDirectionToPoint(pt);
    }
    ReleaseTarget();
}
