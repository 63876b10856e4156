/*
 * Carries one flag through the base class's flag frame helpers and applies it to the whole
 * visibility map of whichever area is visible where Run executes.
 */
#include "Tarsen/messages/CMessageSetAreaExplored.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"

void CMessageSetAreaExplored::Marshal(BYTE** ppData, DWORD* pSize)
{
    MarshalFlagFrame(ppData, pSize, m_nFlag);
}

BOOL CMessageSetAreaExplored::Unmarshal(const BYTE* pData, DWORD nSize)
{
    return UnmarshalFlagFrame(pData, nSize, m_nFlag);
}

void CMessageSetAreaExplored::Run()
{
    COrvGame* pGame = Game();
    CGameArea* pArea = pGame != nullptr ? pGame->GetVisibleArea() : nullptr;
    if (pArea == nullptr)
        return;
    // Any value but 0 explores the map, not just 1.
    if (m_nFlag != 0)
        pArea->m_visibility.SetAllTilesExplored();
    else
        pArea->m_visibility.SetAllTilesUnexplored();
}

CString CMessageSetAreaExplored::Describe() const
{
    return DescribeFlag("CMessageSetAreaExplored", m_nFlag);
}
