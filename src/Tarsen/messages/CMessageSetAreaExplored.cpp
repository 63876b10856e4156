#include "Tarsen/messages/CMessageSetAreaExplored.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageSetAreaExplored::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = 1;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    writer.WriteU8(m_nFlag); // 3
    EndMarshal(writer, *pSize);
}

BOOL CMessageSetAreaExplored::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader))
        return FALSE;
    m_targetId = -1;
    m_nFlag = reader.ReadU8();
    return EndUnmarshal(reader);
}

void CMessageSetAreaExplored::Run()
{
    COrvGame* pGame = Game();
    CGameArea* pArea = pGame != nullptr ? pGame->GetVisibleArea() : nullptr;
    if (pArea == nullptr)
        return;
    if (m_nFlag != 0)
        pArea->m_visibility.SetAllTilesExplored();
    else
        pArea->m_visibility.SetAllTilesUnexplored();
}

CString CMessageSetAreaExplored::Describe() const
{
    CString sFields;
    sFields.Format("flag %d", (int)m_nFlag);
    return DescribeAs("CMessageSetAreaExplored", sFields);
}
