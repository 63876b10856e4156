/*
 * Passes two numbers to the game's StartEndGame. Unlike messages about an object, the frame holds
 * no target pair, so Marshal has no target to fail on and Run holds nothing.
 */
#include "Tarsen/messages/CMessageStartEndGame.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/game/COrvGame.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

// Two 4-byte values make 8, and the first lies right behind the 3-byte header.
void CMessageStartEndGame::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = 8;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    writer.WriteS32(m_nFirst);  // 3
    writer.WriteS32(m_nSecond); // 7
    EndMarshal(writer, *pSize);
}

BOOL CMessageStartEndGame::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader))
        return FALSE;
    // No target comes with the frame, so any id set earlier is cleared.
    m_targetId = -1;
    m_nFirst = reader.ReadS32();
    m_nSecond = reader.ReadS32();
    return EndUnmarshal(reader);
}

void CMessageStartEndGame::Run()
{
    if (COrvGame* pGame = Game())
        pGame->StartEndGame(m_nFirst, m_nSecond);
}

CString CMessageStartEndGame::Describe() const
{
    CString sFields;
    sFields.Format("values %d %d", (int)m_nFirst, (int)m_nSecond);
    return DescribeAs("CMessageStartEndGame", sFields);
}
