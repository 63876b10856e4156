// The creation screen's frame: its keys, panel file, main panel, input and ticks. The
// pop-up machinery is CScreenCreateChar_Popups.cpp, the building of the creature
// CScreenCreateChar_Build.cpp. The creature is reached by its id through the object table;
// the main panel is refreshed with the creature held by the caller.
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "Tarsen/TarsenSounds.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/rules/CSpell.h"
#include "Tarsen/screens/CCharacterSummary.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlButtonCharGenPortrait.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Include/TarsenGlobals.h"
#include "platform/Log.h"
#include "platform/VirtualKeys.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"

namespace {

constexpr LPCSTR CREATECHAR_PANEL_FILE = "GUICG";
// Stored as the delay of the keys HasNoRepeat names; a delay of 0 is a different setting and goes
// to the ordinary keys.
constexpr BYTE CREATECHAR_NO_REPEAT = 255;
// The application's arrow-key repeat, used as delay and rate of the portrait keys.
constexpr BYTE CREATECHAR_ARROW_REPEAT = 30;
// A COLORREF holds blue, green and red from high byte to low, so this is red 200, green 200, blue
// 0: yellow.
constexpr COLORREF CREATECHAR_HEADING_COLOR = 0xC8C8;
constexpr DWORD CREATECHAR_NAME_LABEL = 1047;
constexpr DWORD CREATECHAR_GENDER_LABEL = 12135;
constexpr DWORD CREATECHAR_RACE_LABEL = 1048;
constexpr DWORD CREATECHAR_CLASS_LABEL = 12136;
constexpr DWORD CREATECHAR_ALIGNMENT_LABEL = 1049;
constexpr DWORD CREATECHAR_ABILITIES_HEADING = 17088;
constexpr DWORD CREATECHAR_SKILLS_HEADING = 11983;
constexpr DWORD CREATECHAR_FEATS_HEADING = 36361;
// Strength, dexterity, constitution, intelligence, wisdom, charisma.
constexpr DWORD CREATECHAR_ABILITY_LABELS[6] = {1145, 1151, 1178, 1179, 1180, 1181};
// The headings of the seven class spell lists, by list index.
constexpr DWORD CREATECHAR_SPELL_HEADINGS[7] = {39341, 11028, 39342, 39343, 39344, 39345, 11027};
// The pop-ups the panel file's load leaves hidden.
constexpr DWORD CREATECHAR_POPUPS[] = {1, 2, 4, 53, 3, 5, 6, 7, 16, 17, 8, 12, 11, 13, 14, 15, 18, 19, 20, 21, 51, 52,
                                       54, 55};

// The 90 keys in their order, each with its repeat delay (rate 0).
const BYTE* CaptureOrder(int& nKeys)
{
    // The table is filled on the first call and shared by later ones. It has room for exactly
    // CSCREENCREATECHAR_NUM_KEYS entries and add checks no bound, so a key added below needs that
    // constant raised with it.
    static BYTE s_aKeys[CSCREENCREATECHAR_NUM_KEYS];
    static int s_nKeys = 0;
    if (s_nKeys == 0) {
        auto add = [](BYTE n) { s_aKeys[s_nKeys++] = n; };
        add(VK_ESCAPE);
        for (BYTE c = '1'; c <= '9'; ++c)
            add(c);
        add(VK_SPACE);
        for (BYTE c = 'A'; c <= 'Z'; ++c)
            add(c);
        add('0');
        for (BYTE n : {VK_BACK, VK_END, VK_HOME, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_SNAPSHOT, VK_INSERT, VK_DELETE})
            add(n);
        for (BYTE n = 0; n < 10; ++n)
            add((BYTE)(VK_NUMPAD0 + n));
        for (int n = 106; n <= 123; ++n)
            add((BYTE)n);
        add(VK_NUMLOCK);
        add(VK_RETURN);
        for (BYTE n : {192, 189, 187, 219, 221, 220, 186, 222, 188, 190, 191})
            add(n);
        add(VK_TAB);
    }
    nKeys = s_nKeys;
    return s_aKeys;
}

// Counts only left and right, with 4 and 6 of the number pad as their twins; up and down are
// ordinary keys here.
BOOL IsArrowKey(BYTE nKey)
{
    return nKey == VK_LEFT || nKey == VK_RIGHT || nKey == VK_NUMPAD0 + 4 || nKey == VK_NUMPAD0 + 6;
}

// 100 and 102 are left out between 99 and 103: they are VK_NUMPAD0 + 4 and + 6, which IsArrowKey
// claims with a repeat of their own.
BOOL HasNoRepeat(BYTE nKey)
{
    switch (nKey) {
    case 27: case 32: case 35: case 36: case 44: case 45: case 96: case 97: case 98: case 99: case 101: case 144:
    case 13: case 9:
        return TRUE;
    default:
        return nKey >= 103 && nKey <= 123;
    }
}

// Gives null for a null panel and for a control that is not a button, so callers need a single
// test.
CUIControlButton* Button(CUIPanel* pPanel, DWORD nId)
{
    return pPanel != nullptr ? dynamic_cast<CUIControlButton*>(pPanel->GetControl(nId)) : nullptr;
}

BOOL IsDoubleSize()
{
    return g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_bDoubleSize1;
}

} // namespace

CScreenCreateChar::CScreenCreateChar()
{
    int nKeys = 0;
    const BYTE* pKeys = CaptureOrder(nKeys);
    SN_ASSERT(nKeys == CSCREENCREATECHAR_NUM_KEYS, "FALSE");
    for (int i = 0; i < CSCREENCREATECHAR_NUM_KEYS; ++i) {
        const BYTE nKey = pKeys[i];
        // The arrow test comes first. VK_LEFT gets delay 30 and rate 30, Escape delay 255 and rate
        // 0, and the letter A delay 0 and rate 0.
        const BYTE nDelay = IsArrowKey(nKey) ? CREATECHAR_ARROW_REPEAT : HasNoRepeat(nKey) ? CREATECHAR_NO_REPEAT : 0;
        m_aKeys[i] = CKeyInfo(nKey, nDelay, IsArrowKey(nKey) ? CREATECHAR_ARROW_REPEAT : 0);
    }
    static constexpr BYTE s_aHatedRaces[CSCREENCREATECHAR_NUM_HATEDRACES] = {180, 182, 153, 155, 174, 181, 157, 113,
                                                                             160, 161, 191, 165, 166, 167, 118, 168};
    memcpy(m_aHatedRaceChoices, s_aHatedRaces, sizeof(m_aHatedRaceChoices));
    SelectVideoMode(0);
}

CScreenCreateChar::~CScreenCreateChar() = default;

CString CScreenCreateChar::GetDefaultPortraitPrefix(const CGameSprite& sprite, int nIndex)
{
    const BYTE nGender = sprite.m_typeAI.m_nGender;
    // Default portraits exist here for genders 1 and 2 only; any other value asserts and yields an
    // empty prefix.
    if (nGender != 1 && nGender != 2) {
        SN_ASSERT(FALSE, "FALSE");
        return CString();
    }
    return GetDefaultPortraitPrefixOfGender(nGender, nIndex);
}

void CScreenCreateChar::OnInitialize()
{
    LoadMenuPanels(CResRef(CREATECHAR_PANEL_FILE));
    // The pointer refers to a control inside a panel, so none from before the load may be kept.
    m_pWheelScrollBar = nullptr;
    for (DWORD nId : CREATECHAR_POPUPS)
        if (CUIPanel* pPanel = m_cUIManager.GetPanel(nId)) {
            // Both flags are cleared, since a panel that is merely inactive could still be drawn
            // through its inactive rendering. Ids the panel file lacks are skipped.
            pPanel->SetActive(FALSE);
            pPanel->SetInactiveRender(FALSE);
        }
}

void CScreenCreateChar::OnActivate()
{
    const BOOL bDouble = IsDoubleSize();
    m_fontKorvas.SetResRef(CResRef("KORVAS"), bDouble, TRUE);
    m_fontStoneSmall.SetResRef(CResRef("STONESML"), bDouble, TRUE);
    m_fontToolFont.SetResRef(CResRef("TOOLFONT"), bDouble, TRUE);
    // The creature is held only while the panel is refreshed, and each successful ShareCreature is
    // paired with FreeShareCreature. With no creature the panel keeps its earlier contents.
    if (CGameSprite* pSprite = ShareCreature()) {
        UpdateMainPanel(*pSprite);
        FreeShareCreature();
    }
    UpdateCursorShape(0);
    m_cUIManager.InvalidateRect(nullptr);
}

// Gives up the mouse capture, so no control of this screen keeps hold of the pointer after another
// screen takes over.
void CScreenCreateChar::OnDeactivate()
{
    m_cUIManager.ReleaseCapture();
}

void CScreenCreateChar::OnDestroy()
{
    m_cUIManager.Unload();
}

// Replaces the earlier target in every case: a null panel or a control that is no scroll bar
// leaves the wheel without one.
void CScreenCreateChar::SetWheelTarget(CUIPanel* pPanel, DWORD nControlId)
{
    m_pWheelScrollBar =
        pPanel != nullptr ? dynamic_cast<CUIControlScrollBar*>(pPanel->GetControl(nControlId)) : nullptr;
}

// Rebuilds the buttons and the summary from m_nCurrentStep alone, so it can be called after any
// step change, forward or back. The caller must hold the creature for the whole call.
void CScreenCreateChar::UpdateMainPanel(CGameSprite& sprite)
{
    CUIPanel* pPanel = GetMainPanel();
    if (pPanel == nullptr)
        return;
    const int s = m_nCurrentStep;
    SetWheelTarget(pPanel, CSCREENCREATECHAR_SUMMARY_SCROLLBAR);
    // Only the button of the current step can be pressed, which keeps the steps in order; a step
    // beyond the last button leaves them all disabled.
    for (int i = 0; i < CSCREENCREATECHAR_NUM_STEPS; ++i)
        if (CUIControlButton* pStep = Button(pPanel, (DWORD)i)) {
            pStep->SetEnabled(i == s);
            pStep->Invalidate();
        }
    CUIControlButton* pAccept = Button(pPanel, CSCREENCREATECHAR_ACCEPT);
    CUIControlButton* pCancel = Button(pPanel, CSCREENCREATECHAR_CANCEL);
    CUIControlButton* pBack = Button(pPanel, CSCREENCREATECHAR_BACK);
    auto* pPortrait = dynamic_cast<CUIControlButtonCharGenPortrait*>(pPanel->GetControl(CSCREENCREATECHAR_PORTRAIT));
    SN_ASSERT(pAccept != nullptr, "pAccept != NULL");
    SN_ASSERT(pCancel != nullptr, "pCancel != NULL");
    SN_ASSERT(pBack != nullptr, "pBack != NULL");
    SN_ASSERT(pPortrait != nullptr, "pPortrait != NULL");
    pAccept->SetEnabled(s > 7);
    // The same button cancels at step 0 and starts over from step 1 on, so its text has to follow
    // the step.
    pCancel->SetText(FetchString(s <= 0 ? CSCREENCREATECHAR_STRREF_CANCEL : CSCREENCREATECHAR_STRREF_START_OVER));
    if (CUIControlButton* pBiography = Button(pPanel, CSCREENCREATECHAR_BIOGRAPHY)) {
        pBiography->SetActive(TRUE);
        pBiography->SetInactiveRender(TRUE);
        pBiography->SetEnabled(s > 6);
    }
    // Back never goes below m_nLowestStep: with a lowest step of 2 it is off at step 2 and on at
    // step 3. At step 0 it is off regardless.
    const BOOL bBack = s > 0 && m_nLowestStep < s;
    pBack->SetEnabled(bBack);
    pBack->SetActive((BYTE)bBack);
    pPortrait->SetPortrait(s < 1 ? CResRef() : sprite.m_baseStats.GetResRef(CCreatureFileBaseStats::PORTRAIT + 8));

    auto* pText = dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(CSCREENCREATECHAR_SUMMARY));
    if (pText == nullptr)
        return;
    pText->RemoveAll();
    // Before the first step is done there is nothing to sum up: the biography is reset to the
    // string reference -1 and the introduction stands in for the summary.
    if (s <= 0) {
        SetBiography(sprite, (DWORD)-1);
        DisplayTextFormat(pText, "%s", FetchString(CSCREENCREATECHAR_STRREF_INTRODUCTION).GetString());
        pText->SetTopString(pText->FindItemByIndex(0));
        LogStep();
        return;
    }
    const CRuleTables* pRules = Game() != nullptr ? &Game()->m_cRuleTables : nullptr;
    const CAIObjectType& type = sprite.m_typeAI;
    auto line = [&](DWORD nLabel, const CString& sValue) {
        DisplayTextFormat(pText, "%s: %s", FetchString(nLabel).GetString(), sValue.GetString());
    };
    CString sValue;
    // The name is printed first although it appears only from step 8, when accept is enabled too.
    if (s > 7)
        line(CREATECHAR_NAME_LABEL, sprite.m_sName);
    if (pRules != nullptr) {
        pRules->GetGenderNameText(type.m_nGender, sValue);
        line(CREATECHAR_GENDER_LABEL, sValue);
        // Each threshold reveals what the steps before it have settled: at step 3 the text has
        // gender, race and class, at step 4 the alignment joins them and at step 5 the abilities.
        if (s > 1) {
            pRules->GetRaceNameText(type.m_nRace, sValue, type.m_nSubRace);
            line(CREATECHAR_RACE_LABEL, sValue);
        }
        if (s > 2)
            AddClassText(pText, sprite);
        if (s > 3) {
            pRules->GetAlignmentNameText(type.m_nAlignment, sValue);
            line(CREATECHAR_ALIGNMENT_LABEL, sValue);
        }
        if (s > 4) {
            DisplayTextFormat(pText, "%s", "");
            DisplayTextFormatColor(pText, CREATECHAR_HEADING_COLOR, "%s",
                                   FetchString(CREATECHAR_ABILITIES_HEADING).GetString());
            for (int i = 0; i < 6; ++i) {
                // The file's order is strength, intelligence, wisdom, dexterity, constitution, charisma.
                static constexpr DWORD s_aAt[6] = {0, 3, 4, 1, 2, 5};
                // The labels and the file order differ, so s_aAt maps one to the other: i = 1
                // prints the dexterity label with the byte at ABILITIES + 3.
                const int nScore = sprite.m_baseStats.U8(CCreatureFileBaseStats::ABILITIES + s_aAt[i]);
                // The sign is always printed, so a score with modifier 2 ends in (+2) and one with
                // modifier 0 in (+0).
                DisplayTextFormat(pText, "%s: %d  (%+d)", FetchString(CREATECHAR_ABILITY_LABELS[i]).GetString(),
                                  nScore, pRules->GetAbilityModifier(nScore));
            }
        }
    }
    if (s > 5) {
        DisplayTextFormat(pText, "%s", "");
        DisplayTextFormatColor(pText, CREATECHAR_HEADING_COLOR, "%s", FetchString(CREATECHAR_SKILLS_HEADING).GetString());
        sprite.AddSkillsText(pText);
        DisplayTextFormat(pText, "%s", "");
        DisplayTextFormatColor(pText, CREATECHAR_HEADING_COLOR, "%s", FetchString(CREATECHAR_FEATS_HEADING).GetString());
        sprite.AddFeatsText(pText);
        // The loop below is bounded both by the seven headings and by the creature's number of
        // lists, so neither array is read past its end.
        if (sprite.CountAllSpells() > 0)
            for (int nList = 0; nList < 7 && nList < CSPELLLIST_NUM_CLASSES; ++nList) {
                const CSpellList& list = sprite.m_spells[nList];
                // A class without spells gets no heading either.
                if (list.GetNumSpells() == 0)
                    continue;
                DisplayTextFormat(pText, "%s", "");
                DisplayTextFormatColor(pText, CREATECHAR_HEADING_COLOR, "%s",
                                       FetchString(CREATECHAR_SPELL_HEADINGS[nList]).GetString());
                CCharacterSummary::AddSpellNameLines(pText, list, FALSE);
            }
    }
    // The refill starts over at the first line, so the view is put back to the top.
    pText->SetTopString(pText->FindItemByIndex(0));
    LogStep();
}

void CScreenCreateChar::LogStep()
{
    // One line for each step the panel shows, so that a run's log tells how far it came.
    if (m_nLoggedStep == m_nCurrentStep)
        return;
    // Remembered so that repeated refreshes of the same step log nothing; going back to an earlier
    // step is logged again.
    m_nLoggedStep = m_nCurrentStep;
    // UpdateMainPanel calls this after it has found the main panel and refilled the text, so item
    // 0 is the new step's first line.
    auto* pText = dynamic_cast<CUIControlTextDisplay*>(GetMainPanel()->GetControl(CSCREENCREATECHAR_SUMMARY));
    CString sLabel, sFirst;
    if (pText != nullptr)
        pText->GetItemText(0, sLabel, sFirst);
    LogPrintf("Creation screen: step %d, \"%.64s\" first\n", m_nCurrentStep, sFirst.GetString());
}

void CScreenCreateChar::AddClassText(CUIControlTextDisplay* pText, CGameSprite& sprite)
{
    CString sClass;
    // Without a game there are no rule tables, and the line is then printed with an empty class
    // name.
    if (Game() != nullptr)
        Game()->m_cRuleTables.GetClassKitNameText(sprite.m_typeAI.m_nClass, sprite.GetKit(), 0, sClass,
                                                  sprite.m_typeAI.m_nGender != 2);
    DisplayTextFormat(pText, "%s: %s", FetchString(CREATECHAR_CLASS_LABEL).GetString(), sClass.GetString());
}

void CScreenCreateChar::EnableMainPanel(BOOL bEnable)
{
    CUIPanel* pPanel = GetMainPanel();
    SN_ASSERT(pPanel != nullptr, "pPanel != NULL");
    if (bEnable) {
        if (CUIControlButton* pCancel = Button(pPanel, CSCREENCREATECHAR_CANCEL))
            pCancel->SetEnabled(TRUE);
        if (CUIControlButton* pImport = Button(pPanel, CSCREENCREATECHAR_IMPORT))
            pImport->SetEnabled(TRUE);
    } else {
        // The biography button is disabled here but not enabled in the other branch, because
        // UpdateMainPanel allows it only from step 7 on. Code that enables the panel again needs
        // that refresh to bring it back.
        for (DWORD nId : {CSCREENCREATECHAR_CANCEL, CSCREENCREATECHAR_IMPORT, CSCREENCREATECHAR_BIOGRAPHY})
            if (CUIControlButton* pButton = Button(pPanel, nId))
                pButton->SetEnabled(FALSE);
    }
    pPanel->SetActive(bEnable);
    EnableMenuBorders(bEnable, TRUE);
}

void CScreenCreateChar::OnMouseMove(LONG x, LONG y)
{
    // The wheel follows the pointer between a list and its help text in three pop-ups.
    struct CWheelPair {
        DWORD nPanel, nText, nInside, nOutside;
    };
    // In pop-up 15, for example, the wheel drives scroll bar 9 while the pointer is over text 8
    // and scroll bar 1 elsewhere.
    static constexpr CWheelPair s_aPairs[] = {{15, 8, 9, 1}, {20, 4, 5, 3}, {55, 92, 91, 104}};
    CUIPanel* pTop = GetTopPopup();
    for (const CWheelPair& pair : s_aPairs) {
        if (pTop == nullptr || pTop->m_nID != pair.nPanel)
            continue;
        BOOL bInside = FALSE;
        if (CUIControlBase* pText = pTop->GetControl(pair.nText))
            bInside = pText->IsInside(x - pTop->m_nX, y - pTop->m_nY);
        m_nWheelScrollBar = bInside ? pair.nInside : pair.nOutside;
        SetWheelTarget(pTop, m_nWheelScrollBar);
    }
    m_cUIManager.OnMouseMove(POINT{x, y});
}

void CScreenCreateChar::OnKeyDown(SHORT nKeys)
{
    // nKeys is the number of entries waiting in m_aPressedKeys, not a key code; the second bound
    // keeps the loop within the table's number of keys.
    for (SHORT i = 0; i < nKeys && i < CSCREENCREATECHAR_NUM_KEYS; ++i) {
        const BYTE nKey = m_aPressedKeys[i];
        // Escape and Return are taken before the UI manager sees them, so a focused control does
        // not receive them through this path.
        if (nKey == VK_ESCAPE) {
            if (GetTopPopup() != nullptr)
                OnPopupCancel();
            continue;
        }
        if (nKey == VK_RETURN) {
            CUIPanel* pTop = GetTopPopup();
            // Return finishes the top pop-up except the biography one, where it does nothing; in
            // both cases the key goes no further.
            if (pTop != nullptr && pTop->m_nID != CSCREENCREATECHAR_POPUP_BIOGRAPHY)
                OnPopupDone();
            continue;
        }
        // A key the manager uses, such as one typed into an edit, must not also trigger the
        // shortcuts below.
        if (m_cUIManager.OnKeyDown(nKey))
            continue;
        // Looked up anew for each key, as an earlier key in the same batch may have closed or
        // opened a pop-up.
        CUIPanel* pTop = GetTopPopup();
        const BOOL bPortrait = pTop != nullptr && pTop->m_nID == CSCREENCREATECHAR_POPUP_PORTRAIT;
        if (nKey == VK_TAB) {
            m_cUIManager.ForceToolTip();
        } else if ((nKey == VK_LEFT || nKey == VK_NUMPAD0 + 4) && bPortrait) {
            // The arrows press the portrait pop-up's own buttons, 2 for previous and 3 for next,
            // so keys and mouse share one path; (-1, -1) stands for no real pointer position.
            if (CUIControlButton* pPrevious = Button(pTop, 2))
                pPrevious->OnLButtonClick(-1, -1);
        } else if ((nKey == VK_RIGHT || nKey == VK_NUMPAD0 + 6) && bPortrait) {
            if (CUIControlButton* pNext = Button(pTop, 3))
                pNext->OnLButtonClick(-1, -1);
        } else if (nKey == VK_SNAPSHOT && pVidMode != nullptr) {
            pVidMode->RequestScreenShot();
        }
    }
}

void CScreenCreateChar::OnAsyncTick()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    // The order matters: MakePlayersVisible is called only by the host of an open session, and the
    // settings go out only when it reports success.
    if (pApp != nullptr && pApp->cNetwork.GetSessionOpen() && pApp->cNetwork.GetSessionHosting() &&
        pApp->cNetwork.MakePlayersVisible())
        pApp->m_cTarsenMessage.SendSettings(CString());
    UpdateCursorShape(0);
    m_cUIManager.UpdateHover();
    if (pApp != nullptr && pApp->m_pCursor != nullptr)
        pApp->m_pCursor->UpdatePointer(pVidMode);
}

void CScreenCreateChar::OnSyncTick()
{
    CUIPanel* pTop = GetTopPopup();
    // The colour preview is marked for redrawing on every tick while its pop-up is on top, and
    // before the frame is rendered, so a change shows in the same frame.
    if (pTop != nullptr && pTop->m_nID == CSCREENCREATECHAR_POPUP_COLORS)
        if (CUIControlBase* pPreview = pTop->GetControl(1))
            pPreview->Invalidate();
    RenderMenuFrame();
}

void CScreenCreateChar::OnLeave()
{
    // A cancel that cannot reach the creature leaves the stack as it was: the top is then
    // closed here, or leaving would never end.
    while (!m_aPopups.empty()) {
        // Taken before the cancel, which may remove the top from the stack. The loop relies on a
        // successful cancel to shrink the stack itself.
        CUIPanel* pBefore = m_aPopups.back();
        if (!OnPopupCancel()) {
            // The stack and the panel's flags change together under the UI manager's lock, and the
            // capture is released first so that no control of the closing panel keeps it.
            CCriticalSectionGuard guard(m_cUIManager.m_csLock);
            m_cUIManager.ReleaseCapture();
            m_aPopups.pop_back();
            pBefore->SetActive(FALSE);
            pBefore->SetInactiveRender(FALSE);
            // The main panel comes back only when the last pop-up is gone; until then the next
            // pass deals with the one beneath.
            if (m_aPopups.empty())
                ReturnToMainPanel();
        }
    }
}
