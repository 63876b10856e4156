// The game application's interface helpers: texts by string reference, formatted output
// into text displays and labels, interface sounds, the music positions that areas resume
// from and movie subtitles. Every helper formats into a buffer of its own call, so two
// threads may format at once.
#include "Tarsen/CTarsenSarnic.h"

#include <cstdarg>
#include <cstdio>

#include "sarnic/res/C2daTable.h"
#include "sarnic/sound/CSound.h"
#include "sarnic/sound/CSoundEAX.h"
#include "sarnic/sound/CTlkString.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/CScreenBase.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr int TARSEN_DISPLAY_TEXT_BUFFER = 8192;
constexpr int TARSEN_LABEL_TEXT_BUFFER = 4096;
constexpr int TARSEN_INTERFACE_CHANNEL = 5;
const CResRef TARSEN_FREE_MUSIC_ENTRY("XXXXXXXX");

// At most nSize - 1 characters: longer output is cut.
CString FormatBounded(int nSize, LPCSTR pszFormat, va_list args)
{
    // The buffer belongs to this call and lives on the heap, so callers on several threads never
    // share it and the 8192 bytes stay off the stack.
    std::string sBuffer((size_t)nSize, '\0');
    int nWritten = vsnprintf(sBuffer.data(), (size_t)nSize, pszFormat, args);
    // A negative result is a formatting error; the half-filled buffer is dropped and the text is
    // empty.
    if (nWritten < 0)
        return CString();
    // vsnprintf returns the length the whole text would have had, not what it stored. With a size
    // of 4096, a result of 5000 is cut to 4095 characters and a result of 12 keeps 12. The resize
    // also drops the zero fill, which would otherwise stay in the string.
    sBuffer.resize(nWritten < nSize ? (size_t)nWritten : (size_t)nSize - 1);
    return CString(sBuffer);
}

// Common end of the three DisplayTextFormat functions: they differ only in the text colour and the
// scroll flag they pass here.
void DisplayFormatted(CUIControlTextDisplay* pText, const CString& sText, COLORREF rgbText, BOOL bScroll)
{
    SN_ASSERT(pText != NULL, nullptr);
    pText->DisplayString(CString(), sText, pText->m_rgbLabelColor, rgbText, -1, FALSE, bScroll);
}

// The cast yields null both for an id the panel lacks and for a control that is not a label, so
// one assertion covers both. Callers use the result without a test of their own.
CUIControlLabel* FindLabel(CUIPanel* pPanel, DWORD nControlId)
{
    SN_ASSERT(pPanel != NULL, nullptr);
    CUIControlLabel* pLabel = dynamic_cast<CUIControlLabel*>(pPanel->GetControl(nControlId));
    SN_ASSERT(pLabel != NULL, nullptr);
    return pLabel;
}

} // namespace

CString FetchString(DWORD nStrref)
{
    CTlkString text;
    // The application pointer is tested first, so a call made while no application object exists
    // gives an empty text.
    if (g_pTarsenSarnic == nullptr || !g_pTarsenSarnic->m_tlkTable.Fetch(nStrref, text))
        return CString();
    return text.m_sText;
}

CString FetchStringAndPlay(DWORD nStrref)
{
    CTlkString text;
    if (g_pTarsenSarnic == nullptr || !g_pTarsenSarnic->m_tlkTable.Fetch(nStrref, text))
        return CString();
    // Many entries are text only; those skip the sound and still return their text.
    if (!text.m_cSound.GetResRef().IsEmpty()) {
        text.m_cSound.SetChannel(0, 0);
        // Set before Play, because the sound object is a local that goes away when this function
        // returns.
        text.m_cSound.SetFireForget(TRUE);
        text.m_cSound.Play(FALSE);
    }
    return text.m_sText;
}

void CTarsenSarnic::GetQuestionText(CString& sText)
{
    sText = FetchString((DWORD)m_nQuestionStrRef);
}

void CTarsenSarnic::GetDiscPromptTexts(CString& s1, CString& s2, CString& s3)
{
    s1 = FetchString(TARSEN_STRREF_DISC_PROMPT_1);
    s2 = FetchString(TARSEN_STRREF_DISC_PROMPT_2);
    s3 = FetchString(TARSEN_STRREF_DISC_PROMPT_3);
}

BOOL CTarsenSarnic::IsEnvironmentalAudioOn()
{
    // The null test comes first in this and the next two methods: the sound layer can ask before
    // Init has made the game object, and then gets the neutral answer.
    return m_pObjectGame != nullptr && m_pObjectGame->m_cOptions.m_bEnvironmentalAudio != 0;
}

BOOL CTarsenSarnic::IsChannelReverberant(int nChannel)
{
    return m_pObjectGame != nullptr && m_pObjectGame->GetSoundChannelValue(nChannel) != 0;
}

float CTarsenSarnic::GetChannelReverbMix(int nChannel, int nEnvironment)
{
    return m_pObjectGame != nullptr ? m_pObjectGame->GetSoundChannelValue2(nChannel, nEnvironment) : 0.0f;
}

BOOL CTarsenSarnic::GetEAXPreset(void* pPreset, int nIndex)
{
    // The caller's pointer must address a CSoundEAXPreset; the cast below cannot check it. On
    // refusal the preset is left as it was.
    if (m_pObjectGame == nullptr || pPreset == nullptr)
        return 0;
    CReverbSettings settings;
    m_pObjectGame->m_cRuleTables.GetReverbSettings(settings, nIndex);
    CSoundEAXPreset& preset = *static_cast<CSoundEAXPreset*>(pPreset);
    preset.nEnvironment = (DWORD)settings.m_nEnvironment;
    preset.fVolume = settings.m_fVolume;
    preset.fDecayTime = settings.m_fDecayTime;
    preset.fDamping = settings.m_fDamping;
    // The answer is the index itself, not a TRUE flag.
    return nIndex;
}

void CTarsenSarnic::InvalidateInterface()
{
    // The master engine has no panels; every other engine of the game is a screen.
    CScreenBase* pScreen = dynamic_cast<CScreenBase*>(GetActiveEngine());
    // Null when no engine is active as well as when the active one is not a screen.
    if (pScreen == nullptr)
        return;
    pScreen->GetUIManager()->InvalidateRect(nullptr);
}

void DisplayTextFormat(CUIControlTextDisplay* pText, LPCSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    CString sText = FormatBounded(TARSEN_DISPLAY_TEXT_BUFFER, pszFormat, args);
    va_end(args);
    // The colour is read before DisplayFormatted makes its assertion, so the null test here lets a
    // missing display reach that assertion instead of being dereferenced first.
    DisplayFormatted(pText, sText, pText != nullptr ? pText->m_rgbTextColor : 0, TRUE);
}

void DisplayTextFormatNoScroll(CUIControlTextDisplay* pText, LPCSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    CString sText = FormatBounded(TARSEN_DISPLAY_TEXT_BUFFER, pszFormat, args);
    va_end(args);
    DisplayFormatted(pText, sText, pText != nullptr ? pText->m_rgbTextColor : 0, FALSE);
}

void DisplayTextFormatColor(CUIControlTextDisplay* pText, COLORREF rgbText, LPCSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    CString sText = FormatBounded(TARSEN_DISPLAY_TEXT_BUFFER, pszFormat, args);
    va_end(args);
    DisplayFormatted(pText, sText, rgbText, TRUE);
}

void SetLabelTextFormat(CUIPanel* pPanel, DWORD nControlId, LPCSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    CString sText = FormatBounded(TARSEN_LABEL_TEXT_BUFFER, pszFormat, args);
    va_end(args);
    FindLabel(pPanel, nControlId)->SetText(sText);
}

void SetLabelTextColor(CUIPanel* pPanel, DWORD nControlId, BOOL bUseColor, COLORREF rgbColor)
{
    // When bUseColor is FALSE, rgbColor is ignored.
    FindLabel(pPanel, nControlId)->SetForegroundColor(bUseColor ? rgbColor : 0xFFFFFF);
}

void PlayGUISound(const CResRef& sound)
{
    CSound cSound(sound);
    cSound.SetFireForget(TRUE);
    cSound.SetChannel(TARSEN_INTERFACE_CHANNEL, 0);
    cSound.Play(FALSE);
}

void CTarsenSarnic::SaveMusicPosition(const CResRef& area, LONG nSong)
{
    RecordMusicPosition(area, nSong, cSoundMixer.GetMusicSectionUnlocked(), cSoundMixer.GetMusicSection(),
                        cSoundMixer.GetMusicPosition());
}

void CTarsenSarnic::RecordMusicPosition(const CResRef& area, LONG nSong, LONG nPlayingSong, LONG nSection,
                                        LONG nPosition)
{
    // Song numbers 0 and -1 mark spoiled and free entries, and the free name marks an unused slot,
    // so none of them may be stored as a real position. A song other than the one playing is
    // refused because the position would belong to another piece of music.
    if (m_pMusicPositions == nullptr || area == TARSEN_FREE_MUSIC_ENTRY || nSong <= 0 || nSong != nPlayingSong ||
        nSection < 0)
        return;
    int nFound = -1;
    // The last slot is not searched: whether it holds the area or the area is absent, it is the
    // one overwritten. Reusing the area's slot keeps one entry per area.
    for (int i = 0; i < TARSEN_MUSIC_POSITIONS - 1 && nFound < 0; ++i)
        if (m_pMusicPositions[i].resRef == area)
            nFound = i;
    // The entry found (or the last one) is overwritten; the ones above it move down.
    int nLast = nFound >= 0 ? nFound : TARSEN_MUSIC_POSITIONS - 1;
    // Runs from the high index down so that each entry is copied before it is overwritten. With
    // the area found at 2, entry 1 goes to 2, entry 0 to 1, and the new one takes 0; entries from
    // 3 on stay put.
    for (int i = nLast; i > 0; --i)
        m_pMusicPositions[i] = m_pMusicPositions[i - 1];
    m_pMusicPositions[0] = CTarsenMusicPosition{area, nSong, nSection, nPosition};
}

BOOL CTarsenSarnic::FindMusicPosition(const CResRef& area, LONG nSong, LONG& nSection, LONG& nPosition)
{
    // What the caller holds after any FALSE: section 0, position -1.
    nSection = 0;
    nPosition = -1;
    if (m_pMusicPositions == nullptr)
        return FALSE;
    for (int i = 0; i < TARSEN_MUSIC_POSITIONS; ++i) {
        CTarsenMusicPosition& entry = m_pMusicPositions[i];
        if (entry.nSong == -1 || entry.resRef != area)
            continue;
        // A hit leaves the order alone; only recording moves an area to the front.
        if (entry.nSong == nSong) {
            nSection = entry.nSection;
            nPosition = entry.nPosition;
            return TRUE;
        }
        // The area plays another song now: its old position is of no use any more.
        entry.nSong = 0;
        // The entry keeps its area name, so the next recording for that area finds this slot and
        // reuses it.
        entry.nSection = -1;
        return FALSE;
    }
    return FALSE;
}

BOOL CTarsenSarnic::ClearMusicPosition(const CResRef& area, LONG nSong)
{
    if (m_pMusicPositions == nullptr)
        return FALSE;
    for (int i = 0; i < TARSEN_MUSIC_POSITIONS; ++i) {
        // Both must match: an entry of the same area with another song is kept.
        if (m_pMusicPositions[i].resRef != area || m_pMusicPositions[i].nSong != nSong)
            continue;
        // Closes the gap so the order stays most recent first. Clearing entry 5 moves 6 to 63 into
        // 5 to 62, and slot 63 becomes free.
        for (int j = i; j < TARSEN_MUSIC_POSITIONS - 1; ++j)
            m_pMusicPositions[j] = m_pMusicPositions[j + 1];
        m_pMusicPositions[TARSEN_MUSIC_POSITIONS - 1] = CTarsenMusicPosition{TARSEN_FREE_MUSIC_ENTRY, -1, 0, 0};
        return TRUE;
    }
    return FALSE;
}

CTarsenSubtitle* CTarsenSarnic::LoadMovieSubtitles(const CResRef& movie, COLORREF& rgbColor)
{
    C2daTable table;
    table.Load(movie);
    if (!table.Demand())
        return nullptr;
    LONG nRed = table.GetInt(0, 0);
    LONG nGreen = table.GetInt(0, 1);
    LONG nBlue = table.GetInt(0, 2);
    // A COLORREF holds red in its lowest byte: 255, 128, 0 gives 255 + 32768 + 0 = 0x0080FF.
    rgbColor = (COLORREF)(nRed + nGreen * 256 + nBlue * 65536);
    // A table of fewer than three rows still yields its end entry: the count never drops
    // below one.
    int nRows = table.GetHeight();
    // Three colour rows go and one end entry comes: 10 rows give 8 entries, rows 3 to 9 in entries
    // 0 to 6 and the end in 7.
    int nEntries = nRows > 3 ? nRows - 2 : 1;
    CTarsenSubtitle* pSubtitles = new CTarsenSubtitle[nEntries];
    for (int r = 3; r < nRows; ++r) {
        CTarsenSubtitle& entry = pSubtitles[r - 3];
        entry.nFrame = table.GetInt(0, r);
        // A reference the talk table lacks shows no text rather than stopping the movie.
        entry.sText = FetchString((DWORD)table.GetInt(1, r));
    }
    pSubtitles[nEntries - 1] = CTarsenSubtitle{};
    // The entries hold their own frames and strings, so nothing in the returned array depends on
    // the table.
    table.Release();
    return pSubtitles;
}
