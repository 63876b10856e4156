// CMessageAddEffects.h — several effect messages for one target in one frame: a modal pulse or
// a projectile laying its effects at once. The carried messages run in their order.
#pragma once
#include <memory>
#include <vector>

#include "Tarsen/messages/CMessageAddEffect.h"

constexpr DWORD CMESSAGEADDEFFECTS_MAX = 183; // 13 + 89 x n within the marshal buffer, n in a byte

class CMessageAddEffects : public CMessage {
public:
    // The messages pass to the batch, which deletes them.
    explicit CMessageAddEffects(std::vector<CMessageAddEffect*> apMessages = {}, LONG nSourceId = -1,
                                LONG nTargetId = -1);

    WORD GetCommType() const override { return CMESSAGE_TO_CONTROLLER; }
    BYTE GetMsgSubType() const override { return 105; }
    // 16 + 89 x n: the target pair, n (8-bit), the element size 89 (32-bit), each message's
    // payload in order. Nothing is sent for a target that cannot be had or past 183 messages.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    // The element size must be 89 and the frame exactly 16 + 89 x n long; each element is read
    // in place, and one that is refused is left out.
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    void Run() override;
    // As CMessageAddEffect's, for the whole batch.
    BOOL MayRunFrom(DWORD nSenderId) const override;
    CString Describe() const override;

    std::vector<std::unique_ptr<CMessageAddEffect>> m_apMessages;
};
