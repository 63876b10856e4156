/*
 * Ties control ids to a colour and a tooltip through one table: the constructor takes the tooltip
 * from it, Draw and the click the colour. The value shown is asked of the screen at each draw, so
 * the button holds no copy to keep up to date.
 */
#include "Tarsen/screens/inventory/CUIControlButtonInventoryColor.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/screens/inventory/CScreenInventory.h"
#include "Tarsen/ui/CColorSwatch.h"
#include "Tarsen/ui/CUIManager.h"
#include "platform/Log.h"
#include "platform/Rect.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"

namespace {

constexpr LPCSTR COLOR_CELL = "COLGRAD";

struct CColorButtonRow {
    DWORD nId;
    int nColor;
    DWORD nToolTip;
};
// Control 62 stands for colour 2, so GetColor(62) gives 2 and its click calls OnColorButton(2). A
// control id without a row gets no tooltip and colour 0.
constexpr CColorButtonRow COLOR_BUTTONS[] = {{62, 2, 12007}, {63, 1, 12008}, {82, 6, 37560}, {83, 3, 37559}};

} // namespace

CUIControlButtonInventoryColor::CUIControlButtonInventoryColor(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    for (const CColorButtonRow& row : COLOR_BUTTONS)
        if (row.nId == m_nID)
            SetToolTip(row.nToolTip, CUICONTROL_NO_STRREF, CUICONTROL_NO_STRREF);
    m_cSwatch.SetResRefDoubleSize(CResRef(COLOR_CELL), GetManager() != nullptr && GetManager()->m_bDoubleSize);
}

int CUIControlButtonInventoryColor::GetColor(DWORD nId)
{
    for (const CColorButtonRow& row : COLOR_BUTTONS)
        if (row.nId == nId)
            return row.nColor;
    return 0;
}


BOOL CUIControlButtonInventoryColor::Draw(const RECT& rClip)
{
    CUIControlButton::Draw(rClip);
    CScreenInventory* pScreen = ScreenOf<CScreenInventory>();
    if (pScreen == nullptr)
        return TRUE;
    const LONG nValue = pScreen->GetMemberColor(GetColor(m_nID));
    // A negative value means there is no colour to show; the frame is then drawn alone.
    if (nValue >= 0)
        CColorSwatch::Draw(*this, m_cSwatch, m_cPalette, m_bPressed ? 1 : 0, nValue, rClip);
    return TRUE;
}

void CUIControlButtonInventoryColor::OnLButtonClick(LONG x, LONG y)
{
    CScreenInventory* pScreen = ScreenOf<CScreenInventory>();
    SN_ASSERT(pScreen != nullptr, "pInventory != NULL");
    pScreen->OnColorButton(GetColor(m_nID));
}
