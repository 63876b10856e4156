/*
 * Carries a table index as a signed 16-bit word and deletes the game's entry at that index. The
 * range is tested on receipt and again in Run, because a message built on this machine need not
 * have passed through Unmarshal.
 */
#include "Tarsen/messages/CMessageClearGameTableEntry.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObject.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageClearGameTableEntry::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = 2;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    writer.WriteU16((WORD)m_nEntry); // 3
    EndMarshal(writer, *pSize);
}

BOOL CMessageClearGameTableEntry::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader))
        return FALSE;
    m_nEntry = reader.ReadS16();
    if (!EndUnmarshal(reader))
        return FALSE;
    // With 100 entries, 0 to 99 pass; a received 0xFFFF was read as -1 and is refused here.
    if (m_nEntry < 0 || m_nEntry >= CORVGAME_GAME_TABLE_ENTRIES)
        return Refuse("an entry outside the game's table");
    return TRUE;
}

void CMessageClearGameTableEntry::Run()
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    // Our own senders keep to the table as well; a bad index is never used.
    if (pGame == nullptr || m_nEntry < 0 || m_nEntry >= CORVGAME_GAME_TABLE_ENTRIES)
        return;
    // Deleting a null entry does nothing, and nulling it afterwards keeps a repeated clear from
    // deleting the same object twice.
    delete pGame->m_apGameTable[m_nEntry];
    pGame->m_apGameTable[m_nEntry] = nullptr;
}

CString CMessageClearGameTableEntry::Describe() const
{
    CString sFields;
    sFields.Format("entry %d", m_nEntry);
    return DescribeAs("CMessageClearGameTableEntry", sFields);
}
