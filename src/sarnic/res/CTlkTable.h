// CTlkTable.h — the talk tables: every text the game shows or speaks, by strref.
// A strref's top byte names the table, the low 24 bits the entry; 0xFFFFFFFF and any strref
// of table 0xFF name no text. The writable overrides are consulted first.
// Locking: one lock guards the files, the override pair and the token map; every reader
// and every writer below takes it, so the main and AI threads may call any of them.
#pragma once
#include <map>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/CCriticalSection.h"
#include "platform/CString.h"
#include "sarnic/res/CTlkTableOverride.h"
#include "platform/WinTypes.h"

class CTlkFile;
class CTlkString;

constexpr DWORD CTLKTABLE_NO_STRREF = 0xFFFFFFFF;
constexpr BYTE CTLKTABLE_VARIANT_MALE = 0;
constexpr BYTE CTLKTABLE_VARIANT_FEMALE = 1;

class CTlkTable {
public:
    CTlkTable() = default;
    ~CTlkTable();
    CTlkTable(const CTlkTable&) = delete;
    CTlkTable& operator=(const CTlkTable&) = delete;

    // Registers the file under (variant, table id), replacing any file there; opens it when
    // bOpen is TRUE and answers the open, else TRUE.
    BOOL AddTlkFile(const CString& sFileName, BYTE nTableId, BYTE nVariant, BOOL bOpen);
    // FALSE when nothing is registered, or the file is missing or not a TLK file.
    BOOL OpenTlkFile(BYTE nTableId, BYTE nVariant);
    BOOL CloseTlkFile(BYTE nTableId, BYTE nVariant);
    void OpenOverride(const CString& sIndexFile, const CString& sTextFile);

    // The text and sound of a strref. TRUE for the "no text" strrefs (empty result) and for
    // every text found; FALSE for a table that is not open (empty result), an entry past the
    // end (result untouched), and a text that does not lie inside the file (empty result).
    // A table not open, an entry past the end, or one with neither text nor sound is logged
    // once a number as
    // "text N missing from the talk table".
    BOOL Fetch(DWORD nStrref, CTlkString& result);
    // Removes carriage returns and bracket groups, takes the byte after a backslash
    // literally, replaces <TOKEN> from the token map, and drops one final line feed.
    void ResolveTokens(CString& sText);

    // The game's writers: each takes the table's lock.
    void SetToken(const CString& sName, const CString& sValue);
    void RemoveToken(const CString& sName);
    void AddOverride(DWORD nStrref, const CTlkString& text);
    // Whether the override pair holds a live text for the strref.
    BOOL HasOverride(DWORD nStrref);
    void RemoveOverride(DWORD nStrref);
    DWORD AddOverrideString(const CString& sText);
    void SaveOverride();
    void CloseOverride();

    // 1 for a female speaker, 0 otherwise; set before fetching a speaker's line.
    void SetVariant(BYTE nVariant) { m_nCurrentVariant = nVariant; }
    BYTE GetVariant() const { return m_nCurrentVariant; }
    // With it set, each TLK text is shown after its entry number ("5 : text").
    void SetStrrefOn(BOOL bStrrefOn) { m_bStrrefOn = bStrrefOn; }

private:
    static WORD Key(BYTE nTableId, BYTE nVariant) { return (WORD)(nVariant * 256 + nTableId); }
    CTlkFile* FindFile(BYTE nTableId, BYTE nVariant) const;
    // Resolves the nLength bytes at pText, which are followed by the walk's slack, into sText;
    // under the lock.
    void ResolveText(const char* pText, size_t nLength, CString& sText);
    // The token's text, or nullptr when the name is not in the map; under the lock.
    const CString* FindToken(std::string_view sName) const;
    // Logs "text N missing from the talk table" the first time N is asked for; under the lock.
    void NoteMissing(DWORD nStrref);

    std::map<WORD, CTlkFile*> m_mapFiles;
    // The token map: names with their texts, ordered by length first, so that a look-up walks
    // one block of memory and compares bytes only with names of its own length.
    std::vector<std::pair<CString, CString>> m_aTokens;
    CCriticalSection m_critSect;
    BYTE m_nCurrentVariant = CTLKTABLE_VARIANT_MALE;
    BOOL m_bStrrefOn = FALSE;
    std::vector<char> m_aRead;     // a text as the file holds it, and the walk's slack
    std::vector<char> m_aResolved; // the walk's output, and its slack
    CTlkTableOverride m_cOverride;
    std::set<DWORD> m_setMissing; // strrefs already logged as missing
};
