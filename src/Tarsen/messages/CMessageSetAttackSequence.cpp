/*
 * Carries a sequence number to a creature or a static object and turns it to that sequence.
 * Unmarshal resolves the target first, because the number is judged against that target's
 * animation family. Run holds the object while it changes it, and for a creature may swap the
 * number for another before using it.
 */
#include "Tarsen/messages/CMessageSetAttackSequence.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameStatic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

namespace {

// A family whose sequences are never checked against the weapon in hand.
constexpr WORD SETATTACKSEQUENCE_UNCHECKED_ANIMATION = 0xEC0B;

} // namespace

void CMessageSetAttackSequence::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 1;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    // Only the low byte travels: sequence 257 would arrive as 1.
    writer.WriteU8((BYTE)m_nSequence); // 11
    EndMarshal(writer, *pSize);
}

BOOL CMessageSetAttackSequence::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    m_nSequence = reader.ReadU8();
    // A creature's family would report a sequence it lacks, or stop on it.
    if (!reader.Failed() && !TargetHasSequence((WORD)m_nSequence))
        return Refuse("a sequence the creature's animation family lacks");
    return EndUnmarshal(reader);
}

void CMessageSetAttackSequence::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
        CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
        // The check below may replace the number, so it works on a local copy and the message
        // keeps the one it was sent with.
        WORD nSequence = (WORD)m_nSequence;
        // A creature without an animation is checked too; the null test comes first because the id
        // is read through the pointer.
        if (pSprite->m_animation == nullptr || pSprite->m_animation->m_id != SETATTACKSEQUENCE_UNCHECKED_ANIMATION)
            pSprite->CheckAttackSequence(nSequence);
        pSprite->m_nAttackSequence = (SHORT)nSequence;
        pSprite->SetSequence(nSequence);
        const CNetwork& network = g_pTarsenSarnic->cNetwork;
        // Service provider 0 is enough by itself; otherwise only the machine that controls the
        // creature marks its state for sending, and the others just show the sequence.
        if (network.m_nServiceProvider == 0 || pSprite->IsLocallyControlled())
            pSprite->m_bResendState = TRUE;
    } else if (pObject->GetObjectType() == CGameObject::TYPE_STATIC) {
        static_cast<CGameStatic*>(pObject)->m_animation.SequenceSet((WORD)m_nSequence);
    }
    ReleaseTarget();
}

CString CMessageSetAttackSequence::Describe() const
{
    CString sFields;
    sFields.Format("sequence %d", m_nSequence);
    return DescribeAs("CMessageSetAttackSequence", sFields);
}
