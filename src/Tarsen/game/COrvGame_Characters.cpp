// Character files of the characters folder: the list the party screens choose from, the
// import of one into a new party creature, and the selection of the party on its arrival.
// File names are matched without regard to case, and the file opened is the one the folder
// holds, so a name written in another case still finds its file on a case-sensitive disk.
#include "Tarsen/game/COrvGame.h"

#include <algorithm>
#include <cstring>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "platform/CFile.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "sarnic/core/CByteReader.h"

namespace {

constexpr char CHARACTERS_SIGNATURE[] = "CHR V2.2";
constexpr DWORD CHARACTERS_SIGNATURE_BYTES = 8;
constexpr DWORD CHARACTERS_HEADER_BYTES = 548;
constexpr DWORD CHARACTERS_NAME_AT = 8;
constexpr DWORD CHARACTERS_NAME_BYTES = 32;
constexpr DWORD CHARACTERS_MAX_BASE_NAME = 8;
constexpr size_t CHARACTERS_MAX_FILES = 32767;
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

// The folder's "*.chr" entry whose base name is sName without regard to case; empty when none.
CString FindCharacterFile(const CString& sFolder, const CString& sName)
{
    WIN32_FIND_DATAA data{};
    HANDLE hFind = FindFirstFileA(sFolder + "*.chr", &data);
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
    return asNames;
}

LONG COrvGame::ImportCharacter(const CString& sName, int nSlot)
{
    const CString sFile = FindCharacterFile(m_sCharactersDir, sName);
    CFile file;
    if (sFile.IsEmpty() || !file.Open(m_sCharactersDir + sFile, CFile::modeRead)) {
        LogPrintf("Character \"%.32s\": no character file of that name\n", sName.GetString());
        return -1;
    }
    const uint64_t nLength = file.GetLength();
    if (nLength <= CHARACTERS_HEADER_BYTES || nLength > CHARACTERS_MAX_FILE_BYTES) {
        LogPrintf("Character \"%.32s\": %llu bytes is no character file\n", sName.GetString(),
                  (unsigned long long)nLength);
        return -1;
    }
    std::vector<BYTE> aData((size_t)nLength);
    if (file.Read(aData.data(), (UINT)nLength) != nLength) {
        LogPrintf("Character \"%.32s\": the file does not read\n", sName.GetString());
        return -1;
    }
    CByteReader reader(aData.data(), (DWORD)nLength);
    const BOOL bSigned = memcmp(aData.data(), CHARACTERS_SIGNATURE, CHARACTERS_SIGNATURE_BYTES) == 0;
    reader.Seek(CHARACTERS_NAME_AT + CHARACTERS_NAME_BYTES);
    const DWORD nOffset = reader.ReadU32(); // 40
    const DWORD nSize = reader.ReadU32();   // 44
    // The creature must be exactly what follows the header: a header that points elsewhere
    // or claims more than the file holds is damaged.
    if (!bSigned || reader.Failed() || nOffset != CHARACTERS_HEADER_BYTES ||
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
    // The sprite keeps no placement of its own yet: the start area puts it at its slot's point.
    pSprite->m_pos = POINT{-1, -1};
    // FIXME: the quick bar, the biography, the class spells, the starting gold and the custom
    // sound folder come with the character files; until then the creature alone is imported.
    LogPrintf("Character \"%.32s\" imported from \"%s\" into slot %d\n", sName.GetString(), sFile.GetString(), nSlot);
    return pSprite->GetId();
}

void COrvGame::SelectAll(BOOL bFlag)
{
    // The party members in the visible area, in party order.
    for (int nPosition = 0; nPosition < m_nCharacters && nPosition < CORVGAME_MAXCHARACTERS; ++nPosition) {
        const LONG nId = m_aCharacterIds[nPosition];
        CGameObject* pObject = nullptr;
        if (nId == -1 ||
            m_cObjectArray.GetShare(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1) != CGameObjectArray::SUCCESS)
            continue;
        auto* pSprite = pObject->GetObjectType() == CGameObject::TYPE_SPRITE ? static_cast<CGameSprite*>(pObject)
                                                                             : nullptr;
        const BOOL bHere = pSprite != nullptr && m_pVisibleArea != nullptr && pSprite->GetArea() == m_pVisibleArea;
        m_cObjectArray.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        if (bHere)
            SelectCharacter(nId, TRUE);
    }
}
