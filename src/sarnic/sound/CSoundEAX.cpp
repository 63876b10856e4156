#include "sarnic/sound/CSoundEAX.h"

#include "sarnic/app/CSarnic.h"

const GUID CSOUNDEAX_GUID_VOICEMANAGER = {0x62A69BAE, 0xDF9D, 0x11D1, {0x99, 0xA6, 0x00, 0xC0, 0x4F, 0xC9, 0x9D, 0x46}};
const GUID CSOUNDEAX_GUID_LISTENER = {0x4A4E6FC1, 0xC341, 0x11D1, {0xB7, 0x3A, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const GUID CSOUNDEAX_GUID_BUFFER = {0x4A4E6FC0, 0xC341, 0x11D1, {0xB7, 0x3A, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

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
