/*
 * Repeats on the other machines a spell that a creature applies when hit in melee. The frame has a
 * fixed length because both names are padded to full width, and Marshal and Unmarshal share its
 * layout. MayRunFrom ties the sender to the creature's controller, and Run appends the entry to
 * the held creature's list up to a limit.
 */
#include "Tarsen/messages/CMessageAddMeleeHitSpell.h"

#include <cstring>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/messages/CMessageRecords.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnUtil.h"

namespace {

void MeleeHitWriteName8(CByteWriter& writer, const CResRef& resRef)
{
    BYTE aName[CRESREF_LENGTH] = {};
    resRef.CopyToResRef(aName);
    writer.WriteBytes(aName, CRESREF_LENGTH);
}

BOOL MeleeHitReadName8(CByteReader& reader, CResRef& resRef)
{
    BYTE aName[CRESREF_LENGTH] = {};
    reader.ReadBytes(aName, CRESREF_LENGTH);
    const DWORD nLength = (DWORD)strnlen((const char*)aName, CRESREF_LENGTH);
    // Anything but zeros behind the end of the name makes it invalid, so a name has one form only.
    for (DWORD i = nLength; i < CRESREF_LENGTH; ++i)
        if (aName[i] != 0)
            return FALSE;
    // Assigned before the text is judged, so after a FALSE the caller must not use the name.
    resRef = CResRef(aName);
    return CMessageRecords::IsResRefText(aName, nLength);
}

} // namespace

// The 36 bytes are the target pair (8), two names (16), and level, x and y (12); the header comes
// on top, giving 39.
void CMessageAddMeleeHitSpell::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = 36;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    MeleeHitWriteName8(writer, m_source); // 11
    MeleeHitWriteName8(writer, m_spell);  // 19
    writer.WriteS32(m_nLevel);    // 27
    writer.WriteS32(m_pt.x);      // 31
    writer.WriteS32(m_pt.y);      // 35
    EndMarshal(writer, *pSize);
}

BOOL CMessageAddMeleeHitSpell::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    const BOOL bNames = MeleeHitReadName8(reader, m_source) & MeleeHitReadName8(reader, m_spell);
    m_nLevel = reader.ReadS32();
    m_pt.x = reader.ReadS32();
    m_pt.y = reader.ReadS32();
    // Names are blamed only if the reader stayed within the frame; after a short read the outcome
    // is left to EndUnmarshal.
    if (!reader.Failed() && !bNames)
        return Refuse("a resource name that is no name");
    return EndUnmarshal(reader);
}

// Compares the sender with the player in the target's remote pair, without asking the base class.
// A target that has no pair is refused.
BOOL CMessageAddMeleeHitSpell::MayRunFrom(DWORD nSenderId) const
{
    LONG nController = 0;
    LONG nRemoteId = -1;
    return GetRemotePair(m_targetId, nController, nRemoteId) && (DWORD)nController == nSenderId;
}

void CMessageAddMeleeHitSpell::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    // Only a sprite has the list, so other targets are released unchanged.
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
        std::vector<CGameSprite::CMeleeHitSpell>& list = static_cast<CGameSprite*>(pObject)->m_meleeHitSpells;
        // Tested before the append: a list of 31 takes one more, a list of 32 stays as it is and
        // the loss is logged.
        if (list.size() < CMESSAGEADDMELEEHITSPELL_LIMIT)
            list.push_back(CGameSprite::CMeleeHitSpell{m_source, m_spell, m_nLevel, m_pt});
        else
            SnReport(__LINE__, __FILE__, "CMessageAddMeleeHitSpell: the creature's melee-hit spells are full, entry dropped");
    }
    ReleaseTarget();
}

CString CMessageAddMeleeHitSpell::Describe() const
{
    CString sFields;
    sFields.Format("source %s spell %s level %d", m_source.GetResRefBuffer().szName,
                   m_spell.GetResRefBuffer().szName, (int)m_nLevel);
    return DescribeAs("CMessageAddMeleeHitSpell", sFields);
}
