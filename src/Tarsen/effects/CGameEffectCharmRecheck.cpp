/*
 * Waits out its time without acting, then makes the saving throw in OnRemove. If the creature
 * saves, its three stored sides are put back from param3, param4 and param5, the charm's marks are
 * cleared, and a removal of opcode 5 effects is sent.
 */
#include "Tarsen/effects/CGameEffectCharmRecheck.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"

namespace {

constexpr DWORD CHARM_RECHECK_CHARMED = 0x2000;

} // namespace

LONG CGameEffectCharmRecheck::ApplyEffect(CGameSprite* pSprite)
{
    return 1;
}

void CGameEffectCharmRecheck::OnRemove(CGameSprite* pSprite)
{
    BYTE* pRolls = pSprite->m_saveRolls;
    // The check answers FALSE when the creature saves.
    if (!CheckSave(pSprite, &pRolls[0], &pRolls[1], &pRolls[2], &pRolls[3])) {
        // Only the side changes in this copy; the other fields of the live type go back as they
        // were.
        CAIObjectType live(pSprite->GetAIType());
        live.m_nEnemyAlly = (BYTE)m_param3;
        pSprite->SetAIType(live, FALSE);
        pSprite->m_baseTypeAI.m_nEnemyAlly = (BYTE)m_param4;
        pSprite->m_defaultTypeAI.m_nEnemyAlly = (BYTE)m_param5;
        pSprite->m_derivedStats.m_generalState &= ~CHARM_RECHECK_CHARMED;
        // The charm kind chooses the line, the icon and the spell state.
        DWORD nIcon = 0;
        // Kind 0 keeps icon 0, while kinds 1 and 2 share icon 53 and the spell state 72.
        if (m_param2 == 0) {
            DisplayStringFeedback(pSprite, 39884);
        } else if (m_param2 == 1 || m_param2 == 2) {
            DisplayStringFeedback(pSprite, m_param2 == 1 ? 39885 : 39886);
            nIcon = 53;
            if (m_param2 == 2)
                AdjustToHit(pSprite, -2);
            ClearSpellState(pSprite, 72);
        }
        // The portrait is refreshed only if the icon was there to remove.
        if (pSprite->HasPortraitIcon(nIcon)) {
            pSprite->RemovePortraitIcon(nIcon);
            if (COrvGame* pGame = Game())
                pGame->RefreshPortrait(pGame->GetPartySlot(pSprite->GetId()), TRUE);
        }
        Send(pSprite, RemoveEffectsOfOpcode(pSprite->m_pos, pSprite->GetId(), 5, 0));
    }
    m_done = TRUE;
    PlaySound(CResRef("EFF_E05"), pSprite);
}
