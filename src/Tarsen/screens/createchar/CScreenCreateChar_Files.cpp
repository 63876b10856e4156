// The creation screen's name and words: the name pop-up (5), the biography (51), and the
// character files of the import (20) and export (21) pop-ups. A character file is outside
// data: the summary reads its header field by field, takes the creature only where the
// header's offset and length lie inside the file and cover a whole creature header, and
// hands those bytes to the creature parser, whose checks refuse the rest. Anything it cannot
// read prints string 39695. Texts typed by the player become talk-table overrides or file
// names and are never used as a format.
#include "Tarsen/screens/createchar/CScreenCreateChar.h"

#include <cstring>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/res/CResCharacter.h"
#include "Tarsen/rules/CRuleTables.h"
#include "Tarsen/ui/CUIControlButtonCharGenPortrait.h"
#include "Tarsen/ui/CUIControlEdit.h"
#include "Tarsen/screens/createchar/CUIControlEditCharGenName.h"
#include "Tarsen/ui/CUIControlEditMultiLine.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Include/TarsenGlobals.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/res/CDimm.h"
#include "sarnic/res/CResHelper.h"
#include "sarnic/res/CTlkTable.h"

namespace {

constexpr BYTE FILES_EDIT_CAPTURE = 2; // the keyboard
constexpr DWORD FILES_NAME_EDIT = 2;
constexpr DWORD FILES_BIOGRAPHY_EDIT = 4;
constexpr DWORD FILES_LIST = 2;
constexpr DWORD FILES_TEXT = 4;
constexpr DWORD FILES_EXPORT_EDIT = 7;
constexpr DWORD FILES_IMPORT_HELP_STRREF = 10963;
constexpr DWORD FILES_EXPORT_HELP_STRREF = 10962;
// Told in the export pop-up when the file name is as long as a file name may be.
constexpr DWORD FILES_NAME_FULL_STRREF = 44600;
constexpr WORD FILES_LIST_LIMIT = 32767;
constexpr DWORD FILES_NO_STRREF = 0xFFFFFFFF;
// The character file's header, as far as the summary reads it.
constexpr char FILES_SIGNATURE[] = "CHR V2.2";
constexpr DWORD FILES_SIGNATURE_BYTES = 8;
constexpr DWORD FILES_NAME_AT = 8;
constexpr DWORD FILES_NAME_BYTES = 32;
constexpr DWORD FILES_HEADER_BYTES = 548;
constexpr DWORD FILES_CREATURE_HEADER_BYTES = 1582;
constexpr COLORREF FILES_HEADING_COLOR = 0x00C8C8;
constexpr DWORD FILES_STRREF_NAME = 1047;
constexpr DWORD FILES_STRREF_RACE = 1048;
constexpr DWORD FILES_STRREF_CLASSES = 12136;
constexpr DWORD FILES_STRREF_CLASS_LEVEL = 16480;
constexpr DWORD FILES_STRREF_ALIGNMENT = 1049;
constexpr DWORD FILES_STRREF_ABILITIES = 17088;
constexpr DWORD FILES_ABILITY_LABELS[6] = {1145, 1151, 1178, 1179, 1180, 1181};
// The file keeps strength, intelligence, wisdom, dexterity, constitution, charisma.
constexpr int FILES_ABILITY_ORDER[6] = {0, 3, 4, 1, 2, 5};
constexpr DWORD FILES_MAIN_PORTRAIT = 12;

CUIControlTextDisplay* FilesList(CUIPanel* pPanel, DWORD nId)
{
    return pPanel != nullptr ? dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(nId)) : nullptr;
}

CUIControlEdit* FilesEdit(CUIPanel* pPanel, DWORD nId)
{
    return pPanel != nullptr ? dynamic_cast<CUIControlEdit*>(pPanel->GetControl(nId)) : nullptr;
}

CUIControlEditMultiLine* FilesBiographyEdit(CUIPanel* pPanel)
{
    return pPanel != nullptr ? dynamic_cast<CUIControlEditMultiLine*>(pPanel->GetControl(FILES_BIOGRAPHY_EDIT)) : nullptr;
}

// A stored text longer than the edit takes is cut to what it takes.
CString FilesBounded(const CUIControlEdit& edit, const CString& sText)
{
    return edit.m_nMaxLength > 0 ? sText.Left(edit.m_nMaxLength) : sText;
}

// The biography goes into character files and to the session's peers, which keep
// CORVGAME_BIOGRAPHY_MAX characters: the edit takes no more, and a longer stored text is cut.
void FilesSetBiographyText(CUIControlEditMultiLine& edit, const CString& sText)
{
    edit.m_nTextLimit = CORVGAME_BIOGRAPHY_MAX;
    edit.SetText(sText.Left(CORVGAME_BIOGRAPHY_MAX));
}

void FilesHeading(CUIControlTextDisplay* pText, DWORD nStrref)
{
    DisplayTextFormatColor(pText, FILES_HEADING_COLOR, "%s", FetchString(nStrref).GetString());
}

void FilesLine(CUIControlTextDisplay* pText, const CString& sLine)
{
    DisplayTextFormat(pText, "%s", sLine.GetString());
}

CTlkTable* FilesTlk()
{
    return g_pTarsenSarnic != nullptr ? &g_pTarsenSarnic->m_tlkTable : nullptr;
}

} // namespace

// The name.

void CScreenCreateChar::ResetNamePopup(CGameSprite& sprite)
{
    CUIControlEdit* pEdit = FilesEdit(m_cUIManager.GetPanel(CSCREENCREATECHAR_POPUP_NAME), FILES_NAME_EDIT);
    if (pEdit == nullptr)
        return;
    pEdit->SetText(FilesBounded(*pEdit, sprite.m_sName));
    m_cUIManager.SetCapture(pEdit, FILES_EDIT_CAPTURE);
}

void CScreenCreateChar::OnNameEdited(DWORD nPanelId, DWORD nControlId)
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    CGameSprite* pSprite = DenyCreature();
    if (pSprite == nullptr)
        return;
    CUIPanel* pPanel = m_cUIManager.GetPanel(nPanelId);
    if (nPanelId == CSCREENCREATECHAR_POPUP_EXPORT && nControlId == FILES_EXPORT_EDIT) {
        FreeDenyCreature();
        SelectExportCharacter(-1);
        pSprite = DenyCreature();
        if (pSprite == nullptr)
            return;
        // The edit takes no more than a file name holds: the player learns why.
        CUIControlEdit* pEdit = FilesEdit(pPanel, nControlId);
        if (pEdit != nullptr && FilesList(pPanel, FILES_TEXT) != nullptr &&
            pEdit->GetText().GetLength() >= CUICONTROLEDITCHARGENNAME_FILE_NAME_CHARACTERS)
            SetHelpText(nPanelId, FILES_TEXT, FILES_NAME_FULL_STRREF);
    }
    if (pPanel != nullptr && GetTopPopup() == pPanel)
        UpdatePopup(nPanelId, *pSprite);
    FreeDenyCreature();
}

// The biography.

void CScreenCreateChar::ResetBiographyPopup(CGameSprite& sprite)
{
    CUIControlEditMultiLine* pEdit = FilesBiographyEdit(m_cUIManager.GetPanel(CSCREENCREATECHAR_POPUP_BIOGRAPHY));
    CTlkTable* pTlk = FilesTlk();
    if (pEdit == nullptr || pTlk == nullptr)
        return;
    pEdit->ClearText();
    // A character without a biography gets an empty text of its own now: done always has a
    // text to write back to.
    if (sprite.m_nBiographyStrref == FILES_NO_STRREF)
        SetBiography(sprite, pTlk->AddOverrideString(CString()));
    FilesSetBiographyText(*pEdit, FetchString(sprite.m_nBiographyStrref));
    m_cUIManager.SetCapture(pEdit, FILES_EDIT_CAPTURE);
}

void CScreenCreateChar::OnBiographyClear(DWORD nPanelId)
{
    CUIControlEditMultiLine* pEdit = FilesBiographyEdit(m_cUIManager.GetPanel(nPanelId));
    if (pEdit == nullptr)
        return;
    pEdit->ClearText();
    pEdit->Invalidate();
    m_cUIManager.SetCapture(pEdit, FILES_EDIT_CAPTURE);
}

void CScreenCreateChar::OnBiographyRevert(DWORD nPanelId)
{
    CUIControlEditMultiLine* pEdit = FilesBiographyEdit(m_cUIManager.GetPanel(nPanelId));
    CTlkTable* pTlk = FilesTlk();
    if (pEdit == nullptr || pTlk == nullptr)
        return;
    pEdit->ClearText();
    pEdit->Invalidate();
    CGameSprite* pSprite = DenyCreature();
    if (pSprite == nullptr)
        return;
    CCharacterTables::SetDefaultBiography(*pSprite);
    if (pSprite->m_nBiographyStrref == FILES_NO_STRREF)
        SetBiography(*pSprite, pTlk->AddOverrideString(CString()));
    const CString sText = FetchString(pSprite->m_nBiographyStrref);
    FreeDenyCreature();
    FilesSetBiographyText(*pEdit, sText);
    m_cUIManager.SetCapture(pEdit, FILES_EDIT_CAPTURE);
}

// The character files.

void CScreenCreateChar::FillCharacterList(CUIPanel* pPanel, DWORD nControlId, int nSelected)
{
    SN_ASSERT(m_pCharacters != nullptr, "m_pCharacters != NULL");
    CUIControlTextDisplay* pText = FilesList(pPanel, nControlId);
    if (m_pCharacters == nullptr || pText == nullptr)
        return;
    pText->ShowChoices(*m_pCharacters, nSelected, FILES_LIST_LIMIT);
}

void CScreenCreateChar::ListCharacters(DWORD nPanelId, DWORD nHelpStrref)
{
    m_pCharacters = std::make_unique<std::vector<CString>>();
    if (COrvGame* pGame = Game())
        *m_pCharacters = CDimm::GetPlainEntries(pGame->GetCharactersDir(), pGame->GetCharacterFiles(), ".chr");
    m_nCharacterIndex = -1;
    CUIPanel* pPanel = m_cUIManager.GetPanel(nPanelId);
    FillCharacterList(pPanel, FILES_LIST, -1);
    if (nPanelId == CSCREENCREATECHAR_POPUP_EXPORT)
        if (CUIControlEdit* pEdit = FilesEdit(pPanel, FILES_EXPORT_EDIT))
            pEdit->SetText(CString());
    if (FilesList(pPanel, FILES_TEXT) != nullptr)
        SetHelpText(nPanelId, FILES_TEXT, nHelpStrref);
}

void CScreenCreateChar::ResetImportPopup(CGameSprite&)
{
    SN_ASSERT(m_pCharacters == nullptr, "m_pCharacters == NULL");
    ListCharacters(CSCREENCREATECHAR_POPUP_IMPORT, FILES_IMPORT_HELP_STRREF);
}

void CScreenCreateChar::ResetExportPopup(CGameSprite&)
{
    ListCharacters(CSCREENCREATECHAR_POPUP_EXPORT, FILES_EXPORT_HELP_STRREF);
}

void CScreenCreateChar::SelectCharacterFile(DWORD nPanelId, int nIndex)
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    CGameSprite* pSprite = DenyCreature();
    if (pSprite == nullptr)
        return;
    if (nIndex != m_nCharacterIndex) {
        CUIPanel* pPanel = m_cUIManager.GetPanel(nPanelId);
        if (CUIControlTextDisplay* pList = FilesList(pPanel, FILES_LIST)) {
            pList->SetChoiceColor(m_nCharacterIndex, pList->m_rgbTextColor);
            pList->SetChoiceColor(nIndex, CUICONTROLTEXTDISPLAY_CHOICE_SELECTED);
        }
        m_nCharacterIndex = nIndex;
        // The import shows the file's summary; the export gives its name to the edit.
        if (m_pCharacters != nullptr && nIndex >= 0 && nIndex < (int)m_pCharacters->size()) {
            const CString& sName = (*m_pCharacters)[(size_t)nIndex];
            if (nPanelId == CSCREENCREATECHAR_POPUP_IMPORT)
                ShowImportPreview(sName, FilesList(pPanel, FILES_TEXT));
            else if (CUIControlEdit* pEdit = FilesEdit(pPanel, FILES_EXPORT_EDIT))
                pEdit->SetText(sName);
        }
        if (CUIPanel* pTop = GetTopPopup())
            UpdatePopup(pTop->m_nID, *pSprite);
    }
    FreeDenyCreature();
}

void CScreenCreateChar::SelectImportCharacter(int nIndex)
{
    SelectCharacterFile(CSCREENCREATECHAR_POPUP_IMPORT, nIndex);
}

void CScreenCreateChar::SelectExportCharacter(int nIndex)
{
    SelectCharacterFile(CSCREENCREATECHAR_POPUP_EXPORT, nIndex);
}

void CScreenCreateChar::ShowImportPreview(const CString& sName, CUIControlTextDisplay* pText)
{
    if (pText == nullptr)
        return;
    pText->RemoveAll();
    COrvGame* pGame = Game();
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    // The name becomes a resource name and a path in the characters folder.
    if (pGame == nullptr || pApp == nullptr || !CDimm::IsPlainFileName(sName) || sName.GetLength() > 8) {
        PrintImportSummary(nullptr, 0, pText);
        return;
    }
    const CResRef resRef(sName);
    CDimm& dimm = pApp->cDimm;
    BOOL bTemporary = FALSE;
    if (dimm.GetResLocator(resRef, TARSEN_RESTYPE_CHR) == CKEYTABLE_NO_LOCATION)
        bTemporary = dimm.AddTemporaryKey(pGame->GetCharactersDir(), resRef, TARSEN_RESTYPE_CHR);
    {
        CResHelper<CResCharacter, TARSEN_RESTYPE_CHR> file;
        file.SetResRef(resRef, FALSE, FALSE);
        const BYTE* pData = (const BYTE*)file.Demand();
        if (pData != nullptr) {
            PrintImportSummary(pData, file.GetRes()->m_nResSizeActual, pText);
            // The file is read for this look only: its data go at the last release.
            file.GetRes()->m_dwFlags |= CRES_REPOINT;
            file.Release();
        } else {
            PrintImportSummary(nullptr, 0, pText);
        }
    }
    if (bTemporary)
        dimm.RemoveTemporaryKey(pGame->GetCharactersDir(), resRef, TARSEN_RESTYPE_CHR);
}

BOOL CScreenCreateChar::PrintImportSummary(const BYTE* pData, DWORD nSize, CUIControlTextDisplay* pText)
{
    COrvGame* pGame = Game();
    CTlkTable* pTlk = FilesTlk();
    CByteReader reader(pData, pData != nullptr ? nSize : 0);
    char szName[FILES_NAME_BYTES + 1] = {};
    reader.Seek(FILES_NAME_AT);
    reader.ReadBytes((BYTE*)szName, FILES_NAME_BYTES); // 8, terminated by us
    const DWORD nOffset = reader.ReadU32();            // 40
    const DWORD nLength = reader.ReadU32();            // 44
    // The creature lies after the header and inside the file, and holds at least its header.
    const BOOL bWhole = pData != nullptr && nSize >= FILES_HEADER_BYTES && !reader.Failed() &&
                        memcmp(pData, FILES_SIGNATURE, FILES_SIGNATURE_BYTES) == 0 && nOffset >= FILES_HEADER_BYTES &&
                        (uint64_t)nOffset + nLength <= nSize && nLength >= FILES_CREATURE_HEADER_BYTES;
    CGameSprite* pSprite = nullptr;
    if (bWhole && pGame != nullptr && pTlk != nullptr) {
        BYTE nStatus = 0;
        CString sReason;
        pSprite = CGameSprite::Create(pData + nOffset, nLength, FALSE, 0, -1, 0, 0, 0xFFFFFF, -1, -1, 0, nStatus,
                                      &sReason);
        if (pSprite == nullptr)
            LogPrintf("Character file preview: its creature is refused (%s)\n", sReason.GetString());
    }
    if (pSprite == nullptr) {
        DisplayTextFormat(pText, "%s", FetchString(CSCREENCREATECHAR_STRREF_IMPORT_FAILED).GetString());
        return FALSE;
    }
    const CRuleTables& rules = pGame->m_cRuleTables;
    const CAIObjectType& type = pSprite->m_typeAI;
    const DWORD nNameRef = pSprite->m_baseStats.U32(CCreatureFileBaseStats::NAME);
    CString sValue;
    FilesHeading(pText, FILES_STRREF_NAME);
    FilesLine(pText, nNameRef == FILES_NO_STRREF ? CString(szName) : FetchString(nNameRef));
    FilesLine(pText, CString());
    FilesHeading(pText, FILES_STRREF_RACE);
    rules.GetRaceNameText(type.m_nRace, sValue, type.m_nSubRace);
    FilesLine(pText, sValue);
    FilesLine(pText, CString());
    FilesHeading(pText, FILES_STRREF_CLASSES);
    for (BYTE nClass = 1; nClass <= 11; ++nClass) {
        const int nLevel = pSprite->GetBaseClassLevel(nClass);
        if (nLevel <= 0)
            continue;
        CString sClass, sLevel;
        rules.GetClassKitNameText(nClass, pSprite->GetKit(), pSprite->m_baseStats.GetFlags(), sClass,
                                  type.m_nGender != 2);
        sLevel.Format("%d", nLevel);
        pTlk->SetToken("CLASS", sClass);
        pTlk->SetToken("LEVEL", sLevel);
        FilesLine(pText, FetchString(FILES_STRREF_CLASS_LEVEL));
    }
    FilesLine(pText, CString());
    FilesHeading(pText, FILES_STRREF_ALIGNMENT);
    rules.GetAlignmentNameText(type.m_nAlignment, sValue);
    FilesLine(pText, sValue);
    FilesLine(pText, CString());
    FilesHeading(pText, FILES_STRREF_ABILITIES);
    for (int i = 0; i < 6; ++i) {
        const int nScore = pSprite->m_baseStats.U8(CCreatureFileBaseStats::ABILITIES + (DWORD)FILES_ABILITY_ORDER[i]);
        DisplayTextFormat(pText, "%s: %d  (%+d)", FetchString(FILES_ABILITY_LABELS[i]).GetString(), nScore,
                          rules.GetAbilityModifier(nScore));
    }
    FilesLine(pText, CString());
    if (CUIPanel* pMain = GetMainPanel())
        if (auto* pPortrait = dynamic_cast<CUIControlButtonCharGenPortrait*>(pMain->GetControl(FILES_MAIN_PORTRAIT))) {
            pPortrait->SetPortrait(pSprite->m_baseStats.GetResRef(CCreatureFileBaseStats::PORTRAIT + 8));
            pPortrait->Invalidate();
        }
    // The creature entered the object table when it was made: it leaves it before it goes.
    CGameObject* pObject = nullptr;
    if (pGame->GetObjectArray().Delete(pSprite->GetId(), CGameObjectArray::THREAD_ASYNCH, &pObject, -1) ==
        CGameObjectArray::SUCCESS)
        delete pObject;
    return TRUE;
}
