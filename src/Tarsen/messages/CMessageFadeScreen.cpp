#include "Tarsen/messages/CMessageFadeScreen.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenBase.h"

void CMessageFadeScreen::Run()
{
    if (g_pTarsenSarnic == nullptr)
        return;
    CScreenBase* pScreen = dynamic_cast<CScreenBase*>(g_pTarsenSarnic->GetActiveEngine());
    if (pScreen == nullptr)
        return;
    pScreen->m_nFadeMode = m_nMode;
    if (m_nLevel != 0)
        pScreen->m_nFadeLevel = m_nLevel;
}

CString CMessageFadeScreen::Describe() const
{
    CString sFields;
    sFields.Format("mode %u level %u values %u %u", m_nMode, m_nLevel, m_nValue2, m_nValue3);
    return DescribeAs("CMessageFadeScreen", sFields);
}
