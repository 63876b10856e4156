/*
 * Hides or restores the world screen's interface by a flag, with a counter on the screen pairing
 * restores with hides.
 */
#include "Tarsen/messages/CMessageHideInterface.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"

void CMessageHideInterface::Marshal(BYTE** ppData, DWORD* pSize)
{
    MarshalFlagFrame(ppData, pSize, m_nFlag);
}

BOOL CMessageHideInterface::Unmarshal(const BYTE* pData, DWORD nSize)
{
    return UnmarshalFlagFrame(pData, nSize, m_nFlag);
}

void CMessageHideInterface::Run()
{
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    if (pWorld == nullptr)
        return;
    if (m_nFlag != 0) {
        // Hides do not nest. From a count of 0, two hides in a row leave it at 1, the first
        // restore brings it to 0, and a second restore returns early.
        if (pWorld->IsInterfaceHidden())
            return;
        pWorld->HideInterface();
        ++pWorld->m_nInterfaceHides;
    } else {
        if (pWorld->m_nInterfaceHides == 0)
            return;
        pWorld->UnhideInterface();
        --pWorld->m_nInterfaceHides;
    }
}

CString CMessageHideInterface::Describe() const
{
    return DescribeFlag("CMessageHideInterface", m_nFlag);
}
