// The table grows by one entry at a time and reuses free entries, so handles stay small and
// stable. A compressed entry's decoder pulls through the buffered reader; its prefix
// (read at open and at every backward seek) overrides the decoder's first bytes, never more
// than a read delivers. Lengths and offsets from the file are checked before use: a prefix
// longer than the file holds is refused.
#include "sarnic/sound/SectionFile.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "platform/CCriticalSectionGuard.h"
#include "sarnic/sound/Acm.h"
#include "sarnic/sound/BufferedFile.h"
#include "sarnic/sound/SoundLib.h"

namespace {

constexpr DWORD SECTIONFILE_IN_USE = 1;
constexpr DWORD SECTIONFILE_COMPRESSED = 2;
constexpr BYTE SECTIONFILE_PREFIX_TAG[4] = {'S', 'F', 'A', 'D'};

struct CSectionFile {
    DWORD dwFlags = 0;
    CFile* pFile = nullptr;
    void* pDecoder = nullptr;
    DWORD nPrefixRead = 0;
    std::vector<BYTE> aPrefix;
    LONG nLength = 0;
    int nRate = 0;
    int nChannels = 0;
    LONG nPosition = 0;
    BOOL bCarry = FALSE; // an odd read leaves the second byte of its last sample here
    BYTE nCarry = 0;
};

std::vector<CSectionFile> s_aFiles;

BOOL DefaultPredicate(char* pszName)
{
    char* pDot = strrchr(pszName, '.');
    if (pDot != nullptr && (size_t)(pDot - pszName) + 4 <= (size_t)SECTIONFILE_NAME_CHARS)
        strcpy(pDot + 1, "raw");
    return FALSE;
}

SectionFilePredicate s_pfnPredicate = DefaultPredicate;

CSectionFile* Entry(int nHandle)
{
    if (nHandle < 1 || (size_t)nHandle > s_aFiles.size())
        return nullptr;
    CSectionFile* p = &s_aFiles[(size_t)nHandle - 1];
    return (p->dwFlags & SECTIONFILE_IN_USE) ? p : nullptr;
}

int ReadThroughBuffer(void* pContext, void* pDest, int nBytes)
{
    return nBytes <= 0 ? 0 : (int)bfread(pDest, 1, (size_t)nBytes, (CFile*)pContext);
}

// Reads the prefix when the file has one, leaving the file at the stream; FALSE when the
// prefix claims more than the file holds or cannot be read whole.
BOOL ReadPrefix(CSectionFile& file)
{
    file.nPrefixRead = 0;
    BYTE aTag[4] = {};
    if (bfread(aTag, 1, 4, file.pFile) != 4 || memcmp(aTag, SECTIONFILE_PREFIX_TAG, 4) != 0) {
        file.aPrefix.clear();
        return bfseek(file.pFile, 0, CFile::begin) == 0;
    }
    BYTE aLength[4] = {};
    if (bfread(aLength, 1, 4, file.pFile) != 4)
        return FALSE;
    uint64_t nPrefix = (uint64_t)aLength[0] << 24 | (uint64_t)aLength[1] << 16 | (uint64_t)aLength[2] << 8 | aLength[3];
    if (nPrefix + 8 > file.pFile->GetLength())
        return FALSE;
    file.aPrefix.resize((size_t)nPrefix);
    return nPrefix == 0 || bfread(file.aPrefix.data(), 1, (size_t)nPrefix, file.pFile) == nPrefix;
}

void OpenDecoder(CSectionFile& file)
{
    int nSamples = 0;
    file.pDecoder = AcmOpenStream(ReadThroughBuffer, file.pFile, &file.nChannels, &file.nRate, &nSamples);
    file.nLength = file.pDecoder != nullptr && nSamples > 0 ? (LONG)std::min<int64_t>((int64_t)nSamples * 2, 0x7FFFFFFE) : 0;
    file.nPosition = 0;
    file.bCarry = FALSE;
}

// The decoder writes whole samples; reads of any size are served, an odd one keeping the
// other half of its last sample for the next.
int ReadDecoded(CSectionFile& file, BYTE* pDest, int nBytes)
{
    int nGot = 0;
    if (file.bCarry) {
        pDest[nGot++] = file.nCarry;
        file.bCarry = FALSE;
    }
    int nEven = (nBytes - nGot) & ~1;
    if (nEven > 0) {
        int nDecoded = AcmReadSamples(file.pDecoder, pDest + nGot, nEven);
        if (nDecoded < 0 || nDecoded > nEven)
            return nGot;
        nGot += nDecoded;
        if (nDecoded < nEven)
            return nGot;
    }
    if (nGot < nBytes) {
        BYTE aSample[2];
        if (AcmReadSamples(file.pDecoder, aSample, 2) == 2) {
            pDest[nGot++] = aSample[0];
            file.nCarry = aSample[1];
            file.bCarry = TRUE;
        }
    }
    return nGot;
}

int ReadEntry(CSectionFile& file, void* pBuffer, int nBytes)
{
    if (nBytes <= 0)
        return 0;
    int nGot;
    if (file.dwFlags & SECTIONFILE_COMPRESSED) {
        if (file.pDecoder == nullptr)
            return 0;
        nGot = ReadDecoded(file, (BYTE*)pBuffer, nBytes);
        // The prefix stands in for the decoder's first bytes, no further than this read reached.
        if (file.nPrefixRead < file.aPrefix.size() && nGot > 0) {
            size_t nCopy = std::min<size_t>((size_t)nGot, file.aPrefix.size() - file.nPrefixRead);
            memcpy(pBuffer, file.aPrefix.data() + file.nPrefixRead, nCopy);
            file.nPrefixRead += (DWORD)nCopy;
        }
    } else {
        nGot = (int)bfread(pBuffer, 1, (size_t)nBytes, file.pFile);
    }
    file.nPosition += nGot;
    return nGot;
}

// Decodes and drops nBytes; stops early at the end of the data.
void Skip(CSectionFile& file, int64_t nBytes, int nPiece)
{
    std::vector<BYTE> aScratch((size_t)nPiece);
    while (nBytes > 0) {
        int nAsk = (int)std::min<int64_t>(nBytes, nPiece);
        int nGot = ReadEntry(file, aScratch.data(), nAsk);
        if (nGot <= 0)
            return;
        nBytes -= nGot;
    }
}

void CloseEntry(CSectionFile& file)
{
    if (file.pDecoder != nullptr)
        AcmCloseStream(file.pDecoder);
    if (file.pFile != nullptr)
        bfclose(file.pFile);
    file = CSectionFile();
}

} // namespace

void section_files_init(SectionFilePredicate pfnPredicate)
{
    CCriticalSectionGuard guard(sound_library_lock());
    for (CSectionFile& file : s_aFiles)
        if (file.dwFlags & SECTIONFILE_IN_USE)
            CloseEntry(file);
    s_aFiles.clear();
    if (pfnPredicate != nullptr)
        s_pfnPredicate = pfnPredicate;
    SoundFileFunctions functions{section_file_open, section_file_close, section_file_read, nullptr,
                                 section_file_seek, section_file_tell,  section_file_length};
    functions.pfnWrite = [](int, const void*, int) { return 0; };
    sound_set_default_file_functions(&functions);
}

void section_files_free()
{
    CCriticalSectionGuard guard(sound_library_lock());
    for (CSectionFile& file : s_aFiles)
        if (file.dwFlags & SECTIONFILE_IN_USE)
            CloseEntry(file);
    s_aFiles.clear();
    s_aFiles.shrink_to_fit();
}

int section_file_open(LPCSTR pszName, int nFlags)
{
    if (pszName == nullptr || strlen(pszName) > (size_t)SECTIONFILE_NAME_CHARS)
        return -1;
    char szName[SECTIONFILE_NAME_CHARS + 1];
    strcpy(szName, pszName);
    CCriticalSectionGuard guard(sound_library_lock());
    BOOL bCompressed = s_pfnPredicate(szName);
    char szMode[4] = "r";
    if (nFlags & 1)
        strcpy(szMode, "w");
    else if (nFlags & 2)
        strcpy(szMode, "w+");
    strcat(szMode, (nFlags & SECTIONFILE_TEXT) ? "t" : "b");
    CFile* pFile = bfopen(szName, szMode);
    if (pFile == nullptr)
        return -1;
    size_t nIndex = 0;
    while (nIndex < s_aFiles.size() && (s_aFiles[nIndex].dwFlags & SECTIONFILE_IN_USE))
        ++nIndex;
    if (nIndex == s_aFiles.size())
        s_aFiles.emplace_back();
    CSectionFile& file = s_aFiles[nIndex];
    file.dwFlags = SECTIONFILE_IN_USE;
    file.pFile = pFile;
    if (bCompressed) {
        file.dwFlags |= SECTIONFILE_COMPRESSED;
        // A prefix the file cannot hold leaves the entry without a decoder: it reads as empty.
        if (ReadPrefix(file))
            OpenDecoder(file);
        else
            file.aPrefix.clear();
    } else {
        int64_t nSize = (int64_t)pFile->GetLength();
        file.nLength = (LONG)std::min<int64_t>(nSize, 0x7FFFFFFE);
    }
    file.nPosition = 0;
    return (int)nIndex + 1;
}

int section_file_read(int nHandle, void* pBuffer, int nBytes)
{
    CCriticalSectionGuard guard(sound_library_lock());
    CSectionFile* pFile = Entry(nHandle);
    if (pFile == nullptr || pBuffer == nullptr)
        return 0;
    return ReadEntry(*pFile, pBuffer, nBytes);
}

LONG section_file_seek(int nHandle, LONG nOffset, int nOrigin)
{
    CCriticalSectionGuard guard(sound_library_lock());
    CSectionFile* pFile = Entry(nHandle);
    if (pFile == nullptr)
        return -1;
    CSectionFile& file = *pFile;
    int64_t nTarget = nOrigin == 1 ? (int64_t)file.nPosition + nOffset
                                   : nOrigin == 2 ? (int64_t)file.nLength + nOffset : (int64_t)nOffset;
    // Past the end stops at the end, so a seek never decodes without end; before the start is 0.
    nTarget = std::max<int64_t>(0, std::min<int64_t>(nTarget, file.nLength));
    if (!(file.dwFlags & SECTIONFILE_COMPRESSED)) {
        if (bfseek(file.pFile, (LONG)nTarget, CFile::begin) == 0)
            file.nPosition = (LONG)nTarget;
        return file.nPosition;
    }
    if (nTarget > file.nPosition) {
        Skip(file, nTarget - file.nPosition, 1024);
        return file.nPosition;
    }
    if (file.pDecoder != nullptr)
        AcmCloseStream(file.pDecoder);
    file.pDecoder = nullptr;
    file.nPosition = 0;
    if (bfseek(file.pFile, 0, CFile::begin) != 0 || !ReadPrefix(file)) {
        file.aPrefix.clear();
        return file.nPosition;
    }
    OpenDecoder(file);
    Skip(file, nTarget, 4096);
    return file.nPosition;
}

int section_file_close(int nHandle)
{
    CCriticalSectionGuard guard(sound_library_lock());
    CSectionFile* pFile = Entry(nHandle);
    if (pFile == nullptr)
        return -1;
    CloseEntry(*pFile);
    return 0;
}

LONG section_file_length(int nHandle)
{
    CCriticalSectionGuard guard(sound_library_lock());
    CSectionFile* pFile = Entry(nHandle);
    return pFile == nullptr ? 0 : pFile->nLength;
}

LONG section_file_tell(int nHandle)
{
    CCriticalSectionGuard guard(sound_library_lock());
    CSectionFile* pFile = Entry(nHandle);
    return pFile == nullptr ? 0 : pFile->nPosition;
}
