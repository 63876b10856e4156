// CScreenCreateChar.h — the character creation screen: a main panel (panel 0 of "GUICG")
// with eight step buttons and a summary, and numbered pop-up panels opened on top of each
// other, one chain per step. The character being built is a real creature in the object
// table, reached only by its id; every choice is written into it at once.
// Clicks, keys and ticks come on the update thread; drawing on the main thread. Handlers
// that open or close panels take the interface manager's lock first, then the creature.
#pragma once
#include <memory>
#include <vector>

#include "Tarsen/screens/CCharacterTables.h"
#include "Tarsen/screens/CScreenBase.h"
#include "sarnic/core/CKeyInfo.h"
#include "sarnic/res/C2daTable.h"
#include "sarnic/res/CResRef.h"
#include "sarnic/video/CVidFont.h"

struct CGameControlTable;
class CAIObjectType;
class CGameAnimationType;
class CGameArea;
class CScreenCreateChar;
class CGameSprite;
class CRuleTables;
class CSpellList;
class CUIControlTextDisplay;
class CUIPanel;

constexpr SHORT CSCREENCREATECHAR_NUM_KEYS = 90;
constexpr int CSCREENCREATECHAR_NUM_HATEDRACES = 16;
constexpr int CSCREENCREATECHAR_NUM_SKILLS = 16;
constexpr int CSCREENCREATECHAR_NUM_FEATS = 75;
// Rows of the skill and feat lists that count as visible; the hated races show eleven.
constexpr int CSCREENCREATECHAR_LIST_ROWS = 10;
constexpr int CSCREENCREATECHAR_HATED_RACE_ROWS = 11;
constexpr int CSCREENCREATECHAR_NUM_STEPS = 8;
// How a creation was entered.
constexpr int CSCREENCREATECHAR_MODE_NONE = 0;
constexpr int CSCREENCREATECHAR_MODE_NEW_GAME = 1;
constexpr int CSCREENCREATECHAR_MODE_PARTY = 3;
constexpr int CSCREENCREATECHAR_MODE_FILE = 4;
// Panels of "GUICG".
constexpr DWORD CSCREENCREATECHAR_MAIN_PANEL = 0;
constexpr DWORD CSCREENCREATECHAR_POPUP_GENDER = 1;
constexpr DWORD CSCREENCREATECHAR_POPUP_CLASS = 2;
constexpr DWORD CSCREENCREATECHAR_POPUP_ALIGNMENT = 3;
constexpr DWORD CSCREENCREATECHAR_POPUP_ABILITIES = 4;
constexpr DWORD CSCREENCREATECHAR_POPUP_NAME = 5;
constexpr DWORD CSCREENCREATECHAR_POPUP_SKILLS = 6;
constexpr DWORD CSCREENCREATECHAR_POPUP_LEARN_SPELLS = 7;
constexpr DWORD CSCREENCREATECHAR_POPUP_RACE = 8;
constexpr DWORD CSCREENCREATECHAR_POPUP_PORTRAIT = 11;
constexpr DWORD CSCREENCREATECHAR_POPUP_KIT = 12;
constexpr DWORD CSCREENCREATECHAR_POPUP_COLORS = 13;
constexpr DWORD CSCREENCREATECHAR_POPUP_COLOR_CHOICE = 14;
constexpr DWORD CSCREENCREATECHAR_POPUP_HATED_RACE = 15;
constexpr DWORD CSCREENCREATECHAR_POPUP_WIZARD_BOOK = 16;
constexpr DWORD CSCREENCREATECHAR_POPUP_MEMORIZE = 17;
constexpr DWORD CSCREENCREATECHAR_POPUP_CUSTOM_PORTRAIT = 18;
constexpr DWORD CSCREENCREATECHAR_POPUP_SOUNDS = 19;
constexpr DWORD CSCREENCREATECHAR_POPUP_IMPORT = 20;
constexpr DWORD CSCREENCREATECHAR_POPUP_EXPORT = 21;
constexpr DWORD CSCREENCREATECHAR_POPUP_BIOGRAPHY = 51;
constexpr DWORD CSCREENCREATECHAR_POPUP_ORDER = 52;
constexpr DWORD CSCREENCREATECHAR_POPUP_QUESTION = 53;
constexpr DWORD CSCREENCREATECHAR_POPUP_SUBRACE = 54;
constexpr DWORD CSCREENCREATECHAR_POPUP_FEATS = 55;
// Controls of the main panel.
constexpr DWORD CSCREENCREATECHAR_ACCEPT = 8;
constexpr DWORD CSCREENCREATECHAR_SUMMARY = 9;
constexpr DWORD CSCREENCREATECHAR_SUMMARY_SCROLLBAR = 10;
constexpr DWORD CSCREENCREATECHAR_BACK = 11;
constexpr DWORD CSCREENCREATECHAR_PORTRAIT = 12;
constexpr DWORD CSCREENCREATECHAR_IMPORT = 13;
constexpr DWORD CSCREENCREATECHAR_CANCEL = 15;
constexpr DWORD CSCREENCREATECHAR_BIOGRAPHY = 16;
// Why the question pop-up 53 is open.
constexpr int CSCREENCREATECHAR_QUESTION_START_OVER = 0;
constexpr int CSCREENCREATECHAR_QUESTION_POINTS_LEFT = 4;
// Texts the screen shows itself.
constexpr DWORD CSCREENCREATECHAR_STRREF_ACCEPT = 28210;
constexpr DWORD CSCREENCREATECHAR_STRREF_EXPORT = 13956;
constexpr DWORD CSCREENCREATECHAR_STRREF_CANCEL = 13727;
constexpr DWORD CSCREENCREATECHAR_STRREF_START_OVER = 36788;
constexpr DWORD CSCREENCREATECHAR_STRREF_INTRODUCTION = 16575;
constexpr DWORD CSCREENCREATECHAR_STRREF_IMPORT_FAILED = 39695;
// The biography of party slot n is kept under this strref + n.
constexpr DWORD CSCREENCREATECHAR_BIOGRAPHY_STRREF = 62016;
// The raise and lower buttons of pop-up 4: even ids raise, odd ids lower, two per ability.
constexpr DWORD CSCREENCREATECHAR_FIRST_ABILITY_STEP = 16;
constexpr DWORD CSCREENCREATECHAR_LAST_ABILITY_STEP = 27;
// How many sets of six a roll may try before it gives up on tables that hardly let their sum
// reach 75 (each score is thrown within its limits at once).
constexpr int CSCREENCREATECHAR_MAX_ROLL_SETS = 10000;

// One row of the pop-up table: what the dispatchers run for a panel id. A routine left null
// is one that the pop-up does not have (yet); the dispatchers skip it.
struct CScreenCreateCharPopup {
    DWORD nId;
    void (CScreenCreateChar::*pfnReset)(CGameSprite& sprite);
    void (CScreenCreateChar::*pfnUpdate)(CGameSprite& sprite);
    BOOL (CScreenCreateChar::*pfnDoneEnabled)(CGameSprite& sprite);
    void (CScreenCreateChar::*pfnDone)(CGameSprite& sprite);
    void (CScreenCreateChar::*pfnCancel)(CGameSprite& sprite);
};

class CScreenCreateChar : public CScreenBase {
public:
    // The control factory's rows of "GUICG", the screen's panel file (CScreenCreateChar_Controls.cpp).
    static CGameControlTable ControlTable();
    CScreenCreateChar();
    ~CScreenCreateChar() override;

    // Texts and tables shared with the record screen.
    static CString GetDefaultPortraitPrefix(const CGameSprite& sprite, int nIndex);
    static CString GetDefaultPortraitPrefixOfGender(BYTE nGender, int nIndex)
    {
        return CCharacterTables::GetDefaultPortraitPrefixOfGender(nGender, nIndex);
    }
    static int GetDefaultPortraitCount(BYTE nGender) { return CCharacterTables::GetDefaultPortraitCount(nGender); }
    static DWORD GetHatedRaceNameRef(BYTE nRace) { return CCharacterTables::GetHatedRaceNameRef(nRace); }
    const BYTE* GetHatedRaceChoices() const { return m_aHatedRaceChoices; }

    // Begins a creation for party slot 0-5 (or -1) in mode 1, 3 or 4: a fresh creature from
    // "CHARBASE". Without the template the creation has no creature (logged) and every
    // handler does nothing.
    void StartCreation(int nSlot, int nMode);
    LONG GetSpriteId() const { return m_nSpriteId; }

    // Main panel (CScreenCreateChar.cpp).
    void UpdateMainPanel(CGameSprite& sprite);
    void EnableMainPanel(BOOL bEnable) override;
    void AddClassText(CUIControlTextDisplay* pText, CGameSprite& sprite);

    // Pop-up machinery (CScreenCreateChar_Popups.cpp), update thread.
    void ResetPopup(DWORD nPanelId, CGameSprite& sprite);
    void UpdatePopup(DWORD nPanelId, CGameSprite& sprite);
    BOOL IsPopupDoneEnabled(CGameSprite& sprite);
    // The base's stack, with the creature the pop-ups' reset and update steps work on.
    void SummonPopup(DWORD nPanelId, CGameSprite& sprite);
    void DismissPopup(CGameSprite& sprite);
    void OnPopupDone();
    // FALSE when the creature could not be reached: nothing changed.
    BOOL OnPopupCancel();
    void OnCancelCreation();
    void NextStep();
    // Back (main panel control 11): one step down, never below m_nLowestStep.
    void OnBack();
    // Import (control 13) and biography (control 16): open pop-up 20 or 51.
    void OnImportButton();
    void OnBiographyButton();
    const std::vector<CUIPanel*>& GetPopups() const { return m_aPopups; }
    // Copies each stored value that is set into its out-parameter.
    void RecallStoredAbilities(BYTE& nStr, BYTE& nDex, BYTE& nCon, BYTE& nInt, BYTE& nWis, BYTE& nChr,
                               int& nPointsLeft) const;
    void StoreAbilities(BYTE nStr, BYTE nDex, BYTE nCon, BYTE nInt, BYTE nWis, BYTE nChr, int nPointsLeft);

    // Gender, race and subrace (CScreenCreateChar_Identity.cpp), update thread.
    void ResetGenderPopup(CGameSprite& sprite);
    void UpdateGenderPopup(CGameSprite& sprite);
    void ResetRacePopup(CGameSprite& sprite);
    void UpdateRacePopup(CGameSprite& sprite);
    void ResetSubracePopup(CGameSprite& sprite);
    void UpdateSubracePopup(CGameSprite& sprite);
    // The help of subrace button 1-4 for the object type: the subrace's own, or the race's
    // when the row is the pure race or no subrace table is loaded.
    DWORD GetSubraceHelpText(DWORD nControlId, const CAIObjectType& type) const;
    const C2daTable& GetSubraceTable() const { return m_subraceTable; }
    // The handlers of the pop-ups' choices (gender 2-3, race 2-8, subrace 1-4).
    void OnGenderButton(DWORD nControlId);
    void OnRaceButton(DWORD nControlId);
    void OnSubraceButton(DWORD nControlId);

    // Class, order and school or domain (CScreenCreateChar_Class.cpp), update thread.
    void ResetClassPopup(CGameSprite& sprite);
    void UpdateClassPopup(CGameSprite& sprite);
    void ResetOrderPopup(CGameSprite& sprite);
    void UpdateOrderPopup(CGameSprite& sprite);
    void ResetKitPopup(CGameSprite& sprite);
    void UpdateKitPopup(CGameSprite& sprite);
    // The order's help from "KitList", else the class's own.
    DWORD GetOrderHelpText(const CGameSprite& sprite) const;
    // The kit bit of school or domain button 2-9 or 13 for class 11 or 3; 0 for another class.
    static DWORD GetKitBit(DWORD nControlId, BYTE nClass);
    static void SetCreatureKit(CGameSprite& sprite, DWORD dwKit);
    // The handlers of the pop-ups' choices (class 2-12, order 1-10, school or domain).
    void OnClassButton(DWORD nControlId);
    void OnOrderButton(DWORD nControlId);
    void OnKitButton(DWORD nControlId);

    // Alignment, abilities and the question (CScreenCreateChar_Abilities.cpp), update thread.
    void ResetAlignmentPopup(CGameSprite& sprite);
    void UpdateAlignmentPopup(CGameSprite& sprite);
    // One score of ability 0-5 (strength, dexterity, constitution, intelligence, wisdom,
    // charisma) thrown (bRoll) or set to the starting score, with its lowest, highest and
    // modifier kept; whether the raw score fitted the limits (the starting score is brought
    // into them and always fits).
    BOOL SetAbilityScore(CGameSprite& sprite, int nAbility, BOOL bRoll);
    // The same with the three dice's sum given (a roll, bRoll) or the score to start from.
    BOOL SetAbilityScore(CGameSprite& sprite, int nAbility, int nThrown, BOOL bRoll);
    // Rolls all six until their sum is at least 75; with tables that allow no such set (or
    // none within the bounds) logs one line and leaves the point-buy start instead.
    void RollAbilities(CGameSprite& sprite);
    // The starting scores and the full pool.
    void ResetAbilityPoints(CGameSprite& sprite);
    void UpdateAbilityPopup(CGameSprite& sprite);
    void ResetQuestionPopup(CGameSprite& sprite);
    int GetAbilitySum(const CGameSprite& sprite) const;
    // The handlers of the pop-ups' controls; each takes the creature itself.
    void OnAlignmentButton(DWORD nControlId);
    // Ability 0-5's help with its limits as the "MINIMUM" and "MAXIMUM" tokens.
    void ShowAbilityHelp(int nAbility);
    void OnAbilityStep(DWORD nControlId);
    void OnAbilityReroll();
    void OnAbilityReset();
    void OnAbilityStore();
    // Nothing stored: nothing happens. Stored scores outside this character's limits (a store
    // made for another race or class) give the point-buy start instead, logged.
    void OnAbilityRecall();

    // Skills, feats and the hated race (CScreenCreateChar_Skills.cpp), update thread.
    void ResetSkillPopup(CGameSprite& sprite);
    void UpdateSkillPopup(CGameSprite& sprite);
    void ResetFeatPopup(CGameSprite& sprite);
    void UpdateFeatPopup(CGameSprite& sprite);
    void UpdateHatedRacePopup(CGameSprite& sprite);
    // The feats' race column of race and subrace; 0 (after an assertion) outside the table.
    static int GetRaceIndex(BYTE nRace, BYTE nSubRace);
    // The help of a hated-race choice; -1 (after an assertion) for another race.
    static DWORD GetHatedRaceHelpRef(BYTE nRace);
    // The skill or feat of list row 0-10 below the top row; -1 past the table or the creature's list.
    int GetSkillOfRow(int nRow) const;
    int GetFeatOfRow(int nRow) const;
    // Row 0-10's help in text area 92 of pop-up 6 or 55.
    void ShowSkillHelp(int nRow);
    void ShowFeatHelp(int nRow);
    // One raise (even id) or lower (odd id) step of controls 14-35, the creature taken here.
    void OnSkillStep(DWORD nControlId);
    void OnFeatStep(DWORD nControlId);
    void OnHatedRaceButton(DWORD nControlId);
    // The new top row stored and the pop-up refreshed; the updates hold it to the last page.
    void ScrollSkills(int nTop);
    void ScrollFeats(int nTop);
    // Up, down and the page steps end early when the row does not change.
    void ScrollHatedRaces(int nTop, BOOL bAlways);
    // Pip control 36-90 of pop-up 55: 0 nothing, 1 filled, 2 empty; the creature is shared
    // for the look (from the drawing thread).
    int GetFeatPip(DWORD nControlId);
    // The top row a thumb at nOffset of a track nTrack long gives over nRows rows; a track of
    // 0 pixels (a panel file's geometry) leaves nCurrent.
    static int GetTopFromThumb(int nOffset, int nTrack, int nRows, int nCurrent);
    WORD m_nTopSkill = 0;
    WORD m_nTopFeat = 0;
    int m_nStartSkillPoints = 0;
    int m_nStartFeatPoints = 0;
    int m_aSkillRanksAtReset[CSCREENCREATECHAR_NUM_SKILLS] = {};
    int m_aFeatRanksAtReset[CSCREENCREATECHAR_NUM_FEATS] = {};

    // Spells (CScreenCreateChar_Spells.cpp), update thread.
    void ResetLearnSpellsPopup(CGameSprite& sprite);
    void UpdateLearnSpellsPopup(CGameSprite& sprite);
    void ResetWizardBookPopup(CGameSprite& sprite);
    void UpdateWizardBookPopup(CGameSprite& sprite);
    void ResetPriestSpellsPopup(CGameSprite& sprite);
    void ResetDomainSpellPopup(CGameSprite& sprite);
    void UpdatePriestSpellsPopup(CGameSprite& sprite);
    void UpdateDomainSpellPopup(CGameSprite& sprite);
    // The clicks of the spell toggles of pop-ups 7, 16 and 17, the creature taken here.
    void OnLearnSpellButton(DWORD nControlId);
    void OnMemorizeSpellButton(DWORD nControlId);
    void OnMemorizePriestSpellButton(DWORD nControlId);
    // Fills the spells still to learn on pop-up 7: one of a specialist's school first, then
    // "SplAutoP"'s order; never "spwi402" nor a spell the kit excludes.
    void AutoPickSpells();
    // Whether the wizards' list at level 1-9 holds a spell of the creature's school.
    BOOL HasSchoolSpellAtLevel(int nLevel, const CGameSprite& sprite) const;

    // Building the character (CScreenCreateChar_Build.cpp), the creature held exclusively.
    void ApplyClassAndRace(CGameSprite& sprite);
    void ApplyAbilities(CGameSprite& sprite);
    void ApplyStartingEquipment(CGameSprite& sprite);
    void ClearInventory(CGameSprite& sprite);
    void FinalizeCharacter(CGameSprite& sprite);
    // The pop-ups write their choices into the live selector only; the file and every reset of
    // the live type read the default one, which this makes the same (before each write).
    static void KeepChosenType(CGameSprite& sprite);
    void UpdatePreviewAnimation();
    void DeleteCharacter();
    // Replaces the creature by the character file's: its id, or -1 (INVALID_INDEX) when the
    // file yields none; then a fresh creature for the same slot and mode stands in.
    LONG ImportCharacter(const CString& sName);
    // Writes the creature as a character file under a free name made from its own; FALSE
    // when no name is free (the accept goes on).
    BOOL AutoExportCharacter(CGameSprite& sprite);
    BOOL IsCharacterFileName(const CString& sName) const;
    // The accept (main panel control 8).
    void OnAccept();
    // The creature's animation id for its gender, race and class; 0 groups (and a log line)
    // for values outside the tables, which an imported file may hold.
    static WORD GetAnimationId(BYTE nGender, BYTE nRace, BYTE nClass);
    static BYTE GetNewFacing(int nSlot);
    // A name from a file or an edit made a plain file name: trimmed, the characters that may
    // not stand in one made '_' (the blank too with bBlank), the device names given '_'.
    static CString MakeFileName(const CString& sName, BOOL bBlank);

    // Portraits, colours and the sound set (CScreenCreateChar_Appearance.cpp), update thread
    // unless named otherwise. The resets and updates run with the creature held; the handlers
    // take the lock and the creature themselves.
    void ResetPortraitPopup(CGameSprite& sprite);
    void UpdatePortraitPopup(CGameSprite& sprite);
    // Next (TRUE) or previous default portrait of the creature's gender; a gender other than
    // 2 steps through the male table.
    void OnPortraitStep(BOOL bNext);
    void OnCustomPortraitButton();
    void ResetCustomPortraitPopup(CGameSprite& sprite);
    void FillPortraitList(CUIPanel* pPanel, DWORD nControlId, int nSelected);
    void UpdateCustomPortraitPopup(CGameSprite& sprite);
    void SelectLargePortrait(int nIndex);
    void SelectSmallPortrait(int nIndex);
    void ResetColorsPopup(CGameSprite& sprite);
    // Colour part 1, 2, 3 or 6 becomes the current one and the colour choice opens.
    void OnColorPartButton(BYTE nPart);
    // Swatch 0-33 or the default button 35 of the colour choice.
    void OnColorButton(DWORD nControlId);
    // The table of choices of colour part 3 or 6 (an empty table for another part).
    const C2daTable& GetColorTable(BYTE nPart) const;
    // The animated figure of the colour pop-up, drawn on the main thread under the interface
    // manager's lock: the preview animation in the pop-up's render context, stepped every
    // second call. FALSE when nothing could be drawn.
    BOOL RenderPreview(const RECT& rControl, const RECT& rClip, BOOL bDoubleSize);
    void ResetSoundSetPopup(CGameSprite& sprite);
    void SelectSoundSet(int nIndex);
    // Plays the next sample of the chosen set that exists, trying each number once.
    void PlaySoundSetSample();
    int GetSoundSample() const { return m_nSoundSample; }
    const CResRef& GetLastSoundSample() const { return m_lastSoundSample; }

    // Name, biography, import and export (CScreenCreateChar_Files.cpp), update thread.
    void ResetNamePopup(CGameSprite& sprite);
    void ResetBiographyPopup(CGameSprite& sprite);
    // The biography edit of panel nPanelId emptied (Clear), or given the default biography
    // of the creature's highest class (Revert); both give it the keyboard.
    void OnBiographyClear(DWORD nPanelId);
    void OnBiographyRevert(DWORD nPanelId);
    // A key or Enter in the name edit nControlId of panel nPanelId: the export list loses
    // its choice (control 7) and the pop-up follows the text.
    void OnNameEdited(DWORD nPanelId, DWORD nControlId);
    void ResetExportPopup(CGameSprite& sprite);
    void FillCharacterList(CUIPanel* pPanel, DWORD nControlId, int nSelected);
    void SelectImportCharacter(int nIndex);
    void SelectExportCharacter(int nIndex);
    // Prints the summary of the character file, or string 39695 when it cannot be read.
    void ShowImportPreview(const CString& sName, CUIControlTextDisplay* pText);
    // The summary of a character file's bytes; FALSE (and string 39695 printed) for a file
    // that is not a whole character. Any bytes are safe here.
    BOOL PrintImportSummary(const BYTE* pData, DWORD nSize, CUIControlTextDisplay* pText);

    // The engine's operations (CScreenCreateChar.cpp).
    void OnInitialize() override;
    DWORD MouseForwarded() const override
    {
        return CSCREENBASE_MOUSE_LDOWN | CSCREENBASE_MOUSE_LUP | CSCREENBASE_MOUSE_LDBLCLK |
               CSCREENBASE_MOUSE_PRESS_LEFT;
    }
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;
    void OnGameInit() override {}
    void OnAsyncTick() override;
    void OnSyncTick() override;
    void OnLeave() override;
    DWORD KeysReported() const override { return CSCREENBASE_KEY_SHIFT | CSCREENBASE_KEY_CAPSLOCK; }
    BOOL WantsMouseMove() override { return TRUE; }
    void OnMouseMove(LONG x, LONG y) override;
    SHORT GetNumCapturedKeys() override { return CSCREENCREATECHAR_NUM_KEYS; }
    CKeyInfo* GetCapturedKeys() override { return m_aKeys; }
    BYTE* GetCapturedKeyFlags() override { return m_aPressedKeys; }
    void OnKeyDown(SHORT nKeys) override;

    int m_nCurrentStep = 0;
    int m_nLowestStep = 0;
    int m_nPartySlot = -1;
    int m_nCreationMode = CSCREENCREATECHAR_MODE_NONE;
    int m_nAbilityPointsLeft = 0;
    int m_nSkillPointsLeft = 0;
    int m_nFeatPointsLeft = 0;
    int m_nSpellChoicesLeft = 0;
    int m_bSecondMemorizeRound = 0;
    int m_nQuestionReason = CSCREENCREATECHAR_QUESTION_START_OVER;
    BYTE m_nSpellLevel = 1;
    int m_bImported = 0;
    int m_nPortraitIndex = 0;
    // The file lists of the custom-portrait, sound-set and import/export pop-ups; made by
    // their resets, freed by their done or cancel.
    std::unique_ptr<std::vector<CString>> m_pPortraits;
    std::unique_ptr<std::vector<CString>> m_pSounds;
    std::unique_ptr<std::vector<CString>> m_pCharacters;
    int m_nPortraitSmallIndex = -1;
    int m_nPortraitLargeIndex = -1;
    int m_nCustomSoundSetIndex = -1;
    int m_nCharacterIndex = -1;
    int m_nSoundSample = 0;
    int GetPortraitSmallIndex() const { return m_nPortraitSmallIndex; }
    int GetPortraitLargeIndex() const { return m_nPortraitLargeIndex; }
    int GetCustomSoundSetIndex() const { return m_nCustomSoundSetIndex; }
    BYTE m_nCurrentColorPart = 1;
    BYTE m_aAbilityMinimum[6] = {};
    BYTE m_aAbilityMaximum[6] = {};
    int m_aAbilityModifier[6] = {};
    std::unique_ptr<CGameAnimationType> m_pPreviewAnimation;
    WORD m_nPreviewSequence = 0;
    int m_nHatedRaceTop = 0;
    // The scroll bar the mouse wheel goes to in pop-ups 15, 20 and 55; 0 none.
    DWORD m_nWheelScrollBar = 0;
    // The colour pop-up's render context for the animated figure: made when the pop-up
    // opens, gone when it closes, so a frame never builds an area of its own.
    std::unique_ptr<CGameArea> m_pPreviewArea;
    DWORD m_nPreviewRenderCalls = 0; // the figure steps on every second call
    CResRef m_lastSoundSample; // the sample the play button last started

protected:
    // The pop-up stack's steps of this screen: a covered pop-up that would stay undimmed under a
    // dimming one is dimmed until it is on top again; a closed one is made inactive.
    BOOL DeactivatesClosedPopup() const override { return TRUE; }
    CUIPanel* PopupBackdrop() override { return GetMainPanel(); }
    void OnPopupSummoned(CUIPanel* pPanel) override;
    void OnPopupShown(CUIPanel* pPanel) override;
    void OnPopupDismissed(CUIPanel* pPanel) override;
    void OnPopupUncovered(CUIPanel* pPanel) override;
    void OnPopupsClosed() override { UpdateMainPanel(*m_pPopupSprite); }

private:
    CGameSprite* m_pPopupSprite = nullptr; // the creature while a pop-up comes or goes
    static const CScreenCreateCharPopup* FindPopup(DWORD nId);
    CUIPanel* GetMainPanel() const { return m_cUIManager.GetPanel(CSCREENCREATECHAR_MAIN_PANEL); }
    void SetWheelTarget(CUIPanel* pPanel, DWORD nControlId);
    void EnableDoneButton(CGameSprite& sprite, DWORD nControlId);
    void ReleaseDoubleSize();
    void LogStep();
    void AdvanceStep() { m_nCurrentStep = m_nCurrentStep < CSCREENCREATECHAR_NUM_STEPS ? m_nCurrentStep + 1 : 8; }
    void SetBiography(CGameSprite& sprite, DWORD nStrref);
    // Creation without a pop-up table row: the animation id, colours and the defaults of a
    // new character (StartCreation's step 3, the import's reset).
    void SetNewCharacterDefaults(CGameSprite& sprite);
    void LeaveCreation(int nStatus);
    void FinishAccept();
    void EndSessionAfterAccept();
    // Exclusive or shared access to the creature, the busy answers retried; null on any
    // other answer. Release with the matching call.
    CGameSprite* DenyCreature();
    void FreeDenyCreature();
    CGameSprite* ShareCreature();
    void FreeShareCreature();

    // The skill and feat lists' shared rows: the id of table row nAt (-1 past the table or
    // outside 0..nIds-1), row nRow's help, and a new top row held to 0..nLastTop.
    int GetListRowId(int nTable, int (CRuleTables::*pfnId)(int) const, int nAt, int nIds) const;
    void ShowListRowHelp(DWORD nPanelId, int nRow, int (CScreenCreateChar::*pfnOfRow)(int) const,
                         int (CRuleTables::*pfnDescription)(int) const);
    void ScrollList(DWORD nPanelId, WORD& nTopRow, int nTop, int nLastTop);
    // Pop-ups 20 and 21 alike: the list of character files and the help; a choice from it.
    void ListCharacters(DWORD nPanelId, DWORD nHelpStrref);
    void SelectCharacterFile(DWORD nPanelId, int nIndex);
    // The spell pop-ups' count of choices left and their done button.
    void ShowSpellChoicesLeft(CUIPanel* pPanel, CGameSprite& sprite);

    // The race's subrace table, named by "SRTable"; read again only for another name.
    void LoadSubraceTable(const CGameSprite& sprite);
    // The "SRList" row of subrace table row n (the table's default outside it).
    LONG GetSubraceListRow(int nRow) const;
    // The pop-up table's routines (CScreenCreateChar_Popups.cpp).
    void UpdateSoundsPopup(CGameSprite& sprite);
    void UpdateImportPopup(CGameSprite& sprite);
    void UpdateExportPopup(CGameSprite& sprite);
    void UpdateNamePopup(CGameSprite& sprite);
    void UpdateBiographyPopup(CGameSprite& sprite);
    void ResetAbilitiesPopup(CGameSprite& sprite);
    // Whether the tables allow any roll whose six scores reach 75.
    BOOL CanRollAbilities(const CGameSprite& sprite) const;
    void ResetHatedRacePopup(CGameSprite& sprite);
    // Pop-up 17's first or second pass, by m_bSecondMemorizeRound.
    void ResetMemorizePopup(CGameSprite& sprite);
    void UpdateMemorizePopup(CGameSprite& sprite);
    void ResetImportPopup(CGameSprite& sprite);
    BOOL DoneEnabledAlways(CGameSprite&) { return TRUE; }
    BOOL DoneEnabledGender(CGameSprite& sprite);
    BOOL DoneEnabledRace(CGameSprite& sprite);
    BOOL DoneEnabledClass(CGameSprite& sprite);
    BOOL DoneEnabledKit(CGameSprite& sprite);
    BOOL DoneEnabledSchool(CGameSprite& sprite);
    BOOL DoneEnabledAlignment(CGameSprite& sprite);
    BOOL DoneEnabledSkills(CGameSprite&) { return m_nSkillPointsLeft == 0; }
    BOOL DoneEnabledFeats(CGameSprite&) { return m_nFeatPointsLeft == 0; }
    BOOL DoneEnabledHatedRace(CGameSprite& sprite);
    BOOL DoneEnabledSpells(CGameSprite&) { return m_nSpellChoicesLeft == 0; }
    BOOL DoneEnabledCustomPortrait(CGameSprite&) { return m_nPortraitSmallIndex >= 0 && m_nPortraitLargeIndex >= 0; }
    BOOL DoneEnabledSounds(CGameSprite&) { return m_nCustomSoundSetIndex >= 0; }
    BOOL DoneEnabledName(CGameSprite& sprite);
    BOOL DoneEnabledImport(CGameSprite&) { return m_nCharacterIndex >= 0; }
    BOOL DoneEnabledExport(CGameSprite& sprite);
    void DoneGender(CGameSprite& sprite);
    void DoneStepAndClose(CGameSprite& sprite);
    void DoneStepAndCloseTwo(CGameSprite& sprite);
    void DoneClass(CGameSprite& sprite);
    void DoneKit(CGameSprite& sprite);
    void DoneAbilities(CGameSprite& sprite);
    void DoneQuestion(CGameSprite& sprite);
    void DoneSkills(CGameSprite& sprite);
    void DoneFeats(CGameSprite& sprite);
    void DoneHatedRace(CGameSprite& sprite);
    void DoneLearnSpells(CGameSprite& sprite);
    void DoneWizardBook(CGameSprite& sprite);
    void DoneMemorize(CGameSprite& sprite);
    void DoneColors(CGameSprite& sprite);
    void DoneCustomPortrait(CGameSprite& sprite);
    void DoneSounds(CGameSprite& sprite);
    void DoneName(CGameSprite& sprite);
    void DoneBiography(CGameSprite& sprite);
    void DoneImport(CGameSprite& sprite);
    void DoneExport(CGameSprite& sprite);
    void CancelClose(CGameSprite& sprite);
    void CancelKit(CGameSprite& sprite);
    void CancelSubrace(CGameSprite& sprite);
    void CancelCustomPortrait(CGameSprite& sprite);
    void CancelSounds(CGameSprite& sprite);
    void CancelCharacters(CGameSprite& sprite);
    void CancelToFeats(CGameSprite& sprite);
    void CancelFeats(CGameSprite& sprite);
    void CancelWizardBook(CGameSprite& sprite);
    void CancelMemorize(CGameSprite& sprite);
    // Done of the last pop-up of step 5.
    void FinishSkillStep(CGameSprite& sprite);
    void StartOver();
    static const CScreenCreateCharPopup s_aPopups[];
    static const int s_nPopups;

    LONG m_nSpriteId = -1;
    int m_nLoggedStep = -1; // the step the log last named
    BOOL m_bHeldReleased = FALSE; // a done action gave up the creature it was handed
    // Flag bit 0 of a covered pop-up, cleared while another covers it: (panel, was set).
    std::vector<std::pair<CUIPanel*, BOOL>> m_aCoveredFlags;
    BYTE m_aHatedRaceChoices[CSCREENCREATECHAR_NUM_HATEDRACES] = {};
    BYTE m_aStoredAbilities[6] = {255, 255, 255, 255, 255, 255};
    int m_nStoredPointsLeft = -1;
    C2daTable m_aTables[4];
    C2daTable m_subraceTable;
    CResRef m_subraceTableName;
    // The subrace's tables of choices for colour parts 3 and 6 and the names they were read
    // under (CScreenCreateChar_Appearance.cpp).
    C2daTable m_colorTable3;
    C2daTable m_colorTable6;
    CString m_sColorTable3;
    CString m_sColorTable6;
    // Panel 18's selection and panel 19's, shared by both lists of a pop-up.
    void SelectListEntry(DWORD nPanelId, DWORD nListId, int& nStored, int nIndex);
    void DestroyPreviewArea();
    void CancelColors(CGameSprite& sprite);
    CVidFont m_fontKorvas;
    CVidFont m_fontStoneSmall;
    CVidFont m_fontToolFont;
    CKeyInfo m_aKeys[CSCREENCREATECHAR_NUM_KEYS];
    BYTE m_aPressedKeys[CSCREENCREATECHAR_NUM_KEYS] = {};
};
