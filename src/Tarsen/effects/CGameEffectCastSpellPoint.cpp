/*
 * Builds a spell action from the resource, the target point and param1, and queues it to the
 * source object; the affected creature supplies only its id.
 */
#include "Tarsen/effects/CGameEffectCastSpellPoint.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/messages/CMessageQueueAction.h"
#include "Tarsen/scripts/CScriptAction.h"

namespace {

constexpr SHORT ACTION_SPELL_POINT = 114;

} // namespace

LONG CGameEffectCastSpellPoint::ApplyEffect(CGameSprite* pSprite)
{
    const CScriptAction action(ACTION_SPELL_POINT, m_resource.FormatResRef(), POINT{m_targetX, m_targetY},
                               m_param1, -1);
    if (g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
            new CMessageQueueAction(action, m_sourceId, pSprite->GetId()), FALSE);
    // The effect ends even when there was no dispatcher to queue through.
    m_done = TRUE;
    return 1;
}
