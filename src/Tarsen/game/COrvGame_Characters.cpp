// Character files of the characters folder: the list the party screens choose from, the
// export of a creature and the import of one into a new party creature with its biography,
// and the selection of the party on its arrival. Character files are outside data: names
// are plain names, and a file is read whole, bounded, and checked before its creature is.
// File names are matched without regard to case, and the file opened is the one the folder
// holds, so a name written in another case still finds its file on a case-sensitive disk.
#include "Tarsen/game/COrvGame.h"

#include <algorithm>
#include <cstring>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/messages/CMessageChangePartyGold.h"
#include "platform/CFile.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Timing.h"
#include "Tarsen/creatures/CGameSaveCharacter.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/sound/CTlkString.h"

namespace {

constexpr char CHARACTERS_SIGNATURE[] = "CHR V2.2";
constexpr DWORD CHARACTERS_SIGNATURE_BYTES = 8;
constexpr DWORD CHARACTERS_HEADER_BYTES = 548;
constexpr DWORD CHARACTERS_NAME_AT = 8;
constexpr DWORD CHARACTERS_NAME_BYTES = 32;
constexpr DWORD CHARACTERS_MAX_BASE_NAME = 8;
constexpr size_t CHARACTERS_MAX_FILES = 32767;
constexpr size_t CHARACTERS_LOGGED_NAMES = 16; // the log names the first ones only
// A character file is a header and one creature: anything larger is no character file.
constexpr uint64_t CHARACTERS_MAX_FILE_BYTES = 16u * 1024 * 1024;

// The file name up to its first point, when that is a plain base name of up to 8 characters.
BOOL CharacterBaseName(LPCSTR pszFileName, CString& sBase)
{
    const char* pDot = strchr(pszFileName, '.');
    const size_t nLength = pDot != nullptr ? (size_t)(pDot - pszFileName) : strlen(pszFileName);
    if (nLength == 0 || nLength > CHARACTERS_MAX_BASE_NAME)
        return FALSE;
    // A name that becomes a path is a plain name: a backslash would lead the open elsewhere.
    for (size_t i = 0; i < nLength; ++i)
        if (pszFileName[i] == '\\' || pszFileName[i] == '/' || pszFileName[i] == ':')
            return FALSE;
    sBase = CString(pszFileName, (int)nLength);
    return TRUE;
}

BOOL HasCharacterSignature(const CString& sPath)
{
    CFile file;
    char aHead[CHARACTERS_SIGNATURE_BYTES] = {};
    return file.Open(sPath, CFile::modeRead) && file.Read(aHead, sizeof(aHead)) == sizeof(aHead) &&
           memcmp(aHead, CHARACTERS_SIGNATURE, CHARACTERS_SIGNATURE_BYTES) == 0;
}

// The folder's entry of the pattern whose base name is sName without regard to case; empty
// when none.
CString FindCharacterFile(const CString& sFolder, const CString& sName, LPCSTR pszPattern)
{
    WIN32_FIND_DATAA data{};
    HANDLE hFind = FindFirstFileA(sFolder + pszPattern, &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return CString();
    CString sFound;
    do {
        CString sBase;
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && CharacterBaseName(data.cFileName, sBase) &&
            sBase.CompareNoCase(sName) == 0)
            sFound = data.cFileName;
    } while (sFound.IsEmpty() && FindNextFileA(hFind, &data));
    FindClose(hFind);
    return sFound;
}

// A name that becomes a file of the characters folder: 1 to 8 characters, no separator, no
// point, no control character.
BOOL IsCharacterName(const CString& sName)
{
    if (sName.IsEmpty() || sName.GetLength() > (int)CHARACTERS_MAX_BASE_NAME)
        return FALSE;
    for (int i = 0; i < sName.GetLength(); ++i) {
        const unsigned char c = (unsigned char)sName[i];
        if (c < 0x20 || c == '\\' || c == '/' || c == ':' || c == '.')
            return FALSE;
    }
    return TRUE;
}

BOOL IsFolder(const CString& sPath)
{
    const DWORD dwAttributes = GetFileAttributesA(sPath);
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

BOOL ReadWholeFile(const CString& sPath, std::vector<BYTE>& aData)
{
    CFile file;
    if (!file.Open(sPath, CFile::modeRead))
        return FALSE;
    const uint64_t nLength = file.GetLength();
    if (nLength > CHARACTERS_MAX_FILE_BYTES)
        return FALSE;
    aData.resize((size_t)nLength);
    return nLength == 0 || file.Read(aData.data(), (UINT)nLength) == nLength;
}

BOOL WriteWholeFile(const CString& sPath, const std::vector<BYTE>& aData)
{
    CFile file;
    if (!file.Open(sPath, CFile::modeCreate | CFile::modeWrite))
        return FALSE;
    if (!aData.empty())
        file.Write(aData.data(), (UINT)aData.size());
    file.Close();
    return TRUE;
}

CResRef ReadName(CByteReader& rd)
{
    BYTE aRaw[8] = {};
    rd.ReadBytes(aRaw, sizeof(aRaw));
    return CResRef(aRaw);
}

void WriteName(CByteWriter& wr, const CResRef& resRef)
{
    BYTE aRaw[8] = {};
    resRef.CopyToResRef(aRaw);
    wr.WriteBytes(aRaw, sizeof(aRaw));
}

CString ReadText(CByteReader& rd, DWORD nWidth)
{
    char szText[CHARACTERS_NAME_BYTES + 1] = {};
    rd.ReadBytes(szText, nWidth);
    return CString(szText, (int)strnlen(szText, nWidth));
}

void WriteText(CByteWriter& wr, const CString& sText, DWORD nWidth)
{
    BYTE aText[CHARACTERS_NAME_BYTES] = {};
    memcpy(aText, sText.GetString(), std::min<size_t>((size_t)sText.GetLength(), nWidth));
    wr.WriteBytes(aText, nWidth);
}

// The 548-byte header of the creature, fields in file order.
void WriteCharacterHeader(CGameSprite& sprite, DWORD nDataSize, BYTE* pHeader)
{
    CByteWriter wr(pHeader, CHARACTERS_HEADER_BYTES);
    wr.WriteBytes(CHARACTERS_SIGNATURE, CHARACTERS_SIGNATURE_BYTES);
    WriteText(wr, sprite.GetName(), CHARACTERS_NAME_BYTES);          // 8
    wr.WriteU32(CHARACTERS_HEADER_BYTES);                            // 40
    wr.WriteU32(nDataSize);                                          // 44
    for (const CQuickButtonData& button : sprite.m_quickWeapons)     // 48
        wr.WriteU16((WORD)button.m_abilityId.m_nItemSlot);
    for (const CQuickButtonData& button : sprite.m_quickWeapons)     // 64
        wr.WriteU16((WORD)button.m_abilityId.m_nItemAbility);
    for (const CQuickButtonData& button : sprite.m_quickSpells)      // 80
        WriteName(wr, button.m_abilityId.m_res);
    for (const CQuickButtonData& button : sprite.m_quickSpells)      // 152
        wr.WriteU8(button.m_abilityId.m_nKind == CQuickSlotRef::KIND_NONE ? 0 : button.m_abilityId.m_nClass);
    wr.WriteU8(0);                                                   // 161
    for (const CQuickButtonData& button : sprite.m_quickItems)       // 162
        wr.WriteU16((WORD)button.m_abilityId.m_nItemSlot);
    for (const CQuickButtonData& button : sprite.m_quickItems)       // 168
        wr.WriteU16((WORD)button.m_abilityId.m_nItemAbility);
    for (const CQuickButtonData& button : sprite.m_quickAbilities)   // 174
        WriteName(wr, button.m_abilityId.m_res);
    for (const CQuickButtonData& button : sprite.m_quickSongs)       // 246
        WriteName(wr, button.m_abilityId.m_res);
    for (DWORD nKind : sprite.m_quickSpellClasses)                   // 318
        wr.WriteU32(nKind);
    wr.WriteU8(sprite.m_aActionBarBytes[0]);                         // 354
    wr.WriteU8(sprite.m_aActionBarBytes[1]);
    for (const CQuickButtonData& button : sprite.m_quickSpells)      // 356
        wr.WriteU8(button.m_abilityId.m_nLevel);
    for (const CQuickButtonData& button : sprite.m_quickSpells)      // 365
        wr.WriteU8((BYTE)button.m_abilityId.m_nKitIndex);
    wr.WriteU16(0);                                                  // 374
    wr.WriteU8(sprite.m_aActionBarBytes[2]);                         // 376
    const BYTE aReserved[3] = {};
    wr.WriteBytes(aReserved, sizeof(aReserved));                     // 377
    WriteText(wr, sprite.m_soundSetPrefix.FormatResRef(), 8);        // 380
    WriteText(wr, sprite.m_sSoundSetFolder, CHARACTERS_NAME_BYTES);  // 388
    wr.WriteBytes(sprite.m_quickButtonBytes, CGAMESAVECHARACTER_NUM_QUICK_WEAPONS22); // 420
    SN_ASSERT(!wr.Failed() && wr.GetPosition() == 428, nullptr);
}

// The header's quick bar, sound set and folder into the record; the current song and the
// weapon state bytes are the creature's own and are not taken from the file.
void ReadCharacterHeader(const BYTE* pHeader, CGameSaveCharacter& record)
{
    CByteReader rd(pHeader, CHARACTERS_HEADER_BYTES);
    rd.Seek(48);
    for (WORD& n : record.m_aQuickWeaponSlots)
        n = rd.ReadU16();
    for (WORD& n : record.m_aQuickWeaponAbilities)
        n = rd.ReadU16();
    for (CResRef& res : record.m_aQuickSpells)
        res = ReadName(rd);
    rd.ReadBytes(record.m_aQuickSpellClasses, sizeof(record.m_aQuickSpellClasses));
    rd.Skip(1);
    for (WORD& n : record.m_aQuickItemSlots)
        n = rd.ReadU16();
    for (WORD& n : record.m_aQuickItemAbilities)
        n = rd.ReadU16();
    for (CResRef& res : record.m_aQuickAbilities)
        res = ReadName(rd);
    for (CResRef& res : record.m_aQuickSongs)
        res = ReadName(rd);
    for (DWORD& n : record.m_aQuickSlotKinds)
        n = rd.ReadU32();
    record.m_aActionBarBytes[0] = rd.ReadU8(); // 354
    record.m_aActionBarBytes[1] = rd.ReadU8();
    rd.ReadBytes(record.m_aQuickSpellLevels, sizeof(record.m_aQuickSpellLevels));
    rd.ReadBytes(record.m_aQuickSpellKits, sizeof(record.m_aQuickSpellKits));
    rd.Seek(380);
    record.m_sSoundSetPrefix = ReadText(rd, 8);
    record.m_sSoundSetFolder = ReadText(rd, CHARACTERS_NAME_BYTES);
}

} // namespace

std::vector<CString> COrvGame::GetCharacterFiles() const
{
    std::vector<CString> asNames;
    WIN32_FIND_DATAA data{};
    HANDLE hFind = FindFirstFileA(m_sCharactersDir + "*.chr", &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return asNames;
    do {
        CString sBase;
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || !CharacterBaseName(data.cFileName, sBase))
            continue;
        if (!HasCharacterSignature(m_sCharactersDir + data.cFileName))
            continue;
        sBase.MakeUpper();
        asNames.insert(std::upper_bound(asNames.begin(), asNames.end(), sBase,
                                        [](const CString& a, const CString& b) { return strcmp(a, b) < 0; }),
                       sBase);
    } while (asNames.size() < CHARACTERS_MAX_FILES && FindNextFileA(hFind, &data));
    FindClose(hFind);
    CString sListed;
    for (size_t i = 0; i < asNames.size() && i < CHARACTERS_LOGGED_NAMES; ++i)
        sListed += CString(" ") + asNames[i];
    LogPrintf("Character files: %u in %s:%s\n", (unsigned)asNames.size(), m_sCharactersDir.GetString(),
              sListed.GetString());
    return asNames;
}

BOOL COrvGame::ExportCharacter(LONG nMemberId, const CString& sFileName)
{
    if (!IsCharacterName(sFileName)) {
        LogPrintf("Character \"%.32s\": not a plain name of up to 8 characters, not exported\n",
                  sFileName.GetString());
        return FALSE;
    }
    CGameObject* pObject = nullptr;
    if (m_cObjectArray.GetShareWaiting(nMemberId, CGameObjectArray::THREAD_ASYNCH, &pObject, CORVGAME_PARTY_WAIT_MS) !=
        CGameObjectArray::SUCCESS)
        return FALSE;
    if (pObject->GetObjectType() != CGameObject::TYPE_SPRITE) {
        m_cObjectArray.FreeShare(nMemberId, CGameObjectArray::THREAD_ASYNCH, -1);
        return FALSE;
    }
    auto* pSprite = static_cast<CGameSprite*>(pObject);
    std::vector<BYTE> aData;
    SHORT nFacing = 0;
    pSprite->Marshal(aData, nFacing, FALSE, FALSE);
    std::vector<BYTE> aFile(CHARACTERS_HEADER_BYTES + aData.size(), 0);
    WriteCharacterHeader(*pSprite, (DWORD)aData.size(), aFile.data());
    std::copy(aData.begin(), aData.end(), aFile.begin() + CHARACTERS_HEADER_BYTES);
    CString sBiography;
    CTlkString text;
    if (pSprite->m_nBiographyStrref != 0xFFFFFFFF && g_pTarsenSarnic != nullptr &&
        g_pTarsenSarnic->m_tlkTable.Fetch(pSprite->m_nBiographyStrref, text))
        sBiography = text.m_sText;
    m_cObjectArray.FreeShare(nMemberId, CGameObjectArray::THREAD_ASYNCH, -1);

    std::vector<BYTE> aBiography(sBiography.GetString(), sBiography.GetString() + sBiography.GetLength());
    if (!aBiography.empty())
        aBiography.push_back(0);
    CreateDirectoryA(m_sCharactersDir, nullptr); // a folder that exists already is kept
    if (!WriteWholeFile(m_sCharactersDir + sFileName + ".chr", aFile) ||
        !WriteWholeFile(m_sCharactersDir + sFileName + ".res", aBiography)) {
        LogPrintf("Character \"%s\": the character file cannot be written\n", sFileName.GetString());
        return FALSE;
    }
    return TRUE;
}

LONG COrvGame::ImportCharacter(const CString& sName, int nSlot)
{
    if (!IsCharacterName(sName) || !IsValidCharacterSlot(nSlot)) {
        LogPrintf("Character \"%.32s\": not a plain name of up to 8 characters, not imported\n", sName.GetString());
        return -1;
    }
    const CString sFile = FindCharacterFile(m_sCharactersDir, sName, "*.chr");
    std::vector<BYTE> aData;
    if (sFile.IsEmpty() || !ReadWholeFile(m_sCharactersDir + sFile, aData)) {
        LogPrintf("Character \"%.32s\": no character file of that name\n", sName.GetString());
        return -1;
    }
    const uint64_t nLength = aData.size();
    CByteReader reader(aData.data(), (DWORD)nLength);
    const BOOL bSigned = nLength >= CHARACTERS_SIGNATURE_BYTES &&
                         memcmp(aData.data(), CHARACTERS_SIGNATURE, CHARACTERS_SIGNATURE_BYTES) == 0;
    reader.Seek(CHARACTERS_NAME_AT + CHARACTERS_NAME_BYTES);
    const DWORD nOffset = reader.ReadU32(); // 40
    const DWORD nSize = reader.ReadU32();   // 44
    // The creature must be exactly what follows the header: a header that points elsewhere
    // or claims more than the file holds is damaged.
    if (!bSigned || nLength <= CHARACTERS_HEADER_BYTES || reader.Failed() || nOffset != CHARACTERS_HEADER_BYTES ||
        (uint64_t)nOffset + nSize != nLength) {
        LogPrintf("Character \"%.32s\": the character file is damaged\n", sName.GetString());
        return -1;
    }
    BYTE nStatus = 0;
    CString sReason;
    CGameSprite* pSprite = CGameSprite::Create(aData.data() + nOffset, nSize, FALSE, 0, -1, 0, 0, 0xFFFFFF, -1, -1, 0,
                                               nStatus, &sReason);
    if (pSprite == nullptr) {
        LogPrintf("Character \"%.32s\": its creature is refused (%s)\n", sName.GetString(), sReason.GetString());
        return -1;
    }
    pSprite->m_resRef = CResRef(sName);
    const char* pszName = (const char*)aData.data() + CHARACTERS_NAME_AT;
    pSprite->m_sName = CString(pszName, (int)strnlen(pszName, CHARACTERS_NAME_BYTES));

    // The file's quick bar, sound set and folder go through the saved-character record, which
    // checks each against the creature; the rest of the record is the creature's own.
    pSprite->m_bGlobal = 1;
    CGameSaveCharacter record;
    std::vector<BYTE> aUnused;
    pSprite->MarshalSaveCharacter(record, aUnused, TRUE);
    ReadCharacterHeader(aData.data(), record);
    if (!record.m_sSoundSetFolder.IsEmpty() &&
        (!CGameSprite::IsPlainFolderName(record.m_sSoundSetFolder) ||
         !IsFolder(m_sSoundsDir + record.m_sSoundSetFolder))) {
        LogPrintf("Character \"%.32s\": sound folder \"%.32s\" is no folder of the sounds folder, ignored\n",
                  sName.GetString(), record.m_sSoundSetFolder.GetString());
        record.m_sSoundSetFolder.Empty();
    }
    pSprite->UnmarshalSaveCharacter(record, FALSE, FALSE);
    pSprite->m_sName = CString(pszName, (int)strnlen(pszName, CHARACTERS_NAME_BYTES));
    // The sprite keeps no placement of its own yet: the start area puts it at its slot's point.
    pSprite->m_pos = POINT{-1, -1};

    pSprite->m_nBiographyStrref = 0xFFFFFFFF;
    const CString sBiographyFile = FindCharacterFile(m_sCharactersDir, sName, "*.res");
    std::vector<BYTE> aBiography;
    // The export writes an empty text file for a character without a biography: no text.
    if (!sBiographyFile.IsEmpty() && ReadWholeFile(m_sCharactersDir + sBiographyFile, aBiography) &&
        !aBiography.empty() && g_pTarsenSarnic != nullptr) {
        CTlkString biography;
        const char* pszText = (const char*)aBiography.data();
        biography.m_sText =
            CString(pszText, (int)strnlen(pszText, std::min<size_t>(aBiography.size(), CORVGAME_BIOGRAPHY_MAX)));
        pSprite->m_nBiographyStrref = CORVGAME_BIOGRAPHY_STRREF + (DWORD)nSlot;
        g_pTarsenSarnic->m_tlkTable.AddOverride(pSprite->m_nBiographyStrref, biography);
    }
    for (BYTE nClass : {3, 4, 7, 8})
        pSprite->AddAllClassSpells(nClass);
    // Every import brings its class's rolled starting gold, so the same character imported
    // again brings more. The party's purse takes it as any gain, capped, and through the host
    // in a session.
    ChangePartyGold(std::max(0, m_cRuleTables.RollStartingGold(pSprite)));
    LogPrintf("Character \"%.32s\" imported from \"%s\" into slot %d\n", sName.GetString(), sFile.GetString(), nSlot);
    return pSprite->GetId();
}

void COrvGame::SelectAll(BOOL bFlag)
{
    // One creature under a share: in the visible area a controllable one joins the selection
    // and the first to join says its selection remark; elsewhere a selected one leaves it
    // when bLeaveOthers. TRUE when its selection changed.
    auto visit = [&](LONG nId, BOOL bRetry, BOOL bLeaveOthers) {
        CGameObject* pObject = nullptr;
        BYTE nResult = CGameObjectArray::DENIED;
        for (int nTry = 0; nTry < 64 && nId != -1; ++nTry) {
            nResult = m_cObjectArray.GetShare(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1);
            if (!bRetry || (nResult != CGameObjectArray::DENIED && nResult != CGameObjectArray::SHARED))
                break;
            Sleep(0);
        }
        if (nId == -1 || nResult != CGameObjectArray::SUCCESS)
            return FALSE;
        BOOL bChanged = FALSE;
        if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
            auto* pSprite = static_cast<CGameSprite*>(pObject);
            const BOOL bControllable = pSprite->IsControllable();
            if (m_pVisibleArea != nullptr && pSprite->GetArea() == m_pVisibleArea) {
                if (bControllable && !pSprite->m_bSelected) {
                    pSprite->Select();
                    bChanged = TRUE;
                }
                if (bControllable && bFlag) {
                    pSprite->PlaySoundSetString(9, TRUE, TRUE, FALSE);
                    bFlag = FALSE;
                }
            } else if (bLeaveOthers && pSprite->m_bSelected) {
                pSprite->Unselect();
                bChanged = TRUE;
            }
        }
        m_cObjectArray.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        return bChanged;
    };
    for (int nPosition = 0; nPosition < m_nCharacters && nPosition < CORVGAME_MAXCHARACTERS; ++nPosition)
        if (visit(m_aCharacterIds[nPosition], TRUE, TRUE))
            RefreshPortrait((SHORT)nPosition, TRUE);
    // Copies: a visit may change the lists.
    const std::vector<LONG> aFamiliars(m_aFamiliars.begin(), m_aFamiliars.end());
    for (LONG nId : aFamiliars)
        visit(nId, FALSE, FALSE);
    const std::vector<LONG> aSummons(m_aPartySummons.begin(), m_aPartySummons.end());
    for (LONG nId : aSummons)
        visit(nId, FALSE, FALSE);
    UpdateActionBar();
}

BOOL COrvGame::ReadCharacterCard(LONG nObjectId, DWORD nNoAccess, CString& sName, CResRef& portrait)
{
    CGameObject* pObject = nullptr;
    if (GetObjectArray().GetShareWaiting(nObjectId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
        CGameObjectArray::SUCCESS) {
        sName = FetchString(nNoAccess);
        return FALSE;
    }
    BOOL bRead = FALSE;
    if (auto* pSprite = dynamic_cast<CGameSprite*>(pObject)) {
        const DWORD nName = pSprite->m_baseStats.U32(CCreatureFileBaseStats::NAME);
        sName = nName != 0xFFFFFFFF ? FetchString(nName) : pSprite->GetName();
        portrait = pSprite->m_baseStats.GetResRef(CCreatureFileBaseStats::PORTRAIT);
        bRead = TRUE;
    } else {
        sName = FetchString(nNoAccess);
    }
    GetObjectArray().FreeShare(nObjectId, CGameObjectArray::THREAD_ASYNCH, -1);
    return bRead;
}

void COrvGame::DropCharacter(int nSlot, LONG nObjectId)
{
    CGameObjectArray& objects = GetObjectArray();
    CGameObject* pObject = nullptr;
    if (objects.GetShareWaiting(nObjectId, CGameObjectArray::THREAD_ASYNCH, &pObject) == CGameObjectArray::SUCCESS) {
        // The character's own gold leaves the party with it.
        if (auto* pSprite = dynamic_cast<CGameSprite*>(pObject); pSprite != nullptr && g_pTarsenSarnic != nullptr)
            g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
                new CMessageChangePartyGold(1, 1, -(LONG)pSprite->m_nGold, nObjectId, nObjectId), FALSE);
        objects.FreeShare(nObjectId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    ClearCharacterSlot(nSlot);
    CGameObject* pDeleted = nullptr;
    if (objects.Delete(nObjectId, CGameObjectArray::THREAD_ASYNCH, &pDeleted, -1) == CGameObjectArray::SUCCESS)
        delete pDeleted;
}
