/*
 * Builds the global script object, handing it out only after its script entry has succeeded, and
 * lets saving proceed at any time.
 */
#include "Tarsen/objects/CGameAIGlobal.h"

#include "sarnic/res/CResRef.h"

CGameAIGlobal* CGameAIGlobal::Create(const CResRef& script)
{
    CGameAIGlobal* pObject = new CGameAIGlobal;
    if (!pObject->EnterWithScript(script)) {
        delete pObject;
        return nullptr;
    }
    return pObject;
}

BOOL CGameAIGlobal::CanSaveGame(DWORD& nStrref)
{
    nStrref = (DWORD)-1;
    return TRUE;
}
