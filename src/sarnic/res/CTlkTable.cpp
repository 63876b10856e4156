// Talk tables. TLK files stay open for the program's life and every fetch runs under the
// table's lock (entries and texts are read at their offsets, so no fetch moves a position
// another relies on); the overrides and the token map are changed under the same lock,
// since the main and AI threads both write them.
#include "sarnic/res/CTlkTable.h"

#include <cstring>
#include <string>
#include <string_view>

#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "sarnic/res/CTlkFile.h"
#include "sarnic/sound/CTlkString.h"
#include "platform/System.h"

namespace {

void ClearSound(CTlkString& result)
{
    result.m_cSound.SetResRef(CResRef());
    result.m_cSound.m_nVolumeVariance = 0;
    result.m_cSound.m_nPitchVariance = 0;
}

} // namespace

CTlkTable::~CTlkTable()
{
    for (auto& [wKey, pFile] : m_mapFiles) {
        pFile->CloseTlk();
        delete pFile;
    }
    m_mapFiles.clear();
    m_mapTokens.clear();
    m_cOverride.Close();
}

CTlkFile* CTlkTable::FindFile(BYTE nTableId, BYTE nVariant) const
{
    auto it = m_mapFiles.find(Key(nTableId, nVariant));
    return it == m_mapFiles.end() ? nullptr : it->second;
}

BOOL CTlkTable::AddTlkFile(const CString& sFileName, BYTE nTableId, BYTE nVariant, BOOL bOpen)
{
    {
        CCriticalSectionGuard guard(m_critSect);
        CTlkFile*& pFile = m_mapFiles[Key(nTableId, nVariant)];
        if (pFile != nullptr) {
            pFile->CloseTlk();
            delete pFile;
        }
        pFile = new CTlkFile(sFileName);
    }
    return bOpen ? OpenTlkFile(nTableId, nVariant) : TRUE;
}

BOOL CTlkTable::OpenTlkFile(BYTE nTableId, BYTE nVariant)
{
    m_critSect.Lock();
    CTlkFile* pFile = FindFile(nTableId, nVariant);
    BOOL bOpen = pFile != nullptr && (pFile->m_bOpen || pFile->OpenTlk());
    m_critSect.Unlock();
    return bOpen;
}

BOOL CTlkTable::CloseTlkFile(BYTE nTableId, BYTE nVariant)
{
    m_critSect.Lock();
    CTlkFile* pFile = FindFile(nTableId, nVariant);
    if (pFile != nullptr)
        pFile->CloseTlk();
    m_critSect.Unlock();
    return pFile != nullptr;
}

void CTlkTable::OpenOverride(const CString& sIndexFile, const CString& sTextFile)
{
    m_critSect.Lock();
    m_cOverride.Open(sIndexFile, sTextFile);
    m_critSect.Unlock();
}

BOOL CTlkTable::Fetch(DWORD nStrref, CTlkString& result)
{
    if (nStrref == CTLKTABLE_NO_STRREF || (nStrref >> 24) == 0xFF) {
        result.Clear();
        return TRUE;
    }
    DWORD nIndex = nStrref & 0x00FFFFFF;
    // The text is read and resolved in the result's own buffer: from there on every failure
    // clears the whole result.
    CString& sText = result.m_sText;
    {
        CCriticalSectionGuard guard(m_critSect);
        if (m_cOverride.Fetch(nStrref, result))
            return TRUE;
        CTlkFile* pFile = FindFile((BYTE)(nStrref >> 24), m_nCurrentVariant);
        // A table without female texts gives its male ones to a female speaker too.
        if (pFile == nullptr && m_nCurrentVariant != CTLKTABLE_VARIANT_MALE)
            pFile = FindFile((BYTE)(nStrref >> 24), CTLKTABLE_VARIANT_MALE);
        if (pFile == nullptr || !pFile->m_bOpen) {
            result.Clear();
            return FALSE;
        }
        CTlkFileEntry entry;
        if (!pFile->ReadEntry(nIndex, entry)) {
            NoteMissing(nStrref);
            return FALSE;
        }
        // An entry with neither text nor sound is a hole in the table: whoever asked for it
        // shows a blank where a text belongs.
        const BOOL bText = (entry.wFlags & CTLKFILE_FLAG_TEXT) != 0 && entry.nSize > 0;
        if (!bText && (entry.wFlags & CTLKFILE_FLAG_SOUND) == 0)
            NoteMissing(nStrref);
        if (entry.wFlags & CTLKFILE_FLAG_SOUND) {
            result.m_cSound.SetResRef(CResRef(entry.aSound));
            result.m_cSound.m_nVolumeVariance = entry.nVolumeVariance;
            result.m_cSound.m_nPitchVariance = entry.nPitchVariance;
        } else {
            ClearSound(result);
        }
        if ((entry.wFlags & CTLKFILE_FLAG_TEXT) == 0) {
            result.m_sText.Empty();
            return TRUE;
        }
        // A text past the end or cut short is damage in the file: no text, no sound, FALSE.
        if (!pFile->ReadText(entry, sText)) {
            result.Clear();
            return FALSE;
        }
        ResolveTokens(sText);
    }
    if (m_bStrrefOn) {
        CString sShown;
        sShown.Format("%u : %s", nIndex, sText.GetString());
        sText = sShown;
    }
    return TRUE;
}

void CTlkTable::NoteMissing(DWORD nStrref)
{
    // Once a number: a screen asks for its texts every frame.
    if (m_setMissing.insert(nStrref).second)
        LogPrintf("text %u missing from the talk table\n", nStrref);
}

void CTlkTable::ResolveTokens(CString& sText)
{
    m_critSect.Lock();
    // The whole text, NUL bytes included: a text from the file may hold them.
    const std::string& sIn = sText.Str();
    const size_t nLength = sIn.size();
    // The table's own scratch, under its lock: a fetch per shown line allocates nothing here.
    std::string& sOut = m_sResolved;
    sOut.clear();
    sOut.reserve(nLength);
    // The next ']' and '>' at or after a position, found again only once the walk passes
    // them: a text of many openers without a closer stays one pass, not one per opener.
    size_t nNextBracket = sIn.find(']');
    size_t nNextAngle = sIn.find('>');
    auto NextOf = [&sIn](char chClose, size_t nFrom, size_t& nNext) {
        if (nNext != std::string::npos && nNext < nFrom)
            nNext = sIn.find(chClose, nFrom);
        return nNext;
    };
    // Only these bytes start anything; no code page has a lead byte below 0x81.
    auto IsPlain = [](BYTE ch) { return ch != '\r' && ch != '\\' && ch != '[' && ch != '<' && ch < 0x81; };
    size_t i = 0;
    while (i < nLength) {
        // A run of plain bytes goes over at once.
        size_t nRun = i;
        while (nRun < nLength && IsPlain((BYTE)sIn[nRun]))
            ++nRun;
        sOut.append(sIn, i, nRun - i);
        i = nRun;
        if (i == nLength)
            break;
        char ch = sIn[i];
        if (IsDBCSLeadByte((BYTE)ch) && i + 1 < nLength) {
            sOut.append(sIn, i, 2);
            i += 2;
        } else if (ch == '\r') {
            ++i;
        } else if (ch == '\\') {
            if (i + 1 < nLength)
                sOut += sIn[i + 1];
            i += 2;
        } else if (ch == '[' && NextOf(']', i + 1, nNextBracket) != std::string::npos) {
            i = nNextBracket + 1;
        } else if (ch == '<') {
            // "<<" opens too, and then the closing takes the byte after its '>' as well.
            size_t nStart = i + 1;
            BOOL bDouble = nStart < nLength && sIn[nStart] == '<';
            if (bDouble)
                ++nStart;
            size_t nClose = NextOf('>', nStart, nNextAngle);
            if (nClose == std::string::npos) {
                sOut += ch;
                ++i;
                continue;
            }
            std::string_view name(sIn.data() + nStart, nClose - nStart);
            const size_t nFirst = name.find_first_not_of(" \t\n");
            const size_t nLast = name.find_last_not_of(" \t\n");
            name = nFirst == std::string_view::npos ? std::string_view() : name.substr(nFirst, nLast - nFirst + 1);
            auto it = m_mapTokens.find(CString(name.data(), (int)name.size()));
            if (it != m_mapTokens.end())
                sOut.append(it->second.GetString(), (size_t)it->second.GetLength());
            i = nClose + 1;
            if (i < nLength && (bDouble || sIn[i] == '>'))
                ++i;
        } else {
            sOut += ch;
            ++i;
        }
    }
    if (!sOut.empty() && sOut.back() == '\n')
        sOut.pop_back();
    // Into the text's own buffer, which the read already sized; the scratch is the table's,
    // so the copy is made before the lock goes.
    std::memcpy(sText.GetBufferSetLength((int)sOut.size()), sOut.data(), sOut.size());
    m_critSect.Unlock();
}

void CTlkTable::SetToken(const CString& sName, const CString& sValue)
{
    m_critSect.Lock();
    m_mapTokens[sName] = sValue;
    m_critSect.Unlock();
}

void CTlkTable::RemoveToken(const CString& sName)
{
    m_critSect.Lock();
    m_mapTokens.erase(sName);
    m_critSect.Unlock();
}

void CTlkTable::AddOverride(DWORD nStrref, const CTlkString& text)
{
    m_critSect.Lock();
    m_cOverride.Add(nStrref, text);
    m_critSect.Unlock();
}

BOOL CTlkTable::HasOverride(DWORD nStrref)
{
    m_critSect.Lock();
    CTlkString text;
    const BOOL bHas = m_cOverride.Fetch(nStrref, text);
    m_critSect.Unlock();
    return bHas;
}

void CTlkTable::RemoveOverride(DWORD nStrref)
{
    m_critSect.Lock();
    m_cOverride.Remove(nStrref);
    m_critSect.Unlock();
}

DWORD CTlkTable::AddOverrideString(const CString& sText)
{
    m_critSect.Lock();
    DWORD nStrref = m_cOverride.AddString(sText);
    m_critSect.Unlock();
    return nStrref;
}

void CTlkTable::SaveOverride()
{
    m_critSect.Lock();
    m_cOverride.Save();
    m_critSect.Unlock();
}

void CTlkTable::CloseOverride()
{
    m_critSect.Lock();
    m_cOverride.Close();
    m_critSect.Unlock();
}
