/*
 * Keeps the export pop-up in step with the name being typed: both a key press and Return end in a
 * refresh of the top pop-up.
 */
#include "Tarsen/screens/character/CUIControlEditCharacterFileName.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "Tarsen/ui/CUIPanel.h"
#include "sarnic/core/SnUtil.h"

CUIControlEditCharacterFileName::CUIControlEditCharacterFileName(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlEdit(pPanel, pControlInfo)
{
}

void CUIControlEditCharacterFileName::OnKeyDown(SHORT nKey)
{
    // The base edit takes the key first, so that the refresh sees the text after the key, not
    // before it.
    CUIControlEdit::OnKeyDown(nKey);
    FollowName();
}

void CUIControlEditCharacterFileName::OnEditReturn(const CString& sText)
{
    FollowName();
}

void CUIControlEditCharacterFileName::FollowName()
{
    // The done button follows the typed name; the list of files, when it comes, loses its choice.
    CScreenCharacter* pCharacter = OwnScreenOf<CScreenCharacter>("pCharacter != NULL");
    // Without an open pop-up there is nothing to refresh.
    if (pCharacter != nullptr && pCharacter->GetTopPopup() != nullptr)
        pCharacter->RefreshTopPopup();
}
