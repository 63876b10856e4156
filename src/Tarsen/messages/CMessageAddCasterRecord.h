// CMessageAddCasterRecord.h — a spell laid on a creature recorded itself in the creature's
// caster records on the machine that controls it; the other machines add the same record to
// their copy. Frame: the creature's pair, the parent resource and the resource as counted
// resource names, the caster level (32-bit) and the point aimed at (x and y, signed 32-bit):
// 23 bytes and the two names. Strict: a creature that cannot be had sends nothing, and one
// that does not map here refuses the frame. It is the one game message past the catalogue's
// subtypes.
#pragma once
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/messages/CMessage.h"

constexpr BYTE CMESSAGEADDCASTERRECORD_SUBTYPE = 122;

class CMessageAddCasterRecord : public CMessage {
public:
    explicit CMessageAddCasterRecord(const CGameSpriteCasterRecord& record = CGameSpriteCasterRecord(),
                                     LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_record(record)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_PEERS_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return CMESSAGEADDCASTERRECORD_SUBTYPE; }
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    // A name that could name a path is refused with the frame.
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // Appends the record to the creature's; nothing for a target that is no creature.
    void Run() override;
    CString Describe() const override;

    // Queues the record for the peers while a session runs; nothing in a game of one.
    static void SendForPeers(const CGameSpriteCasterRecord& record, LONG nCreatureId);

    CGameSpriteCasterRecord m_record;
};
