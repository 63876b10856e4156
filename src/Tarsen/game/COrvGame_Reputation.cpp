// The party's reputation: one place changes it, so that every member's happiness with it and
// its standing as paladin or ranger follow, and the other machines hear of it once.
#include "Tarsen/game/COrvGame.h"

#include <algorithm>
#include <cstdint>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/messages/CMessageChangeReputation.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMessageSetCreatureReputation.h"
#include "Tarsen/rules/CRuleTables.h"

namespace {

constexpr int64_t REPUTATION_MIN = 10, REPUTATION_MAX = 200;
constexpr SHORT REPUTATION_STAT = 48;

} // namespace

void COrvGame::ChangeReputation(LONG nValue, BOOL bSet)
{
    const int64_t nOld = m_nReputation;
    const int64_t nNew = std::clamp<int64_t>(bSet ? (int64_t)nValue : nOld + nValue, REPUTATION_MIN, REPUTATION_MAX);
    m_nReputation = (WORD)nNew;
    const BOOL bTell = !m_bRemoteReputation && g_pTarsenSarnic != nullptr;
    if (bTell)
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageChangeReputation((SHORT)(nNew - nOld), -1, -1),
                                                           FALSE);
    ForEachPartyMember([&](CGameSprite& member) {
        member.SetBaseStat(REPUTATION_STAT, (LONG)nNew, 0);
        member.CheckReputationClassLoss();
        if (bTell)
            g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
                new CMessageSetCreatureReputation(m_cRuleTables.GetHappiness((LONG)nNew, member.GetAIType().m_nAlignment),
                                                  member.GetId(), member.GetId()),
                FALSE);
    });
}
