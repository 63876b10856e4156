/*
 * An edit for a character's file name that, after each key and each entered line, has the
 * character screen refresh its top popup, so the popup keeps up with the text.
 */
#include "Tarsen/ui/CUIControlEditCharacterFileName.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenCharacter.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "sarnic/core/SnUtil.h"

namespace {

CScreenCharacter* RecordFileNameScreen()
{
    // Null without the application object as well as without a character screen, so the caller
    // tests it again after the assert.
    CScreenCharacter* pCharacter = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenCharacter : nullptr;
    SN_ASSERT(pCharacter != nullptr, "pCharacter != NULL");
    return pCharacter;
}

} // namespace

CUIControlEditCharacterFileName::CUIControlEditCharacterFileName(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlEdit(pPanel, pControlInfo)
{
}

void CUIControlEditCharacterFileName::OnKeyDown(SHORT nKey)
{
    // The base handles the key first, so the refresh follows any change of the text.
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
    CScreenCharacter* pCharacter = RecordFileNameScreen();
    if (pCharacter != nullptr && pCharacter->GetTopPopup() != nullptr)
        pCharacter->RefreshTopPopup();
}

CREATEGAMECONTROL_REGISTER(CUIControlEditCharacterFileName);
