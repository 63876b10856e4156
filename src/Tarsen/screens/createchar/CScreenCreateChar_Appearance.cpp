// The creation screen's looks and voice: the default portraits (pop-up 11) stepped through the
// gender's table, the custom portraits of the portraits folder (18), the colours (13) with
// their choice (14) and the animated figure, and the sound sets of the sounds folder (19).
// Names from the folders become resource names and paths, so only plain names that are no
// links are listed. The figure draws on the main thread inside the interface manager's
// render lock; the pop-up's render context lives from its reset to its done or cancel, which
// run under the same lock, and the preview animation is rebuilt only under it.
#include "Tarsen/screens/createchar/CScreenCreateChar.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenColor.h"
#include "Tarsen/ui/CUIControlButtonPortraitPreview.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Include/TarsenGlobals.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "sarnic/core/SnResType.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/res/CDimm.h"
#include "sarnic/sound/CSound.h"
#include "sarnic/video/CVidMode.h"

namespace {

constexpr WORD APPEARANCE_LIST_LIMIT = 32767;
constexpr DWORD APPEARANCE_DONE = 0;
constexpr DWORD APPEARANCE_PORTRAIT_PREVIEW = 1;
// Control ids count within their own panel: 0 is the done button in the default portrait pop-up
// but the large portrait here, where done is 6.
constexpr DWORD APPEARANCE_CUSTOM_LARGE = 0;
constexpr DWORD APPEARANCE_CUSTOM_SMALL = 1;
constexpr DWORD APPEARANCE_CUSTOM_LARGE_LIST = 2;
constexpr DWORD APPEARANCE_CUSTOM_LARGE_SCROLL = 3;
constexpr DWORD APPEARANCE_CUSTOM_SMALL_LIST = 4;
constexpr DWORD APPEARANCE_CUSTOM_DONE = 6;
constexpr DWORD APPEARANCE_CUSTOM_LARGE_NAME = 0x10000007;
constexpr DWORD APPEARANCE_CUSTOM_SMALL_NAME = 0x10000008;
constexpr DWORD APPEARANCE_SOUND_LIST = 45;
constexpr DWORD APPEARANCE_SOUND_HELP = 50;
constexpr DWORD APPEARANCE_SOUND_HELP_STRREF = 11315;
// A new sound set begins at sample 3, but the cycle is wider: after 40 it goes on at 0, so samples
// 0 to 2 are reached as well.
constexpr int APPEARANCE_FIRST_SAMPLE = 3;
constexpr int APPEARANCE_LAST_SAMPLE = 40;
constexpr int APPEARANCE_PREFIX_MIN = 3; // a sample's base name, prefix and two digits
constexpr int APPEARANCE_PREFIX_MAX = 8;
constexpr int APPEARANCE_SOUND_SET_NAME_BYTES = 32;
constexpr LPCSTR APPEARANCE_SUBRACE_LIST = "SRLIST";
constexpr LPCSTR APPEARANCE_PORTRAIT_COLORS = "PORTCOLR";
// These are column numbers in the subrace list, and the names tell which table the cell there
// names: column 5 the table for colour part 6, column 6 the table for the other parts.
constexpr int APPEARANCE_LIST_COLUMN_6 = 5;
constexpr int APPEARANCE_LIST_COLUMN_3 = 6;
constexpr BYTE APPEARANCE_DEFAULT_COLORS[7] = {30, 39, 41, 12, 23, 30, 0};
// "portcolr" columns of colours 0-6; -1 keeps the fixed value of APPEARANCE_DEFAULT_COLORS.
constexpr int APPEARANCE_PORTRAIT_COLUMNS[7] = {-1, 3, 2, 0, -1, -1, 1};
constexpr LONG APPEARANCE_FIGURE_WIDTH = 128;
constexpr LONG APPEARANCE_FIGURE_HEIGHT = 160;
constexpr LONG APPEARANCE_FIGURE_DROP = 20;
constexpr DWORD APPEARANCE_FIGURE_FLAGS = 0x20000;
constexpr COLORREF APPEARANCE_FIGURE_TINT = 0xFFFFFF;

CUIControlTextDisplay* AppearanceList(CUIPanel* pPanel, DWORD nId)
{
    // Null stands for a missing panel, a missing control and a control of another type alike, so
    // callers need a single test.
    return pPanel != nullptr ? dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(nId)) : nullptr;
}

void AppearanceSetPortrait(CUIPanel* pPanel, DWORD nId, const CResRef& portrait)
{
    auto* pPortrait = pPanel != nullptr ? dynamic_cast<CUIControlButtonCharGenPortrait*>(pPanel->GetControl(nId)) : nullptr;
    if (pPortrait != nullptr)
        pPortrait->SetPortrait(portrait);
}

void AppearanceSetLabel(CUIPanel* pPanel, DWORD nId, const CString& sText)
{
    if (auto* pLabel = pPanel != nullptr ? dynamic_cast<CUIControlLabel*>(pPanel->GetControl(nId)) : nullptr)
        pLabel->SetText(sText);
}

// An imported creature may be of any gender: all but gender 2 use the male table.
BYTE PortraitGender(const CGameSprite& sprite)
{
    return sprite.m_typeAI.m_nGender == 2 ? 2 : 1;
}

// The table is read again only under a new name: reopening the pop-up reads nothing.
void LoadColorTable(C2daTable& table, CString& sLoaded, const CString& sName)
{
    // The name is compared and not the content, so a table whose file changes under the same name
    // keeps its old rows.
    if (sName == sLoaded)
        return;
    // The name is noted before the load, so a table that could not be loaded is not tried again
    // until another name comes.
    sLoaded = sName;
    // Parsing an empty text first drops the rows of the previous table. A cell that is empty or
    // holds "*" names no table, and the result then stays empty.
    table.ParseText(CString(), APPEARANCE_SUBRACE_LIST);
    if (!sName.IsEmpty() && sName != "*")
        table.Load(CResRef(sName));
}

void SetCreatureColor(CGameSprite& sprite, BYTE nPart, BYTE nValue)
{
    // The stored colour and the running animation are set together; with the first alone, a figure
    // already built would go on showing the old colour.
    sprite.m_baseStats.SetU8(CCreatureFileBaseStats::COLORS + nPart, nValue);
    if (sprite.m_animation != nullptr)
        sprite.m_animation->SetColorRange(nPart, nValue);
}

// The portrait's own colour of part 0-6 from "portcolr", the fixed default without a row.
BYTE PortraitColor(const C2daTable& portraits, int nRow, BYTE nPart)
{
    const int nColumn = APPEARANCE_PORTRAIT_COLUMNS[nPart];
    // nPart indexes both seven-entry arrays unchecked, so callers must keep it below 7. Part 1
    // reads column 3 of the portrait's row, while part 0 has no column and gets 30 whatever the
    // portrait.
    if (nColumn < 0 || nRow < 0)
        return APPEARANCE_DEFAULT_COLORS[nPart];
    return (BYTE)portraits.GetInt(nColumn, nRow);
}

int PortraitColorRow(const C2daTable& portraits, const CGameSprite& sprite)
{
    // The row is found by the name in the second portrait field, the large one ending in L, so the
    // portrait must be set before the colours are reset.
    const CString sPortrait = sprite.m_baseStats.GetResRef(CCreatureFileBaseStats::PORTRAIT + 8).FormatResRef();
    return portraits.FindRowIndex(sPortrait.Left(8));
}

} // namespace

// The default portraits.

void CScreenCreateChar::ResetPortraitPopup(CGameSprite& sprite)
{
    // The index and the two names in the creature describe the same portrait and must change
    // together: the preview is drawn from the index, while the colour reset reads the name.
    m_nPortraitIndex = 0;
    const CString sPrefix = GetDefaultPortraitPrefixOfGender(PortraitGender(sprite), m_nPortraitIndex);
    // The two names lie eight bytes apart, small first and large second, and differ only in their
    // last letter.
    sprite.m_baseStats.SetResRef(CCreatureFileBaseStats::PORTRAIT, CResRef(sPrefix + "S"));
    sprite.m_baseStats.SetResRef(CCreatureFileBaseStats::PORTRAIT + 8, CResRef(sPrefix + "L"));
}

void CScreenCreateChar::UpdatePortraitPopup(CGameSprite& sprite)
{
    // The name is built again from gender and index, the same way as the one stored in the
    // creature, so preview and creature agree.
    const CString sPrefix = GetDefaultPortraitPrefixOfGender(PortraitGender(sprite), m_nPortraitIndex);
    AppearanceSetPortrait(m_cUIManager.GetPanel(CSCREENCREATECHAR_POPUP_PORTRAIT), APPEARANCE_PORTRAIT_PREVIEW,
                          CResRef(sPrefix + "L"));
    EnableDoneButton(sprite, APPEARANCE_DONE);
}

void CScreenCreateChar::OnPortraitStep(BOOL bNext)
{
    // The interface lock is taken before the creature, and the other handlers here that need both
    // do the same. Taking them the other way round in one place could let two threads wait for
    // each other.
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    CGameSprite* pSprite = DenyCreature();
    if (pSprite == nullptr)
        return;
    const BYTE nGender = PortraitGender(*pSprite);
    const int nCount = GetDefaultPortraitCount(nGender);
    // The index may come from the other gender's longer table.
    const int nIndex = m_nPortraitIndex >= 0 && m_nPortraitIndex < nCount ? m_nPortraitIndex : 0;
    // Stepping back adds nCount - 1 instead of subtracting 1, so the left side of the remainder
    // stays non-negative. With 10 portraits, back from 0 gives 9 and forward from 9 gives 0.
    m_nPortraitIndex = bNext ? (nIndex + 1) % nCount : (nIndex + nCount - 1) % nCount;
    const CString sPrefix = GetDefaultPortraitPrefixOfGender(nGender, m_nPortraitIndex);
    pSprite->m_baseStats.SetResRef(CCreatureFileBaseStats::PORTRAIT, CResRef(sPrefix + "S"));
    pSprite->m_baseStats.SetResRef(CCreatureFileBaseStats::PORTRAIT + 8, CResRef(sPrefix + "L"));
    // The creature is updated first and the pop-up redrawn second, both within the same hold.
    if (CUIPanel* pTop = GetTopPopup())
        UpdatePopup(pTop->m_nID, *pSprite);
    FreeDenyCreature();
}

void CScreenCreateChar::OnCustomPortraitButton()
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    if (CGameSprite* pSprite = DenyCreature()) {
        SummonPopup(CSCREENCREATECHAR_POPUP_CUSTOM_PORTRAIT, *pSprite);
        FreeDenyCreature();
    }
}

// The custom portraits.

void CScreenCreateChar::ResetCustomPortraitPopup(CGameSprite&)
{
    // The list of the previous opening must have been dropped by now; this reset builds a new one,
    // so files added to the folder since then appear.
    SN_ASSERT(m_pPortraits == nullptr, "m_pPortraits == NULL");
    m_pPortraits = std::make_unique<std::vector<CString>>();
    // Without a game the list exists but is empty, and the steps below then show empty choices.
    if (COrvGame* pGame = Game())
        *m_pPortraits = CDimm::GetPlainEntries(pGame->GetPortraitsDir(), pGame->GetPortraitFiles(), ".bmp");
    // -1 means that nothing is chosen yet. The two sizes are picked independently, each with its
    // own index into the one shared list.
    m_nPortraitSmallIndex = m_nPortraitLargeIndex = -1;
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCREATECHAR_POPUP_CUSTOM_PORTRAIT);
    FillPortraitList(pPanel, APPEARANCE_CUSTOM_SMALL_LIST, -1);
    FillPortraitList(pPanel, APPEARANCE_CUSTOM_LARGE_LIST, -1);
    AppearanceSetPortrait(pPanel, APPEARANCE_CUSTOM_SMALL, CResRef());
    AppearanceSetPortrait(pPanel, APPEARANCE_CUSTOM_LARGE, CResRef());
}

void CScreenCreateChar::FillPortraitList(CUIPanel* pPanel, DWORD nControlId, int nSelected)
{
    SN_ASSERT(m_pPortraits != nullptr, "m_pPortraits != NULL");
    if (m_pPortraits != nullptr)
        if (CUIControlTextDisplay* pText = AppearanceList(pPanel, nControlId))
            pText->ShowChoices(*m_pPortraits, nSelected, APPEARANCE_LIST_LIMIT);
}

void CScreenCreateChar::UpdateCustomPortraitPopup(CGameSprite& sprite)
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCREATECHAR_POPUP_CUSTOM_PORTRAIT);
    SetWheelTarget(pPanel, APPEARANCE_CUSTOM_LARGE_SCROLL);
    // An index of -1 or one past the end gives an empty name, which clears both preview and label.
    // This is the state right after the reset.
    auto name = [this](int nIndex) {
        return m_pPortraits != nullptr && nIndex >= 0 && nIndex < (int)m_pPortraits->size() ? (*m_pPortraits)[nIndex]
                                                                                            : CString();
    };
    AppearanceSetPortrait(pPanel, APPEARANCE_CUSTOM_SMALL, CResRef(name(m_nPortraitSmallIndex)));
    AppearanceSetLabel(pPanel, APPEARANCE_CUSTOM_SMALL_NAME, name(m_nPortraitSmallIndex));
    AppearanceSetPortrait(pPanel, APPEARANCE_CUSTOM_LARGE, CResRef(name(m_nPortraitLargeIndex)));
    AppearanceSetLabel(pPanel, APPEARANCE_CUSTOM_LARGE_NAME, name(m_nPortraitLargeIndex));
    EnableDoneButton(sprite, APPEARANCE_CUSTOM_DONE);
}

// nStored is a reference to the caller's own index member, so one routine serves both portrait
// lists and the sound sets, and the choice is written straight into the screen.
void CScreenCreateChar::SelectListEntry(DWORD nPanelId, DWORD nListId, int& nStored, int nIndex)
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    CGameSprite* pSprite = DenyCreature();
    if (pSprite == nullptr)
        return;
    // Choosing the entry that is already selected changes nothing; for a sound set it also leaves
    // the sample number where it was.
    if (nIndex != nStored) {
        if (CUIControlTextDisplay* pText = AppearanceList(m_cUIManager.GetPanel(nPanelId), nListId)) {
            // The old entry goes back to the list's text colour before the new one is marked,
            // which keeps a single entry highlighted.
            pText->SetChoiceColor(nStored, pText->m_rgbTextColor);
            pText->SetChoiceColor(nIndex, CUICONTROLTEXTDISPLAY_CHOICE_SELECTED);
        }
        // The index must be stored before the update below, which looks up the names to show
        // through it.
        nStored = nIndex;
        // Another sound set starts again at the first sample instead of going on from the number
        // reached in the last one.
        if (nPanelId == CSCREENCREATECHAR_POPUP_SOUNDS)
            m_nSoundSample = APPEARANCE_FIRST_SAMPLE;
        if (CUIPanel* pTop = GetTopPopup())
            UpdatePopup(pTop->m_nID, *pSprite);
    }
    FreeDenyCreature();
}

void CScreenCreateChar::SelectLargePortrait(int nIndex)
{
    SelectListEntry(CSCREENCREATECHAR_POPUP_CUSTOM_PORTRAIT, APPEARANCE_CUSTOM_LARGE_LIST, m_nPortraitLargeIndex, nIndex);
}

void CScreenCreateChar::SelectSmallPortrait(int nIndex)
{
    SelectListEntry(CSCREENCREATECHAR_POPUP_CUSTOM_PORTRAIT, APPEARANCE_CUSTOM_SMALL_LIST, m_nPortraitSmallIndex, nIndex);
}

// The colours.

void CScreenCreateChar::ResetColorsPopup(CGameSprite& sprite)
{
    LoadSubraceTable(sprite);
    const LONG nRow = GetSubraceListRow(sprite.m_typeAI.m_nSubRace);
    C2daTable list;
    list.Load(CResRef(APPEARANCE_SUBRACE_LIST));
    // The cells in the subrace's row hold the names of the colour tables. The local list is needed
    // just for these two look-ups and goes with the function.
    LoadColorTable(m_colorTable6, m_sColorTable6, list.GetAt(APPEARANCE_LIST_COLUMN_6, (int)nRow));
    LoadColorTable(m_colorTable3, m_sColorTable3, list.GetAt(APPEARANCE_LIST_COLUMN_3, (int)nRow));
    // One render context for as long as the pop-up is open: the frames only reuse it.
    m_pPreviewArea = std::make_unique<CGameArea>();
    // The counter starts at zero with each opening, so the first drawn frame shows the animation
    // before it is advanced.
    m_nPreviewRenderCalls = 0;
    // An imported creature keeps the colours it came with: the portrait's defaults below would
    // overwrite them.
    if (m_bImported)
        return;
    C2daTable portraits;
    portraits.Load(CResRef(APPEARANCE_PORTRAIT_COLORS));
    // The portrait's row is looked up once for the seven parts. If there is none, each part falls
    // back to its fixed default.
    const int nPortraitRow = PortraitColorRow(portraits, sprite);
    for (BYTE nPart = 0; nPart < 7; ++nPart)
        SetCreatureColor(sprite, nPart, PortraitColor(portraits, nPortraitRow, nPart));
    // The animation is rebuilt last, when the seven colours are already in the creature.
    UpdatePreviewAnimation();
}

void CScreenCreateChar::DestroyPreviewArea()
{
    // RenderPreview tests this pointer and draws nothing once it is gone.
    m_pPreviewArea.reset();
}

void CScreenCreateChar::CancelColors(CGameSprite& sprite)
{
    // The render context is given up before the pop-up is dismissed, so it does not outlive the
    // pop-up it was made for.
    DestroyPreviewArea();
    DismissPopup(sprite);
}

const C2daTable& CScreenCreateChar::GetColorTable(BYTE nPart) const
{
    // Part 6 has a table of its own and the other parts share one. Both are filled by
    // ResetColorsPopup, which must have run before colours are looked up.
    return nPart == 6 ? m_colorTable6 : m_colorTable3;
}

void CScreenCreateChar::OnColorPartButton(BYTE nPart)
{
    // The part must be remembered before the choice pop-up is summoned, because the colour buttons
    // there do not carry it: OnColorButton reads it from this member.
    m_nCurrentColorPart = nPart;
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    // A shared hold is taken here, as this handler writes nothing to the creature itself;
    // OnColorButton stores a colour and takes the exclusive one.
    if (CGameSprite* pSprite = ShareCreature()) {
        SummonPopup(CSCREENCREATECHAR_POPUP_COLOR_CHOICE, *pSprite);
        FreeShareCreature();
    }
}

void CScreenCreateChar::OnColorButton(DWORD nControlId)
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    CGameSprite* pSprite = DenyCreature();
    if (pSprite == nullptr)
        return;
    const BYTE nPart = m_nCurrentColorPart;
    // The result is a signed LONG so that a negative value can mean no colour, apart from the byte
    // values that are colours.
    LONG nValue = CUIControlButtonCharGenColor::GetColor(nControlId, nPart, GetColorTable(nPart));
    // The fallback is for the default button alone. For another button a negative value stays, so
    // nothing is stored and the pop-up remains open.
    if (nValue < 0 && nControlId == CUICONTROLBUTTONCHARGENCOLOR_DEFAULT) {
        // A missing table is data, not our fault: the fixed defaults stand in for its rows.
        C2daTable portraits;
        portraits.Load(CResRef(APPEARANCE_PORTRAIT_COLORS));
        if (nPart < 7)
            nValue = PortraitColor(portraits, PortraitColorRow(portraits, *pSprite), nPart);
    }
    // The part is tested as well as the value, since it serves as an offset into the creature's
    // seven colour bytes.
    if (nValue >= 0 && nPart < 7) {
        SetCreatureColor(*pSprite, nPart, (BYTE)nValue);
        LogPrintf("Creation screen: colour part %d is %ld\n", (int)nPart, (long)nValue);
        DismissPopup(*pSprite);
    }
    FreeDenyCreature();
    // Still under the render lock: a frame never draws the animation being replaced.
    if (nValue >= 0)
        UpdatePreviewAnimation();
}

BOOL CScreenCreateChar::RenderPreview(const RECT& rControl, const RECT& rDirty, BOOL bDoubleSize)
{
    CVidMode* pMode = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->cVideo.GetCurrentVidMode() : nullptr;
    COrvGame* pGame = Game();
    // Without a context or an animation there is nothing to draw with, as when the colours pop-up
    // is closed. These tests come before the share is taken, so there is nothing to give back.
    if (pMode == nullptr || pGame == nullptr || m_pPreviewArea == nullptr || m_pPreviewAnimation == nullptr)
        return FALSE;
    CGameObject* pObject = nullptr;
    CGameObjectArray& objects = pGame->GetObjectArray();
    // A failed share must not be freed, hence the direct return. After a success the code below
    // has no early exit, so FreeShare at the end is reached whether or not the figure was drawn.
    if (objects.GetShare(m_nSpriteId, CGameObjectArray::THREAD_SYNCH, &pObject, -1) != CGameObjectArray::SUCCESS)
        return FALSE;
    BOOL bDrawn = FALSE;
    if (auto* pSprite = dynamic_cast<CGameSprite*>(pObject)) {
        const POINT ptCentre{(rControl.left + rControl.right) / 2, (rControl.top + rControl.bottom) / 2};
        const LONG nScale = bDoubleSize ? 2 : 1;
        // The figure stands on the centre: the clip is its box around it, cut by the control.
        const RECT rFigure{ptCentre.x - APPEARANCE_FIGURE_WIDTH * nScale / 2,
                           ptCentre.y - APPEARANCE_FIGURE_HEIGHT * nScale / 2,
                           ptCentre.x + APPEARANCE_FIGURE_WIDTH * nScale / 2,
                           ptCentre.y + APPEARANCE_FIGURE_HEIGHT * nScale / 2};
        RECT rClip{}, rDraw{};
        // The box is cut by the control first and by the dirty area second. If either cut leaves
        // nothing, the frame is not drawn and the animation does not advance.
        if (IntersectRect(&rClip, &rFigure, &rControl) && IntersectRect(&rDraw, &rClip, &rDirty)) {
            COrvanith& context = m_pPreviewArea->m_cViewport;
            context.SetRenderContext(rDraw);
            // The old value of the counter is tested, so the animation moves on at every second
            // drawn call: the first call shows the starting frame, the second advances it.
            if ((m_nPreviewRenderCalls++ & 1) != 0) {
                m_pPreviewAnimation->IncrementFrame();
                // At the end of a sequence the creature is asked for an idle sequence again, so
                // the figure keeps moving as long as it is drawn.
                if (m_pPreviewAnimation->IsEndOfSequence()) {
                    m_nPreviewSequence = pSprite->GetIdleSequence();
                    m_pPreviewAnimation->SetSequence(m_nPreviewSequence);
                }
            }
            RECT rFrame{};
            POINT ptReference{};
            m_pPreviewAnimation->GetCurrentFrameRect(rFrame, ptReference, 0);
            // The drawing position lies 20 below the centre, while the clip box stays centred on
            // the control.
            const POINT ptPos{ptCentre.x, ptCentre.y + APPEARANCE_FIGURE_DROP};
            bDrawn = m_pPreviewAnimation->Render(&context, pMode, (int)CVIDORV_SURFACE_BACK, rFrame, ptPos, ptReference,
                                                 APPEARANCE_FIGURE_FLAGS, APPEARANCE_FIGURE_TINT, rDraw, FALSE, FALSE,
                                                 0, 0) != 0;
        }
    }
    objects.FreeShare(m_nSpriteId, CGameObjectArray::THREAD_SYNCH, -1);
    return bDrawn;
}

// The sound set.

void CScreenCreateChar::ResetSoundSetPopup(CGameSprite&)
{
    // Assigning a new list frees one left from an earlier opening, so unlike the portrait reset
    // this one does not ask for an empty pointer.
    m_pSounds = std::make_unique<std::vector<CString>>();
    if (COrvGame* pGame = Game())
        *m_pSounds = CDimm::GetPlainEntries(pGame->GetSoundsDir(), pGame->GetSoundSetFolders(), "");
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCREATECHAR_POPUP_SOUNDS);
    CUIControlTextDisplay* pList = AppearanceList(pPanel, APPEARANCE_SOUND_LIST);
    if (pList != nullptr) {
        pList->ShowChoices(*m_pSounds, -1, APPEARANCE_LIST_LIMIT);
        // ShowChoices is given no selection, so entry 0 is coloured by hand to match the index set
        // to 0 below.
        pList->SetChoiceColor(0, CUICONTROLTEXTDISPLAY_CHOICE_SELECTED);
    }
    m_nCustomSoundSetIndex = 0;
    m_nSoundSample = APPEARANCE_FIRST_SAMPLE;
    // The help text is set only if the panel really has a text display under this id.
    if (AppearanceList(pPanel, APPEARANCE_SOUND_HELP) != nullptr)
        SetHelpText(CSCREENCREATECHAR_POPUP_SOUNDS, APPEARANCE_SOUND_HELP, APPEARANCE_SOUND_HELP_STRREF);
}

void CScreenCreateChar::SelectSoundSet(int nIndex)
{
    SelectListEntry(CSCREENCREATECHAR_POPUP_SOUNDS, APPEARANCE_SOUND_LIST, m_nCustomSoundSetIndex, nIndex);
}

void CScreenCreateChar::PlaySoundSetSample()
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    CGameSprite* pSprite = DenyCreature();
    if (pSprite == nullptr)
        return;
    COrvGame* pGame = Game();
    // With no sound sets the index is still 0 and the size is 0, so an empty list ends here. The
    // creature is already held and has to be freed on this way out too.
    if (pGame == nullptr || m_pSounds == nullptr || m_nCustomSoundSetIndex < 0 ||
        m_nCustomSoundSetIndex >= (int)m_pSounds->size()) {
        FreeDenyCreature();
        return;
    }
    const CString sSet = (*m_pSounds)[(size_t)m_nCustomSoundSetIndex].Left(APPEARANCE_SOUND_SET_NAME_BYTES);
    // The path ends in a backslash because the file masks below are appended to it directly.
    const CString sFolder = pGame->GetSoundsDir() + sSet + "\\";
    // The folder joins the list once (it refuses it again) and lends its sounds only.
    if (g_pTarsenSarnic != nullptr)
        g_pSarnic->cDimm.AddToDirectoryList(sFolder, TRUE, SARNIC_RESTYPE_WAV);
    CString sPrefix;
    WIN32_FIND_DATAA data{};
    HANDLE hFind = FindFirstFileA(sFolder + "*.wav", &data);
    if (hFind != INVALID_HANDLE_VALUE) {
        BOOL bMore = TRUE;
        // A directory can match the mask too, so entries are passed over until a file is found. If
        // there is none, bMore ends as FALSE and the base name stays empty.
        while (bMore && (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            bMore = FindNextFileA(hFind, &data);
        // The search handle can be closed at once: the name has already been copied into data.
        FindClose(hFind);
        CString sBase = bMore ? CString(data.cFileName) : CString();
        sBase.MakeUpper();
        // The set's prefix is derived from the first file found: ABCDE07.wav becomes ABCDE07 and,
        // without its two digits, ABCDE. A base shorter than 3 or longer than 8 characters leaves
        // the prefix empty.
        if (sBase.Find('.') >= 0)
            sBase = sBase.Left(sBase.Find('.'));
        // A sample's name is a resource name: prefix and number fit in eight characters.
        if (sBase.GetLength() >= APPEARANCE_PREFIX_MIN && sBase.GetLength() <= APPEARANCE_PREFIX_MAX)
            sPrefix = sBase.Left(sBase.GetLength() - 2);
    }
    // The search begins with the stored number itself and goes round the cycle, so the loop can
    // end when this number comes up again.
    const int nStart = m_nSoundSample;
    // The cycle runs from 0 to 40 without 30 to 33, which makes 37 numbers, so 41 tries cover it.
    // A stored 31 would never come up again, and then the count ends the loop.
    int nTries = APPEARANCE_LAST_SAMPLE + 1; // a number outside the cycle must end too
    do {
        const int nThis = m_nSoundSample;
        // The number is advanced before the file is looked for, so a missing sample is passed over
        // and the next press goes on behind the one played.
        m_nSoundSample = m_nSoundSample >= APPEARANCE_LAST_SAMPLE ? 0 : m_nSoundSample + 1;
        // 30 to 33 are left out of the cycle: after 29 comes 34.
        if (m_nSoundSample >= 30 && m_nSoundSample <= 33)
            m_nSoundSample = 34;
        CString sSample;
        // Numbers below 10 get a leading zero, matching the two digits cut from the file name: 7
        // gives ABCDE07 and 12 gives ABCDE12.
        sSample.Format(nThis < 10 ? "%s0%d" : "%s%d", sPrefix.GetString(), nThis);
        // Looked for by path: the folder's files are what the set holds.
        hFind = FindFirstFileA(sFolder + sSample + ".wav", &data);
        // In a do loop, continue goes to the condition at the bottom, so the tests for a full
        // round and for the tries left still run after a missing file.
        if (hFind == INVALID_HANDLE_VALUE)
            continue;
        FindClose(hFind);
        CSound sound;
        sound.SetResRef(CResRef(sSample));
        sound.SetFireForget(TRUE);
        sound.Play(FALSE);
        m_lastSoundSample = CResRef(sSample);
        LogPrintf("Creation screen: sound sample %s of %s\n", sSample.GetString(), sSet.GetString());
        break;
    } while (m_nSoundSample != nStart && --nTries > 0);
    // The loop ends by a played sample or by running out of numbers; both ways come through here
    // and release the creature.
    FreeDenyCreature();
}
