// The connection screen's protocol: the codes and their provider types, pop-up 1 with its
// toggles and done action, the last protocol restored at start-up with its modem or serial
// settings, and TCP/IP chosen by "+host" and "+connect". Providers here are the none provider
// and TCP/IP; a type the table does not know is passed over.
#include "Tarsen/screens/connection/CScreenConnection.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/screens/connection/CUIControlButtonConnectionProtocolChoice.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "platform/Profile.h"
#include "sarnic/core/SnSettings.h"
#include "sarnic/video/CVidMode.h"

namespace {

// The PROTOCOL_CHOICE values are control ids, not protocol codes: control 0 is code 1 (IPX),
// control 1 is code 2 (TCP/IP) and control 10 is code 0 (none). OnProtocolChoice does the mapping.
constexpr DWORD PROTOCOL_CHOICE_IPX = 0;
constexpr DWORD PROTOCOL_CHOICE_TCPIP = 1;
constexpr DWORD PROTOCOL_CHOICE_NONE = 10;
constexpr DWORD PROTOCOL_DONE_BUTTON = 6;
constexpr DWORD PROTOCOL_SCROLL_BAR = 8;
constexpr DWORD PROTOCOL_TEXT = 7;
constexpr DWORD PROTOCOL_STRREF_TEXT = 11316;
// The default port and baud rate serve twice: when the key is missing from the settings and when
// the network refuses the stored value.
constexpr DWORD PROTOCOL_DEFAULT_PORT = 1;
constexpr DWORD PROTOCOL_DEFAULT_BAUD = 38400;
constexpr BYTE PROTOCOL_KIND_ADDRESS = 2;
constexpr DWORD PROTOCOL_STRREF_CONNECTING = 20274;

LPCSTR ProtocolIniFile()
{
    // The leading ".\" matters in the fallback: the Windows profile functions look for a bare file
    // name in the Windows directory, not in the current one.
    return g_pSarnic != nullptr ? g_pSarnic->GetIniFileName() : ".\\Velkara2.ini";
}

// The code of a "Last Protocol Used" text: its first character "0" to "4", else 0.
LONG ProtocolCode(LPCSTR pszText)
{
    // Only the first character counts: "2" and "27" both give 2, while "7" and an empty text give
    // 0. The pointer must not be null.
    return pszText[0] >= '0' && pszText[0] <= '4' ? pszText[0] - '0' : 0;
}

// The provider type of a protocol code; -1 for none.
int ProtocolWantedType(LONG nProtocol)
{
    // The reverse of ProtocolOfType; a code added to one needs its match in the other, or a saved
    // protocol will not come back as the same choice.
    switch (nProtocol) {
    case 0:
        return CNetwork::PROVIDER_NULL;
    case 1:
        return CNetwork::PROVIDER_IPX;
    case 2:
        return CNetwork::PROVIDER_TCPIP;
    case 3:
        return CNetwork::PROVIDER_MODEM;
    case 4:
        return CNetwork::PROVIDER_SERIAL;
    default:
        return -1;
    }
}

// The protocol code of a provider type; -1 for a type the screen does not know.
LONG ProtocolOfType(int nType)
{
    switch (nType) {
    case CNetwork::PROVIDER_NULL:
        return 0;
    case CNetwork::PROVIDER_IPX:
        return 1;
    case CNetwork::PROVIDER_SERIAL:
        return 4;
    case CNetwork::PROVIDER_MODEM:
        return 3;
    case CNetwork::PROVIDER_TCPIP:
        return 2;
    default:
        return -1;
    }
}

void WriteLastProtocol(LONG nProtocol)
{
    // One character holds the code, so 2 is written as "2". This works for a single digit only,
    // and ProtocolCode reads back just 0 to 4.
    const char szCode[2] = {(char)('0' + nProtocol), 0};
    WritePrivateProfileStringA(SN_SECTION_MULTIPLAYER, SN_KEY_LAST_PROTOCOL_USED, szCode, ProtocolIniFile());
}

// Selects every provider of the type in turn (the last stays), writing the code each time;
// FALSE when none has it.
BOOL SelectProtocolProviders(CNetwork& network, int nWanted, LONG nProtocol)
{
    BOOL bSelected = FALSE;
    for (int i = 0; i < network.GetNumServiceProviders(); ++i) {
        int nType = -1;
        // The tests run in this order so that a provider is selected only after its type is known
        // to match.
        if (!network.GetServiceProviderType(i, nType) || nType != nWanted || !network.SelectServiceProvider(i))
            continue;
        // Written only after a selection succeeds, so a protocol without a usable provider does
        // not replace the one saved before.
        WriteLastProtocol(nProtocol);
        bSelected = TRUE;
    }
    return bSelected;
}

CUIControlButtonConnectionProtocolChoice* ProtocolToggle(CUIPanel* pPanel, DWORD nId)
{
    // Null for a missing panel or control, so callers test each toggle before they use it.
    return pPanel != nullptr ? dynamic_cast<CUIControlButtonConnectionProtocolChoice*>(pPanel->GetControl(nId))
                             : nullptr;
}

} // namespace

// Reads the saved code, prepares the modem or serial line where the code needs it, and then
// selects the provider. m_nProtocol takes the code only if that selection succeeds.
void CScreenConnection::RestoreLastProtocol()
{
    if (g_pSarnic == nullptr)
        return;
    CNetwork& network = g_pSarnic->cNetwork;
    m_nProtocol = 0;
    char szValue[16] = {};
    // A launch to host or join forces TCP/IP, whatever protocol was saved last.
    if (g_pSarnic->m_bLaunchHost || g_pSarnic->m_bLaunchJoin)
        szValue[0] = '2';
    else
        GetPrivateProfileStringA(SN_SECTION_MULTIPLAYER, SN_KEY_LAST_PROTOCOL_USED, "0", szValue, sizeof(szValue),
                                 ProtocolIniFile());
    const LONG nCode = ProtocolCode(szValue);
    // Stays -1 for code 0 and for a modem that cannot be selected, and then no provider is
    // selected at all.
    int nWanted = -1;
    switch (nCode) {
    case 1:
        nWanted = CNetwork::PROVIDER_IPX;
        break;
    case 2:
        nWanted = CNetwork::PROVIDER_TCPIP;
        break;
    case 3: {
        char szModem[CSCREENCONNECTION_MAX_SETTING_LENGTH + 1] = {};
        GetPrivateProfileStringA(SN_SECTION_MULTIPLAYER, SN_KEY_MODEM_SELECTED, "", szModem, sizeof(szModem),
                                 ProtocolIniFile());
        if (szModem[0] == '\0')
            break;
        // An earlier selection is dropped first, so the test after SelectModem tells whether this
        // modem was taken and not whether an old one is still in place.
        if (network.GetSelectedModem() != -1)
            network.UnselectModem();
        network.SelectModem(network.FindModemByName(szModem));
        if (network.GetSelectedModem() != -1) {
            m_nModemIndex = network.GetSelectedModem();
            nWanted = CNetwork::PROVIDER_MODEM;
        }
        break;
    }
    case 4: {
        const DWORD nPort =
            (DWORD)GetPrivateProfileIntA(SN_SECTION_MULTIPLAYER, SN_KEY_SERIAL_PORT, PROTOCOL_DEFAULT_PORT, ProtocolIniFile());
        // A refused port falls back to 1, and the member holds the port that is to be used, not
        // the one that was stored.
        m_nSerialPort = network.SetSerialPort(nPort) ? (LONG)nPort : (LONG)PROTOCOL_DEFAULT_PORT;
        // Repeated so that the fallback also reaches the network when the stored port was refused;
        // after a success it sets the same port again.
        network.SetSerialPort((DWORD)m_nSerialPort);
        const DWORD nBaud =
            (DWORD)GetPrivateProfileIntA(SN_SECTION_MULTIPLAYER, SN_KEY_SERIAL_BAUD, PROTOCOL_DEFAULT_BAUD, ProtocolIniFile());
        // The baud rate follows the same pattern as the port: a refused rate becomes 38400 and is
        // then set again.
        m_nSerialBaud = network.SetSerialBaudRate(nBaud) ? (LONG)nBaud : (LONG)PROTOCOL_DEFAULT_BAUD;
        network.SetSerialBaudRate((DWORD)m_nSerialBaud);
        nWanted = CNetwork::PROVIDER_SERIAL;
        break;
    }
    default:
        break;
    }
    // The protocol follows the provider chosen: a code whose provider this machine lacks
    // (modem and serial never are here) stays none.
    if (nWanted >= 0 && SelectProtocolProviders(network, nWanted, nCode))
        m_nProtocol = nCode;
}

// Returns TRUE once TCP/IP is selected. Otherwise it leaves m_nProtocol alone, raises the message
// pop-up and returns FALSE, so the caller need not report the failure.
BOOL CScreenConnection::SelectTCPIPForHost()
{
    if (g_pSarnic == nullptr)
        return FALSE;
    CNetwork& network = g_pSarnic->cNetwork;
    for (int i = 0; i < network.GetNumServiceProviders(); ++i) {
        int nType = -1;
        if (network.GetServiceProviderType(i, nType) && nType == CNetwork::PROVIDER_TCPIP &&
            network.SelectServiceProvider(i)) {
            // The first provider that can be selected ends the search, whereas
            // SelectProtocolProviders goes on through the rest.
            m_nProtocol = 2;
            WriteLastProtocol(2);
            return TRUE;
        }
    }
    // The lock is needed only for the message and its pop-up, so the provider search above runs
    // without it.
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    SetMessage(CSCREENCONNECTION_MESSAGE_NO_TCPIP, CSCREENCONNECTION_STRREF_NO_TCPIP, CSCREENCONNECTION_STRREF_DONE);
    SummonPopup(CSCREENCONNECTION_MESSAGE_POPUP);
    return FALSE;
}

void CScreenConnection::ConnectFromCommandLine()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    if (pApp == nullptr)
        return;
    if (SelectTCPIPForHost()) {
        // Cleared on both paths, so a failed TCP/IP selection also counts as the first connection
        // having been handled.
        pApp->m_bFirstConnection = 0;
        CString sAddress;
        {
            // The lock covers only the clean-up of the address, the pop-up and the pointer, and is
            // released before the network calls below.
            CCriticalSectionGuard guard(m_cUIManager.m_csLock);
            // The address is outside input: cleaned and bounded before it is used or stored.
            sAddress = CleanSetting(pApp->GetCommandLineAddress());
            SetMessage(CSCREENCONNECTION_MESSAGE_CONNECTING, PROTOCOL_STRREF_CONNECTING);
            SummonPopup(CSCREENCONNECTION_WAIT_POPUP);
            if (pApp->cVideo.GetCurrentVidMode() != nullptr)
                pApp->cVideo.GetCurrentVidMode()->m_bPointerEnabled = FALSE;
        }
        if (pApp->m_pObjectGame != nullptr)
            pApp->m_pObjectGame->YieldAreaLock(FALSE);
        CNetwork& network = pApp->cNetwork;
        if (network.GetConnectionInitialized())
            network.EnumerateSessions(TRUE, FALSE);
        // The address is set before the connection is initialised, and the same cleaned text is
        // then saved to the settings.
        network.SetTCPIPAddress(sAddress);
        network.InitializeConnection(TRUE);
        WritePrivateProfileStringA(SN_SECTION_MULTIPLAYER, SN_KEY_TCPIP_ADDRESS, sAddress, ProtocolIniFile());
        StartDeferredOperation(0, PROTOCOL_KIND_ADDRESS, 1);
    } else {
        pApp->m_bFirstConnection = 0;
    }
    // Input is enabled on either path, because the player must be able to close the message pop-up
    // when TCP/IP is not available.
    m_bInputEnabled = 1;
}

void CScreenConnection::ResetProtocolPopup()
{
    m_nProtocol = 0;
    if (g_pSarnic != nullptr) {
        CNetwork& network = g_pSarnic->cNetwork;
        // A negative index means that no provider is selected, and then the saved code is shown.
        // Otherwise the provider in use decides, so a TCP/IP provider shows code 2 whatever the
        // settings say.
        if (network.GetServiceProvider() < 0) {
            char szValue[16] = {};
            GetPrivateProfileStringA(SN_SECTION_MULTIPLAYER, SN_KEY_LAST_PROTOCOL_USED, "", szValue, sizeof(szValue),
                                     ProtocolIniFile());
            m_nProtocol = ProtocolCode(szValue);
        } else {
            const LONG nProtocol = ProtocolOfType(GetSelectedProviderType());
            // A provider type without a code is shown as none.
            m_nProtocol = nProtocol >= 0 ? nProtocol : 0;
        }
    }
    // Kept for OnCancelButtonClick. If the pop-up opens on code 2 and the player picks none,
    // m_nProtocol becomes 0 and a cancel puts the 2 back.
    m_nProtocolShown = m_nProtocol;
    SetPopupText(CSCREENCONNECTION_PROTOCOL_POPUP, PROTOCOL_TEXT, PROTOCOL_STRREF_TEXT);
}

void CScreenConnection::UpdateProtocolPopup()
{
    CUIPanel* pPanel = GetPanel(CSCREENCONNECTION_PROTOCOL_POPUP);
    if (pPanel == nullptr)
        return;
    m_pWheelScrollBar = dynamic_cast<CUIControlScrollBar*>(pPanel->GetControl(PROTOCOL_SCROLL_BAR));
    CUIControlButtonConnectionProtocolChoice* pIpx = ProtocolToggle(pPanel, PROTOCOL_CHOICE_IPX);
    CUIControlButtonConnectionProtocolChoice* pTcpIp = ProtocolToggle(pPanel, PROTOCOL_CHOICE_TCPIP);
    CUIControlButtonConnectionProtocolChoice* pNone = ProtocolToggle(pPanel, PROTOCOL_CHOICE_NONE);
    // IPX and TCP/IP start out disabled, and the loop below enables each only if a provider of its
    // type is found.
    if (pIpx != nullptr)
        pIpx->SetEnabled(FALSE);
    if (pTcpIp != nullptr)
        pTcpIp->SetEnabled(FALSE);
    if (g_pSarnic != nullptr) {
        const CNetwork& network = g_pSarnic->cNetwork;
        for (int i = 0; i < network.GetNumServiceProviders(); ++i) {
            // Starts at -1 so that a provider whose type cannot be read matches neither choice.
            int nType = -1;
            network.GetServiceProviderType(i, nType);
            // Modem and serial get no choice; a type the table does not know is passed over.
            if (nType == CNetwork::PROVIDER_IPX && pIpx != nullptr)
                pIpx->SetEnabled(TRUE);
            else if (nType == CNetwork::PROVIDER_TCPIP && pTcpIp != nullptr)
                pTcpIp->SetEnabled(TRUE);
        }
    }
    // None needs no provider from the loop, so it can always be chosen.
    if (pNone != nullptr)
        pNone->SetEnabled(TRUE);
    // Protocols 3 and 4 (modem, serial) have no toggle: none is shown selected.
    for (auto* pToggle : {pIpx, pTcpIp, pNone})
        if (pToggle != nullptr)
            pToggle->SetSelected(FALSE);
    // All toggles were cleared just above, so at most one ends up selected.
    if (m_nProtocol == 0 && pNone != nullptr)
        pNone->SetSelected(TRUE);
    else if (m_nProtocol == 1 && pIpx != nullptr)
        pIpx->SetSelected(TRUE);
    else if (m_nProtocol == 2 && pTcpIp != nullptr)
        pTcpIp->SetSelected(TRUE);
    // IsDoneEnabled looks at the top pop-up, so the button is left alone while another pop-up
    // covers this one.
    if (GetTopPopup() == pPanel)
        if (auto* pDone = dynamic_cast<CUIControlButton*>(pPanel->GetControl(PROTOCOL_DONE_BUTTON)))
            pDone->SetEnabled(IsDoneEnabled());
}

// Changes only the code and the toggles. The provider is not switched until DoneProtocolPopup,
// which is why a cancel only has to restore the code.
void CScreenConnection::OnProtocolChoice(DWORD nControlId)
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    switch (nControlId) {
    case PROTOCOL_CHOICE_IPX:
        m_nProtocol = 1;
        break;
    case PROTOCOL_CHOICE_TCPIP:
        m_nProtocol = 2;
        break;
    case PROTOCOL_CHOICE_NONE:
        m_nProtocol = 0;
        break;
    default:
        LogPrintf("Connection: the protocol pop-up has no choice %u\n", nControlId);
        // An unknown control leaves the current choice as it was and skips the update.
        return;
    }
    UpdatePopup(CSCREENCONNECTION_PROTOCOL_POPUP);
}

// Puts the chosen code into effect. The pop-up closes for none, or when a provider of the wanted
// type could be selected; otherwise it stays open and the player can choose again.
void CScreenConnection::DoneProtocolPopup()
{
    if (g_pSarnic == nullptr)
        return;
    CNetwork& network = g_pSarnic->cNetwork;
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    const int nWanted = ProtocolWantedType(m_nProtocol);
    // A code outside 0 to 4 has no provider type, so nothing is selected or saved and the pop-up
    // stays open.
    if (nWanted < 0)
        return;
    // None goes straight to the provider at index 0 and does not search by type.
    if (nWanted == CNetwork::PROVIDER_NULL) {
        network.SelectServiceProvider(0);
        WriteLastProtocol(m_nProtocol);
        DismissPopup();
    } else if (SelectProtocolProviders(network, nWanted, m_nProtocol)) {
        DismissPopup();
    }
    // The previous provider's connection goes on the next frame.
    if (network.GetConnectionInitialized() && m_bBackgroundEnumeration)
        m_bReleaseRequest = 1;
}
