/*
 * Puts a creature on the side of the effect's source and keeps it there pass after pass.
 * ApplyEffect filters by general type, takes the side from the dice fields or, while the count is
 * -1, from DecideFromSource, adjusts it by param2 and writes it back. Summon table entry, message
 * and new orders therefore belong to the first decision alone, and OnAddSpecific must clear the
 * fields before that pass.
 */
#include "Tarsen/effects/VelkaraCGameEffectControl.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/CSummonTable.h"
#include "Tarsen/messages/CMessageAddFlaggedSummon.h"
#include "Tarsen/objects/CGameObject.h"
#include "Tarsen/scripts/CScriptAction.h"

namespace {

constexpr DWORD CONTROL_STATE = 0x2000;  // derived and, when permanent, base state flags
constexpr BYTE CONTROL_PARTY_SIDE = 30;
constexpr SHORT CONTROL_ACTION = 134;     // the controlled creature's new orders
constexpr LONG CONTROL_ACTION_PARAMETER = 45;
std::atomic<BOOL> s_bControlDiceReported{FALSE};

// Stands in for the source's own opponent type on later passes, when only the kept side is at
// hand.
BYTE ControlOpponentOf(BYTE nSide)
{
    return CAIObjectType(nSide).GetOpponentType().m_nEnemyAlly;
}

} // namespace

void VelkaraCGameEffectControl::OnAddSpecific(CGameSprite*)
{
    ForgetSideDecision();
}

void VelkaraCGameEffectControl::OnRemove(CGameSprite* pSprite)
{
    CSummonTable::GetInstance().RemoveCreature(pSprite->GetId());
}

BOOL VelkaraCGameEffectControl::DecideFromSource(CGameSprite* pSprite, BYTE& nSide, BOOL& bParty, BYTE& nOpponent)
{
    // These values stand when there is no source or it cannot be reached: the control still goes
    // on, with side 0. FALSE is returned only for a refusal by the summon table.
    nSide = 0;
    bParty = FALSE;
    nOpponent = 0;
    if (m_sourceId == -1)
        return TRUE;
    CGameObject* pSource = nullptr;
    if (ShareSource(m_sourceId, &pSource) != SOURCE_HELD)
        return TRUE;
    CGameSprite* pCaster = (pSource->GetObjectType() == CGameObject::TYPE_SPRITE) ? static_cast<CGameSprite*>(pSource)
                                                                                 : nullptr;
    // Only a creature source is checked against the table and entered in it; another kind of
    // object goes straight on to the side.
    if (pCaster != nullptr && !CSummonTable::CanAddSummonFor(pCaster, pSprite)) {
        FreeSource(m_sourceId);
        return FALSE;
    }
    if (pCaster != nullptr) {
        CSummonTable::GetInstance().AddKeptSummon(pCaster, pSprite);
        if (g_pTarsenSarnic != nullptr)
            g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
                new CMessageAddFlaggedSummon(pSprite->GetId(), m_sourceId, pSprite->GetId(), pSprite->GetId()),
                FALSE);
    }
    const BYTE nSourceSide = pSource->GetAIType().m_nEnemyAlly;
    // The source's side is reduced to two values: 30 or below gives 0, 31 or above gives 255.
    nSide = nSourceSide > CONTROL_PARTY_SIDE ? 255 : 0;
    nOpponent = pSource->GetAIType().GetOpponentType().m_nEnemyAlly;
    bParty = IsPartyMember(pSprite->GetId()) && IsPartyMember(m_sourceId);
    // It forgets what it was doing and follows the source's side.
    pSprite->ClearActions(FALSE);
    pSprite->ClearPath();
    Interrupt(pSprite);
    // Inserted after the clearing above, which would otherwise take this order away as well. It
    // carries the plain 0 or 255, before param2 adjusts the side.
    CScriptAction action(CONTROL_ACTION, CONTROL_ACTION_PARAMETER);
    action.m_object2 = CAIObjectType(nSide);
    pSprite->InsertAction(action);
    FreeSource(m_sourceId);
    return TRUE;
}

LONG VelkaraCGameEffectControl::ApplyEffect(CGameSprite* pSprite)
{
    // A param1 of 0 accepts every creature; otherwise a mismatch ends the effect before any side
    // or state is touched.
    if (m_param1 != 0 && m_param1 != pSprite->GetAIType().m_nGeneral) {
        m_done = TRUE;
        return 1;
    }
    pSprite->CheckSpecialDialog();
    BYTE nSide = 0;
    BOOL bParty = FALSE;
    BYTE nOpponent = 0;
    if (m_diceCount != -1) {
        ReadKeptSide(s_bControlDiceReported, "control: a kept side outside its byte or flag is held to it", nSide,
                     bParty);
        nOpponent = ControlOpponentOf(nSide);
    } else if (!DecideFromSource(pSprite, nSide, bParty, nOpponent)) {
        m_done = TRUE;
        return 1;
    }
    // A param2 above 4 changes no allegiance, but the state is still set and the decision kept.
    if (m_param2 <= 4) {
        // True for 1, 3 and 4.
        const BOOL bOpposeAfter = m_param2 != 0 && m_param2 != 2;
        // For 0 and 1, side 0 becomes 7 and 255 becomes 254; for 2 to 4, side 0 becomes 5 and 255
        // stays. The results 7, 254 and 5 map to themselves, so a kept side can go through here
        // again on each pass unchanged.
        if (m_param2 <= 1)
            nSide = nSide == 0 ? 7 : (nSide == 255 ? 254 : nSide);
        else if (nSide == 0)
            nSide = 5;
        // A permanent control writes the side into the default type and ends; a lasting one leaves
        // that type alone unless the creature is to turn on its master afterwards.
        if (IsPermanent()) {
            pSprite->m_defaultTypeAI.m_nEnemyAlly = nSide;
            m_done = TRUE;
        } else if (bOpposeAfter && !bParty && !IsPartyMember(pSprite->GetId())) {
            // When the control ends, such a creature stays on the side opposite its master.
            pSprite->m_defaultTypeAI.m_nEnemyAlly = nOpponent;
        }
        TakeSideForThePass(pSprite, nSide);
    }
    SetState(pSprite, CONTROL_STATE, IsPermanent());
    // The adjusted side is kept, and as a byte it can never equal the -1 that means undecided.
    m_diceCount = nSide;
    m_diceSides = bParty;
    return 1;
}
