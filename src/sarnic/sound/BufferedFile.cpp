// Ownership is taken and given back under a lock of its own, since song files open on the
// mixer's thread while section files open on the sound thread; reading the buffer needs no
// lock, as only the owner touches it.
#include "sarnic/sound/BufferedFile.h"

#include <cstring>
#include <new>

#include "platform/CCriticalSection.h"
#include "platform/CCriticalSectionGuard.h"

namespace {

CCriticalSection s_csOwner;
CFile* s_pOwner = nullptr;
BYTE s_aBuffer[BUFFEREDFILE_BYTES];
// s_nRead never passes s_nFill; their difference is what the owner has yet to be given.
DWORD s_nFill = 0;
DWORD s_nRead = 0;
BOOL s_bEnd = FALSE;

// Ownership is granted only to a file bfopen has just created, so the answer holds for as long as
// the file stays open, and callers may test it once and then work outside the lock.
BOOL IsOwner(CFile* pFile)
{
    CCriticalSectionGuard guard(s_csOwner);
    return pFile != nullptr && pFile == s_pOwner;
}

// FALSE at the end of the data.
BOOL Refill(CFile* pFile)
{
    if (s_bEnd)
        return FALSE;
    s_nFill = pFile->Read(s_aBuffer, BUFFEREDFILE_BYTES);
    s_nRead = 0;
    // A 40000-byte file fills 32768, then 7232 bytes; the short second fill sets the mark, so the
    // next call ends without another read.
    if (s_nFill < BUFFEREDFILE_BYTES)
        s_bEnd = TRUE;
    return s_nFill > 0;
}

} // namespace

CFile* bfopen(LPCSTR pszName, LPCSTR pszMode)
{
    if (pszName == nullptr || pszMode == nullptr)
        return nullptr;
    UINT nFlags = CFile::typeBinary;
    if (pszMode[0] == 'w')
        nFlags |= CFile::modeCreate | (pszMode[1] == '+' ? CFile::modeReadWrite : CFile::modeWrite);
    else if (pszMode[0] != 'r')
        return nullptr;
    CFile* pFile = new (std::nothrow) CFile;
    if (pFile == nullptr)
        return nullptr;
    if (!pFile->Open(pszName, nFlags)) {
        delete pFile;
        return nullptr;
    }
    CCriticalSectionGuard guard(s_csOwner);
    if (s_pOwner == nullptr) {
        s_pOwner = pFile;
        // Without this reset the new owner would be given the last owner's leftover bytes or its
        // end mark.
        s_nFill = s_nRead = 0;
        s_bEnd = FALSE;
    }
    return pFile;
}

size_t bfread(void* pBuffer, size_t nSize, size_t nCount, CFile* pFile)
{
    if (pFile == nullptr || pBuffer == nullptr || nSize == 0)
        return 0;
    uint64_t nWant = (uint64_t)nSize * nCount;
    if (!IsOwner(pFile)) {
        if (nWant > 0x7FFFFFFF)
            nWant = 0x7FFFFFFF;
        // A trailing partial item is in pBuffer but not in the count: 10 bytes read at nSize 4
        // return 2.
        return pFile->Read(pBuffer, (UINT)nWant) / nSize;
    }
    BYTE* pDest = (BYTE*)pBuffer;
    size_t nCopied = 0;
    while (nCopied < nWant) {
        if (s_nRead >= s_nFill && !Refill(pFile))
            break;
        size_t nPiece = s_nFill - s_nRead;
        if (nPiece > nWant - nCopied)
            nPiece = (size_t)(nWant - nCopied);
        std::memcpy(pDest + nCopied, s_aBuffer + s_nRead, nPiece);
        s_nRead += (DWORD)nPiece;
        nCopied += nPiece;
    }
    return nCopied;
}

char* bfgets(char* pBuffer, int nChars, CFile* pFile)
{
    if (pFile == nullptr || pBuffer == nullptr || nChars <= 0)
        return nullptr;
    BOOL bOwner = IsOwner(pFile);
    int nCopied = 0;
    while (nCopied < nChars - 1) {
        char ch;
        if (bOwner) {
            if (s_nRead >= s_nFill && !Refill(pFile))
                break;
            ch = (char)s_aBuffer[s_nRead++];
        } else if (pFile->Read(&ch, 1) != 1) {
            break;
        }
        pBuffer[nCopied++] = ch;
        if (ch == '\n')
            break;
    }
    pBuffer[nCopied] = '\0';
    return nCopied > 0 ? pBuffer : nullptr;
}

int bfseek(CFile* pFile, LONG nOffset, int nOrigin)
{
    if (pFile == nullptr || nOrigin < 0 || nOrigin > 2)
        return -1;
    BOOL bOwner = IsOwner(pFile);
    int64_t nTarget = nOffset;
    // The file itself stands ahead of the caller by what the buffer still holds.
    if (bOwner && nOrigin == CFile::current) {
        // With 32768 bytes buffered from the start and 100 consumed, the file stands at 32768 and
        // 32668 are unread; an offset of 50 gives 32768 - 32668 + 50 = 150, an absolute target.
        nTarget = (int64_t)pFile->GetPosition() - (int64_t)(s_nFill - s_nRead) + nOffset;
        nOrigin = CFile::begin;
    }
    BOOL bOk = nTarget >= 0 || nOrigin != CFile::begin ? pFile->Seek(nTarget, (UINT)nOrigin) >= 0 : FALSE;
    if (bOwner) {
        s_nFill = s_nRead = 0;
        // The buffered bytes belong to the old position. After a success reading resumes even if
        // the end had been reached; after a failure reads give nothing until a seek succeeds.
        s_bEnd = !bOk;
    }
    return bOk ? 0 : -1;
}

LONG bftell(CFile* pFile)
{
    if (pFile == nullptr)
        return -1;
    int64_t nPosition = (int64_t)pFile->GetPosition();
    if (IsOwner(pFile))
        nPosition -= (int64_t)(s_nFill - s_nRead);
    return (LONG)nPosition;
}

int bfclose(CFile* pFile)
{
    if (pFile == nullptr)
        return -1;
    {
        CCriticalSectionGuard guard(s_csOwner);
        // Released before the delete, so that s_pOwner never holds a freed file's address, which a
        // later CFile could be given again.
        if (pFile == s_pOwner)
            s_pOwner = nullptr;
    }
    pFile->Close();
    delete pFile;
    return 0;
}

CFile* bfowner()
{
    CCriticalSectionGuard guard(s_csOwner);
    return s_pOwner;
}
