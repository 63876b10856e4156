// CMessageAddEffect.h — hands an effect to a scripted object, which adds it through its
// AddEffect (creatures keep it; the base destroys it). Every effect one object lays on another
// travels this way, so that exactly one machine, the target's controller, applies it.
#pragma once
#include <memory>

#include "Tarsen/messages/CMessage.h"

class CByteReader;
class CGameEffect;

constexpr DWORD CMESSAGEADDEFFECT_PAYLOAD = 89; // the frame without its header; a batch element
constexpr DWORD CMESSAGEADDEFFECT_FRAME = CMESSAGE_HEADER_LENGTH + CMESSAGEADDEFFECT_PAYLOAD;

class CMessageAddEffect : public CMessage {
public:
    // Takes ownership of the effect; senders hand in a copy. Built empty for receiving.
    explicit CMessageAddEffect(CGameEffect* pEffect = nullptr, LONG nTargetId = -1, LONG nSourceId = -1);
    ~CMessageAddEffect() override;

    WORD GetCommType() const override { return CMESSAGE_TO_CONTROLLER; }
    BYTE GetMsgSubType() const override { return 1; }
    // 92 bytes: the target pair, the effect's fields in its record's order, its source pair
    // and points, the low byte of its state word. Strict: nothing is sent for a target that
    // cannot be had.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    // Refuses an unmapped target pair, an unmapped source pair other than the none pair, an
    // opcode no effect is built for, a resource name that is no name, any other length.
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // The target takes the effect on its timed list, applied at once; a target that is gone
    // or not scripted leaves it to be destroyed with the message. A received effect first
    // takes its caster level from its source here, not in Unmarshal, so that a frame held
    // while an area loads touches no object until it runs.
    void Run() override;
    CString Describe() const override;
    // Where the target is controlled here; on the host besides only from the player that
    // controls the effect's source, or, without a source, the target's own controller: no
    // player hurts or heals in another's name.
    BOOL MayRunFrom(DWORD nSenderId) const override;
    // The host's rule above for a sender, a source and a target.
    static BOOL SenderMayAddEffect(DWORD nSenderId, LONG nSourceId, LONG nTargetId);

    // The payload as a batch carries it: FALSE, nothing written, when the target cannot be had.
    BOOL WritePayload(CByteWriter& writer) const;
    // Reads a payload of exactly CMESSAGEADDEFFECT_PAYLOAD bytes, in place.
    BOOL ReadPayload(const BYTE* pPayload, DWORD nSize);

    std::unique_ptr<CGameEffect> m_pEffect;
    BOOL m_bReceived = FALSE; // its caster level is still to be taken from its source

private:
    BOOL ReadFields(CByteReader& reader);
    void SetCasterLevel();
};
