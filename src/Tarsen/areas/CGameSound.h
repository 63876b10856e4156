// CGameSound.h — an ambient sound of an area: one looping sound while its hours are active,
// or a list of sounds played one at a time at randomised intervals. Its record stays as the
// file holds it; the volume read as at most 100 and the flags (a looping record of several
// names is periodic) go back into it.
#pragma once
#include "Tarsen/areas/CAreaRecordObject.h"
#include "sarnic/res/CResRef.h"
#include "sarnic/sound/CSound.h"

class CGameSound : public CAreaRecordObject {
public:
    static constexpr DWORD FLAG_ACTIVE = 0x1;

    CGameSound() : CAreaRecordObject(TYPE_SOUND) {}
    ~CGameSound() override;

    DWORD m_dwFlags = 0;

    static constexpr DWORD FLAG_LOOPING = 0x2;
    static constexpr DWORD FLAG_NOT_POSITIONAL = 0x4;
    static constexpr DWORD FLAG_RANDOM_ORDER = 0x8;
    static constexpr DWORD FLAG_SKIP_LOW_MEMORY = 0x10;
    static constexpr int NAME_SLOTS = 10;
    static constexpr int LOOPING_CHANNEL = 16;
    static constexpr int PERIODIC_CHANNEL = 17;
    static constexpr WORD MAX_VOLUME = 100;

    // The hours a looping sound plays: the record's mask turned by one hour, with the two
    // schedules the records of old name exactly.
    static DWORD AdjustedHours(DWORD dwHours);
    // Does the sound's work on the object's update ticks and answers FALSE: it has no AI update.
    BOOL ShouldUpdate(BOOL bActive, DWORD nTick) override;
    // On sets flag 0x1; off stops a playing looping sound and clears it.
    void SetActive(BOOL bOn);
    BOOL IsActive() const { return (m_dwFlags & FLAG_ACTIVE) != 0; }
    BOOL IsLooping() const { return (m_dwFlags & FLAG_LOOPING) != 0; }
    // The names the record's count may use: 0 to 10.
    int GetUsableNames() const { return m_nUsableNames; }

    CSound m_looping;
    BOOL m_bPlaying = FALSE;
    DWORD m_nCountdownTarget = 0;
    DWORD m_nCountdown = 0;
    BYTE m_nLastPlayed = 0;
    DWORD m_dwAdjustedHours = 0;
    DWORD m_dwHours = 0;
    WORD m_nVolume = 0;
    WORD m_nRange = 0;
    DWORD m_nPitchVariation = 0;
    WORD m_nVolumeVariation = 0;
    DWORD m_nInterval = 0;
    DWORD m_nDeviation = 0;
    CResRef m_aNames[NAME_SLOTS];
    DWORD m_nPlays = 0; // periodic sounds taken, for the trace

protected:
    void ReadState(const BYTE* pRecord) override;
    void WriteState(CAreaFileRecord& record) override;
    // The looping sound's channel names the area.
    void OnAddedToArea() override;

private:
    static BOOL LowMemory();
    BOOL SkipsNow() const { return (m_dwFlags & FLAG_SKIP_LOW_MEMORY) != 0 && LowMemory(); }
    void NewCountdown();
    void PlayNext();
    // The settings both kinds hand to their sound.
    void Prepare(CSound& sound, int nChannel);
    void Start(CSound& sound);

    int m_nUsableNames = 0;
};
