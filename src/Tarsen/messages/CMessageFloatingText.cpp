/*
 * Carries a string reference and a flag byte to a creature or a door and shows the text over it.
 * Marshal and Unmarshal handle the two fields in the same order behind the target pair. Run holds
 * the target, picks plain or spell text by the flag, and lets the target go again.
 */
#include "Tarsen/messages/CMessageFloatingText.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/objects/CGameObject.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/sound/CTlkString.h"

namespace {

constexpr DWORD CMESSAGEFLOATINGTEXT_SPELL_STRREF = 39799;

} // namespace

// The size leaves the header out: 8 bytes of target pair and 5 of fields give 13, and the 3 header
// bytes make the frame 16.
void CMessageFloatingText::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 5;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    writer.WriteS32(m_nStrref);   // 11
    writer.WriteU8(m_bSpellText); // 15
    EndMarshal(writer, *pSize);
}

BOOL CMessageFloatingText::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    m_nStrref = reader.ReadS32();
    m_bSpellText = reader.ReadU8();
    return EndUnmarshal(reader);
}

void CMessageFloatingText::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    const BYTE nType = pObject->GetObjectType();
    if (nType == CGameObject::TYPE_SPRITE || nType == CGameObject::TYPE_DOOR) {
        if (m_bSpellText != 0) {
            CTlkString entry;
            g_pTarsenSarnic->m_tlkTable.Fetch((DWORD)m_nStrref, entry);
            // Set before the display call, since the fixed string shown next takes the spell's
            // name from this token.
            g_pTarsenSarnic->m_tlkTable.SetToken("CASTSPELL", entry.m_sText);
            pObject->DisplayFloatingText(CMESSAGEFLOATINGTEXT_SPELL_STRREF, 10, 5);
        } else {
            pObject->DisplayFloatingText((DWORD)m_nStrref, 0, 5);
        }
    }
    ReleaseTarget();
}

CString CMessageFloatingText::Describe() const
{
    CString sFields;
    sFields.Format("strref %d spell %u", (int)m_nStrref, (unsigned)m_bSpellText);
    return DescribeAs("CMessageFloatingText", sFields);
}
