/*
 * Carries a screen fade as four plain bytes that Marshal writes and Unmarshal reads in the same
 * order. Run hands mode and level to CScreenFade and then records them on the active screen.
 */
#include "Tarsen/messages/CMessageFadeScreen.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenBase.h"
#include "Tarsen/screens/CScreenFade.h"
#include "platform/Timing.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageFadeScreen::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = 4;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    writer.WriteU8(m_nMode);   // 3
    writer.WriteU8(m_nLevel);  // 4
    writer.WriteU8(m_nValue2); // 5
    writer.WriteU8(m_nValue3); // 6
    EndMarshal(writer, *pSize);
}

BOOL CMessageFadeScreen::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader))
        return FALSE;
    m_nMode = reader.ReadU8();
    m_nLevel = reader.ReadU8();
    m_nValue2 = reader.ReadU8();
    m_nValue3 = reader.ReadU8();
    return EndUnmarshal(reader);
}

void CMessageFadeScreen::Run()
{
    // Started before the checks below, so the fade runs even when no CScreenBase is active to
    // record it.
    CScreenFade::Start(m_nMode, m_nLevel, GetTickCount());
    if (g_pTarsenSarnic == nullptr)
        return;
    CScreenBase* pScreen = dynamic_cast<CScreenBase*>(g_pTarsenSarnic->GetActiveEngine());
    if (pScreen == nullptr)
        return;
    pScreen->m_nFadeMode = m_nMode;
    // A level of 0 names no new maximum, so the screen keeps its previous one: after 30, a message
    // with 0 leaves 30.
    if (m_nLevel != 0)
        pScreen->m_nFadeLevel = m_nLevel;
}

CString CMessageFadeScreen::Describe() const
{
    CString sFields;
    sFields.Format("mode %u level %u values %u %u", m_nMode, m_nLevel, m_nValue2, m_nValue3);
    return DescribeAs("CMessageFadeScreen", sFields);
}
