// The creature's sound set: 64 talk-table lines chosen by kind of occasion, spoken on the
// creature's channel (7 + party slot for party members, 13 for others, 6 for the selection
// lines of others), shown as subtitles, and timed so that markers and portraits know it speaks.
// A custom sound set takes its sounds from files named by a prefix and the slot number.
// No lock: the counters are the creature's own, and the world screen's battle-cry counter is
// one plain value shared by the creatures outside the party. Update thread.
#include "Tarsen/creatures/CGameSprite.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/rules/CRuleTables.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/res/CTlkTable.h"
#include "sarnic/sound/CTlkString.h"

namespace {

constexpr int SOUNDSET_SLOTS = 64;
constexpr int CHANNEL_SELECTION = 6;
constexpr int CHANNEL_PARTY = 7;
constexpr int CHANNEL_OTHER = 13;
constexpr SHORT BATTLE_CRY_COOLDOWN = 90;
constexpr SHORT BATTLE_CRY_SHARED = 30; // ticks between two battle cries of creatures outside the party
constexpr LONG MAX_SPEAKING_TICKS = 300;
constexpr DWORD MS_PER_UNIT = 33;
constexpr int SELECTIONS_BEFORE_ANNOYED = 9;
// A custom file name is the prefix and two digits within eight characters.
constexpr int MAX_CUSTOM_PREFIX = 6;
constexpr DWORD FRAME_SOUND_VARIATION = 5;
constexpr BYTE ALLEGIANCE_PC = 2;
constexpr COLORREF PC_INDEX_TEXT_COLOR = 0xD7C8A0;
constexpr COLORREF OTHER_INDEX_TEXT_COLOR = 0xBED7D7;

// The run of slots of a kind: first slot and count.
struct CSoundSetRun {
    int nFirst;
    int nCount;
};
const CSoundSetRun s_aRuns[17] = {
    {0, 0}, {0, 2}, {7, 2}, {9, 2}, {11, 2}, {2, 5}, {33, 3}, {36, 2}, {13, 2},
    {15, 7}, {15, 7}, {22, 7}, {29, 4}, {38, 2}, {40, 4}, {44, 20}, {40, 2},
};

CScreenWorld* WorldScreen()
{
    return ScreenOf<CScreenWorld>();
}

// The animation's sound list of an animation sound kind (battle cry 1, damage 2, selected 5).
int ListOfKind(int nAnimationKind)
{
    return nAnimationKind + 3; // the four attack lists come first
}

// A sound of the animation's own at the creature: fire-and-forget on the channel, with the
// creature's area as owner.
void PlayAnimationSound(CGameSprite& sprite, const CString& sName, int nChannel)
{
    CSound sound;
    sound.SetResRef(CResRef(sName));
    sound.m_nPitchVariance = FRAME_SOUND_VARIATION;
    sound.SetChannel(nChannel, (intptr_t)sprite.m_pArea);
    if (!sound.m_bLooping)
        sound.SetFireForget(TRUE);
    sound.PlayAtPosition(sprite.m_pos.x, sprite.m_pos.y, 0, FALSE);
}

// A random entry of the animation's list, or null when the list is empty.
const CGameSprite::CAnimationSound* RandomEntry(const CGameSprite& sprite, int nList)
{
    const auto& aList = sprite.m_animationSoundLists[nList];
    if (aList.empty())
        return nullptr;
    return &aList[(size_t)(rand() % (int)aList.size())];
}

BOOL IsSelectionKind(int nKind)
{
    return nKind == 9 || nKind == 10 || nKind == 12;
}

} // namespace

BOOL CGameSprite::CanSpeak(BOOL bAllowDead, BOOL bIgnoreSilence)
{
    if (!IsPresent())
        return FALSE;
    COrvGame* pGame = Game();
    if (pGame != nullptr && pGame->m_bCutscene == TRUE)
        return TRUE;
    const DWORD dwState = m_derivedStateFlags;
    if ((dwState & 0x1000) != 0 && !bIgnoreSilence)
        return FALSE;
    if ((dwState & 0x01) != 0) {
        // Only the figures of family 0x4000 from 0x4400 on speak in that state; a creature
        // without an animation is none of them.
        const WORD nId = m_animation != nullptr ? m_animation->m_id : 0;
        if ((nId & 0xF000) != 0x4000 || nId < 0x4400)
            return FALSE;
    }
    if (!bAllowDead && (dwState & (0x800 | 0x80 | 0x40)) != 0)
        return FALSE;
    if ((dwState & 0x20) != 0 || (m_derivedStats.m_aValues[0] & (0x1 | 0x80 | 0x200000)) != 0)
        return FALSE;
    const BOOL bSoleMoverAllows = pGame == nullptr || !pGame->m_bTimeStop || pGame->m_nTimeStopObjectId == m_id;
    if (bSoleMoverAllows && m_bStopToFace != 0)
        return (dwState & 0x2000) == 0;
    return FALSE;
}

WORD CGameSprite::CountSoundSetLines(int nFirst, int nCount) const
{
    if (!m_soundSetPrefix.IsEmpty())
        return (WORD)nCount;
    WORD nLines = 0;
    for (int nSlot = nFirst; nSlot < nFirst + nCount && nSlot < SOUNDSET_SLOTS; ++nSlot) {
        const DWORD nRef = m_baseStats.U32(CCreatureFileBaseStats::SOUND_SET + 4 * nSlot);
        if (nRef == 0xFFFFFFFF || nRef == 0)
            break;
        ++nLines;
    }
    return nLines;
}

namespace {

// The custom set's sound for the slot goes into the line: FALSE when the line keeps its
// talk-table sound (no custom set, an optional slot whose file is absent, or a prefix too long
// to leave room for the slot number, which would make slots collide).
BOOL ApplyCustomSound(const CGameSprite& sprite, int nSlot, CTlkString& line)
{
    if (sprite.m_soundSetPrefix.IsEmpty())
        return FALSE;
    const CString sPrefix = sprite.m_soundSetPrefix.FormatResRef();
    if (sPrefix.GetLength() > MAX_CUSTOM_PREFIX) {
        SnReport(__LINE__, __FILE__, "custom sound-set prefix too long, talk-table sounds kept: " + sPrefix);
        return FALSE;
    }
    COrvGame* pGame = Game();
    CString sSuffix;
    const int nOptional = pGame != nullptr ? pGame->m_cRuleTables.GetSoundSetEntry(sSuffix, (BYTE)nSlot) : 0;
    sSuffix.Trim();
    const CResRef file(sPrefix + sSuffix);
    if (nOptional != 0) {
        CRes* pRes = g_pSarnic->cDimm.GetResObject(file, SARNIC_RESTYPE_WAV, FALSE);
        if (pRes == nullptr)
            return FALSE;
        g_pSarnic->cDimm.ReleaseResObject(pRes);
    }
    line.m_cSound.SetResRef(file);
    return TRUE;
}

} // namespace

// The slot a kind says, with the selection cycle's bookkeeping; -1 when nothing is said.
// bPlaying: the speaking rules of PlaySoundSetString (the selection cycle's reset of the count).
static int ChooseSlot(CGameSprite& sprite, int nKind, BOOL bPlaying)
{
    const CSoundSetRun& run = s_aRuns[nKind];
    const int nLines = sprite.CountSoundSetLines(run.nFirst, run.nCount);
    if (nKind != 9) {
        if (nLines == 0)
            return bPlaying ? -1 : run.nFirst;
        return run.nFirst + rand() % nLines;
    }
    if (sprite.m_nSelectionCount < SELECTIONS_BEFORE_ANNOYED) {
        const int nSlot = nLines < 1 ? 15 : 15 + sprite.m_nSelectionSoundIndex % nLines;
        ++sprite.m_nSelectionSoundIndex;
        ++sprite.m_nSelectionCount;
        return nSlot;
    }
    const int nSlot = 29 + sprite.m_nAnnoyedSoundIndex;
    ++sprite.m_nAnnoyedSoundIndex;
    if (bPlaying) {
        // The annoyed lines follow one another on every selection until the last.
        if (sprite.m_nAnnoyedSoundIndex >= (SHORT)sprite.CountSoundSetLines(29, 4)) {
            sprite.m_nAnnoyedSoundIndex = 0;
            sprite.m_nSelectionCount = 0;
        }
    } else {
        if (sprite.m_nAnnoyedSoundIndex >= (SHORT)sprite.CountSoundSetLines(29, 4))
            sprite.m_nAnnoyedSoundIndex = 0;
        sprite.m_nSelectionCount = 0;
    }
    sprite.m_nSelectionSoundIndex = 0;
    return nSlot;
}

void CGameSprite::PlaySoundSetString(int nKind, BOOL bShowText, BOOL bSetSpeakingTicks, BOOL bForce)
{
    m_nLastSoundSetKind = nKind;
    ++m_nSoundSetPlays;
    if (!(nKind >= 1 && nKind <= 16))
        SnAssert(__LINE__, __FILE__, "FALSE", nullptr);
    COrvGame* pGame = Game();
    const SHORT nPartySlot = pGame != nullptr ? pGame->GetPartySlot(m_id) : -1;
    const BOOL bParty = nPartySlot >= 0;
    const int nChannel = bParty ? CHANNEL_PARTY + nPartySlot : CHANNEL_OTHER;
    if (!CanSpeak(nKind == 7, FALSE))
        return;
    const CGameOptions* pOptions = pGame != nullptr ? &pGame->m_cOptions : nullptr;
    const int nSelectionFrequency = pOptions != nullptr ? pOptions->m_nSelectionSoundsFrequency : 3;
    const int nCommandFrequency = pOptions != nullptr ? pOptions->m_nCommandSoundsFrequency : 2;
    const BOOL bAttackSounds = pOptions == nullptr || pOptions->m_bAttackSounds != 0;
    const BOOL bSubtitles = pOptions != nullptr && pOptions->m_bSubtitles != 0;

    // Where the line plays: its channel and whether the creature's area owns it.
    int nLineChannel = nChannel;
    BOOL bOwner = TRUE;
    switch (nKind) {
    case 1: case 7: case 8: case 6:
        bOwner = nChannel == CHANNEL_OTHER;
        break;
    case 5: {
        CScreenWorld* pWorld = WorldScreen();
        if (!bParty && pWorld != nullptr) {
            if (pWorld->m_nBattleCryCounter > 0)
                return;
            pWorld->m_nBattleCryCounter = BATTLE_CRY_SHARED;
        }
        if (!bAttackSounds || m_nBattleCryCooldown >= 1)
            return;
        m_nBattleCryCooldown = BATTLE_CRY_COOLDOWN;
        if (m_animationSoundEnabled[1] != 0) {
            if (const CAnimationSound* pEntry = RandomEntry(*this, ListOfKind(1)))
                PlayAnimationSound(*this, pEntry->sName, nChannel);
            return;
        }
        break;
    }
    case 9: case 10: case 12:
        nLineChannel = bParty ? nChannel : CHANNEL_SELECTION;
        bOwner = !bParty;
        break;
    case 11:
        if (!(bForce || nCommandFrequency == 3 || (nCommandFrequency == 2 && m_bSelectionSoundPending)))
            return;
        m_bSelectionSoundPending = FALSE;
        break;
    case 14:
        if (m_nBattleCryCooldown > 0)
            return;
        m_nBattleCryCooldown = BATTLE_CRY_COOLDOWN;
        break;
    default:
        break;
    }
    if (nKind == 6 && m_animationSoundEnabled[2] != 0) {
        if (const CAnimationSound* pEntry = RandomEntry(*this, ListOfKind(2)))
            m_animationSounds[1] = *pEntry;
        return;
    }
    if (nKind == 9) {
        if (m_animationSoundEnabled[5] != 0) {
            if (const CAnimationSound* pEntry = RandomEntry(*this, ListOfKind(5)))
                PlayAnimationSound(*this, pEntry->sName, nChannel);
            return;
        }
        if (!(bForce || nSelectionFrequency == 3 || (nSelectionFrequency == 2 && rand() % 5 == 0)))
            return;
    }
    const int nSlot = ChooseSlot(*this, nKind, TRUE);
    if (nSlot < 0)
        return;
    m_nLastSoundSetSlot = (SHORT)nSlot;

    CTlkString line;
    g_pTarsenSarnic->m_tlkTable.Fetch(m_baseStats.U32(CCreatureFileBaseStats::SOUND_SET + 4 * nSlot), line);
    line.m_cSound.SetChannel(nLineChannel, bOwner ? (intptr_t)m_pArea : 0);
    if (!m_soundSetPrefix.IsEmpty()) {
        if (bSubtitles && pGame != nullptr) {
            const int nRef = pGame->m_cRuleTables.GetCharacterSoundRef(m_soundSetName, nSlot);
            if (nRef != -1)
                line.m_sText = FetchString((DWORD)nRef);
        }
        ApplyCustomSound(*this, nSlot, line);
    }
    line.m_sText.TrimLeft();
    m_nLastSpeechChannel = nLineChannel;

    if (!line.m_cSound.GetResRef().IsEmpty()) {
        BOOL bStarted = FALSE;
        DWORD nPlayTime = 0;
        if (m_typeAI.m_nEnemyAlly == ALLEGIANCE_PC) {
            if (!line.m_cSound.m_bLooping)
                line.m_cSound.SetFireForget(TRUE);
            nPlayTime = line.m_cSound.GetPlayTime();
            bStarted = line.m_cSound.Play(FALSE);
        } else if (!(m_speechSound.IsSoundPlaying() && m_speechSound.GetResRef() == line.m_cSound.GetResRef())) {
            m_speechSound.Stop();
            if (m_speechSound.GetResRef() != line.m_cSound.GetResRef())
                m_speechSound.SetResRef(line.m_cSound.GetResRef());
            m_speechSound.SetChannel(nLineChannel, bOwner ? (intptr_t)m_pArea : 0);
            nPlayTime = m_speechSound.GetPlayTime();
            if (bOwner && !IsSelectionKind(nKind))
                bStarted = m_speechSound.PlayAtPosition(m_pos.x, m_pos.y, 0, FALSE);
            else
                bStarted = m_speechSound.Play(FALSE);
        }
        if (bStarted && bSetSpeakingTicks)
            m_nSpeakingTicks = std::min<LONG>(MAX_SPEAKING_TICKS, (LONG)(nPlayTime / MS_PER_UNIT / 2));
    }
    CScreenWorld* pWorld = WorldScreen();
    if (!line.m_sText.IsEmpty() && bShowText && bSubtitles && pWorld != nullptr) {
        const COLORREF rgb = GetSpeakerColor();
        pWorld->DisplayText(GetName(), line.m_sText, rgb, rgb, -1, FALSE);
    }
}

void CGameSprite::PlaySoundSetIndex(int nSlot)
{
    COrvGame* pGame = Game();
    const SHORT nPartySlot = pGame != nullptr ? pGame->GetPartySlot(m_id) : -1;
    const int nChannel = nPartySlot >= 0 ? CHANNEL_PARTY + nPartySlot : CHANNEL_OTHER;
    if (nSlot < 0 || nSlot >= SOUNDSET_SLOTS || !CanSpeak(nSlot == 36 || nSlot == 37, FALSE))
        return;
    CTlkString line;
    g_pTarsenSarnic->m_tlkTable.Fetch(m_baseStats.U32(CCreatureFileBaseStats::SOUND_SET + 4 * nSlot), line);
    line.m_cSound.SetChannel(nChannel, (intptr_t)m_pArea);
    if (ApplyCustomSound(*this, nSlot, line))
        line.m_sText.Empty();
    line.m_sText.TrimLeft();
    m_nLastSoundSetSlot = (SHORT)nSlot;
    m_nLastSpeechChannel = nChannel;
    const BOOL bHasSound = !line.m_cSound.GetResRef().IsEmpty();
    const BOOL bPC = m_typeAI.m_nEnemyAlly == ALLEGIANCE_PC;
    if (bHasSound) {
        if (!line.m_cSound.m_bLooping)
            line.m_cSound.SetFireForget(TRUE);
        const DWORD nPlayTime = line.m_cSound.GetPlayTime();
        const BOOL bStarted = bPC ? line.m_cSound.Play(FALSE) : line.m_cSound.PlayAtPosition(m_pos.x, m_pos.y, 0, FALSE);
        if (bStarted)
            m_nSpeakingTicks = std::min<LONG>(MAX_SPEAKING_TICKS, (LONG)(nPlayTime / MS_PER_UNIT / 2));
    }
    const BOOL bSubtitles = pGame != nullptr && pGame->m_cOptions.m_bSubtitles != 0;
    CScreenWorld* pWorld = WorldScreen();
    if (!line.m_sText.IsEmpty() && (bSubtitles || !bHasSound) && pWorld != nullptr)
        pWorld->DisplayText(GetName(), line.m_sText, GetSpeakerColor(), bPC ? PC_INDEX_TEXT_COLOR : OTHER_INDEX_TEXT_COLOR,
                            -1, FALSE);
}

SHORT CGameSprite::ChooseSoundSetIndex(int nKind)
{
    if (!(nKind >= 2 && nKind <= 16))
        SnAssert(__LINE__, __FILE__, "FALSE", nullptr);
    return (SHORT)ChooseSlot(*this, nKind, FALSE);
}

DWORD CGameSprite::GetSoundSetLineLength(int nSlot)
{
    if (nSlot < 0 || nSlot >= SOUNDSET_SLOTS)
        return 0;
    CTlkString line;
    g_pTarsenSarnic->m_tlkTable.Fetch(m_baseStats.U32(CCreatureFileBaseStats::SOUND_SET + 4 * nSlot), line);
    ApplyCustomSound(*this, nSlot, line);
    return std::min<DWORD>(MAX_SPEAKING_TICKS, line.m_cSound.GetPlayTime() / MS_PER_UNIT);
}

void CGameSprite::SetSoundChannels()
{
    COrvGame* pGame = Game();
    const BOOL bParty = pGame != nullptr && pGame->GetPartySlot(m_id) >= 0;
    const intptr_t nArea = (intptr_t)m_pArea;
    for (CSound& sound : m_footstepSounds)
        sound.SetChannel(bParty ? 18 : 19, nArea);
    for (CSound& sound : m_walkingSounds)
        sound.SetChannel(20, nArea);
    m_ambientSound.SetChannel(bParty ? 18 : 19, nArea);
    m_sound5.SetChannel(15, nArea);
}
