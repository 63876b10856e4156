#include "Tarsen/ui/CUIControlButtonPartyAI.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/inventory/CScreenInventory.h"
#include "Tarsen/screens/map/CScreenMap.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"

namespace {

constexpr WORD CUICONTROLBUTTONPARTYAI_KEY = 27;

COrvGame* PartyAIGame()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
}

} // namespace

CUIControlButtonPartyAI::CUIControlButtonPartyAI(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo, CUICONTROLBUTTON_LEFT)
{
    SetToolTip(CUICONTROLBUTTONPARTYAI_ON, CUICONTROL_NO_STRREF, CUICONTROL_NO_STRREF);
    SetToolTipHotKey(CUICONTROLBUTTONPARTYAI_KEY, CUICONTROL_NO_KEY, CString());
}

void CUIControlButtonPartyAI::OnLButtonClick(LONG x, LONG y)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    COrvGame* pGame = PartyAIGame();
    CEngine* pActive = pApp != nullptr ? pApp->GetActiveEngine() : nullptr;
    const BOOL bWorld = pActive != nullptr && pActive == (CEngine*)ScreenOf<CScreenWorld>();
    const BOOL bFlips = bWorld || (pActive != nullptr && (pActive == (CEngine*)ScreenOf<CScreenInventory>() ||
                                                          pActive == (CEngine*)ScreenOf<CScreenMap>()));
    if (!bFlips || pGame == nullptr) {
        Invalidate();
        return;
    }
    pGame->m_bPartyAI = !pGame->m_bPartyAI;
    const DWORD nText = pGame->m_bPartyAI ? CUICONTROLBUTTONPARTYAI_ON : CUICONTROLBUTTONPARTYAI_OFF;
    m_nToolTip = nText;
    Invalidate();
    if (bWorld)
        ScreenOf<CScreenWorld>()->DisplayText(CString(), FetchString(nText), 0, CUICONTROLBUTTONPARTYAI_MESSAGE_COLOR, -1,
                                          FALSE);
}

BOOL CUIControlButtonPartyAI::Draw(const RECT& rClip)
{
    COrvGame* pGame = PartyAIGame();
    ShowFrame(pGame != nullptr && pGame->m_bPartyAI ? 1 : 0);
    // A frame that cannot be drawn is the data's fault and already reported: still drawn.
    CUIControlButton::Draw(rClip);
    return TRUE;
}
