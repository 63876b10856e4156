// BufferedFile.h — the buffered reader: one 32 KB read-ahead buffer for the process, lent to
// the first file that opens while nobody holds it, so the decoder's 512-byte pulls and the
// song files' line reads become few file-system reads. Every other file reads unbuffered.
// Files are CFile objects on game paths (case-insensitive lookup, plain files only).
#pragma once
#include "platform/CFile.h"
#include "platform/WinTypes.h"

constexpr DWORD BUFFEREDFILE_BYTES = 32768;

// pszMode: "r", "w" or "w+", then "b" or "t" (both read the bytes as they are). Null when
// the file cannot be opened. The first file opened while the buffer is free owns it.
CFile* bfopen(LPCSTR pszName, LPCSTR pszMode);
// The owner copies up to nSize * nCount bytes from the buffer, refilling it with whole
// 32768-byte reads, and gets the bytes copied; a refill that comes back short is the end
// of the file. Other files get the items read, as the standard read gives them.
size_t bfread(void* pBuffer, size_t nSize, size_t nCount, CFile* pFile);
// Copies characters until nChars - 1 are copied, a newline has been copied or the data
// ends, and terminates the text. Null when nothing was left to copy.
char* bfgets(char* pBuffer, int nChars, CFile* pFile);
// 0 on success, -1 on failure, as the standard seek. The owner's buffer is emptied; its
// end-of-file mark is set only when the seek failed.
int bfseek(CFile* pFile, LONG nOffset, int nOrigin);
// The position the caller has read to.
LONG bftell(CFile* pFile);
// Closes and deletes the file; closing the owner frees the buffer for the next bfopen.
int bfclose(CFile* pFile);
// The file that owns the buffer now (tests).
CFile* bfowner();
