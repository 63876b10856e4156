/*
 * Adds to the party's gold or replaces it, keeps the result within the unsigned total, then passes
 * the amount on for the feedback line.
 */
#include "Tarsen/messages/CMessageShowFeedback.h"

#include <cstdint>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"

namespace {
constexpr int FEEDBACK_GOLD = 1;
}

void CMessageShowFeedback::Run()
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr)
        return;
    if (m_bAdd) {
        // Summed in 64 bits so that nothing wraps: 100 gold with -250 gives -150, stored as 0, and
        // a sum above UINT32_MAX is stored as UINT32_MAX.
        const int64_t nGold = (int64_t)pGame->m_nPartyGold + m_nAmount;
        pGame->m_nPartyGold = nGold < 0 ? 0 : nGold > UINT32_MAX ? UINT32_MAX : (DWORD)nGold;
    } else {
        pGame->m_nPartyGold = m_nAmount < 0 ? 0 : (DWORD)m_nAmount;
    }
    const CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (m_bFeedback && (!network.GetSessionOpen() || network.GetSessionHosting()))
        pGame->ShowFeedback(FEEDBACK_GOLD, m_nAmount, FALSE);
}

CString CMessageShowFeedback::Describe() const
{
    CString sFields;
    sFields.Format("amount %d add %u feedback %u", m_nAmount, m_bAdd, m_bFeedback);
    return DescribeAs("CMessageShowFeedback", sFields);
}
