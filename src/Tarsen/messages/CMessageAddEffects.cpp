/*
 * Packs several effect messages into one frame and runs them in order on the other side. The batch
 * writes its own target pair, a count and the element size, then lets each CMessageAddEffect write
 * or read its fixed-size payload. It owns the carried messages from construction on. Sending is
 * all or nothing, while receiving keeps the elements that read well.
 */
#include "Tarsen/messages/CMessageAddEffects.h"

#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnUtil.h"

namespace {

// Header 3, target pair 8, count 1 and element size 4 bytes make 16.
constexpr DWORD ELEMENTS_OFFSET = 16;

} // namespace

CMessageAddEffects::CMessageAddEffects(std::vector<CMessageAddEffect*> apMessages, LONG nSourceId, LONG nTargetId)
    : CMessage(nTargetId, nSourceId)
{
    for (CMessageAddEffect* pMessage : apMessages)
        m_apMessages.emplace_back(pMessage);
}

void CMessageAddEffects::Marshal(BYTE** ppData, DWORD* pSize)
{
    const DWORD nCount = (DWORD)m_apMessages.size();
    // Checked before the size is computed or a byte written; the count also has to fit the single
    // byte it is sent in.
    if (nCount > CMESSAGEADDEFFECTS_MAX) {
        SnReport(__LINE__, __FILE__, "CMessageAddEffects: more effects than one frame holds, nothing sent");
        *pSize = 0;
        return;
    }
    *pSize = ELEMENTS_OFFSET - CMESSAGE_HEADER_LENGTH + CMESSAGEADDEFFECT_PAYLOAD * nCount;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    writer.WriteU8((BYTE)nCount);                    // 11
    writer.WriteS32((LONG)CMESSAGEADDEFFECT_PAYLOAD); // 12
    for (const std::unique_ptr<CMessageAddEffect>& pMessage : m_apMessages) {
        // One element that cannot be written drops the whole batch, since the count is already in
        // the buffer and would no longer match.
        if (!pMessage->WritePayload(writer)) {
            *pSize = 0;
            return;
        }
    }
    EndMarshal(writer, *pSize);
}

BOOL CMessageAddEffects::Unmarshal(const BYTE* pData, DWORD nSize)
{
    // Elements are appended below, so those of an earlier read must go first.
    m_apMessages.clear();
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    const DWORD nCount = reader.ReadU8();
    const LONG nElementSize = reader.ReadS32();
    if (reader.Failed())
        return Refuse("a field passes the end of the frame");
    if (nElementSize != (LONG)CMESSAGEADDEFFECT_PAYLOAD)
        return Refuse("an element size other than 89");
    // Computed in 64 bits so that the product cannot wrap. A count of 2 needs 16 + 178 = 194
    // bytes; passing this test keeps every element read below inside the frame.
    if ((uint64_t)nSize != ELEMENTS_OFFSET + (uint64_t)nCount * CMESSAGEADDEFFECT_PAYLOAD)
        return Refuse("a length other than its elements give");
    // Each element is found by its index, not by where the last one stopped, so a refused one does
    // not shift the rest: element 1 starts at 105 whatever became of element 0.
    for (DWORD i = 0; i < nCount; ++i) {
        auto pMessage = std::make_unique<CMessageAddEffect>();
        if (pMessage->ReadPayload(pData + ELEMENTS_OFFSET + i * CMESSAGEADDEFFECT_PAYLOAD, CMESSAGEADDEFFECT_PAYLOAD))
            m_apMessages.push_back(std::move(pMessage));
    }
    return TRUE;
}

void CMessageAddEffects::Run()
{
    // Each element holds and releases its target by itself, so no hold spans the batch.
    for (std::unique_ptr<CMessageAddEffect>& pMessage : m_apMessages)
        pMessage->Run();
}

CString CMessageAddEffects::Describe() const
{
    CString sFields;
    sFields.Format("effects %d", (int)m_apMessages.size());
    return DescribeAs("CMessageAddEffects", sFields);
}

BOOL CMessageAddEffects::MayRunFrom(DWORD nSenderId) const
{
    if (!CMessage::MayRunFrom(nSenderId))
        return FALSE;
    // A single effect the sender may not add refuses the batch as a whole; an empty batch passes
    // on the base check alone.
    for (const std::unique_ptr<CMessageAddEffect>& pMessage : m_apMessages)
        if (!CMessageAddEffect::SenderMayAddEffect(nSenderId, pMessage->m_sourceId, pMessage->m_targetId))
            return FALSE;
    return TRUE;
}
