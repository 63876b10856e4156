// The service providers and the connection. The table holds the null provider, which runs
// sessions without a network, and TCP/IP, which runs them on the session service on ENet.
// There are no modem, serial or IPX services here: the modem list is valid and always empty,
// and the serial settings keep their checks for the settings that name them.
#include "sarnic/network/CNetwork.h"

#include <algorithm>

#include "platform/CCriticalSectionGuard.h"
#include "platform/CEnetSession.h"

namespace {

constexpr DWORD NETWORK_BAUD_RATES[] = {14400, 19200, 38400, 56000, 57600, 115200, 128000, 256000};

} // namespace

// Closes any open session and drops the old service before building the table. The selection is
// cleared, so SelectServiceProvider must follow before InitializeConnection can succeed.
BOOL CNetwork::EnumerateServiceProviders()
{
    ReleaseDirectPlay();
    if (!CreateDirectPlay())
        return FALSE;
    m_bProvidersListed = TRUE;
    m_nServiceProvider = -1;
    // The null provider must stay at index 0: the send methods compare m_nServiceProvider with 0
    // to recognise it.
    m_aProviders[0] = CProvider();
    m_aProviders[1].sName = "TCP/IP";
    m_aProviders[1].nType = PROVIDER_TCPIP;
    m_nProviders = 2;
    // EnumerateModems is called for its resetting of the list; its result does not affect this
    // one.
    return EnumerateModems() || TRUE;
}

BOOL CNetwork::SelectServiceProvider(int nIndex)
{
    if (!m_bProvidersListed || nIndex < 0 || nIndex >= m_nProviders)
        return FALSE;
    m_nServiceProvider = nIndex;
    // A network thread idling in a session of the null provider services the next at once.
    SetEvent(m_hWake);
    return TRUE;
}

BOOL CNetwork::GetServiceProviderType(int nIndex, int& nType) const
{
    // Set before the check, so a bad index still leaves a defined type in nType.
    nType = PROVIDER_NULL;
    if (nIndex < 0 || nIndex >= m_nProviders)
        return FALSE;
    nType = m_aProviders[nIndex].nType;
    return TRUE;
}

// Copies CDATAGRAMSESSION_GUID_BYTES bytes, so pGuid must point to at least that many.
void CNetwork::SetApplicationGUID(const BYTE* pGuid)
{
    for (int i = 0; i < CDATAGRAMSESSION_GUID_BYTES; ++i)
        m_guidApplication.aBytes[i] = pGuid[i];
}

BOOL CNetwork::EnumerateModems()
{
    m_bModemsValid = TRUE;
    m_aModems.clear();
    // An index into the old list would mean nothing in the new one.
    m_nModemSelected = -1;
    return IsModemInstalled();
}

BOOL CNetwork::SelectModem(int nIndex)
{
    if (!m_bModemsValid || nIndex < 0 || nIndex >= (int)m_aModems.size())
        return FALSE;
    m_nModemSelected = nIndex;
    return TRUE;
}

void CNetwork::UnselectModem()
{
    m_nModemSelected = -1;
}

int CNetwork::FindModemByName(const CString& sName) const
{
    if (!m_bModemsValid)
        return -1;
    auto it = std::find(m_aModems.begin(), m_aModems.end(), sName);
    return it == m_aModems.end() ? -1 : (int)(it - m_aModems.begin());
}

BOOL CNetwork::GetModemName(int nIndex, CString& sName) const
{
    if (!m_bModemsValid || nIndex < 0 || nIndex >= (int)m_aModems.size())
        return FALSE;
    sName = m_aModems[nIndex];
    return TRUE;
}

BOOL CNetwork::SetSerialPort(DWORD nPort)
{
    if (nPort < 1 || nPort > 4)
        return FALSE;
    m_nSerialPort = nPort;
    return TRUE;
}

BOOL CNetwork::SetSerialBaudRate(DWORD nRate)
{
    // Only an exact match with the table is taken; otherwise the previous rate stays.
    if (std::find(std::begin(NETWORK_BAUD_RATES), std::end(NETWORK_BAUD_RATES), nRate) == std::end(NETWORK_BAUD_RATES))
        return FALSE;
    m_nBaudRate = nRate;
    return TRUE;
}

// Does nothing when a service already exists, so it may be called repeatedly. m_pService owns the
// object and m_pDatagramSession only points to it.
BOOL CNetwork::CreateDirectPlay()
{
    CCriticalSectionGuard guard(m_csDatagram);
    if (m_pService != nullptr)
        return TRUE;
    m_pService = m_fnCreateService ? m_fnCreateService() : std::make_unique<CEnetSession>();
    m_pDatagramSession = m_pService.get();
    // Arrivals signal the same event that AddMessageToWindow sets, so one wait covers both
    // incoming datagrams and newly queued messages.
    if (m_pService != nullptr)
        m_pService->SetArrivalEvent(m_hWake);
    return m_pService != nullptr;
}

void CNetwork::ReleaseDirectPlay()
{
    // The session is closed while its service still exists, and before the datagram lock is taken
    // here.
    if (m_bSessionOpen)
        CloseSessionImmediate();
    CCriticalSectionGuard guard(m_csDatagram);
    // Cleared before the reset so that it never points to a destroyed service. A session pointer
    // that is not our service is left alone.
    if (m_pDatagramSession == m_pService.get())
        m_pDatagramSession = nullptr;
    m_pService.reset();
    m_bConnectionInitialized = FALSE;
}

// Needs a selected provider: -1, as left by the enumeration, fails. The null provider counts as
// connected at once, without a service.
BOOL CNetwork::InitializeConnection(BOOL bHosting)
{
    if (m_nServiceProvider < 0 || m_nServiceProvider >= m_nProviders)
        return FALSE;
    if (NullProvider()) {
        m_bConnectionInitialized = TRUE;
        return TRUE;
    }
    if (!CreateDirectPlay())
        return FALSE;
    const WORD nPort = m_fnGetPort ? m_fnGetPort() : 0;
    CCriticalSectionGuard guard(m_csDatagram);
    m_bConnectionInitialized =
        m_pDatagramSession != nullptr && m_pDatagramSession->InitializeConnection(m_sTcpIpAddress, nPort, bHosting);
    return m_bConnectionInitialized;
}

// Leaves sAddress empty when there is no host, no session or no address for the host.
void CNetwork::GetHostAddress(CString& sAddress)
{
    sAddress.Empty();
    const DWORD nHost = m_nHostPlayerId.load();
    CCriticalSectionGuard guard(m_csDatagram);
    if (nHost != 0 && m_pDatagramSession != nullptr && m_pDatagramSession->GetPlayerAddress(nHost, m_sHostAddress))
        sAddress = m_sHostAddress;
}
