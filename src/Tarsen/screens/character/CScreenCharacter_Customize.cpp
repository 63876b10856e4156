// The record screen's customisation: the menu (17), the default and custom portraits (18, 19),
// the sound set (20), the AI script (11), the biography edit (51), and the character-file list
// of the export pop-up (13). The name lists exist only while their pop-up is open; a name from
// a folder is taken only as a plain file name, since it becomes a resource or file name. Picks
// stay in the screen until the customise menu's done writes them to the creature.
#include "Tarsen/screens/character/CScreenCharacter.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageSetScript.h"
#include "Tarsen/rules/CRuleTables.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlButtonPortrait.h"
#include "Tarsen/ui/CUIControlEdit.h"
#include "Tarsen/ui/CUIControlEditMultiLine.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIManager.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "sarnic/core/SnResType.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/res/CDimm.h"
#include "sarnic/res/CTlkTable.h"
#include "sarnic/sound/CSound.h"

namespace {

// Runs the pop-ups in which a player picks a creature's looks, voice, script, biography and export
// file name. A Reset method loads the names and clears the pick, a Select method stores the index
// of the chosen entry and recolours the list, and an Update method redraws previews and buttons
// from that index. Portraits, sounds and export files share SelectListEntry, while scripts have
// their own path because each takes two list items. An index of -1 means nothing is picked, so a
// stored index needs a range check before use. Methods that select hold the manager's lock and
// pair DenyCreature with FreeDenyCreature.
constexpr WORD CUSTOMIZE_LIST_LIMIT = 32767;
// The script list gets two items per script, the text and an empty line, and this limit is even:
// 32766 is 2 * 16383, so whole pairs fit exactly.
constexpr WORD CUSTOMIZE_SCRIPT_LIST_LIMIT = 32766;
// A mask for a single bit of the creature's flags, tested with & in UpdateCustomizeMenu; the other
// bits have no say there.
constexpr DWORD CUSTOMIZE_FLAG_CUSTOM_LOOKS = 0x800;
// Control ids count only within their own panel, so equal numbers below are no clash: 2 is the
// script list in panel 11, the help text in panel 13 and the large portrait list in panel 19.
constexpr DWORD CUSTOMIZE_SCRIPT_LIST = 2;
constexpr DWORD CUSTOMIZE_SCRIPT_HELP = 4;
constexpr DWORD CUSTOMIZE_FILE_LIST = 0;
constexpr DWORD CUSTOMIZE_FILE_HELP = 2;
constexpr DWORD CUSTOMIZE_FILE_HELP_STRREF = 10962;
// Large comes before small both in the lists (2, 3) and in the previews (0, 1), and the control
// table builds each pair with one row. Swapping one pair alone would show the pick of one list in
// the other's preview.
constexpr DWORD CUSTOMIZE_LARGE_LIST = 2;
constexpr DWORD CUSTOMIZE_SMALL_LIST = 3;
constexpr DWORD CUSTOMIZE_LARGE_PREVIEW = 0;
constexpr DWORD CUSTOMIZE_SMALL_PREVIEW = 1;
// The bit 0x10000000 keeps the label ids apart from the plain ones. Control 5 of the same panel is
// a scroll bar, so dropping the bit would make the label cast fail and leave the name unshown.
constexpr DWORD CUSTOMIZE_LARGE_NAME = 0x10000005;
constexpr DWORD CUSTOMIZE_SMALL_NAME = 0x10000006;
constexpr DWORD CUSTOMIZE_SOUND_LIST = 5;
constexpr DWORD CUSTOMIZE_SOUND_HELP = 8;
constexpr DWORD CUSTOMIZE_SOUND_HELP_STRREF = 11315;
// Where playing starts after the pop-up is reset or another set is picked. It is a starting point
// and not a lower bound: after the last sample the count goes on at 0.
constexpr int CUSTOMIZE_FIRST_SAMPLE = 3;
// Serves both as the number after which the count wraps to 0 and as the bound on tries in
// PlaySoundSetSample, so a change moves both.
constexpr int CUSTOMIZE_LAST_SAMPLE = 40;
constexpr DWORD CUSTOMIZE_BIOGRAPHY_EDIT = 4;
constexpr DWORD CUSTOMIZE_BIOGRAPHY_REVERT = 6;
constexpr BYTE CUSTOMIZE_EDIT_CAPTURE = 2;
// Has to name the same slot that ResetScriptPopup reads as SCRIPT_LEVEL3, or the pop-up would
// describe one script and done would replace another.
constexpr LONG CUSTOMIZE_SCRIPT_LEVEL = 3; // the level the record screen edits

// Yields null for a null panel, a missing control and a control of another class alike, since
// dynamic_cast passes null through. Callers test only this one result and need no check of the
// panel first.
CUIControlTextDisplay* CustomizeList(CUIPanel* pPanel, DWORD nId)
{
    return pPanel != nullptr ? dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(nId)) : nullptr;
}

// Names from a folder that are plain file names; the rest could reach outside the folder.
std::vector<CString> CustomizePlainNames(const std::vector<CString>& asNames)
{
    std::vector<CString> asPlain;
    // Order and duplicates are kept, so the result can be shorter than the input but is never
    // rearranged. An empty input gives an empty list.
    for (const CString& sName : asNames)
        if (CDimm::IsPlainFileName(sName))
            asPlain.push_back(sName);
    return asPlain;
}

// Does nothing when the panel or the control is absent or the control is not a portrait button. An
// empty reference is passed on like any other; the custom portrait pop-up uses that to blank its
// previews.
void CustomizeSetPortrait(CUIPanel* pPanel, DWORD nId, const CResRef& portrait)
{
    if (auto* pPortrait = pPanel != nullptr ? dynamic_cast<CUIControlButtonPortrait*>(pPanel->GetControl(nId)) : nullptr)
        pPortrait->SetPortrait(portrait);
}

// The label counterpart of CustomizeSetPortrait, with the same silent skip. An empty text is still
// set, which removes the name of an earlier pick.
void CustomizeSetLabel(CUIPanel* pPanel, DWORD nId, const CString& sText)
{
    if (auto* pLabel = pPanel != nullptr ? dynamic_cast<CUIControlLabel*>(pPanel->GetControl(nId)) : nullptr)
        pLabel->SetText(sText);
}

} // namespace

// These four only name the pop-up to open. OpenForShown does the rest for the creature on show, so
// a new choice needs its own pop-up id and not a copy of the opening steps.
void CScreenCharacter::ChoosePortrait() { OpenForShown(CSCREENCHARACTER_POPUP_PORTRAIT); }
void CScreenCharacter::ChooseCustomPortrait() { OpenForShown(CSCREENCHARACTER_POPUP_CUSTOM_PORTRAIT); }
void CScreenCharacter::ChooseSoundSet() { OpenForShown(CSCREENCHARACTER_POPUP_SOUND_SET); }
void CScreenCharacter::ChooseScript() { OpenForShown(CSCREENCHARACTER_POPUP_SCRIPT); }

// Works on the top pop-up instead of looking the menu up by id, so it must run while the menu is
// the one on top.
void CScreenCharacter::UpdateCustomizeMenu(CGameSprite& sprite)
{
    CUIPanel* pPanel = GetTopPopup();
    // Control 6 is the scroll bar of the menu's help text in the control table.
    SetWheelTarget(pPanel, 6);
    // Portraits and voices belong to characters made by players, not to the game's own.
    const BOOL bCustomLooks = (sprite.m_baseStats.GetFlags() & CUSTOMIZE_FLAG_CUSTOM_LOOKS) != 0;
    // Only buttons 0 and 1 depend on the flag; choices 3 and 9 are left as they are. Flags of
    // 0x0810 contain the bit and enable both, flags of 0x07FF do not and disable both. They are
    // set either way, so a state left from another creature does not linger.
    for (DWORD nId : {0u, 1u})
        if (auto* pButton = dynamic_cast<CUIControlButton*>(pPanel->GetControl(nId)))
            pButton->SetEnabled(bCustomLooks);
}

// Starts the browsing at the first portrait and fills both picks at once, so that small and large
// name the same portrait from the start. With a prefix of "ABC" they become "ABCS" and "ABCL".
void CScreenCharacter::ResetDefaultPortraitPopup(CGameSprite& sprite, BOOL)
{
    m_nPortraitIndex = 0;
    const CString sPrefix = GetDefaultPortraitPrefix(sprite);
    m_chosenSmallPortrait = CResRef(sPrefix + "S");
    m_chosenLargePortrait = CResRef(sPrefix + "L");
}

void CScreenCharacter::UpdateDefaultPortraitPopup(CGameSprite& sprite)
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCHARACTER_POPUP_PORTRAIT);
    // Only the large picture is previewed, and its name is built again from the prefix. The suffix
    // must therefore stay the one used in ResetDefaultPortraitPopup, or the preview and the stored
    // pick would differ.
    CustomizeSetPortrait(pPanel, 0, CResRef(GetDefaultPortraitPrefix(sprite) + "L"));
    // 3 is the done button of panel 18; its number differs from panel to panel.
    EnableDoneButton(sprite, 3);
}

// The custom portraits.

void CScreenCharacter::ResetCustomPortraitPopup(CGameSprite&, BOOL)
{
    // The list of the previous opening has to be gone by now: whoever closes this pop-up must also
    // release m_pPortraits.
    SN_ASSERT(m_pPortraits == nullptr, "m_pPortraits == NULL");
    m_pPortraits = std::make_unique<std::vector<CString>>();
    // Without a game the list stays empty but exists, so the pop-up still opens, with two empty
    // lists.
    if (COrvGame* pGame = Game())
        *m_pPortraits = CDimm::GetPlainEntries(pGame->GetPortraitsDir(), pGame->GetPortraitFiles(), ".bmp");
    // Cleared before the lists are filled, because an index kept from an earlier opening would
    // point into a different list of names.
    m_nPortraitSmallIndex = m_nPortraitLargeIndex = -1;
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCHARACTER_POPUP_CUSTOM_PORTRAIT);
    // Both lists show the same names from one vector, but each has its own index, so the small and
    // the large portrait can come from different files.
    FillPortraitList(pPanel, CUSTOMIZE_SMALL_LIST, -1);
    FillPortraitList(pPanel, CUSTOMIZE_LARGE_LIST, -1);
    // Empty references blank the previews, which would otherwise still show the pictures of the
    // last opening.
    CustomizeSetPortrait(pPanel, CUSTOMIZE_SMALL_PREVIEW, CResRef());
    CustomizeSetPortrait(pPanel, CUSTOMIZE_LARGE_PREVIEW, CResRef());
}

// Shows the shared names in one of the two lists and marks nSelected, with -1 for no mark. The
// null test repeats the assertion so that the method also does nothing where the assertion does
// not stop the program.
void CScreenCharacter::FillPortraitList(CUIPanel* pPanel, DWORD nControlId, int nSelected)
{
    SN_ASSERT(m_pPortraits != nullptr, "m_pPortraits != NULL");
    if (m_pPortraits != nullptr)
        if (CUIControlTextDisplay* pText = CustomizeList(pPanel, nControlId))
            pText->ShowChoices(*m_pPortraits, nSelected, CUSTOMIZE_LIST_LIMIT);
}

void CScreenCharacter::UpdateCustomPortraitPopup(CGameSprite& sprite)
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCHARACTER_POPUP_CUSTOM_PORTRAIT);
    SetWheelTarget(pPanel, 4);
    // Turns a pick into a name, and an empty string stands for no list, no pick or an index past
    // the end. With three names, 2 gives the last one, while -1 and 3 give an empty string, so the
    // preview and label below are blanked instead of reading outside the vector.
    auto name = [this](int nIndex) {
        return m_pPortraits != nullptr && nIndex >= 0 && nIndex < (int)m_pPortraits->size() ? (*m_pPortraits)[nIndex]
                                                                                            : CString();
    };
    // One name serves twice, as the resource of the preview and as the text of the label, so the
    // two cannot disagree.
    CustomizeSetPortrait(pPanel, CUSTOMIZE_SMALL_PREVIEW, CResRef(name(m_nPortraitSmallIndex)));
    CustomizeSetLabel(pPanel, CUSTOMIZE_SMALL_NAME, name(m_nPortraitSmallIndex));
    CustomizeSetPortrait(pPanel, CUSTOMIZE_LARGE_PREVIEW, CResRef(name(m_nPortraitLargeIndex)));
    CustomizeSetLabel(pPanel, CUSTOMIZE_LARGE_NAME, name(m_nPortraitLargeIndex));
    // 10 is the done button of panel 19. It comes last, after the previews show the current picks.
    EnableDoneButton(sprite, 10);
}

// Shared by the portrait, sound set and export lists. nStored is a reference to the member holding
// that list's pick, so writing it changes the screen itself. nIndex is stored without a check
// against the list's size, and code that reads it back has to test the range, as
// PlaySoundSetSample does.
void CScreenCharacter::SelectListEntry(DWORD nPanelId, DWORD nListId, int& nStored, int nIndex)
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    LONG nId = -1;
    // A null result means there is no creature to work on, and the pick is dropped before anything
    // has changed. After a success every path must reach FreeDenyCreature with the same nId, so do
    // not add a return in between.
    CGameSprite* pSprite = DenyCreature(nId);
    if (pSprite == nullptr)
        return;
    // Picking the current entry again changes nothing. For a sound set this also means the samples
    // carry on and do not restart.
    if (nIndex != nStored) {
        CUIControlTextDisplay* pText = CustomizeList(m_cUIManager.GetPanel(nPanelId), nListId);
        // The old entry gets the plain colour back before the new one is marked, so one entry at a
        // time looks chosen. nStored must still hold the old index here.
        if (pText != nullptr) {
            pText->SetChoiceColor(nStored, pText->m_rgbTextColor);
            pText->SetChoiceColor(nIndex, CUICONTROLTEXTDISPLAY_CHOICE_SELECTED);
        }
        // Has to come before UpdatePopup below: the update reads the same member that nStored
        // refers to, and would otherwise draw the previous pick.
        nStored = nIndex;
        if (nPanelId == CSCREENCHARACTER_POPUP_SOUND_SET)
            m_nNextSoundSample = CUSTOMIZE_FIRST_SAMPLE;
        // Picking an existing file copies its name into the edit field, from where the player can
        // keep or change it. The range test comes first because the index is used on the vector
        // directly.
        if (nPanelId == CSCREENCHARACTER_POPUP_EXPORT && nIndex >= 0 && m_pCharacters != nullptr &&
            nIndex < (int)m_pCharacters->size())
            if (auto* pEdit = dynamic_cast<CUIControlEdit*>(
                    m_cUIManager.GetPanel(nPanelId)->GetControl(CSCREENCHARACTER_EXPORT_NAME)))
                pEdit->SetText((*m_pCharacters)[nIndex]);
        // Refreshes whichever pop-up is on top, which need not be nPanelId.
        if (GetTopPopup() != nullptr)
            UpdatePopup(GetTopPopupId(), *pSprite);
    }
    // Releases the creature only after the update, which still uses pSprite.
    FreeDenyCreature(nId);
}

// Passes the member by reference, so the shared code updates this list's pick and leaves the small
// portrait's alone.
void CScreenCharacter::SelectLargePortrait(int nIndex)
{
    SelectListEntry(CSCREENCHARACTER_POPUP_CUSTOM_PORTRAIT, CUSTOMIZE_LARGE_LIST, m_nPortraitLargeIndex, nIndex);
}

void CScreenCharacter::SelectSmallPortrait(int nIndex)
{
    SelectListEntry(CSCREENCHARACTER_POPUP_CUSTOM_PORTRAIT, CUSTOMIZE_SMALL_LIST, m_nPortraitSmallIndex, nIndex);
}

// The sound set.

void CScreenCharacter::ResetSoundSetPopup(CGameSprite&, BOOL)
{
    // An older list is simply replaced, and the assignment frees it, so this pop-up does not
    // depend on the last one having cleaned up.
    m_pSounds = std::make_unique<std::vector<CString>>();
    if (COrvGame* pGame = Game())
        *m_pSounds = CDimm::GetPlainEntries(pGame->GetSoundsDir(), pGame->GetSoundSetFolders(), "");
    // The pick and the sample number belong together: a new list starts with no set chosen and the
    // next sample at 3.
    m_nCustomSoundSetIndex = -1;
    m_nNextSoundSample = CUSTOMIZE_FIRST_SAMPLE;
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCHARACTER_POPUP_SOUND_SET);
    if (CUIControlTextDisplay* pText = CustomizeList(pPanel, CUSTOMIZE_SOUND_LIST))
        pText->ShowChoices(*m_pSounds, -1, CUSTOMIZE_LIST_LIMIT);
    if (CustomizeList(pPanel, CUSTOMIZE_SOUND_HELP) != nullptr)
        SetHelpText(CSCREENCHARACTER_POPUP_SOUND_SET, CUSTOMIZE_SOUND_HELP, CUSTOMIZE_SOUND_HELP_STRREF);
}

void CScreenCharacter::SelectSoundSet(int nIndex)
{
    SelectListEntry(CSCREENCHARACTER_POPUP_SOUND_SET, CUSTOMIZE_SOUND_LIST, m_nCustomSoundSetIndex, nIndex);
}

// Plays one sample of the picked set per call and moves on, so repeated calls walk through the
// set. It finds the set's file prefix from one file in the folder, then tries numbers until a
// matching file exists. Without a pick, a creature or a usable .wav file it returns without a
// sound.
void CScreenCharacter::PlaySoundSetSample()
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    COrvGame* pGame = Game();
    if (pGame == nullptr || m_pSounds == nullptr || m_nCustomSoundSetIndex < 0 ||
        m_nCustomSoundSetIndex >= (int)m_pSounds->size())
        return;
    LONG nId = -1;
    CGameSprite* pSprite = DenyCreature(nId);
    if (pSprite == nullptr)
        return;
    // At most 32 characters are kept, and the folder path below is built from the same shortened
    // name, so the creature and the search agree on it.
    const CString sName = (*m_pSounds)[m_nCustomSoundSetIndex].Left(32);
    // The creature speaks with the set it is heard in; cancel gives it its own back.
    pSprite->m_sSoundSetFolder = sName;
    // The creature is needed only for the assignment above. Letting it go here means that it is
    // not held during the folder searches and the playing below, and that the returns further down
    // need no release.
    FreeDenyCreature(nId);

    // The closing backslash is part of the path, because file names and patterns are appended to
    // it directly.
    const CString sFolder = pGame->GetSoundsDir() + sName + "\\";
    // The folder lends its sounds only: a player's folder must not replace other resources.
    if (g_pTarsenSarnic != nullptr)
        g_pSarnic->cDimm.AddToDirectoryList(sFolder, TRUE, SARNIC_RESTYPE_WAV);
    CString sPrefix;
    WIN32_FIND_DATAA data{};
    // Any one .wav file will do, since only its name is wanted. The files of a set must therefore
    // share one prefix: the first one found decides it for all.
    HANDLE hFind = FindFirstFileA(sFolder + "*.wav", &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return;
    sPrefix = data.cFileName;
    FindClose(hFind);
    sPrefix.MakeUpper();
    // Cuts at the first dot, so "abc03.wav", upper-cased before, becomes "ABC03".
    if (sPrefix.Find('.') >= 0)
        sPrefix = sPrefix.Left(sPrefix.Find('.'));
    // The last two characters are taken to be the sample number, so a name needs at least three to
    // leave a prefix: "ABC03" gives "ABC", while "03" is given up here.
    if (sPrefix.GetLength() < 3)
        return;
    sPrefix = sPrefix.Left(sPrefix.GetLength() - 2);
    // The samples are numbered 0-40 without 30-33; one cycle at most, from the next number.
    int nSample = m_nNextSoundSample;
    // 41 tries are enough to reach all 37 valid numbers from any start, and the bound ends the
    // loop when the folder has no file that fits.
    for (int nTried = 0; nTried <= CUSTOMIZE_LAST_SAMPLE; ++nTried) {
        const int nThis = nSample;
        // The step to the following number is taken before the file is looked for, so nSample
        // already holds what the next call should start with. After 29 comes 30, which the next
        // test moves to 34; after 40 comes 0.
        nSample = nSample >= CUSTOMIZE_LAST_SAMPLE ? 0 : nSample + 1;
        if (nSample >= 30 && nSample <= 33)
            nSample = 34;
        // The step above never lands in the gap, so this can apply only to the number the call
        // started with.
        if (nThis >= 30 && nThis <= 33)
            continue;
        CString sSample;
        // Numbers below 10 get a leading zero to fill the two digits removed from the prefix: with
        // "ABC", 3 gives "ABC03" and 12 gives "ABC12".
        sSample.Format(nThis < 10 ? "%s0%d" : "%s%d", sPrefix.GetString(), nThis);
        // Asks whether the sample exists before it is played; a missing number is skipped, so
        // incomplete sets still work.
        hFind = FindFirstFileA(sFolder + sSample + ".wav", &data);
        if (hFind == INVALID_HANDLE_VALUE)
            continue;
        FindClose(hFind);
        // Stored only once a file is found. When the whole round finds nothing, the next call
        // starts from the same number again.
        m_nNextSoundSample = nSample;
        // The sound object is local and is destroyed at the return just below, so it is set to
        // fire and forget before it plays.
        CSound sound;
        sound.SetResRef(CResRef(sSample));
        sound.SetFireForget(TRUE);
        sound.Play(FALSE);
        LogPrintf("Character record: sound sample %s\n", sSample.GetString());
        return;
    }
}

// The AI script.

void CScreenCharacter::FillScriptList()
{
    // The names, titles and descriptions are parallel, with one index for all three. They are
    // emptied together, so that leaving early without a game does not pair new names with old
    // texts.
    m_pScripts = std::make_unique<std::vector<CString>>();
    m_aScriptTitles.clear();
    m_aScriptDescriptions.clear();
    COrvGame* pGame = Game();
    SN_ASSERT(pGame != nullptr, "pGame != NULL");
    if (pGame == nullptr)
        return;
    std::vector<CString> asNames = CustomizePlainNames(pGame->GetScriptFiles());
    BOOL bNone = FALSE;
    std::vector<std::pair<CString, CString>> aDescribed; // name, description
    std::vector<CString> asRest;
    for (const CString& sName : asNames) {
        // Any spelling of "none" is taken out here and put back once, as "None", at the head of
        // the list. Several spellings thus end up as one entry.
        if (sName.CompareNoCase("none") == 0) {
            bNone = TRUE;
            continue;
        }
        CString sTitle, sDescription;
        // This first lookup only decides which group a name joins; the texts are fetched again
        // below, once the final order is known.
        pGame->m_cRuleTables.GetScriptDescription(sName, sTitle, sDescription);
        if (!sDescription.IsEmpty())
            aDescribed.push_back({sName, sDescription});
        else
            asRest.push_back(sName);
    }
    // Compare is case-sensitive, so "Zeta" sorts before "alpha". Names without a description are
    // not sorted and keep the order in which they came.
    std::stable_sort(aDescribed.begin(), aDescribed.end(),
                     [](const auto& a, const auto& b) { return a.first.Compare(b.first) < 0; });
    // The order is None, then the described scripts, then the rest. From b and a with
    // descriptions, plus x and none, the list becomes None, a, b, x.
    if (bNone)
        m_pScripts->push_back("None");
    for (const auto& entry : aDescribed)
        m_pScripts->push_back(entry.first);
    for (const CString& sName : asRest)
        m_pScripts->push_back(sName);
    // An old index would point to a different script after the rebuild.
    m_nScriptIndex = -1;

    CUIControlTextDisplay* pText = CustomizeList(m_cUIManager.GetPanel(CSCREENCHARACTER_POPUP_SCRIPT), CUSTOMIZE_SCRIPT_LIST);
    if (pText != nullptr) {
        pText->RemoveAll();
        pText->m_rgbHighlightColor = CUICONTROLTEXTDISPLAY_CHOICE_HOVER;
        pText->m_nMaxItems = CUSTOMIZE_SCRIPT_LIST_LIMIT;
    }
    for (size_t n = 0; n < m_pScripts->size(); ++n) {
        const CString& sName = (*m_pScripts)[n];
        CString sTitle, sDescription;
        // The exact comparison is enough, because other spellings were filtered out above. The
        // entry has no description and is its own title.
        if (sName == "None")
            sTitle = sName;
        else
            pGame->m_cRuleTables.GetScriptDescription(sName, sTitle, sDescription);
        // Filled even when the list control is absent, since SelectScript reads both vectors at
        // any index that is valid for m_pScripts.
        m_aScriptTitles.push_back(sTitle);
        m_aScriptDescriptions.push_back(sDescription);
        if (pText != nullptr) {
            pText->DisplayString(CString(), sDescription.IsEmpty() ? sTitle : sTitle + " " + sDescription,
                                 pText->m_rgbLabelColor, pText->m_rgbTextColor, (LONG)n, FALSE, FALSE);
            // The empty line separates the entries and also fixes the item numbers that
            // SelectScript relies on. Leave it out and the wrong lines would be coloured.
            pText->DisplayString(CString(), CString(), pText->m_rgbLabelColor, pText->m_rgbTextColor, -1, FALSE, FALSE);
        }
    }
    // Brings the first entry into view after the lines were added; for an empty list no position
    // is found and nothing is scrolled.
    if (pText != nullptr)
        if (POSITION pos = pText->FindItemByIndex(0))
            pText->SetTopString(pos);
}

void CScreenCharacter::ShowScriptHelp(const CString& sTitle, const CString& sDescription)
{
    CUIControlTextDisplay* pHelp = CustomizeList(m_cUIManager.GetPanel(CSCREENCHARACTER_POPUP_SCRIPT), CUSTOMIZE_SCRIPT_HELP);
    if (pHelp == nullptr)
        return;
    pHelp->RemoveAll();
    // The text goes through "%s" so that a percent sign in a title or description is shown and not
    // read as a format code.
    DisplayTextFormat(pHelp, "%s", (sDescription.IsEmpty() ? sTitle : sTitle + " " + sDescription).GetString());
}

void CScreenCharacter::ResetScriptPopup(CGameSprite& sprite, BOOL)
{
    COrvGame* pGame = Game();
    SN_ASSERT(pGame != nullptr, "pGame != NULL");
    if (pGame == nullptr)
        return;
    m_pScripts.reset();
    FillScriptList();
    // Stands for a creature without a valid script. It then shows as "NONE", because the name is
    // upper-cased and becomes the title without a lookup.
    CString sName = "none";
    const CResRef script = sprite.m_baseStats.GetResRef(CCreatureFileBaseStats::SCRIPT_LEVEL3);
    if (script.IsValid())
        script.GetResRefStr(sName);
    sName.MakeUpper();
    CString sTitle = sName, sDescription;
    if (sName.CompareNoCase("none") != 0)
        pGame->m_cRuleTables.GetScriptDescription(sName, sTitle, sDescription);
    // The help shows the script the creature has now, but no list entry is marked and
    // m_nScriptIndex stays -1 until the player picks one.
    ShowScriptHelp(sTitle, sDescription);
}

void CScreenCharacter::SelectScript(int nIndex)
{
    // Tested before the creature is taken, so a bad index returns with nothing to release. Unlike
    // SelectListEntry, this method never stores an index outside the list.
    if (nIndex < 0 || m_pScripts == nullptr || nIndex >= (int)m_pScripts->size())
        return;
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    LONG nId = -1;
    CGameSprite* pSprite = DenyCreature(nId);
    if (pSprite == nullptr)
        return;
    if (nIndex != m_nScriptIndex) {
        CUIControlTextDisplay* pText =
            CustomizeList(m_cUIManager.GetPanel(CSCREENCHARACTER_POPUP_SCRIPT), CUSTOMIZE_SCRIPT_LIST);
        if (pText != nullptr) {
            // Each entry is followed by an empty line: entry p is item 2p.
            pText->SetChoiceColor(2 * m_nScriptIndex, pText->m_rgbTextColor);
            // Picking entry 3 colours item 6, because items 0, 2 and 4 hold the entries before it
            // and the odd items are the empty lines.
            pText->SetChoiceColor(2 * nIndex, CUICONTROLTEXTDISPLAY_CHOICE_SELECTED);
        }
        // Set after the old entry was recoloured, which needs the previous value, and before
        // UpdatePopup, so that the update sees the new pick.
        m_nScriptIndex = nIndex;
        ShowScriptHelp(m_aScriptTitles[nIndex], m_aScriptDescriptions[nIndex]);
        UpdatePopup(CSCREENCHARACTER_POPUP_SCRIPT, *pSprite);
    }
    FreeDenyCreature(nId);
}

// Closes the pop-up and sends the picked script in a message. The script does not wait for the
// done of the customise menu as the portrait picks do.
void CScreenCharacter::DoneScript(CGameSprite& sprite)
{
    CResRef script;
    // No pick, an index out of range and "None" all leave the reference in its default state, and
    // the message carries that.
    if (m_pScripts != nullptr && m_nScriptIndex >= 0 && m_nScriptIndex < (int)m_pScripts->size() &&
        (*m_pScripts)[m_nScriptIndex] != "None")
        script = CResRef((*m_pScripts)[m_nScriptIndex]);
    // The name must be copied into the reference before this, as the list that holds it is freed
    // here.
    m_pScripts.reset();
    DismissPopup(&sprite);
    // The creature runs the script where it is controlled; the message takes it there.
    if (g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
            new CMessageSetScript(sprite.GetId(), sprite.GetId(), CUSTOMIZE_SCRIPT_LEVEL, script), FALSE);
}

// Frees the list and closes the pop-up without queueing a message, so the creature keeps its
// script.
void CScreenCharacter::CancelScript(CGameSprite& sprite)
{
    m_pScripts.reset();
    DismissPopup(&sprite);
}

// The biography edit.

void CScreenCharacter::ResetBiographyEdit(CGameSprite& sprite, BOOL)
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCHARACTER_POPUP_BIOGRAPHY_EDIT);
    auto* pEdit = pPanel != nullptr ? dynamic_cast<CUIControlEditMultiLine*>(pPanel->GetControl(CUSTOMIZE_BIOGRAPHY_EDIT))
                                    : nullptr;
    // Leaves before the creature is changed: without an edit field or a text table no user text is
    // added.
    if (pEdit == nullptr || g_pTarsenSarnic == nullptr)
        return;
    pEdit->ClearText();
    CTlkTable& tlk = g_pTarsenSarnic->m_tlkTable;
    // A character without a biography of its own gets a user text now, kept when the edit is
    // cancelled: the edit always has a text to write back to.
    if (sprite.m_nBiographyStrref == (DWORD)-1) {
        // The value -1 marks a creature with no text. Once replaced by the new reference, a second
        // opening skips this block and does not add another string.
        sprite.m_nBiographyStrref = tlk.AddOverrideString(CString());
        // The reference is kept in two places, the sprite and its base stats, and both must get
        // the same value. The offset is entry 63 of the four-byte values from SOUND_SET on, which
        // is 252 bytes in.
        sprite.m_baseStats.SetU32(CCreatureFileBaseStats::SOUND_SET + 63 * 4, sprite.m_nBiographyStrref);
    }
    // A character file and the session's peers keep this many characters of it.
    pEdit->m_nTextLimit = CORVGAME_BIOGRAPHY_MAX;
    // Cut to the same length as the field's limit, so a longer text does not start out beyond what
    // may be typed.
    pEdit->SetText(FetchString(sprite.m_nBiographyStrref).Left(CORVGAME_BIOGRAPHY_MAX));
    m_bTextEntry = TRUE;
    m_cUIManager.SetCapture(pEdit, CUSTOMIZE_EDIT_CAPTURE);
    // Asked after the block that may add a user text, so the question is about the reference the
    // creature has now and not about -1.
    if (auto* pRevert = dynamic_cast<CUIControlButton*>(pPanel->GetControl(CUSTOMIZE_BIOGRAPHY_REVERT)))
        pRevert->SetEnabled(tlk.HasOverride(sprite.m_nBiographyStrref));
}

// The character-file list of the export pop-up.

void CScreenCharacter::FillCharacterList(CUIPanel* pPanel, DWORD nControlId, int nSelected)
{
    // Asserts and then tests the same condition, as FillPortraitList does: the list must have been
    // loaded before it can be shown.
    SN_ASSERT(m_pCharacters != nullptr, "m_pCharacters != NULL");
    if (m_pCharacters != nullptr)
        if (CUIControlTextDisplay* pText = CustomizeList(pPanel, nControlId))
            pText->ShowChoices(*m_pCharacters, nSelected, CUSTOMIZE_LIST_LIMIT);
}

void CScreenCharacter::ResetExportPopup(CGameSprite&, BOOL)
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCHARACTER_POPUP_EXPORT);
    SN_ASSERT(pPanel != nullptr, "pPanel != NULL");
    m_pCharacters = std::make_unique<std::vector<CString>>();
    // Without a game the list exists but is empty, so a name can still be typed and
    // IsCharacterFileName has a list to search.
    if (COrvGame* pGame = Game())
        *m_pCharacters = pGame->GetCharacterFiles();
    m_nExportCharacterIndex = -1;
    FillCharacterList(pPanel, CUSTOMIZE_FILE_LIST, -1);
    // The name starts out empty each time; picking a file in the list fills it through
    // SelectListEntry.
    if (auto* pEdit = pPanel != nullptr ? dynamic_cast<CUIControlEdit*>(pPanel->GetControl(CSCREENCHARACTER_EXPORT_NAME))
                                        : nullptr)
        pEdit->SetText(CString());
    if (CustomizeList(pPanel, CUSTOMIZE_FILE_HELP) != nullptr)
        SetHelpText(CSCREENCHARACTER_POPUP_EXPORT, CUSTOMIZE_FILE_HELP, CUSTOMIZE_FILE_HELP_STRREF);
}

void CScreenCharacter::SelectExportCharacter(int nIndex)
{
    SelectListEntry(CSCREENCHARACTER_POPUP_EXPORT, CUSTOMIZE_FILE_LIST, m_nExportCharacterIndex, nIndex);
}

// Tells whether a name is in the list loaded when the pop-up was reset. The folder is not read
// again, so a file added since then is not noticed. The pointer passed on is null while no list is
// loaded.
BOOL CScreenCharacter::IsCharacterFileName(const CString& sName) const
{
    return NamesHold(m_pCharacters.get(), sName);
}
