// The party's reputation: one place changes it, so that every member's happiness with it, its
// reputation effect and its standing as paladin or ranger follow, and the other machines hear
// of the change once.
#include "Tarsen/game/COrvGame.h"

#include <algorithm>
#include <cstdint>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/messages/CMessageAddEffect.h"
#include "Tarsen/messages/CMessageChangeReputation.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMessageSetCreatureReputation.h"
#include "Tarsen/rules/CRuleTables.h"

namespace {

// Reputation is kept in tenths of a point: SetReputationLevel multiplies a level by 10 and the
// feedback divides by 10, so these bounds stand for levels 1 to 20.
constexpr int64_t REPUTATION_MIN = 10, REPUTATION_MAX = 200;
constexpr SHORT REPUTATION_STAT = 48;
constexpr WORD REPUTATION_EFFECT_OPCODE = 108;
constexpr int REPUTATION_FEEDBACK = 5;

// False without an application object, so a true result also proves the pointer usable for the
// caller.
BOOL ReputationSessionOpen()
{
    return g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.GetSessionOpen();
}

} // namespace

// Both modes come down to a difference: with bSet, a reputation of 120 set to 90 gives a change of
// -30, and the message carries that -30, not the 90.
void COrvGame::ChangeReputation(LONG nValue, BOOL bSet)
{
    const int64_t nChange = bSet ? (int64_t)nValue - m_nReputation : (int64_t)nValue;
    // With m_bRemoteReputation set, the change is applied here without being queued again.
    if (!m_bRemoteReputation && g_pTarsenSarnic != nullptr) {
        const LONG nLeader = GetActiveLeader();
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
            new CMessageChangeReputation((SHORT)std::clamp<int64_t>(nChange, INT16_MIN, INT16_MAX), nLeader, nLeader),
            FALSE);
    }
    // Added in 64 bits, so that an extreme nValue is held to the range instead of overflowing
    // first: 195 plus 20 gives 200.
    const int64_t nNew = std::clamp<int64_t>((int64_t)m_nReputation + nChange, REPUTATION_MIN, REPUTATION_MAX);
    m_nReputation = (SHORT)nNew;
    ITEM_EFFECT record;
    record.effectID = REPUTATION_EFFECT_OPCODE;
    record.effectAmount = (LONG)nNew;
    record.dwFlags = 1;
    record.durationType = 1;
    const BOOL bSession = ReputationSessionOpen();
    for (int i = 0; i < (int)m_nCharacters && i < CORVGAME_MAXCHARACTERS; ++i) {
        const LONG nId = m_aCharacterIds[i];
        CGameObject* pObject = nullptr;
        // A member that cannot be had within the wait is passed over and keeps its old value; one
        // that is held must reach FreeDeny below, sprite or not.
        if (m_cObjectArray.GetDenyWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, CORVGAME_PARTY_WAIT_MS) !=
            CGameObjectArray::SUCCESS)
            continue;
        CGameSprite* pMember = pObject->GetObjectType() == CGameObject::TYPE_SPRITE ? static_cast<CGameSprite*>(pObject)
                                                                                      : nullptr;
        // In a session each machine updates just the members it controls; without one, all sprites
        // in the party qualify.
        if (pMember != nullptr && (!bSession || pMember->IsLocallyControlled())) {
            // The member's own value follows at once, so that its class standing is checked
            // before anything reads it.
            pMember->SetBaseStat(REPUTATION_STAT, (LONG)nNew, 0);
            pMember->CheckReputationClassLoss();
            if (g_pTarsenSarnic != nullptr) {
                CMessageDispatcher& dispatcher = g_pTarsenSarnic->m_cMessageDispatcher;
                dispatcher.QueueMessage(new CMessageSetCreatureReputation(
                                            m_cRuleTables.GetHappiness((LONG)nNew, pMember->GetAIType().m_nAlignment),
                                            nId, nId),
                                        FALSE);
                // The call takes a writable pointer, so each member gets its own copy and the
                // shared record stays as filled in.
                ITEM_EFFECT copy = record;
                if (CGameEffect* pEffect = CGameEffect::CreateFromItemEffect(&copy, pMember->m_pos, -1, pMember->m_pos))
                    dispatcher.QueueMessage(new CMessageAddEffect(pEffect, nId, nId), FALSE);
            }
            pMember->AddRacialInnateSpells();
        }
        m_cObjectArray.FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    if (!bSession || g_pTarsenSarnic->cNetwork.GetSessionHosting())
        ShowFeedback(REPUTATION_FEEDBACK, (LONG)(nChange / 10), 0);
}

// The amount depends on the current reputation as well as the event, and is applied as a
// difference.
void COrvGame::ApplyReputationEvent(int nEvent)
{
    ChangeReputation(m_cRuleTables.GetReputationEventValue(m_nReputation, nEvent), FALSE);
}

// Writes the stored value alone: no message, member update or feedback follows. Level 25 becomes
// 250, or 200 with bLimit.
void COrvGame::SetReputationLevel(LONG nLevel, BOOL bLimit)
{
    int64_t nValue = (int64_t)nLevel * 10;
    if (bLimit)
        nValue = std::clamp<int64_t>(nValue, REPUTATION_MIN, REPUTATION_MAX);
    // Without bLimit the value is held just to what a SHORT can store: level 4000 gives 40000,
    // kept as 32767.
    m_nReputation = (SHORT)std::clamp<int64_t>(nValue, INT16_MIN, INT16_MAX);
}
