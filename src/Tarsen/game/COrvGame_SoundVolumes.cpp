// The volume options on the mixer's channels: which kind of sound each channel carries.
#include "Tarsen/game/COrvGame.h"

#include "Tarsen/CTarsenSarnic.h"

namespace {

// Carries the volume options in m_cOptions to the sound mixer: music first, then the channels of
// the table by their kind, then, on request, the looping channels. The channel tables are
// constant, so the options are the one thing that differs between two calls with the same bAll.
enum class CVolumeKind { Voices, Ambients, Effects };

struct CChannelVolume {
    int nChannel;
    CVolumeKind kind;
};

constexpr CChannelVolume SOUNDVOLUMES_CHANNELS[] = {
    {0, CVolumeKind::Voices},   {1, CVolumeKind::Ambients}, {2, CVolumeKind::Effects},  {3, CVolumeKind::Effects},
    {4, CVolumeKind::Effects},  {5, CVolumeKind::Effects},  {6, CVolumeKind::Voices},   {7, CVolumeKind::Voices},
    {8, CVolumeKind::Voices},   {9, CVolumeKind::Voices},   {10, CVolumeKind::Voices},  {11, CVolumeKind::Voices},
    {12, CVolumeKind::Voices},  {13, CVolumeKind::Effects}, {14, CVolumeKind::Effects}, {15, CVolumeKind::Effects},
    {20, CVolumeKind::Effects}, {18, CVolumeKind::Effects}, {19, CVolumeKind::Effects},
};
// Kept apart from the table above because these channels change only when bAll is set; they then
// follow the ambient volume.
constexpr int SOUNDVOLUMES_LOOPING_CHANNELS[] = {16, 17};

} // namespace

void COrvGame::ApplySoundVolumes(BOOL bAll)
{
    if (g_pSarnic == nullptr)
        return;
    CSoundMixer& mixer = g_pSarnic->cSoundMixer;
    mixer.SetMusicVolume(m_cOptions.m_nVolumeMusic);
    for (const CChannelVolume& channel : SOUNDVOLUMES_CHANNELS) {
        // Whatever is neither Voices nor Ambients falls through to the effects volume, so a new
        // kind needs its own branch here.
        const int nVolume = channel.kind == CVolumeKind::Voices     ? m_cOptions.m_nVolumeVoices
                            : channel.kind == CVolumeKind::Ambients ? m_cOptions.m_nVolumeAmbients
                                                                    : m_cOptions.m_nVolumeSFX;
        mixer.SetChannelVolume(channel.nChannel, nVolume);
    }
    if (bAll)
        for (int nChannel : SOUNDVOLUMES_LOOPING_CHANNELS)
            mixer.SetChannelVolume(nChannel, m_cOptions.m_nVolumeAmbients);
}
