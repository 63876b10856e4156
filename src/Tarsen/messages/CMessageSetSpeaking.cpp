/*
 * Copies the carried flag onto a creature under an exclusive hold, leaving other objects alone.
 * The constructor has already reduced the flag to 0 or 1, so Run stores it unchanged.
 */
#include "Tarsen/messages/CMessageSetSpeaking.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"

void CMessageSetSpeaking::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
        static_cast<CGameSprite*>(pObject)->m_bSpeaking = m_bSpeaking;
    ReleaseTarget();
}

CString CMessageSetSpeaking::Describe() const
{
    CString sFields;
    sFields.Format("speaking %d", m_bSpeaking);
    return DescribeAs("CMessageSetSpeaking", sFields);
}
