#include "Tarsen/messages/CMessageChangePartyGold.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/CScreenBase.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageChangePartyGold::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 6;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    MarshalTarget(ppData, pSize, writer, FALSE);
    writer.WriteU8(m_bAdjust);          // 11
    writer.WriteU8(m_bFeedback);        // 12
    writer.WriteU32((DWORD)m_nAmount);  // 13
    EndMarshal(writer, *pSize);
}

BOOL CMessageChangePartyGold::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, FALSE))
        return FALSE;
    m_bAdjust = reader.ReadU8() != 0 ? 1 : 0;
    m_bFeedback = reader.ReadU8() != 0 ? 1 : 0;
    m_nAmount = (LONG)reader.ReadU32();
    return EndUnmarshal(reader);
}

void CMessageChangePartyGold::Run()
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr)
        return;
    // A peer may send any amount: the gold stays within what the party can hold.
    const int64_t nGold = m_bAdjust ? (int64_t)pGame->m_nPartyGold + m_nAmount : (int64_t)m_nAmount;
    pGame->m_nPartyGold = (DWORD)std::clamp<int64_t>(nGold, 0, INT32_MAX);
    if (auto* pScreen = dynamic_cast<CScreenBase*>(g_pTarsenSarnic->GetActiveEngine()))
        pScreen->UpdatePartyGold();
}

CString CMessageChangePartyGold::Describe() const
{
    CString sFields;
    sFields.Format("%s %d%s", m_bAdjust ? "add" : "set", (int)m_nAmount, m_bFeedback ? ", feedback" : "");
    return DescribeAs("CMessageChangePartyGold", sFields);
}
