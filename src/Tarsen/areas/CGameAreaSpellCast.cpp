/*
 * Builds a cast action from the effect's spell and first parameter, aimed through the target's AI
 * type, then queues it as a message for the effect's source.
 */
#include "Tarsen/areas/CGameAreaSpellCast.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/messages/CMessageQueueAction.h"
#include "Tarsen/objects/CGameAIBase.h"

void CastSpellAtObject(CGameAIBase& target, const CGameEffect& effect)
{
    CScriptAction cast(CGameAIBase::ACTION_CAST_SPELL_AT_OBJECT, POINT{-1, -1}, effect.m_param1, 0);
    cast.m_object2 = target.GetAIType();
    CString sSpell;
    effect.m_resource.GetResRefStr(sSpell);
    cast.SetString1(sSpell);
    QueueMessageOrDrop(new CMessageQueueAction(cast, effect.m_sourceId, target.m_id));
}
