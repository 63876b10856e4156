/*
 * Waits on a creature until it is no longer active, then shows a line under the active leader's
 * name and queues two effects for that leader. It is marked done before the leader is looked up,
 * so it ends even when there is no game or no leader can be reached. The leader stays shared from
 * the object array until both effects are queued.
 */
#include "Tarsen/effects/CGameEffectFamiliarDeath.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageAddEffect.h"
#include "Tarsen/objects/CGameObjectArray.h"

namespace {

constexpr COLORREF FAMILIARDEATH_TEXT_COLOR = 0xBED7D7;
constexpr WORD FAMILIARDEATH_OPCODE_HIT_POINTS = 18;
constexpr WORD FAMILIARDEATH_OPCODE_DAMAGE = 12;

} // namespace

LONG CGameEffectFamiliarDeath::ApplyEffect(CGameSprite* pSprite)
{
    if (pSprite->IsActive()) {
        m_done = FALSE;
        return 1;
    }
    m_done = TRUE;
    COrvGame* pGame = Game();
    if (pGame == nullptr || g_pTarsenSarnic == nullptr)
        return 1;
    const LONG nLeader = pGame->GetActiveLeader();
    CGameObject* pObject = nullptr;
    if (nLeader == -1 || pGame->GetObjectArray().GetShareWaiting(nLeader, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
                             CGameObjectArray::SUCCESS)
        return 1;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
        CGameSprite* pLeader = static_cast<CGameSprite*>(pObject);
        // By the leader's own name: a typed name has no string of its own.
        g_pTarsenSarnic->m_cTarsenMessage.DisplayText(pLeader->GetName(), FetchString(STRREF_FAMILIAR_DIED),
                                                      FAMILIARDEATH_TEXT_COLOR, FAMILIARDEATH_TEXT_COLOR, -1, nLeader,
                                                      nLeader);
        // The hit-point record goes first and carries param1, the damage record follows with 0: a
        // param1 of -10 gives the amounts -10 and 0. Both take this effect's timing.
        for (WORD nOpcode : {FAMILIARDEATH_OPCODE_HIT_POINTS, FAMILIARDEATH_OPCODE_DAMAGE}) {
            ITEM_EFFECT record;
            ClearItemEffect(&record, nOpcode);
            record.durationType = (BYTE)(m_timing & 0xFF);
            record.effectAmount = nOpcode == FAMILIARDEATH_OPCODE_HIT_POINTS ? m_param1 : 0;
            CGameEffect* pEffect = CreateFromItemEffect(&record, pSprite->m_pos, pSprite->GetId(), pLeader->m_pos);
            if (pEffect != nullptr)
                g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
                    new CMessageAddEffect(pEffect, nLeader, pSprite->GetId()), FALSE);
        }
    }
    // Outside the type test because the share was taken before it: an object that is no sprite
    // must be released too.
    pGame->GetObjectArray().FreeShare(nLeader, CGameObjectArray::THREAD_ASYNCH, -1);
    return 1;
}
