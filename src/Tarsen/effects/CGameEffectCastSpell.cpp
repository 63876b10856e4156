#include "Tarsen/effects/CGameEffectCastSpell.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/messages/CMessageQueueAction.h"
#include "Tarsen/scripts/CScriptAction.h"

namespace {

constexpr SHORT ACTION_SPELL = 113;

} // namespace

// The source casts through its own action queue, so its casting time and failure rules hold.
// A source that is gone, or no scripted object, leaves the message nothing to do.
LONG CGameEffectCastSpell::ApplyEffect(CGameSprite* pSprite)
{
    const CScriptAction action(ACTION_SPELL, pSprite->GetAIType(), m_resource.FormatResRef(), m_param1, 0);
    if (g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
            new CMessageQueueAction(action, m_sourceId, pSprite->GetId()), FALSE);
    m_done = TRUE;
    return 1;
}
