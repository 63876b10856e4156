/*
 * Carries a creature file's name and its two pool indexes in a fixed frame, so that the receiving
 * game can drop the same entry. Marshal and Unmarshal must keep one field order, since nothing in
 * the frame marks where a field begins.
 */
#include "Tarsen/messages/CMessageRemoveRandomCreature.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/game/COrvGame.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageRemoveRandomCreature::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CRESREF_LENGTH + 2;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    const BYTE* pName = m_creature.GetResRef();
    // All eight name bytes go out however short the name is, which keeps the two indexes at
    // offsets 11 and 12.
    for (int i = 0; i < CRESREF_LENGTH; ++i)
        writer.WriteU8(pName[i]);        // 3
    writer.WriteU8(m_nAlignmentIndex); // 11
    writer.WriteU8(m_nLevelIndex);     // 12
    EndMarshal(writer, *pSize);
}

BOOL CMessageRemoveRandomCreature::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader))
        return FALSE;
    // No object travels in this frame, so an id left from the constructor must not survive.
    m_targetId = -1;
    BYTE aName[CRESREF_LENGTH] = {};
    reader.ReadBytes(aName, CRESREF_LENGTH);
    m_creature = CResRef(aName);
    m_nAlignmentIndex = reader.ReadU8();
    m_nLevelIndex = reader.ReadU8();
    return EndUnmarshal(reader);
}

void CMessageRemoveRandomCreature::Run()
{
    if (COrvGame* pGame = Game())
        pGame->TakeFamiliarFromPool(m_creature, m_nAlignmentIndex, m_nLevelIndex);
}

CString CMessageRemoveRandomCreature::Describe() const
{
    CString sFields;
    sFields.Format("creature %s alignment %u level %u", m_creature.FormatResRef().GetString(),
                   (unsigned)m_nAlignmentIndex, (unsigned)m_nLevelIndex);
    return DescribeAs("CMessageRemoveRandomCreature", sFields);
}
