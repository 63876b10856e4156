#include "Tarsen/screens/connection/CUIControlButtonConnectionProtocolChoice.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "platform/Log.h"
#include "sarnic/core/SnUtil.h"

namespace {

// The label of each choice; a control id without one gets no text.
DWORD ProtocolChoiceText(DWORD nId)
{
    switch (nId) {
    case 0:
        return 13967;
    case 1:
        return 13968;
    case 10:
        return 15413;
    default:
        return (DWORD)-1;
    }
}

} // namespace

CUIControlButtonConnectionProtocolChoice::CUIControlButtonConnectionProtocolChoice(CUIPanel* pPanel,
                                                                                   const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonToggle(pPanel, pControlInfo)
{
    m_nSelectedFrame = 0;
    m_nUnselectedFrame = 1;
    const DWORD nText = ProtocolChoiceText(m_nID);
    // The panel file is data: a choice the screen does not know is reported, not fatal.
    if (nText == (DWORD)-1)
        LogPrintf("Connection screen: the protocol pop-up has a choice %u it does not know\n", m_nID);
    else
        SetText(FetchString(nText));
}

void CUIControlButtonConnectionProtocolChoice::OnLButtonClick(LONG x, LONG y)
{
    CScreenConnection* pConnection = ScreenOf<CScreenConnection>();
    SN_ASSERT(pConnection != nullptr, "pConnection != NULL");
    pConnection->OnProtocolChoice(m_nID);
}
