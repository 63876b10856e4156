/*
 * Ties an edit to one key of the settings file by its kind. Construction reads and cleans the
 * value, taking focus marks a non-empty text as offered, the next key either replaces or keeps it,
 * and Enter writes it back. Each key also refreshes the pop-up the edit lies in.
 */
#include "Tarsen/screens/connection/CUIControlEditConnectionSetting.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/Log.h"
#include "platform/Profile.h"
#include "sarnic/core/SnSettings.h"

namespace {

constexpr int CONNECTIONSETTING_PASSWORD = 1;
constexpr int CONNECTIONSETTING_ADDRESS = 3;

// Falls back to a fixed relative path while there is no application object, so reading and writing
// use the same file in either case.
LPCSTR ConnectionSettingIniFile()
{
    return g_pSarnic != nullptr ? g_pSarnic->GetIniFileName() : ".\\Velkara2.ini";
}

} // namespace

LPCSTR CUIControlEditConnectionSetting::KeyOfKind(int nKind)
{
    switch (nKind) {
    case 0:
        return SN_KEY_SESSION_NAME;
    case 1:
        return SN_KEY_SESSION_PASSWORD;
    case 2:
        return SN_KEY_PLAYER_NAME;
    case 3:
        return SN_KEY_TCPIP_ADDRESS;
    case 4:
        return SN_KEY_PHONE_NUMBER;
    default:
        return nullptr;
    }
}

CUIControlEditConnectionSetting::CUIControlEditConnectionSetting(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo,
                                                                 int nKind)
    : CUIControlEdit(pPanel, pControlInfo), m_nKind(nKind)
{
    SetMasked(nKind == CONNECTIONSETTING_PASSWORD);
    LPCSTR pszKey = KeyOfKind(nKind);
    if (pszKey == nullptr) {
        LogPrintf("Connection screen: an edit of no setting kind %d\n", nKind);
        return;
    }
    CString sValue;
    // An address from the command line wins over the stored one, but only for the address edit and
    // only when the launch asked to join.
    if (nKind == CONNECTIONSETTING_ADDRESS && g_pSarnic != nullptr && g_pSarnic->m_bLaunchJoin) {
        sValue = g_pSarnic->GetCommandLineAddress();
    } else {
        char szValue[CSCREENCONNECTION_MAX_SETTING_LENGTH + 1] = {};
        GetPrivateProfileStringA(SN_SECTION_MULTIPLAYER, pszKey, "", szValue, sizeof(szValue),
                                 ConnectionSettingIniFile());
        sValue = szValue;
    }
    // The settings file and the command line are outside input.
    sValue = CScreenConnection::CleanSetting(sValue);
    if (!sValue.IsEmpty())
        SetText(sValue);
}

void CUIControlEditConnectionSetting::SetFocus()
{
    CUIControlEdit::SetFocus();
    m_bOffered = !GetText().IsEmpty();
}

void CUIControlEditConnectionSetting::OnKeyDown(SHORT nKey)
{
    if (m_bOffered) {
        m_bOffered = FALSE;
        // The old text is cleared before the base class handles the key, so the typed character
        // lands in an empty edit: with "Anna" offered, typing B leaves "B". The offer ends with
        // the first key, whichever it is.
        if (KeyToByte(nKey, ShiftHeld(), CapsLockOn(), m_nLetterCase, m_nInputKind) >= 0)
            SetText(CString());
    }
    CUIControlEdit::OnKeyDown(nKey);
    CScreenConnection* pConnection = ScreenOf<CScreenConnection>();
    if (pConnection == nullptr || m_pPanel == nullptr)
        return;
    // Typing an address drops the session chosen in the list beside it.
    if (m_pPanel->m_nID == CSCREENCONNECTION_ADDRESS_POPUP)
        pConnection->m_nSessionIndex = -1;
    pConnection->UpdatePopup(m_pPanel->m_nID);
}

void CUIControlEditConnectionSetting::OnEditReturn(const CString& sText)
{
    LPCSTR pszKey = KeyOfKind(m_nKind);
    // The password stays in memory only.
    if (pszKey == nullptr || m_nKind == CONNECTIONSETTING_PASSWORD)
        return;
    WritePrivateProfileStringA(SN_SECTION_MULTIPLAYER, pszKey, CScreenConnection::CleanSetting(sText),
                               ConnectionSettingIniFile());
}
