#include "COrvGame.h"

LONG COrvGame::GetChapter()
{
    CVariable* pVariable = m_cVariables.Find("CHAPTER");
    return pVariable != nullptr ? pVariable->m_intValue : 0;
}

SHORT COrvGame::GetPartySlot(LONG nObjectId) const
{
    for (SHORT i = 0; i < (SHORT)m_nCharacters && i < 6; ++i)
        if (m_aCharacterIds[i] == nObjectId)
            return i;
    return -1;
}
