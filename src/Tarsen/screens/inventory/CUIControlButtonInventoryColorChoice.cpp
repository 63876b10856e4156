/*
 * Serves two kinds of button in the colour pop-up, told apart by control id: the default button
 * with a text, and the swatches, which ask the screen for their value at each draw. A click of
 * either kind sends only the id, and the screen works out what it means.
 */
#include "Tarsen/screens/inventory/CUIControlButtonInventoryColorChoice.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/inventory/CScreenInventory.h"
#include "Tarsen/ui/CColorSwatch.h"
#include "Tarsen/ui/CUIManager.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr DWORD COLORCHOICE_DEFAULT_TEXT = 33479;

} // namespace

CUIControlButtonInventoryColorChoice::CUIControlButtonInventoryColorChoice(CUIPanel* pPanel,
                                                                           const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    // The default button never gets a swatch cell, which is why Draw has to leave early for it.
    if (m_nID == CScreenInventory::COLOR_DEFAULT_BUTTON)
        SetText(FetchString(COLORCHOICE_DEFAULT_TEXT));
    else
        m_cSwatch.SetResRefDoubleSize(CResRef("COLGRAD"), GetManager() != nullptr && GetManager()->m_bDoubleSize);
}

BOOL CUIControlButtonInventoryColorChoice::Draw(const RECT& rClip)
{
    if (m_nID == CScreenInventory::COLOR_DEFAULT_BUTTON)
        return CUIControlButton::Draw(rClip);
    CScreenInventory* pScreen = ScreenOf<CScreenInventory>();
    if (pScreen == nullptr)
        return TRUE;
    const LONG nValue = pScreen->GetColorChoiceValue(m_nID);
    // A swatch does not call the base Draw, so a choice without a value leaves nothing drawn, not
    // even a frame.
    if (nValue >= 0)
        CColorSwatch::Draw(*this, m_cSwatch, m_cPalette, m_bPressed ? 3 : 2, nValue, rClip);
    return TRUE;
}

void CUIControlButtonInventoryColorChoice::OnLButtonClick(LONG x, LONG y)
{
    CScreenInventory* pScreen = ScreenOf<CScreenInventory>();
    SN_ASSERT(pScreen != nullptr, "pInventory != NULL");
    CCriticalSectionGuard guard(GetManager()->m_csLock);
    pScreen->OnColorChoice(m_nID);
}
