/*
 * Probes a DirectSound device through a small 3D buffer of its own and records in m_nFlags which
 * property sets can be written. SetEnvironment works through the interface kept from that probe,
 * so it needs an earlier Init. SetReverbMix takes just the flag from the probe and asks the
 * caller's buffer for its own interface. Release clears the flags, so both setters return FALSE
 * until another Init finds the sets.
 */
#include "sarnic/sound/CSoundEAX.h"

#include "sarnic/app/CSarnic.h"

const GUID CSOUNDEAX_GUID_VOICEMANAGER = DSPROPSETID_VoiceManager;
const GUID CSOUNDEAX_GUID_LISTENER = DSPROPSETID_EAX_ListenerProperties;
const GUID CSOUNDEAX_GUID_BUFFER = DSPROPSETID_EAX_BufferProperties;

static_assert(sizeof(CSoundEAXPreset) == 16);

DWORD CSoundEAX::Init(IDirectSound* pDevice)
{
    if (m_pProbeBuffer == nullptr) {
        if (pDevice == nullptr)
            return 0;
        WAVEFORMATEX format{};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = 1;
        format.nSamplesPerSec = 22050;
        format.nAvgBytesPerSec = 44100;
        format.nBlockAlign = 2;
        format.wBitsPerSample = 16;
        DSBUFFERDESC desc{};
        desc.dwSize = 20;
        desc.dwFlags = DSBCAPS_STATIC | DSBCAPS_CTRL3D;
        desc.dwBufferBytes = 32;
        desc.lpwfxFormat = &format;
        if (pDevice->CreateSoundBuffer(&desc, &m_pProbeBuffer, nullptr) < 0 || m_pProbeBuffer == nullptr) {
            m_pProbeBuffer = nullptr;
            return 0;
        }
    }
    if (m_pPropertySet == nullptr) {
        void* pInterface = nullptr;
        if (m_pProbeBuffer->QueryInterface(IID_IKsPropertySet, &pInterface) < 0 || pInterface == nullptr)
            return 0;
        m_pPropertySet = static_cast<IKsPropertySet*>(pInterface);
    }

    ULONG nSupport = 0;
    if (m_pPropertySet->QuerySupport(CSOUNDEAX_GUID_VOICEMANAGER, 0, &nSupport) >= 0 &&
        (nSupport & KSPROPERTY_SUPPORT_SET)) {
        m_nFlags |= CSOUNDEAX_VOICEMANAGER;
        DWORD nMode = 1;
        if (m_pPropertySet->Set(CSOUNDEAX_GUID_VOICEMANAGER, 0, nullptr, 0, &nMode, sizeof(nMode)) >= 0)
            m_nVoiceManagerMode = 1;
    }

    // Cleared before the next query, so that the answer for the previous set cannot pass for this
    // one's.
    nSupport = 0;
    if (m_pPropertySet->QuerySupport(CSOUNDEAX_GUID_LISTENER, 0, &nSupport) >= 0 &&
        (nSupport & KSPROPERTY_SUPPORT_SET)) {
        m_nFlags |= CSOUNDEAX_LISTENER;
        CSoundEAXPreset preset{};
        BOOL nEnvironment = g_pSarnic != nullptr ? g_pSarnic->GetEAXPreset(&preset, 0) : 0;
        if (m_pPropertySet->Set(CSOUNDEAX_GUID_LISTENER, 0, nullptr, 0, &preset, sizeof(preset)) >= 0)
            m_nEnvironment = (DWORD)nEnvironment;
    }

    nSupport = 0;
    if (m_pPropertySet->QuerySupport(CSOUNDEAX_GUID_BUFFER, 1, &nSupport) >= 0) {
        if (!(nSupport & KSPROPERTY_SUPPORT_SET))
            return 0;
        m_nFlags |= CSOUNDEAX_BUFFER;
    }
    return m_nFlags;
}

void CSoundEAX::Release()
{
    // The interface was obtained from the probe buffer, so it goes first; both pointers become
    // null, which makes the next Init probe afresh.
    if (m_pPropertySet != nullptr) {
        m_pPropertySet->Release();
        m_pPropertySet = nullptr;
    }
    if (m_pProbeBuffer != nullptr) {
        m_pProbeBuffer->Release();
        m_pProbeBuffer = nullptr;
    }
    m_nFlags = 0;
}

BOOL CSoundEAX::SetEnvironment(int nEnvironment)
{
    if (!(m_nFlags & CSOUNDEAX_LISTENER) || m_pPropertySet == nullptr)
        return FALSE;
    CSoundEAXPreset preset{};
    // Without an application object the zeroed preset is sent and 0 is remembered.
    BOOL nChosen = g_pSarnic != nullptr ? g_pSarnic->GetEAXPreset(&preset, nEnvironment) : 0;
    if (m_pPropertySet->Set(CSOUNDEAX_GUID_LISTENER, 0, nullptr, 0, &preset, sizeof(preset)) < 0)
        return FALSE;
    // Stored after the device has accepted the preset, so a refused set keeps the previous number.
    m_nEnvironment = (DWORD)nChosen;
    return TRUE;
}

BOOL CSoundEAX::SetReverbMix(IDirectSoundBuffer* pBuffer, float fMix)
{
    if (!(m_nFlags & CSOUNDEAX_BUFFER) || pBuffer == nullptr)
        return FALSE;
    // 1.5 becomes 1.0 and -0.5 becomes 0.0, while -1.0 passes unchanged. The negated comparison
    // also catches NaN, which fails every ordered test, and turns it into 0.0.
    if (fMix > 1.0f)
        fMix = 1.0f;
    else if (fMix != -1.0f && !(fMix >= 0.0f))
        fMix = 0.0f;
    void* pInterface = nullptr;
    if (pBuffer->QueryInterface(IID_IKsPropertySet, &pInterface) < 0 || pInterface == nullptr)
        return FALSE;
    auto* pSet = (IKsPropertySet*)pInterface;
    BOOL bOk = pSet->Set(CSOUNDEAX_GUID_BUFFER, 1, nullptr, 0, &fMix, sizeof(fMix)) >= 0;
    // QueryInterface handed over a reference, which is given back whether or not the set
    // succeeded.
    pSet->Release();
    return bOk;
}
