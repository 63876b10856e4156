/*
 * Passes each edit of a name on to the creation screen, together with the panel and control
 * numbers, so that one class can serve two pop-ups.
 */
#include "Tarsen/screens/createchar/CUIControlEditCharGenName.h"
#include "Tarsen/TarsenScreens.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "Tarsen/ui/CUIPanel.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr DWORD CHARGENNAME_EXPORT_PANEL = 21;
constexpr DWORD CHARGENNAME_EXPORT_EDIT = 7;

} // namespace

// Only the export file name edit is shortened. std::min keeps a panel file's limit if that is
// already below eight.
CUIControlEditCharGenName::CUIControlEditCharGenName(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlEdit(pPanel, pControlInfo)
{
    // A longer file name could be written but never imported.
    if (pPanel != nullptr && pPanel->m_nID == CHARGENNAME_EXPORT_PANEL && m_nID == CHARGENNAME_EXPORT_EDIT)
        m_nMaxLength = std::min(m_nMaxLength, CUICONTROLEDITCHARGENNAME_FILE_NAME_CHARACTERS);
}

void CUIControlEditCharGenName::OnKeyDown(SHORT nKey)
{
    // The base edit takes the key first, so the screen reads the text with the key applied.
    CUIControlEdit::OnKeyDown(nKey);
    if (CScreenCreateChar* pCreateChar = OwnScreenOf<CScreenCreateChar>("pCreateChar != NULL"))
        pCreateChar->OnNameEdited(m_pPanel->m_nID, m_nID);
}

void CUIControlEditCharGenName::OnEditReturn(const CString&)
{
    if (CScreenCreateChar* pCreateChar = OwnScreenOf<CScreenCreateChar>("pCreateChar != NULL"))
        pCreateChar->OnNameEdited(m_pPanel->m_nID, m_nID);
}
