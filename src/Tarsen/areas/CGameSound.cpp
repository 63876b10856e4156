// An ambient sound's schedule. Looping sounds follow a mask turned by one hour (the hour
// bit h of the record means "from the end of hour h" for them); periodic sounds count their
// update ticks and play the next name when the count reaches a target drawn anew each time.
#include "Tarsen/areas/CGameSound.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "platform/Random.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr DWORD SOUND_RECORD_RANGE = 0x24;
constexpr DWORD SOUND_RECORD_PITCH_VARIATION = 0x28;
constexpr DWORD SOUND_RECORD_VOLUME_VARIATION = 0x2C;
constexpr DWORD SOUND_RECORD_VOLUME = 0x2E;
constexpr DWORD SOUND_RECORD_NAMES = 0x30;
constexpr DWORD SOUND_RECORD_NAME_COUNT = 0x80;
constexpr DWORD SOUND_RECORD_INTERVAL = 0x84;
constexpr DWORD SOUND_RECORD_DEVIATION = 0x88;
constexpr DWORD SOUND_RECORD_HOURS = 0x8C;
constexpr DWORD SOUND_RECORD_FLAGS = 0x90;
constexpr DWORD TICKS_PER_SECOND = 15;
constexpr DWORD SOUND_TICKS_PER_DAY = 108000;
constexpr DWORD SOUND_TICKS_PER_HOUR = 4500;

} // namespace

// Bits 0 to 23 stand for the hours. ShouldUpdate tests this mask for a looping sound and the
// record's own mask for a periodic one, so m_dwHours must stay unturned.
DWORD CGameSound::AdjustedHours(DWORD dwHours)
{
    const DWORD dwTurned = SnRotateBits(dwHours, 24, 1);
    // Hours 6 to 17 after the turn are answered as hours 7 to 21.
    if (dwTurned == 0x0003FFC0)
        return 0x003FFF80;
    // This is the complement of the mask above, answered as the complement of its replacement:
    // hours 22, 23 and 0 to 6. A day sound and its night counterpart therefore still share out the
    // hours without gap or overlap.
    if (dwTurned == 0xFFFC003F)
        return 0xFFC0007F;
    return dwTurned;
}

BOOL CGameSound::LowMemory()
{
    return g_pSarnic != nullptr && g_pSarnic->cDimm.GetMemoryLevel(FALSE) == 1;
}

void CGameSound::ReadState(const BYTE* pRecord)
{
    m_nRange = CByteReader::U16At(pRecord + SOUND_RECORD_RANGE);
    m_nPitchVariation = CByteReader::U32At(pRecord + SOUND_RECORD_PITCH_VARIATION);
    m_nVolumeVariation = CByteReader::U16At(pRecord + SOUND_RECORD_VOLUME_VARIATION);
    m_nVolume = std::min<WORD>(CByteReader::U16At(pRecord + SOUND_RECORD_VOLUME), MAX_VOLUME);
    for (int i = 0; i < NAME_SLOTS; ++i)
        m_aNames[i] = CResRef(pRecord + SOUND_RECORD_NAMES + 8 * i);
    // The count is outside data: a record may name more than its ten slots, or none (then
    // the sound is silent and its record is saved as it came).
    m_nUsableNames = std::min<int>(CByteReader::U16At(pRecord + SOUND_RECORD_NAME_COUNT), NAME_SLOTS);
    m_nInterval = CByteReader::U32At(pRecord + SOUND_RECORD_INTERVAL);
    m_nDeviation = CByteReader::U32At(pRecord + SOUND_RECORD_DEVIATION);
    m_dwHours = CByteReader::U32At(pRecord + SOUND_RECORD_HOURS);
    m_dwFlags = CByteReader::U32At(pRecord + SOUND_RECORD_FLAGS);
    m_dwAdjustedHours = AdjustedHours(m_dwHours);
    // Only a looping record with exactly one usable name keeps the loop. Any other record falls
    // through to the periodic setup and loses its looping flag, which ShouldUpdate uses to choose
    // the branch.
    if (IsLooping() && m_nUsableNames == 1) {
        if (!SkipsNow())
            m_looping.SetResRef(m_aNames[0]);
        m_looping.SetLooping(TRUE);
        return;
    }
    m_dwFlags &= ~FLAG_LOOPING;
    // NewCountdown subtracts the deviation from the interval in unsigned arithmetic. The cap at
    // half the interval keeps that from wrapping and keeps the spread it divides by above zero.
    m_nDeviation = std::min(m_nDeviation, m_nInterval / 2);
    m_nCountdown = 0;
    NewCountdown();
    // With 3 names this stores 3, so the first play in order is (3 + 1) % 3 = 1, followed by 2 and
    // 0.
    m_nLastPlayed = (BYTE)m_nUsableNames;
}

void CGameSound::WriteState(CAreaFileRecord& record)
{
    record.SetU16(SOUND_RECORD_VOLUME, m_nVolume);
    record.SetU32(SOUND_RECORD_FLAGS, m_dwFlags);
}

// The loop is prepared once, here, because the channel needs m_pArea. Periodic sounds are prepared
// in PlayNext, each being a new CSound.
void CGameSound::OnAddedToArea()
{
    if (IsLooping())
        Prepare(m_looping, LOOPING_CHANNEL);
}

CGameSound::~CGameSound()
{
    if (m_bPlaying)
        m_looping.Stop();
}

void CGameSound::NewCountdown()
{
    // An interval of 10 with a deviation of 3 gives a spread of 7, so 7 to 13 seconds, or 105 to
    // 195 ticks.
    const DWORD nSpread = 2 * m_nDeviation + 1;
    m_nCountdownTarget = (m_nInterval - m_nDeviation + (DWORD)CrtRand() % nSpread) * TICKS_PER_SECOND;
}

void CGameSound::Prepare(CSound& sound, int nChannel)
{
    sound.SetChannel(nChannel, (intptr_t)m_pArea);
    if ((m_dwFlags & FLAG_NOT_POSITIONAL) == 0)
        sound.SetRange(m_nRange);
    sound.m_nPitchVariance = m_nPitchVariation;
    sound.SetVolume(m_nVolume);
    sound.m_nVolumeVariance = m_nVolumeVariation;
}

void CGameSound::Start(CSound& sound)
{
    if ((m_dwFlags & FLAG_NOT_POSITIONAL) != 0)
        sound.Play(FALSE);
    else
        sound.PlayAtPosition(m_pos.x, m_pos.y, 0, FALSE);
}

// The caller must have ruled out a name count of 0, since both orders divide by it. A play skipped
// for low memory still advances the order and the play count.
void CGameSound::PlayNext()
{
    BYTE nIndex;
    if ((m_dwFlags & FLAG_RANDOM_ORDER) != 0) {
        nIndex = (BYTE)(CrtRand() % m_nUsableNames);
    } else {
        nIndex = (BYTE)((m_nLastPlayed + 1) % m_nUsableNames);
        m_nLastPlayed = nIndex;
    }
    ++m_nPlays;
    if (SkipsNow())
        return;
    CSound sound(m_aNames[nIndex]);
    // A sound that cannot be loaded is dropped without a Release, which belongs only to a
    // successful Demand.
    if (sound.m_cResHelper.Demand() == nullptr)
        return;
    sound.SetFireForget(TRUE);
    Prepare(sound, PERIODIC_CHANNEL);
    Start(sound);
    sound.m_cResHelper.Release();
}

BOOL CGameSound::ShouldUpdate(BOOL bActive, DWORD nTick)
{
    COrvGame* pGame = Game();
    if (!CAreaRecordObject::ShouldUpdate(bActive, nTick) || !IsActive() || pGame == nullptr || m_nUsableNames == 0)
        return FALSE;
    const DWORD nHour = (pGame->m_worldTime.m_gameTime % SOUND_TICKS_PER_DAY) / SOUND_TICKS_PER_HOUR;
    const DWORD dwBit = 1u << nHour;
    if (IsLooping()) {
        if ((m_dwAdjustedHours & dwBit) != 0) {
            // A loop held back by low memory leaves m_bPlaying unset, so the start is tried again
            // on later updates.
            if (!m_bPlaying && !SkipsNow()) {
                Start(m_looping);
                m_bPlaying = TRUE;
            }
        } else if (m_bPlaying) {
            m_looping.Stop();
            m_bPlaying = FALSE;
        }
        return FALSE;
    }
    // The count advances only in active hours and is compared before it grows, so a target of 105
    // plays on the 106th counted update.
    if ((m_dwHours & dwBit) != 0 && m_nCountdown++ == m_nCountdownTarget) {
        PlayNext();
        m_nCountdown = 0;
        NewCountdown();
    }
    return FALSE;
}

void CGameSound::SetActive(BOOL bOn)
{
    if (bOn) {
        m_dwFlags |= FLAG_ACTIVE;
        return;
    }
    if (!IsActive())
        return;
    // The loop must be stopped here, because ShouldUpdate returns early for an inactive sound and
    // would never reach its own Stop. Switching on needs no start: the next update in an active
    // hour does it.
    if (m_bPlaying) {
        m_looping.Stop();
        m_bPlaying = FALSE;
    }
    m_dwFlags &= ~FLAG_ACTIVE;
}
