#include "Tarsen/messages/CMessageCancelDialogAction.h"

#include "Tarsen/creatures/CGameSprite.h"

namespace {

// The creature actions that walk up to someone and then start a dialogue.
BOOL StartsDialog(SHORT nActionId)
{
    return nActionId == 8 || nActionId == 137 || nActionId == 139 || nActionId == 198;
}

} // namespace

void CMessageCancelDialogAction::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
        CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
        // FIXME: the creature's walk is stopped by a sequence message once that exists.
        if (StartsDialog(pSprite->GetCurrentAction().m_nActionId))
            pSprite->SetCurrentAction(CScriptAction());
    }
    ReleaseTarget();
}
