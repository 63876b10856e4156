// CSound.h — a sound object: the WAV it plays and how playback is varied.
// Only what the talk tables fill in lives here so far: the resource holder, the name it was
// given and the two variances.
#pragma once
#include "sarnic/res/CRes.h"
#include "sarnic/res/CResHelper.h"
#include "sarnic/res/CResRef.h"
#include "platform/WinTypes.h"

constexpr WORD CSOUND_RESTYPE_WAV = 4;

class CSound {
public:
    CSound() = default;
    // A sound of that WAV resource (requested for loading).
    explicit CSound(const CResRef& resRef);
    ~CSound() = default;
    // Each sound holds its own key-table reference through its holder.
    CSound(const CSound&) = delete;
    CSound& operator=(const CSound&) = delete;

    // Holds the WAV of that name without a request; the empty name holds nothing. The name
    // is kept even when the key table lacks the resource, so a text's sound survives being
    // copied into the writable talk-table overrides.
    void SetResRef(const CResRef& resRef);
    const CResRef& GetResRef() const { return m_resRef; }

    // A fire-and-forget sound keeps playing after its object is gone.
    void SetFireForget(BOOL bFireForget) { m_bFireForget = bFireForget; }
    // The mixer channel and the area that owns the sound (0: none).
    void SetChannel(int nChannel, DWORD nArea)
    {
        m_nChannel = nChannel;
        m_nArea = nArea;
    }
    // Plays without position; FALSE when there is no WAV resource to play. Until the mixer
    // runs nothing is heard.
    BOOL Play(BOOL bReplay = FALSE);

    CResHelper<CRes, CSOUND_RESTYPE_WAV> m_cResHelper;
    DWORD m_nPitchVariance = 0;  // playback frequency varies at random by up to this much
    DWORD m_nVolumeVariance = 0;
    BOOL m_bFireForget = FALSE;
    int m_nChannel = 0;
    DWORD m_nArea = 0;

private:
    CResRef m_resRef;
};
