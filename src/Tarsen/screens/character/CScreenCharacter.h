// CScreenCharacter.h — the character record screen: one party member at a time, its name,
// portrait, ability scores, hit points, armour class and race on the main panel (panel 2 of
// "GUIREC") with a sheet page in its text area, the shared side bars (panels 0 and 1), and
// numbered pop-up panels opened on top of each other. The shown creature is never kept: every
// operation takes the id of the party member at the selected index and takes access to it
// through the object table, releasing it before it returns.
// Input, ticks and the pop-ups run on the update thread, OnSyncTick on the main thread.
// Handlers that open or close panels take the interface manager's lock first, then the
// creature.
#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "Tarsen/screens/CCharacterTables.h"
#include "Tarsen/screens/CScreenBase.h"
#include "Tarsen/scripts/CAIObjectType.h"
#include "sarnic/core/CKeyInfo.h"
#include "sarnic/res/CResRef.h"
#include "sarnic/video/CVidFont.h"

struct CGameControlTable;
class CDerivedStats;
class CGameSprite;
class CItem;
class COrvGame;
struct CGameSpriteLevelCopy;
class CScreenCharacter;
class CUIControlTextDisplay;
class CUIPanel;
struct CCreatureFileBaseStats;

constexpr SHORT CSCREENCHARACTER_NUM_KEYS = 90;
constexpr int CSCREENCHARACTER_NUM_HATEDRACES = 16;
constexpr int CSCREENCHARACTER_ERROR_BUTTONS = 3;
// A creature's hated-race slots; 255 marks an unused one.
constexpr int CSCREENCHARACTER_HATED_RACE_SLOTS = 8;
constexpr BYTE CSCREENCHARACTER_NO_HATED_RACE = 255;
// Panels of "GUIREC".
constexpr DWORD CSCREENCHARACTER_LEFT_PANEL = 0;
constexpr DWORD CSCREENCHARACTER_RIGHT_PANEL = 1;
constexpr DWORD CSCREENCHARACTER_MAIN_PANEL = 2;
constexpr DWORD CSCREENCHARACTER_POPUP_KIT = 6;
constexpr DWORD CSCREENCHARACTER_POPUP_ABILITIES = 7;
constexpr DWORD CSCREENCHARACTER_POPUP_SPELLS = 8;
constexpr DWORD CSCREENCHARACTER_POPUP_MESSAGE = 9;
constexpr DWORD CSCREENCHARACTER_POPUP_QUESTION = 10;
constexpr DWORD CSCREENCHARACTER_POPUP_SCRIPT = 11;
constexpr DWORD CSCREENCHARACTER_POPUP_BIOGRAPHY = 12;
constexpr DWORD CSCREENCHARACTER_POPUP_EXPORT = 13;
constexpr DWORD CSCREENCHARACTER_POPUP_HATED_RACE = 16;
constexpr DWORD CSCREENCHARACTER_POPUP_CUSTOMIZE = 17;
constexpr DWORD CSCREENCHARACTER_POPUP_PORTRAIT = 18;
constexpr DWORD CSCREENCHARACTER_POPUP_CUSTOM_PORTRAIT = 19;
constexpr DWORD CSCREENCHARACTER_POPUP_SOUND_SET = 20;
constexpr DWORD CSCREENCHARACTER_POPUP_REST = 50;
constexpr DWORD CSCREENCHARACTER_POPUP_BIOGRAPHY_EDIT = 51;
constexpr DWORD CSCREENCHARACTER_POPUP_CLASS_DESCRIPTION = 52;
constexpr DWORD CSCREENCHARACTER_POPUP_RACE_DESCRIPTION = 53;
constexpr DWORD CSCREENCHARACTER_POPUP_CLASS = 54;
constexpr DWORD CSCREENCHARACTER_POPUP_SKILLS = 55;
constexpr DWORD CSCREENCHARACTER_POPUP_FEATS = 56;
constexpr DWORD CSCREENCHARACTER_POPUP_RULES_HELP = 57;
// Controls of the main panel.
constexpr DWORD CSCREENCHARACTER_RULES_HELP = 1;
constexpr DWORD CSCREENCHARACTER_PORTRAIT = 2;
constexpr DWORD CSCREENCHARACTER_EXPORT = 36;
constexpr DWORD CSCREENCHARACTER_LEVEL_UP = 37;
constexpr DWORD CSCREENCHARACTER_SHEET = 45;
constexpr DWORD CSCREENCHARACTER_SHEET_SCROLLBAR = 46;
constexpr DWORD CSCREENCHARACTER_CUSTOMIZE = 50;
constexpr DWORD CSCREENCHARACTER_TEXT_EXPORT = 51;
constexpr DWORD CSCREENCHARACTER_FIRST_PAGE = 60;
constexpr DWORD CSCREENCHARACTER_PAGES = 4;
// The rules help's topic lists and the rows in view.
constexpr DWORD CSCREENCHARACTER_RULES_HELP_LISTS = 6;
constexpr int CSCREENCHARACTER_RULES_HELP_ROWS = 11;
constexpr DWORD CSCREENCHARACTER_NAME_LABEL = 0x1000000E;
constexpr DWORD CSCREENCHARACTER_RACE_LABEL = 0x1000000F;
constexpr DWORD CSCREENCHARACTER_AC_LABEL = 0x10000028;
constexpr DWORD CSCREENCHARACTER_HP_LABEL = 0x10000029;
constexpr DWORD CSCREENCHARACTER_MAX_HP_LABEL = 0x1000002A;
// Controls of the export pop-up.
constexpr DWORD CSCREENCHARACTER_EXPORT_NAME = 6;
// The question kinds of the error pop-ups.
constexpr int CSCREENCHARACTER_QUESTION_MESSAGE = 0;
constexpr int CSCREENCHARACTER_QUESTION_REST = 1;
constexpr int CSCREENCHARACTER_QUESTION_BLOCKING_ITEM = 6;
constexpr int CSCREENCHARACTER_QUESTION_FILE_EXISTS = 7;
// The longest character-file name, as creation writes them.
constexpr int CSCREENCHARACTER_FILE_NAME_MAX = 8;
// Dead: bit 0x800 of the general state.
constexpr DWORD CSCREENCHARACTER_STATE_DEAD = 0x800;
constexpr COLORREF CSCREENCHARACTER_HEADING_COLOR = 0xC8C8;
// The level-up's lists: skills and feats in rows of nine, spells on thirty buttons, hated
// races in rows of eleven.
constexpr int CSCREENCHARACTER_SKILLS = 16;
constexpr int CSCREENCHARACTER_FEATS = 75;
constexpr int CSCREENCHARACTER_LIST_ROWS = 9;
constexpr int CSCREENCHARACTER_SPELL_BUTTONS = 30;
constexpr int CSCREENCHARACTER_HATED_RACE_ROWS = 11;
// The creature's class-restriction bits kept in its base statistics: no further paladin and
// no further monk levels; and its unspent skill points.
constexpr DWORD CSCREENCHARACTER_CLASS_RESTRICTIONS_AT = 0x228;
constexpr BYTE CSCREENCHARACTER_NO_MORE_PALADIN = 0x4;
constexpr BYTE CSCREENCHARACTER_NO_MORE_MONK = 0x8;
constexpr DWORD CSCREENCHARACTER_UNSPENT_SKILL_POINTS_AT = 0x264;

// One row of the pop-up table: what the dispatchers run for a panel id. A routine left null is
// one the pop-up does not have (its contents come with the pop-up's own controls).
struct CScreenCharacterPopup {
    DWORD nId;
    void (CScreenCharacter::*pfnReset)(CGameSprite& sprite, BOOL bForward);
    void (CScreenCharacter::*pfnUpdate)(CGameSprite& sprite);
    BOOL (CScreenCharacter::*pfnDoneEnabled)(CGameSprite& sprite);
    void (CScreenCharacter::*pfnDone)(CGameSprite& sprite);
    void (CScreenCharacter::*pfnCancel)(CGameSprite& sprite);
};

class CScreenCharacter : public CScreenBase {
public:
    // The control factory's rows of "GUIREC", the screen's panel file (CScreenCharacter_Controls.cpp).
    static CGameControlTable ControlTable();
    CScreenCharacter();
    ~CScreenCharacter() override;

    // Tables and texts shared with creation (CCharacterTables).
    static void SetDefaultBiography(CGameSprite& sprite) { CCharacterTables::SetDefaultBiography(sprite); }
    static DWORD GetDefaultBiography(BYTE nClass) { return CCharacterTables::GetDefaultBiography(nClass); }
    static DWORD GetHatedRaceNameRef(BYTE nRace) { return CCharacterTables::GetHatedRaceNameRef(nRace); }
    const BYTE* GetHatedRaceChoices() const { return m_aHatedRaces; }

    // The screen's frame (CScreenCharacter.cpp).
    void OnGameInit() override;
    void OnGameUninit() override;
    void OnActivate() override;
    DWORD MouseForwarded() const override
    {
        return CSCREENBASE_MOUSE_LDOWN | CSCREENBASE_MOUSE_LUP | CSCREENBASE_MOUSE_LDBLCLK | CSCREENBASE_MOUSE_RDOWN |
               CSCREENBASE_MOUSE_RUP | CSCREENBASE_MOUSE_PRESS_LEFT | CSCREENBASE_MOUSE_PRESS_RIGHT;
    }
    void OnDeactivate() override;
    void OnAsyncTick() override;
    void OnSyncTick() override;
    void OnLeave() override;
    // Shift and Caps Lock only while a biography is being typed.
    DWORD KeysTaken() const override { return CSCREENBASE_KEY_CTRL | KeysReported(); }
    DWORD KeysReported() const override
    {
        return m_bTextEntry ? CSCREENBASE_KEY_SHIFT | CSCREENBASE_KEY_CAPSLOCK : 0;
    }
    BOOL WantsMouseMove() override { return TRUE; }
    void OnMouseMove(LONG x, LONG y) override;
    SHORT GetNumCapturedKeys() override { return CSCREENCHARACTER_NUM_KEYS; }
    CKeyInfo* GetCapturedKeys() override { return m_aKeys; }
    BYTE* GetCapturedKeyFlags() override { return m_aPressedKeys; }
    void OnKeyDown(SHORT nKeys) override;
    // One pressed key, as OnKeyDown hands each on.
    void OnKeyPressed(BYTE nKey);
    // An index at or past the party is ignored.
    void SelectCharacter(LONG nSlot) override;
    void UpdatePortrait(LONG nObjectId) override;
    void OnRestKey() override { OnRestRequest(); }
    void OnRestButton() override { OnRestRequest(); }
    void EnableMainPanel(BOOL bEnable) override;
    // Portraits 0-5 of the right side bar: active for the slots the party fills.
    void EnablePartyPortraits();

    // The main panel (CScreenCharacter_MainPanel.cpp). With bNewCharacter the sheet starts at
    // its first line, else the line on top stays there. Nothing when the creature cannot be had.
    void UpdateMainPanel(BOOL bNewCharacter);
    // The sheet page 0-3 whose button is selected; a page past the general one shows empty until
    // its lines come.
    void SetPage(BYTE nPage);
    BYTE GetPage() const { return m_nPage; }
    // The party member at the selected index, -1 past the party.
    LONG GetShownId();

    // The sheet's general page (CScreenCharacter_General.cpp), the creature held by the caller.
    void UpdateGeneralPage(CUIControlTextDisplay* pText, CGameSprite& sprite);
    void AddSavingThrows(CUIControlTextDisplay* pText, const CDerivedStats& stats);

    // The sheet's other pages (CScreenCharacter_Combat.cpp, CScreenCharacter_Statistics.cpp),
    // the creature held shared by the caller. A weapon or attack that cannot be had gives no
    // weapon block and a log line.
    void UpdateCombatPage(CUIControlTextDisplay* pText, CGameSprite& sprite);
    // One weapon's block; the item is demanded by the caller, pAbility is its attack.
    void AddWeaponLines(CUIControlTextDisplay* pText, CGameSprite& sprite, CItem* pItem, const BYTE* pAbility,
                        BOOL bMainHand);
    void AddArmorClassLines(CUIControlTextDisplay* pText, CGameSprite& sprite, BOOL bRanged);
    // The chance in percent an effect's probability window gives, as the weapon block shows it.
    static int GetEffectChance(int nUpper, int nLower);
    void UpdateSkillsPage(CUIControlTextDisplay* pText, CGameSprite& sprite);
    void UpdateStatisticsPage(CUIControlTextDisplay* pText, CGameSprite& sprite);
    // The four kill counters summed over the party, each member taken shared in turn; a member
    // that cannot be had is left out.
    void GetPartyKillTotals(DWORD& nChapterXP, DWORD& nChapterKills, DWORD& nGameXP, DWORD& nGameKills);
    // The bonus of a hated race: the used slots before the first empty one minus the position
    // of the race's last slot; 0 when it is not held.
    static int GetHatedRaceBonus(const BYTE* pHatedRaces, BYTE nRace);
    // The label of a hated race on the general page; -1 (an empty text) for another race.
    static DWORD GetHatedRaceLabelRef(BYTE nRace);

    // The hated-race list's first row for a thumb dragged nOffset pixels down a track of
    // nTrack pixels (rows 0 to 5); a track of no pixels (a panel file's bar without length)
    // leaves nCurrent.
    static int GetHatedRaceTopFromThumb(int nOffset, int nTrack, int nCurrent);

    // The read-only pop-ups (CScreenCharacter_Help.cpp), update thread under the interface
    // lock. The rules help shows list 0-5 (another number has no topics) from its top row.
    void ResetBiographyPopup(CGameSprite& sprite, BOOL bForward);
    void ResetClassDescriptionPopup(CGameSprite& sprite, BOOL bForward);
    void ResetRaceDescriptionPopup(CGameSprite& sprite, BOOL bForward);
    void UpdateRulesHelpPopup();
    void ShowRulesHelpList(DWORD nList);
    void SelectRulesHelpTopic(int nRow);
    // A hot spot of the rules help: 27-37 a list, 71-81 a topic of the rows in view.
    void OnRulesHelpTopic(DWORD nControlId);
    // The top row kept to the list, the pop-up refreshed.
    void ScrollRulesHelp(int nTop);
    int GetRulesHelpTopicCount(DWORD nList) const;
    // The name (or description) strref of a topic; -1 outside the lists.
    DWORD GetRulesHelpTopicRef(DWORD nList, int nRow, BOOL bDescription) const;
    // The top row for a thumb nOffset pixels down a track of nTrack pixels; a track of no pixels
    // keeps nCurrent.
    static int GetRulesHelpTopFromThumb(int nOffset, int nTrack, int nCount, int nCurrent);
    DWORD GetRulesHelpList() const { return m_nRulesHelpList; }
    int GetRulesHelpTop() const { return m_nRulesHelpTop; }
    int GetRulesHelpTopic() const { return m_nRulesHelpTopic; }
    int GetRulesHelpCount() const { return m_nRulesHelpCount; }

    // Customisation and the character-file list (CScreenCharacter_Customize.cpp), update
    // thread. The openers take the lock and the creature; the selections take them too and
    // change nothing when the creature cannot be had.
    void ChoosePortrait();
    void ChooseCustomPortrait();
    void ChooseSoundSet();
    void ChooseScript();
    void UpdateCustomizeMenu(CGameSprite& sprite);
    void ResetDefaultPortraitPopup(CGameSprite& sprite, BOOL bForward);
    void UpdateDefaultPortraitPopup(CGameSprite& sprite);
    void ResetCustomPortraitPopup(CGameSprite& sprite, BOOL bForward);
    void FillPortraitList(CUIPanel* pPanel, DWORD nControlId, int nSelected);
    void UpdateCustomPortraitPopup(CGameSprite& sprite);
    void SelectLargePortrait(int nIndex);
    void SelectSmallPortrait(int nIndex);
    void ResetSoundSetPopup(CGameSprite& sprite, BOOL bForward);
    void SelectSoundSet(int nIndex);
    void PlaySoundSetSample();
    // "None" first when the folder has "none", then the described scripts sorted, then the rest.
    void FillScriptList();
    void ResetScriptPopup(CGameSprite& sprite, BOOL bForward);
    void SelectScript(int nIndex);
    const std::vector<CString>* GetScriptNames() const { return m_pScripts.get(); }
    const std::vector<CString>* GetSoundSetNames() const { return m_pSounds.get(); }
    const std::vector<CString>* GetPortraitNames() const { return m_pPortraits.get(); }
    void ResetBiographyEdit(CGameSprite& sprite, BOOL bForward);
    void FillCharacterList(CUIPanel* pPanel, DWORD nControlId, int nSelected);
    void SelectExportCharacter(int nIndex);
    // Whether a listed character file has the name, compared without regard to case.
    BOOL IsCharacterFileName(const CString& sName) const;

    // The text export (CScreenCharacter_Export.cpp), update thread. Nothing is written without
    // may-view; bSuccess is FALSE when the creature cannot be had (the path empty) or the file
    // cannot be written (the path given).
    void ExportCharacterText(CString& sDisplayPath, BOOL& bSuccess);
    // The export, its result shown in the world screen's message window.
    void OnExportButton();
    // The whole file's text for the creature, held shared by the caller.
    CString BuildExportText(CGameSprite& sprite, BOOL bDetailed);
    // A field line: the label over its dot template (30 characters, or 27 after three blanks),
    // then the value; a label that fills the template gets one blank instead.
    static CString FormatExportLine(const CString& sLabel, const CString& sValue, BOOL bIndent);
    // Five blanks, then pieces of at most 70 characters broken at a line end or the last blank;
    // a piece with neither breaks at 70.
    static CString WrapExportText(const CString& sText);
    // The file name of the text export, without ".txt".
    static CString MakeTextExportName(const CString& sName);
    void AddExportItem(CString& sOut, CItem* pItem, BOOL bWorn, BOOL bDetailed);

    // Rule checks (CScreenCharacter_Rules.cpp).
    void UpdateViewPermissions();
    BOOL CanLevelUp(CGameSprite& sprite);
    BOOL IsLevelUpStepNeeded(DWORD nPanelId, CGameSprite& sprite);
    // The entry of the gender's default-portrait table at the current index; a gender other
    // than 2 (3-5 come with game-data creatures) takes the male table.
    CString GetDefaultPortraitPrefix(const CGameSprite& sprite) const;
    BOOL MayView() const { return m_bMayView; }
    BOOL MayChange() const { return m_bMayChange; }

    // The pop-up machinery (CScreenCharacter_Popups.cpp), update thread.
    // The base's stack, with the creature the pop-ups' reset and update steps work on.
    void SummonPopup(DWORD nPanelId, CGameSprite& sprite, BOOL bForward);
    // With a creature the pop-up below comes back with a fresh update; without one (every
    // pop-up closing) it stays inactive.
    void DismissPopup(CGameSprite* pSprite);
    const std::vector<CUIPanel*>& GetPopups() const { return m_aPopups; }
    void ResetPopup(DWORD nPanelId, CGameSprite& sprite, BOOL bForward);
    void UpdatePopup(DWORD nPanelId, CGameSprite& sprite);
    BOOL IsPopupDoneEnabled(CGameSprite& sprite);
    // The top pop-up's update under the lock and the creature (a control's change).
    void RefreshTopPopup();
    void OnPopupDone();
    // FALSE when the creature could not be had: nothing changed.
    BOOL OnPopupCancel();
    // TRUE when a step was opened, FALSE when the level-up ended.
    BOOL NextLevelUpStep(DWORD nPanelId, CGameSprite& sprite);
    BOOL PreviousLevelUpStep(DWORD nPanelId, CGameSprite& sprite);
    // One step along the chain either way, passing the steps this level-up does not need.
    BOOL StepLevelUp(DWORD nPanelId, CGameSprite& sprite, BOOL bForward);
    void ResetErrorPopup(DWORD nPanelId);
    void OnErrorButtonClick(int nButton);
    int GetNumErrorButtons() const { return m_nNumErrorButtons; }
    int GetErrorKind() const { return m_nErrorKind; }
    void OnRestRequest();
    // The openers: each takes the lock, the creature exclusively, summons, releases.
    void ShowExport();
    void Customize();
    void ShowBiography();
    void ShowClassDescription();
    void ShowRaceDescription();
    void ShowRulesHelp();
    void EditBiography();
    // The edit's text made a character-file name: trimmed, cut to 8 characters, the forbidden
    // set, control bytes and "." made "_", a device name given "_".
    static CString MakeExportName(const CString& sName);
    // Whether one of the 51 item slots holds an item of type 58 or with flag bit 0x800.
    static BOOL HasBlockingItem(CGameSprite& sprite);
    const CString& GetPendingExportName() const { return m_sPendingExportName; }
    // The customise snapshot, taken by Customize.
    CResRef m_savedSmallPortrait;
    CResRef m_savedLargePortrait;
    CResRef m_chosenSmallPortrait;
    CResRef m_chosenLargePortrait;
    CString m_sSavedScript;
    CString m_sSavedSoundSetName;

    // The level-up (CScreenCharacter_LevelUp.cpp), update thread. StartLevelUp takes the lock
    // and the shown creature, and does nothing when either cannot be had or no level is earned.
    void StartLevelUp();
    // The class step's done: the levels, saves, hit points and attack bonus of the class chosen.
    void RaiseChosenClass(CGameSprite& sprite);
    // Past the last step: what the new levels bring; the inventory check follows once the
    // creature is given back (CheckInventoryAfterRelease).
    void ApplyLevelUp(CGameSprite& sprite);
    void CheckInventorySlots();
    void CheckInventorySlot(WORD nSlot);
    void CheckInventoryAfterRelease();
    // Puts the creature back as the level-up found it (the class step undone), and, with
    // bAbandon, leaves the level-up.
    void RestoreBeforeRaise(CGameSprite& sprite, BOOL bAbandon);
    // The creature's status rebuilt with its hit points and constitution bonus kept.
    static void Reevaluate(CGameSprite& sprite);
    // The creature's object type names every class it has levels in.
    static void NameClassesInType(CGameSprite& sprite);
    BOOL IsLevelingUp() const { return m_pTempBaseStats != nullptr; }

    // The steps' contents and their controls (CScreenCharacter_Steps.cpp).
    void ResetClassStep(CGameSprite& sprite, BOOL bForward);
    void UpdateClassStep(CGameSprite& sprite);
    void ResetKitStep(CGameSprite& sprite, BOOL bForward);
    void UpdateKitStep(CGameSprite& sprite);
    void ResetAbilityStep(CGameSprite& sprite, BOOL bForward);
    void SetAbilityLimits(CGameSprite& sprite, LPCSTR pszMinColumn, LPCSTR pszModColumn, BYTE& nMin, int& nMod);
    void UpdateAbilityStep(CGameSprite& sprite);
    void ResetSkillStep(CGameSprite& sprite, BOOL bForward);
    void UpdateSkillStep(CGameSprite& sprite);
    void ResetFeatStep(CGameSprite& sprite, BOOL bForward);
    void UpdateFeatStep(CGameSprite& sprite);
    void RefundUnsupportedFeats(CGameSprite& sprite);
    void ResetSpellStep(CGameSprite& sprite, BOOL bForward);
    void UpdateSpellStep(CGameSprite& sprite);
    void UpdateHatedRaceStep(CGameSprite& sprite);
    // The kit bit of a kit button of the class; 0 for none.
    static DWORD GetKitButtonBit(BYTE nClass, DWORD nControlId);
    static DWORD GetKitHelpRef(DWORD dwBit);
    // The controls' actions: each takes the lock where the step asks it, then the creature.
    void OnClassButton(DWORD nControlId);
    void OnKitButton(DWORD nControlId);
    void ShowAbilityHelp(int nAbility);
    void OnAbilityPlusMinus(DWORD nControlId);
    void ShowSkillOrFeatHelp(DWORD nPanelId, int nRow);
    void OnSkillPlusMinus(DWORD nControlId);
    void OnFeatPlusMinus(DWORD nControlId);
    // The lists' top rows, kept to their ranges; the bar is placed again.
    void ScrollSkills(int nTop);
    void ScrollFeats(int nTop);
    void ScrollHatedRaces(int nTop);
    int GetTopSkill() const { return m_nTopSkill; }
    int GetTopFeat() const { return m_nTopFeat; }
    // The list row a thumb nOffset pixels down a track of nTrack pixels shows first, for nRows
    // rows of which nLast is the last top; a track of no pixels keeps nCurrent.
    static int GetTopFromThumb(int nOffset, int nTrack, int nRows, int nLast, int nCurrent);
    // Feat pip k (0-4) of a row: 0 not drawn, 1 filled, 2 empty.
    int GetFeatPip(DWORD nControlId);
    void OnSpellButton(DWORD nControlId);
    void OnHatedRaceButton(DWORD nControlId);
    void OnPortraitStep(BOOL bNext);
    // The biography edit's buttons: the text emptied and typed into; the class's default text,
    // stored once the creature is given back, the edit closed.
    void ClearBiography();
    void RevertBiography();
    BYTE GetAbilityMinimum(int n) const { return m_aAbilityMin[n]; }
    BYTE GetAbilityMaximum(int n) const { return m_aAbilityMax[n]; }

    // Level-up working values, shared with the steps.
    BYTE m_currentClassSelection = 0;
    std::unique_ptr<CCreatureFileBaseStats> m_pTempBaseStats;
    std::unique_ptr<CDerivedStats> m_pTempDerivedStats;
    std::unique_ptr<CDerivedStats> m_pBeforeLevelUpDerivedStats;
    DWORD m_dwChosenKit = 0;
    DWORD m_dwStartKit = 0;
    int m_nAbilityPointsLeft = 0;
    int m_nSkillPointsLeft = 0;
    int m_nFeatPointsLeft = 0;
    int m_nLevelSkillPoints = 0;
    int m_nLevelFeats = 0;
    BYTE m_nSpellLevel = 0;
    int m_nSpellsToChoose = 0;
    int m_nExtraMageSpells = 0;
    LONG m_nLevelUpId = -1;
    int m_nHatedRaceSlot = 0;
    int nTopHatedRace = 0;
    CAIObjectType m_levelUpTypeAI;                       // the object type at the start
    std::unique_ptr<CGameSpriteLevelCopy> m_pLevelCopy; // feats and base statistics at the start
    LONG m_nStartHitPointBonus = 0;
    int m_aSavedSkillRanks[CSCREENCHARACTER_SKILLS] = {};
    int m_aSavedFeatValues[CSCREENCHARACTER_FEATS] = {};
    SHORT m_nTopSkill = 0;
    SHORT m_nTopFeat = 0;
    BYTE m_aAbilityMin[6] = {};
    BYTE m_aAbilityMax[6] = {};
    int m_aAbilityMod[6] = {};
    BYTE m_nLastSpellLevel = 0; // the spell level the spell step offered last
    BOOL m_bInventoryCheckPending = FALSE;
    int m_nPortraitIndex = 0;
    int m_nScriptIndex = -1;
    int m_nPortraitSmallIndex = -1;
    int m_nPortraitLargeIndex = -1;
    int m_nCustomSoundSetIndex = -1;
    int GetPortraitSmallIndex() const { return m_nPortraitSmallIndex; }
    int GetPortraitLargeIndex() const { return m_nPortraitLargeIndex; }
    int GetCustomSoundSetIndex() const { return m_nCustomSoundSetIndex; }
    std::unique_ptr<std::vector<CString>> m_pCharacters;
    std::unique_ptr<std::vector<CString>> m_pPortraits;
    std::unique_ptr<std::vector<CString>> m_pSounds;
    std::unique_ptr<std::vector<CString>> m_pScripts;
    std::vector<CString> m_aScriptTitles;
    std::vector<CString> m_aScriptDescriptions;
    int m_nExportCharacterIndex = -1;
    int m_nNextSoundSample = 3;
    BYTE m_bTextEntry = 0;
    BYTE m_bMultiplayerDrawing = 0;

protected:
    // The pop-up stack's steps of this screen: the keyboard capture ends whenever a pop-up
    // comes or goes.
    CUIPanel* PopupPanel(DWORD nPanelId) override;
    void ReleasePopupInput(BOOL bSummon, CUIPanel* pLeft, CUIPanel* pTaking) override { EndKeyboardCapture(); }
    BOOL BringsBackUncovered() const override { return m_pPopupSprite != nullptr; }
    CUIPanel* PopupBackdrop() override { return GetMainPanel(); }
    void OnPopupSummoned(CUIPanel* pPanel) override;
    void OnPopupShown(CUIPanel* pPanel) override { OnPopupUncovered(pPanel); }
    void OnPopupUncovered(CUIPanel* pPanel) override;
    void OnPopupsClosed() override { UpdateMainPanel(FALSE); }

private:
    CGameSprite* m_pPopupSprite = nullptr; // the creature while a pop-up comes or goes
    BOOL m_bPopupForward = FALSE;          // and the way a summoned one was reached
    static const CScreenCharacterPopup* FindPopup(DWORD nId);
    CUIPanel* GetMainPanel() const { return m_cUIManager.GetPanel(CSCREENCHARACTER_MAIN_PANEL); }
    void SetWheelTarget(CUIPanel* pPanel, DWORD nControlId);
    void EnableDoneButton(CGameSprite& sprite, DWORD nControlId);
    void EndKeyboardCapture();
    void OpenForShown(DWORD nPanelId);
    void ClearMultiplayerFlag();
    void DismissAll();
    // Exclusive or shared access to the shown creature, the busy answers retried; null on any
    // other answer, or past the party. Release with the matching call and the id it took.
    CGameSprite* DenyCreature(LONG& nId);
    // A plus or minus button of the skill or feat list nPanelId, under the interface lock:
    // step(pGame, sprite, nRow, bPlus) changes the shown creature's entry on row nRow, and
    // the list is drawn again.
    template <class STEP>
    void OnListPlusMinus(DWORD nControlId, DWORD nPanelId, STEP step);
    void FreeDenyCreature(LONG nId);
    CGameSprite* ShareCreature(LONG& nId);
    void FreeShareCreature(LONG nId);
    void ShowAbilities(CUIPanel* pPanel, CGameSprite& sprite);
    void ShowNumbers(CUIPanel* pPanel, CGameSprite& sprite);
    void EnableButtons(CUIPanel* pPanel, CGameSprite& sprite);
    void AddClassAbilities(CUIControlTextDisplay* pText, CGameSprite& sprite);
    void AddSpellsPerDay(CUIControlTextDisplay* pText, CGameSprite& sprite);
    void AddResistancesAndReduction(CUIControlTextDisplay* pText, CGameSprite& sprite);
    void AddExportAttacks(CString& sOut, CGameSprite& sprite);
    void AddExportSkillsAndAbilities(CString& sOut, CGameSprite& sprite);
    void AddExportStrengthAndSpells(CString& sOut, CGameSprite& sprite);
    void AddExportInventory(CString& sOut, CGameSprite& sprite, BOOL bDetailed);
    BOOL IsSpellStepNeeded(CGameSprite& sprite);
    // The first nMax spells of the caster's list at spell level nLevel (1 up) whose files can
    // be had, each with whether sprite may learn it: usable by it and not known in dwClassMask.
    static std::vector<std::pair<CResRef, BOOL>> ChoosableSpells(COrvGame& game, int nCaster, int nLevel,
                                                                 DWORD dwClassMask, CGameSprite& sprite, int nMax);
    // Pieces of ApplyLevelUp and the step chain (CScreenCharacter_LevelUp.cpp).
    void ApplyGreaterRage(CGameSprite& sprite);
    void AddDomainSpells(CGameSprite& sprite);
    void ApplyOrderRestrictions(CGameSprite& sprite);
    void ApplyArmorAnimation(CGameSprite& sprite);
    void SetLevelUpFlag(BYTE nFlag);
    // The level's skill points and feats counted again for the levels gained.
    void CountLevelPoints(CGameSprite& sprite);
    // The update of a step's controls (CScreenCharacter_Steps.cpp).
    void SetStepLabel(CUIPanel* pPanel, DWORD nId, const CString& sText, COLORREF rgb);
    void ApplyAutomaticFeats(CGameSprite& sprite);

    // The pop-up table's routines.
    void ResetErrorRow(CGameSprite&, BOOL) { ResetErrorPopup(GetTopPopup() != nullptr ? GetTopPopupId() : 0); }
    void ResetHatedRaceStep(CGameSprite& sprite, BOOL bForward);
    void ResetCustomizeMenu(CGameSprite& sprite, BOOL bForward);
    void ResetExportPopup(CGameSprite& sprite, BOOL bForward);
    void UpdateWheelOne(CGameSprite& sprite);
    // One list's selection: the old line back to its colour, the new one marked, the pop-up
    // on top refreshed.
    void SelectListEntry(DWORD nPanelId, DWORD nListId, int& nStored, int nIndex);
    void ShowScriptHelp(const CString& sTitle, const CString& sDescription);
    void CancelScript(CGameSprite& sprite);
    void CancelCustomPortrait(CGameSprite& sprite);
    void UpdateRulesHelpRow(CGameSprite&) { UpdateRulesHelpPopup(); }
    void UpdateScriptPopup(CGameSprite& sprite);
    void UpdateExportPopup(CGameSprite& sprite);
    void UpdateSoundSetPopup(CGameSprite& sprite);
    void UpdateBiographyEdit(CGameSprite& sprite);
    DWORD GetTopPopupId() const;
    BOOL DoneEnabledAlways(CGameSprite&) { return TRUE; }
    BOOL DoneEnabledKit(CGameSprite& sprite);
    BOOL DoneEnabledAbilities(CGameSprite&) { return m_nAbilityPointsLeft == 0; }
    BOOL DoneEnabledSpells(CGameSprite&) { return m_nExtraMageSpells == 0; }
    BOOL DoneEnabledScript(CGameSprite&) { return m_nScriptIndex >= 0; }
    BOOL DoneEnabledExport(CGameSprite& sprite);
    BOOL DoneEnabledHatedRace(CGameSprite& sprite);
    BOOL DoneEnabledCustomPortrait(CGameSprite&) { return m_nPortraitSmallIndex >= 0 && m_nPortraitLargeIndex >= 0; }
    BOOL DoneEnabledSoundSet(CGameSprite&) { return m_nCustomSoundSetIndex >= 0; }
    BOOL DoneEnabledClass(CGameSprite&) { return m_currentClassSelection != 0; }
    BOOL DoneEnabledSkills(CGameSprite&) { return m_nSkillPointsLeft <= 1; }
    BOOL DoneEnabledFeats(CGameSprite&) { return m_nFeatPointsLeft == 0; }
    void DoneDismiss(CGameSprite& sprite) { DismissPopup(&sprite); }
    void DoneKit(CGameSprite& sprite);
    void DoneStep(CGameSprite& sprite);
    void DoneRepeatedStep(CGameSprite& sprite);
    void DoneScript(CGameSprite& sprite);
    void DoneExport(CGameSprite& sprite);
    void DoneCustomize(CGameSprite& sprite);
    void DoneCustomPortrait(CGameSprite& sprite);
    void DoneSoundSet(CGameSprite& sprite);
    void DoneBiographyEdit(CGameSprite& sprite);
    void DoneClass(CGameSprite& sprite);
    void DoneAbilities(CGameSprite& sprite);
    void DoneSkillsOrFeats(CGameSprite& sprite);
    void CancelDismiss(CGameSprite& sprite) { DismissPopup(&sprite); }
    void CancelKit(CGameSprite& sprite);
    void CancelAbilities(CGameSprite& sprite);
    void CancelStep(CGameSprite& sprite);
    void CancelSkills(CGameSprite& sprite);
    void CancelFeats(CGameSprite& sprite);
    void CancelSpells(CGameSprite& sprite);
    void CancelHatedRace(CGameSprite& sprite);
    void CancelExport(CGameSprite& sprite);
    void CancelCustomize(CGameSprite& sprite);
    void CancelPortrait(CGameSprite& sprite);
    void CancelSoundSet(CGameSprite& sprite);
    void CancelClass(CGameSprite& sprite);
    // Writes the character file under the pending name and closes the export pop-up; the
    // file is written once the creature is given back (ExportAfterRelease).
    void ExportUnderPendingName(CGameSprite& sprite);
    void ExportAfterRelease();
    static const CScreenCharacterPopup s_aPopups[];
    static const int s_nPopups;

    // The question of the error pop-ups.
    int m_nErrorKind = 0;
    DWORD m_nErrorText = (DWORD)-1;
    int m_nNumErrorButtons = 0;
    DWORD m_aErrorButtons[CSCREENCHARACTER_ERROR_BUTTONS] = {(DWORD)-1, (DWORD)-1, (DWORD)-1};
    CString m_sPendingExportName;
    BOOL m_bExportPending = FALSE; // the file is written once the creature is given back
    CString m_sPendingBiography;
    BOOL m_bBiographyPending = FALSE;
    BYTE m_nBiographyPosition = 0;
    BOOL m_bMayView = FALSE;
    BOOL m_bMayChange = FALSE;
    BYTE m_nPage = 0;
    DWORD m_nRulesHelpList = 0;
    int m_nRulesHelpTopic = 0;
    int m_nRulesHelpCount = 0;
    int m_nRulesHelpTop = 0;
    BYTE m_aHatedRaces[CSCREENCHARACTER_NUM_HATEDRACES] = {};
    CVidFont m_fontKorvas;
    CVidFont m_fontStoneSmall;
    CVidFont m_fontToolFont;
    CKeyInfo m_aKeys[CSCREENCHARACTER_NUM_KEYS];
    BYTE m_aPressedKeys[CSCREENCHARACTER_NUM_KEYS] = {};
};
