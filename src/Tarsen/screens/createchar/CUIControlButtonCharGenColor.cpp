/*
 * Draws and handles the swatches and the default button of the colour choice pop-up. The
 * constructor sets either a caption or a swatch image by control id. Drawing asks the creation
 * screen which colour part is current, and GetColor turns id and part into a colour value. A click
 * only passes the id to the screen.
 */
#include "Tarsen/screens/createchar/CUIControlButtonCharGenColor.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "Tarsen/ui/CColorSwatch.h"
#include "Tarsen/ui/CUIManager.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/res/C2daTable.h"

namespace {

constexpr DWORD CHARGENCOLOR_DEFAULT_TEXT = 33479;
// Ids below this are shifted up by 36, and ids from here on are shifted down by 10.
constexpr DWORD CHARGENCOLOR_FIRST_DARK = 31; // swatches 31-33 give 21-23

} // namespace

CUIControlButtonCharGenColor::CUIControlButtonCharGenColor(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    // Id 34 is neither a swatch nor the default button, so it fails this check.
    SN_ASSERT(m_nID <= CUICONTROLBUTTONCHARGENCOLOR_LAST_COLOR || m_nID == CUICONTROLBUTTONCHARGENCOLOR_DEFAULT,
              "m_id <= CRESUI_CONTROLBUTTONID_CHARGEN_COLOR_LASTCOLOR");
    if (m_nID == CUICONTROLBUTTONCHARGENCOLOR_DEFAULT)
        SetText(FetchString(CHARGENCOLOR_DEFAULT_TEXT));
    else
        m_cSwatch.SetResRefDoubleSize(CResRef("COLGRAD"), GetManager() != nullptr && GetManager()->m_bDoubleSize);
}

// The table is read only for parts 3 and 6; parts 1 and 2 work from the id alone.
LONG CUIControlButtonCharGenColor::GetColor(DWORD nControlId, BYTE nPart, const C2daTable& partTable)
{
    if (nControlId > CUICONTROLBUTTONCHARGENCOLOR_LAST_COLOR)
        return -1;
    switch (nPart) {
    case 1:
    case 2:
        // Id 0 gives 36 and id 30 gives 66; then id 31 gives 21 and id 33 gives 23.
        return nControlId < CHARGENCOLOR_FIRST_DARK ? (LONG)nControlId + 36 : (LONG)nControlId - 10;
    case 3:
    case 6:
        // A table of 20 rows gives colours to ids 0-19; ids 20-33 get -1 and so no swatch.
        if ((int)nControlId >= partTable.GetHeight())
            return -1;
        // Column 0 holds the colour; a table with rows but no columns falls back to its default
        // value.
        return partTable.GetWidth() > 0 ? partTable.GetInt(0, (int)nControlId) : C2daTable::ToInt(partTable.GetDefault());
    default:
        SN_ASSERT(FALSE, "FALSE");
        return -1;
    }
}

BOOL CUIControlButtonCharGenColor::Draw(const RECT& rClip)
{
    // The default button has no swatch loaded, so it is drawn as a plain button.
    if (m_nID == CUICONTROLBUTTONCHARGENCOLOR_DEFAULT)
        return CUIControlButton::Draw(rClip);
    if (!CUIControlButton::Draw(rClip))
        return FALSE;
    CScreenCreateChar* pCreateChar = ScreenOf<CScreenCreateChar>();
    if (pCreateChar == nullptr)
        return TRUE;
    const BYTE nPart = pCreateChar->m_nCurrentColorPart;
    const LONG nValue = GetColor(m_nID, nPart, pCreateChar->GetColorTable(nPart));
    // With -1 the button's frame stays but is left empty. The pressed state picks 3 instead of 2
    // for the swatch.
    if (nValue >= 0)
        CColorSwatch::Draw(*this, m_cSwatch, m_cPalette, m_bPressed ? 3 : 2, nValue, rClip);
    return TRUE;
}

void CUIControlButtonCharGenColor::OnLButtonClick(LONG, LONG)
{
    CScreenCreateChar* pCreateChar = ScreenOf<CScreenCreateChar>();
    SN_ASSERT(pCreateChar != nullptr, "pCreateChar != NULL");
    if (pCreateChar != nullptr)
        pCreateChar->OnColorButton(m_nID);
}
