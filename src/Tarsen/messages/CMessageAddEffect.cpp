/*
 * Moves an effect from the machine that lays it to the one controlling its target, and applies it
 * there. WritePayload and ReadFields mirror each other field by field and serve both the single
 * frame and the elements of a batch, so a change to one needs the same change in the other. A
 * received effect is rebuilt through an ITEM_EFFECT record and marked by m_bReceived, which makes
 * Run work out the caster level from the source before the target is held. The message owns the
 * effect until Run hands it to the target.
 */
#include "Tarsen/messages/CMessageAddEffect.h"

#include <cstring>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageRecords.h"
#include "Tarsen/objects/CGameAIBase.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/rules/CSpell.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

namespace {

constexpr DWORD OPCODE_DAMAGE = 12;
constexpr DWORD FEAT_SPELL_PENETRATION = 64;

// A name of full length has no terminator, hence strnlen with a bound. The buffer starts as zeros,
// so a five-letter name goes out as five letters and three zero bytes, the padding that ReadName8
// insists on.
void WriteName8(CByteWriter& writer, const CResRef& resRef)
{
    BYTE aName[CRESREF_LENGTH] = {};
    const DWORD nLength = (DWORD)strnlen((const char*)resRef.GetResRef(), CRESREF_LENGTH);
    std::memcpy(aName, resRef.GetResRef(), nLength);
    writer.WriteBytes(aName, CRESREF_LENGTH);
}

// Eight bytes, zero-filled after the name; FALSE for a name no resource can have.
BOOL ReadName8(CByteReader& reader, BYTE (&aName)[CRESREF_LENGTH])
{
    reader.ReadBytes(aName, CRESREF_LENGTH);
    const DWORD nLength = (DWORD)strnlen((const char*)aName, CRESREF_LENGTH);
    // Bytes behind the first zero must be zero too, so each name has just one form on the wire: A,
    // B, zero, C is refused although its text would end after B.
    for (DWORD i = nLength; i < CRESREF_LENGTH; ++i)
        if (aName[i] != 0)
            return FALSE;
    return CMessageRecords::IsResRefText(aName, nLength);
}

} // namespace

CMessageAddEffect::CMessageAddEffect(CGameEffect* pEffect, LONG nTargetId, LONG nSourceId)
    : CMessage(nTargetId, nSourceId), m_pEffect(pEffect)
{
}

// Defaulted here and not in the header, where CGameEffect is only declared: unique_ptr needs the
// complete type to delete it.
CMessageAddEffect::~CMessageAddEffect() = default;

BOOL CMessageAddEffect::WritePayload(CByteWriter& writer) const
{
    if (m_pEffect == nullptr)
        return FALSE;
    LONG nPlayerId = 0;
    LONG nRemoteId = -1;
    // Resolved before the first write, so a target without a pair leaves the writer untouched, as
    // batches and Marshal expect of a FALSE.
    if (!GetRemotePair(m_targetId, nPlayerId, nRemoteId))
        return FALSE;
    const CGameEffect& e = *m_pEffect;
    writer.WriteS32(nPlayerId);                    // 3
    writer.WriteS32(nRemoteId);                    // 7
    writer.WriteU16((WORD)e.m_opcode);             // 11
    writer.WriteU8((BYTE)e.m_targetType);          // 13
    writer.WriteU8((BYTE)e.m_power);               // 14
    writer.WriteS32(e.m_param1);                   // 15
    writer.WriteU32(e.m_param2);                   // 19
    // The dispel and resistance flags stay with the sender's effect.
    writer.WriteU16((WORD)(e.m_timing & 0xFCFF));  // 23
    writer.WriteU32(e.m_duration);                 // 25
    writer.WriteU8((BYTE)e.m_probability1);        // 29
    writer.WriteU8((BYTE)e.m_probability2);        // 30
    WriteName8(writer, e.m_resource);              // 31
    WriteName8(writer, e.m_resource2);             // 39
    writer.WriteS32(e.m_maxLevel);                 // 47 the record's offset 28
    writer.WriteS32(e.m_minLevel);                 // 51 the record's offset 32
    writer.WriteU32(e.m_saveType);                 // 55
    writer.WriteS32(e.m_saveBonus);                // 59
    writer.WriteS32(e.m_special);                  // 63
    writer.WriteS32(e.m_sourceX);                  // 67
    writer.WriteS32(e.m_sourceY);                  // 71
    // Unlike the target, a source that has gone does not stop the effect: the result of
    // GetRemotePair is ignored and these starting values stand for no source.
    LONG nSourcePlayer = 0;
    LONG nSourceRemote = -1;
    GetRemotePair(e.m_sourceId, nSourcePlayer, nSourceRemote); // the none pair when gone
    writer.WriteS32(nSourcePlayer);                // 75
    writer.WriteS32(nSourceRemote);                // 79
    writer.WriteS32(e.m_targetX);                  // 83
    writer.WriteS32(e.m_targetY);                  // 87
    // Only the low byte travels, so a state word of 0x1234 arrives as 0x34.
    writer.WriteU8((BYTE)e.m_nStateWord);          // 91
    return TRUE;
}

void CMessageAddEffect::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGEADDEFFECT_PAYLOAD;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    // WritePayload writes the target pair itself, so MarshalTarget is not called here. On failure
    // the size goes back to 0, which leaves nothing to send.
    if (!WritePayload(writer)) {
        *pSize = 0;
        return;
    }
    EndMarshal(writer, *pSize);
}

BOOL CMessageAddEffect::ReadFields(CByteReader& reader)
{
    if (!UnmarshalTarget(reader, TRUE))
        return FALSE;
    ITEM_EFFECT record;
    record.effectID = reader.ReadU16();
    record.targetType = reader.ReadU8();
    record.spellLevel = reader.ReadU8();
    record.effectAmount = reader.ReadS32();
    record.dwFlags = reader.ReadU32();
    const WORD nTiming = reader.ReadU16();
    // The 16-bit timing splits into duration type (low byte) and resist flags (high byte). The
    // sender cleared bits 8 and 9, so a timing of 0x0302 is sent as 0x0002 and gives type 2 and
    // flags 0.
    record.durationType = (BYTE)(nTiming & 0xFF);
    record.resistFlags = (BYTE)(nTiming >> 8);
    record.duration = reader.ReadU32();
    record.probabilityUpper = reader.ReadU8();
    record.probabilityLower = reader.ReadU8();
    BYTE aSpell[CRESREF_LENGTH] = {};
    const BOOL bNames = ReadName8(reader, record.res) & ReadName8(reader, aSpell);
    // These two carry the sender's m_maxLevel and m_minLevel, which share the record's places with
    // the dice fields.
    record.numDice = reader.ReadS32();
    record.diceSize = reader.ReadS32();
    record.savingThrow = reader.ReadU32();
    record.savingThrowBonus = reader.ReadS32();
    record.special = reader.ReadS32();
    POINT ptSource;
    ptSource.x = reader.ReadS32();
    ptSource.y = reader.ReadS32();
    const LONG nSourcePlayer = reader.ReadS32();
    const LONG nSourceRemote = reader.ReadS32();
    POINT ptTarget;
    ptTarget.x = reader.ReadS32();
    ptTarget.y = reader.ReadS32();
    const BYTE nStateByte = reader.ReadU8();
    // Checked before any value is judged, so a short frame is refused as short and not for a field
    // that was never really there.
    if (reader.Failed())
        return Refuse("a field passes the end of the frame");
    if (!CGameEffect::IsKnownOpcode(record.effectID))
        return Refuse("an opcode no effect is built for");
    if (!bNames)
        return Refuse("a resource name that is no name");
    LONG nSourceId = -1;
    if (!MapRemotePair(nSourcePlayer, nSourceRemote, nSourceId))
        return Refuse("a source pair that does not map here");
    // The frame has no separate message source, so it is taken from the effect's own source pair;
    // MayRunFrom later judges the sender by it.
    m_sourceId = nSourceId;
    m_pEffect.reset(CGameEffect::CreateFromItemEffect(&record, ptSource, nSourceId, ptTarget));
    if (m_pEffect == nullptr)
        return Refuse("an opcode no effect is built for");
    // For this opcode the received value replaces whatever the factory left in m_special; other
    // opcodes keep the factory's value.
    if (record.effectID == OPCODE_DAMAGE)
        m_pEffect->m_special = record.special;
    m_pEffect->m_resource2 = CResRef(aSpell);
    m_pEffect->m_nStateWord = nStateByte;
    // Set last, so a refused read never leaves the mark. A message built locally stays unmarked
    // and keeps the caster level its effect came with.
    m_bReceived = TRUE;
    return TRUE;
}

BOOL CMessageAddEffect::Unmarshal(const BYTE* pData, DWORD nSize)
{
    // Clears what an earlier read may have left, so that a refusal cannot expose an old effect.
    m_pEffect.reset();
    m_bReceived = FALSE;
    CByteReader reader(pData, nSize);
    if (ReadHeader(reader) && ReadFields(reader) && EndUnmarshal(reader))
        return TRUE;
    m_pEffect.reset(); // a refused frame leaves no effect behind
    return FALSE;
}

BOOL CMessageAddEffect::ReadPayload(const BYTE* pPayload, DWORD nSize)
{
    m_pEffect.reset();
    m_bReceived = FALSE;
    // A batch element has no header, so ReadHeader is skipped and the length must match exactly.
    if (nSize != CMESSAGEADDEFFECT_PAYLOAD)
        return Refuse("an element of another size");
    CByteReader reader(pPayload, nSize);
    if (ReadFields(reader) && EndUnmarshal(reader))
        return TRUE;
    m_pEffect.reset();
    return FALSE;
}

// Needs a non-null effect, which Run has checked. Clearing the mark first makes this happen once
// per received effect. Level 1 stays when there is no source, the source cannot be held, or it is
// no sprite.
void CMessageAddEffect::SetCasterLevel()
{
    m_bReceived = FALSE;
    m_pEffect->m_casterLevel = 1;
    COrvGame* pGame = Game();
    CGameObject* pSource = nullptr;
    const LONG nSourceId = m_pEffect->m_sourceId;
    if (pGame == nullptr || nSourceId == -1 ||
        pGame->GetObjectArray().GetDenyWaiting(nSourceId, CGameObjectArray::THREAD_ASYNCH, &pSource) !=
            CGameObjectArray::SUCCESS)
        return;
    if (pSource->GetObjectType() == CGameObject::TYPE_SPRITE) {
        CGameSprite* pCaster = static_cast<CGameSprite*>(pSource);
        // The level is asked for the spell named by m_resource2, the second name in the frame.
        CSpell spell(m_pEffect->m_resource2);
        m_pEffect->m_casterLevel = (DWORD)pCaster->GetCasterLevel(&spell, 0, 0);
        // Two points for each point of the feat value: a value of 2 gives a bonus of 4.
        m_pEffect->m_penetrationBonus = 2 * pCaster->GetFeatValue(FEAT_SPELL_PENETRATION);
    }
    // Pairs with the successful GetDenyWaiting, also when the source was no sprite.
    pGame->GetObjectArray().FreeDeny(nSourceId, CGameObjectArray::THREAD_ASYNCH, -1);
}

void CMessageAddEffect::Run()
{
    if (m_pEffect == nullptr)
        return;
    // Taken before the target is held: a caster laying an effect on itself is both.
    if (m_bReceived)
        SetCasterLevel();
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    // release() gives up ownership as the target takes the effect, so the message will not delete
    // it, and a second Run finds null and does nothing.
    if ((pObject->GetObjectType() & CGameObject::TYPE_AIBASE) != 0)
        static_cast<CGameAIBase*>(pObject)->AddEffect(m_pEffect.release(), 1, FALSE, TRUE);
    ReleaseTarget();
}

CString CMessageAddEffect::Describe() const
{
    CString sFields;
    sFields.Format("opcode %u", m_pEffect != nullptr ? m_pEffect->m_opcode : 0u);
    return DescribeAs("CMessageAddEffect", sFields);
}

BOOL CMessageAddEffect::SenderMayAddEffect(DWORD nSenderId, LONG nSourceId, LONG nTargetId)
{
    // Only a hosting machine applies this rule; elsewhere the answer is TRUE and the base check in
    // MayRunFrom decides alone.
    if (g_pTarsenSarnic == nullptr || !g_pTarsenSarnic->cNetwork.GetSessionHosting())
        return TRUE;
    LONG nController = 0;
    LONG nRemoteId = -1;
    // With no source to answer for the effect, the target's controller must be the sender. With a
    // source controlled by player 3, a frame from player 5 is turned down.
    if (nSourceId == -1)
        return GetRemotePair(nTargetId, nController, nRemoteId) && (DWORD)nController == nSenderId;
    return GetRemotePair(nSourceId, nController, nRemoteId) && (DWORD)nController == nSenderId;
}

BOOL CMessageAddEffect::MayRunFrom(DWORD nSenderId) const
{
    return CMessage::MayRunFrom(nSenderId) && SenderMayAddEffect(nSenderId, m_sourceId, m_targetId);
}
