// Names, said texts and perception: the name reference with the party-slot codes -7..-2 that
// stand for a typed name, a line said with its sound, the auto-pause notice of a party
// member, the reaction line asked of another creature, the light at the creature's feet and
// its passive detection chance. Update thread.
#include "Tarsen/creatures/CGameSprite.h"

#include <algorithm>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMessagePlaySoundSet.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "sarnic/res/CTlkTable.h"
#include "sarnic/sound/CTlkString.h"
#include "sarnic/video/CVidMode.h"

namespace {

// As an unsigned number this lies just above the slot codes, so a test against FIRST_SLOT_CODE
// alone would take it for a slot. SpeakString therefore tests for it separately.
constexpr DWORD NO_NAME = 0xFFFFFFFF;
constexpr DWORD FIRST_SLOT_CODE = 0xFFFFFFF9; // -7: party slot 5 ... -2: party slot 0
constexpr int SPEAK_CHANNEL = 14;
constexpr BYTE COLOR_BYTE = 0x2e;
constexpr int COLOR_TABLE_ENTRIES = 115;
constexpr BYTE SOUNDSET_REACTION = 9;

// The program's speaker colours by colour number; numbers past the table take entry 0.
// The rules size the table at 115 entries but give none of its colours: these are ours, and
// repeat over the numbers they do not reach.
const COLORREF s_aSpeakerColors[] = {0x7B7174, 0x4F7DA2, 0x6ABCED, 0x41A0D3, 0x3C9E4A, 0xB04A3C, 0x9A64C8, 0xD2B04A};

// The auto-pause notice's text by condition bit.
DWORD NoticeStrref(DWORD dwBit)
{
    // Matches one bit exactly: a value with two bits set, such as 0x3, equals no case and gets the
    // default text.
    switch (dwBit) {
    case 0x1: return 17113;
    case 0x2: return 17114;
    case 0x4: return 17115;
    case 0x8: return 17116;
    case 0x10: return 17117;
    case 0x20: return 17118;
    case 0x40: return 10014;
    case 0x80: return 18559;
    case 0x100: return 7666;
    case 0x200: return 23516;
    case 0x400: return 26310;
    default: return 17324;
    }
}

BOOL InSession()
{
    return g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.m_bSessionOpen;
}

// The brightness 0..100 of a colour.
int Brightness(COLORREF rgb)
{
    const int r = rgb & 0xFF, g = (rgb >> 8) & 0xFF, b = (rgb >> 16) & 0xFF;
    // The weights add up to 1000, so dividing by 2550 brings 0..255 down to 0..100: white gives
    // 255000 / 2550 = 100. A COLORREF keeps red in its low byte.
    return (299 * r + 587 * g + 114 * b) / 2550;
}

} // namespace

COLORREF CGameSprite::GetSpeakerColor() const
{
    const BYTE nColor = m_baseStats.U8(COLOR_BYTE);
    const size_t nKnown = sizeof(s_aSpeakerColors) / sizeof(s_aSpeakerColors[0]);
    // The byte runs to 255 while the table holds 115: a number past it takes the default entry.
    if (nColor >= COLOR_TABLE_ENTRIES)
        return s_aSpeakerColors[0];
    // The colours repeat every eight numbers: colour 10 takes entry 10 % 8 = 2.
    return s_aSpeakerColors[nColor % nKnown];
}

// A stored reference wins. Otherwise the party slot is coded as -slot - 2, so slot 2 gives -4
// (0xFFFFFFFC), and SpeakString turns it back with the same formula; the two must change together.
// A negative slot is raised to 0 and so gives -2.
DWORD CGameSprite::GetNameRef()
{
    const DWORD nRef = m_baseStats.U32(CCreatureFileBaseStats::NAME);
    if (nRef != NO_NAME)
        return nRef;
    COrvGame* pGame = Game();
    const SHORT nSlot = pGame != nullptr ? pGame->GetPartySlot(m_id) : -1;
    return (DWORD)(-(LONG)std::max<SHORT>(nSlot, 0) - 2);
}

void CGameSprite::SpeakString(DWORD nNameRef, DWORD nTextRef, COLORREF rgbName, COLORREF rgbText)
{
    CString sName;
    COrvGame* pGame = Game();
    // The comparison is unsigned, so ordinary text references fall below the codes and only -7..-2
    // reach the slot branch.
    if (nNameRef < FIRST_SLOT_CODE || nNameRef == NO_NAME) {
        sName = FetchString(nNameRef);
    } else if (pGame != nullptr) {
        // Undoes GetNameRef: -7 gives 7 - 2 = 5 and -2 gives 0, so the slot is never negative here
        // and only the upper bound needs a test.
        const LONG nSlot = -(LONG)nNameRef - 2;
        const LONG nId = nSlot < CORVGAME_MAXCHARACTERS ? pGame->m_aCharacterIds[nSlot] : -1;
        CGameObject* pObject = nullptr;
        // The share is held only while the name is read. FreeShare must follow each successful
        // GetShareWaiting, also when the object turns out not to be a creature; a failed lookup
        // leaves the name empty and the line is still said.
        if (nId != -1 && pGame->GetObjectArray().GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) ==
                             CGameObjectArray::SUCCESS) {
            if (CGameSprite* pSpeaker = dynamic_cast<CGameSprite*>(pObject))
                sName = pSpeaker->GetName();
            pGame->GetObjectArray().FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        }
    }
    CTlkString line;
    g_pTarsenSarnic->m_tlkTable.Fetch(nTextRef, line);
    // The sound belongs to the local line, which is gone when this method returns; fire-and-forget
    // is asked for only if the sound does not loop.
    if (!line.m_cSound.GetResRef().IsEmpty()) {
        if (!line.m_cSound.m_bLooping)
            line.m_cSound.SetFireForget(TRUE);
        line.m_cSound.SetChannel(SPEAK_CHANNEL, (intptr_t)m_pArea);
        line.m_cSound.PlayAtPosition(m_pos.x, m_pos.y, 0, FALSE);
    }
    // Trimmed before the empty test, so a text of nothing but spaces is not displayed, though its
    // sound has already been started.
    line.m_sText.Trim();
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    if (!line.m_sText.IsEmpty() && pWorld != nullptr)
        pWorld->DisplayText(sName, line.m_sText, rgbName, rgbText, -1, FALSE);
}

void CGameSprite::ShowAutoPauseNotice(DWORD dwBit)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    const CGameOptions& options = pGame->m_cOptions;
    // Bit 0x100 passes whatever the options say, and 0x80 has an option of its own, so its bit in
    // m_nAutoPauseState is not looked at. Other bits need their bit set in that mask.
    const BOOL bPasses = dwBit == 0x100 || (dwBit == 0x80 ? options.m_bPauseOnTrap != 0
                                                          : ((DWORD)options.m_nAutoPauseState & dwBit) != 0);
    if (!bPasses)
        return;
    // Besides party members, creatures listed as non-party ids or as familiars may give a notice.
    const BOOL bListed = pGame->GetPartySlot(m_id) >= 0 ||
                         std::find(pGame->m_aNonPartyIds.begin(), pGame->m_aNonPartyIds.end(), m_id) !=
                             pGame->m_aNonPartyIds.end() ||
                         std::find(pGame->m_aFamiliars.begin(), pGame->m_aFamiliars.end(), m_id) !=
                             pGame->m_aFamiliars.end();
    if (!bListed)
        return;
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    if (pWorld == nullptr)
        return;
    // Outside a session the notice counts only while the world screen is the active one; in a
    // session it is recorded whichever screen is up.
    if (!InSession() && g_pTarsenSarnic->GetActiveEngine() != pWorld)
        return;
    // There is room for one notice, so a newer one overwrites the last. The counter goes up even
    // when the same creature repeats the same notice, which the other fields could not show.
    pWorld->m_nAutoPauseSpeakerId = m_id;
    pWorld->m_nAutoPauseStrref = NoticeStrref(dwBit);
    pWorld->m_rgbAutoPauseColor = GetSpeakerColor();
    pWorld->m_nAutoPauseNameRef = GetNameRef();
    ++pWorld->m_nAutoPauseNotices;
}

// The line comes from pOther's sound set, not from this creature's; this creature only asks for
// it.
void CGameSprite::PlayReactionSound(CGameSprite* pOther)
{
    if (pOther == nullptr)
        return;
    // In a session every machine hears the line.
    if (InSession())
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
            new CMessagePlaySoundSet(SOUNDSET_REACTION, TRUE, TRUE, m_id, pOther->GetId()), FALSE);
    else
        pOther->PlaySoundSetString(SOUNDSET_REACTION, TRUE, TRUE, FALSE);
}

int CGameSprite::GetLightLevel()
{
    if (m_pArea == nullptr)
        return 0;
    POINT pt = m_pos;
    // The height of the ground and the creature's own height move the sampled point along y, so
    // the tint is read at the shifted point and not at m_pos itself.
    pt.y += m_posZ + m_pArea->GetHeight(m_pos, m_listType);
    COLORREF rgb = m_pArea->GetTintColor(pt, m_listType);
    const WORD nType = m_pArea->GetAreaType();
    // Both bits are needed; an area with only one of them still takes the global tint below.
    const BOOL bExtendedNight = (nType & CGAMEAREA_TYPE_EXTENDED_NIGHT) != 0 && (nType & 0x200) != 0;
    if ((nType & CGAMEAREA_TYPE_DAYNIGHT) != 0 && !bExtendedNight) {
        const CVidMode* pMode = g_pTarsenSarnic->cVideo.GetCurrentVidMode();
        if (pMode != nullptr) {
            const COLORREF rgbGlobal = pMode->GetGlobalTintColor();
            COLORREF rgbOut = 0;
            // Multiplies the two colours channel by channel, with 255 as one: 200 under a global
            // 128 becomes 25600 / 255 = 100.
            for (int nShift = 0; nShift <= 16; nShift += 8)
                rgbOut |= (COLORREF)((((rgb >> nShift) & 0xFF) * ((rgbGlobal >> nShift) & 0xFF)) / 255) << nShift;
            rgb = rgbOut;
        }
    }
    const int nReference = Brightness(RGB(100, 100, 200));
    // The reference works out at 43, so the divisor is 57. White gives 57 * 100 / 57 = 100 and
    // black -4300 / 57 = -75, both within a signed char; halved by the shift they become 50 and
    // -38.
    const int nQuotient = (Brightness(rgb) - nReference) * 100 / (100 - nReference);
    return (signed char)nQuotient >> 1;
}

// Modal state 2 always detects. Otherwise class sets a base of 5, 10 or 15 and race adds up to 20,
// so class 2 with race 2 reaches the highest value, 35.
int CGameSprite::GetDetectionChance() const
{
    if (m_nModalState == 2)
        return 100;
    int nChance = 5;
    switch (m_typeAI.m_nClass) {
    case 2: case 6: case 9: nChance = 15; break;
    case 1: case 3: case 4: case 5: case 7: case 8: nChance = 10; break;
    default: break;
    }
    switch (m_typeAI.m_nRace) {
    case 2: nChance += 20; break;
    case 4: nChance += 10; break;
    case 5: nChance += 5; break;
    default: break;
    }
    return nChance;
}

void CGameSprite::AddPortraitIcon(DWORD nIcon)
{
    // Keeps each icon in the list at most once, in the order added.
    if (!HasPortraitIcon(nIcon))
        m_portraitIcons.push_back(nIcon);
}

void CGameSprite::RemovePortraitIcon(DWORD nIcon)
{
    // An icon that is not listed leaves the list as it was; the others keep their order.
    m_portraitIcons.erase(std::remove(m_portraitIcons.begin(), m_portraitIcons.end(), nIcon), m_portraitIcons.end());
}

BOOL CGameSprite::HasPortraitIcon(DWORD nIcon) const
{
    return std::find(m_portraitIcons.begin(), m_portraitIcons.end(), nIcon) != m_portraitIcons.end();
}
