/*
 * Creates an area's script object, destroying it again when it cannot enter the game, and lets
 * every save proceed.
 */
#include "Tarsen/objects/CGameAIArea.h"

#include "sarnic/res/CResRef.h"

CGameAIArea* CGameAIArea::Create(const CResRef& script)
{
    CGameAIArea* pObject = new CGameAIArea;
    if (!pObject->EnterWithScript(script)) {
        delete pObject;
        return nullptr;
    }
    return pObject;
}

BOOL CGameAIArea::CanSaveGame(DWORD& nStrref)
{
    nStrref = (DWORD)-1;
    return TRUE;
}
