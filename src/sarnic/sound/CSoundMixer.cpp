#include "sarnic/sound/CSoundMixer.h"

#include "sarnic/app/CSarnic.h"

CSoundMixer::~CSoundMixer()
{
    CleanUp();
}

BOOL CSoundMixer::Init(HWND /*hWnd*/, int /*nBuffers*/, int /*nMaxChannel*/)
{
    if (m_pDevice == nullptr && DirectSoundCreate(nullptr, &m_pDevice, nullptr) < 0)
        m_pDevice = nullptr;
    if (m_pDevice == nullptr)
        return FALSE;
    if (g_pSarnic != nullptr) {
        g_pSarnic->m_csSound.Lock();
        m_nEAXFlags = m_cSoundEAX.Init(m_pDevice);
        g_pSarnic->m_csSound.Unlock();
        // FIXME: the 3D listener (made only with the listener reverb) comes with positional sound.
        g_pSarnic->LoadMusicList();
    }
    m_bInitialized = TRUE;
    return TRUE;
}

void CSoundMixer::CleanUp()
{
    m_bInitialized = FALSE;
    m_cSoundEAX.Release();
    if (m_pDevice != nullptr) {
        m_pDevice->Release();
        m_pDevice = nullptr;
    }
    m_nCurrentSong = -1;
    m_aSongs.clear();
}

void CSoundMixer::StopMusic(BOOL /*bNow*/)
{
    m_nLastSong = m_nCurrentSong.exchange(-1);
}

void CSoundMixer::StartSong(int nSong, int /*nTransition*/)
{
    m_nCurrentSong = nSong < 0 ? -1 : nSong;
}

void CSoundMixer::Service()
{
    ++m_nServiceCount;
}

void CSoundMixer::InitSonglist(int nSongs, const CString* pSongs)
{
    m_aSongs.clear();
    for (int i = 0; i < nSongs && pSongs != nullptr; ++i)
        m_aSongs.push_back(pSongs[i]);
}

void CSoundMixer::SetChannelMode(int nChannel, int nMode)
{
    if (nChannel >= 0 && nChannel < CSOUNDMIXER_CHANNELS && nMode >= 0 && nMode <= 3)
        m_aChannelModes[nChannel] = nMode;
}

void CSoundMixer::SetChannelVolume(int nChannel, int nVolume)
{
    if (nChannel >= 0 && nChannel < CSOUNDMIXER_CHANNELS && nVolume >= 0 && nVolume <= 100)
        m_aChannelVolumes[nChannel] = nVolume;
}
