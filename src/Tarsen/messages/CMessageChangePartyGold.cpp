/*
 * Carries a change of the party's gold as three fields, six bytes after the header, and applies it
 * to the game object. Marshal and Unmarshal must keep the same field order. Run adds to the stored
 * gold or replaces it, then has the active screen refresh its display.
 */
#include "Tarsen/messages/CMessageChangePartyGold.h"

#include <algorithm>
#include <cstdint>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/CScreenBase.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

namespace {
constexpr int FEEDBACK_GOLD = 1;
constexpr int64_t SHOWFEEDBACK_MAX_GOLD = 0x7FFFFFFF;
} // namespace

void CMessageChangePartyGold::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = 6;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    writer.WriteS32(m_nAmount); // 3
    writer.WriteU8(m_bAdd);     // 7
    writer.WriteU8(m_bFeedback);
    EndMarshal(writer, *pSize);
}

BOOL CMessageChangePartyGold::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader))
        return FALSE;
    m_nAmount = reader.ReadS32();
    m_bAdd = reader.ReadU8() == 1 ? 1 : 0;
    m_bFeedback = reader.ReadU8();
    return EndUnmarshal(reader);
}

void CMessageChangePartyGold::Run()
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr)
        return;
    if (m_bAdd) {
        const CNetwork& network = g_pTarsenSarnic->cNetwork;
        // The feedback gets the amount asked for, not what the clamp below lets through.
        if (m_bFeedback && (!network.GetSessionOpen() || network.GetSessionHosting()))
            pGame->ShowFeedback(FEEDBACK_GOLD, m_nAmount, FALSE);
        // Widened before adding: 50 gold and an amount of -80 give -30, held at 0, where unsigned
        // 32-bit arithmetic would wrap to a huge sum.
        const int64_t nGold = (int64_t)pGame->m_nPartyGold + m_nAmount;
        pGame->m_nPartyGold = (DWORD)std::clamp<int64_t>(nGold, 0, SHOWFEEDBACK_MAX_GOLD);
    } else {
        pGame->m_nPartyGold = (DWORD)std::clamp<int64_t>(m_nAmount, 0, SHOWFEEDBACK_MAX_GOLD);
    }
    // With no active CScreenBase the cast gives null; the gold is already stored, and just the
    // refresh is skipped.
    if (CScreenBase* pScreen = dynamic_cast<CScreenBase*>(g_pTarsenSarnic->GetActiveEngine()))
        pScreen->UpdatePartyGold();
}

CString CMessageChangePartyGold::Describe() const
{
    CString sFields;
    sFields.Format("amount %d add %u feedback %u", m_nAmount, m_bAdd, m_bFeedback);
    return DescribeAs("CMessageChangePartyGold", sFields);
}
