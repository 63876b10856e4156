#include "platform/CFile.h"

#include <fcntl.h>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FilesTest.h"
#include "platform/Paths.h"

CFile::~CFile()
{
    Close();
}

BOOL CFile::Open(LPCSTR pszPath, UINT nOpenFlags)
{
    Close();
    int nFlags = O_CLOEXEC;
    switch (nOpenFlags & 0x3) {
    case modeWrite:
        nFlags |= O_WRONLY;
        break;
    case modeReadWrite:
        nFlags |= O_RDWR;
        break;
    default:
        nFlags |= O_RDONLY;
        break;
    }
    if (nOpenFlags & modeCreate) {
        nFlags |= O_CREAT;
        if ((nOpenFlags & modeNoTruncate) == 0)
            nFlags |= O_TRUNC;
    }
    if (nOpenFlags & modeAsSpelled) {
        if (!OpenNative(GetSpelledPath(pszPath).GetString(), nFlags))
            return FALSE;
        m_sPath = pszPath;
        return TRUE;
    }
    // A path that exists as spelled opens without the case-blind resolution's look-up; only
    // a miss resolves it (a file to be made keeps the spelling of an existing one).
    if (OpenNative(GetSpelledPath(pszPath).GetString(), nFlags & ~O_CREAT) ||
        ((errno == ENOENT || errno == ENOTDIR) && OpenNative(GetNativePath(pszPath).GetString(), nFlags))) {
        m_sPath = pszPath;
        return TRUE;
    }
    return FALSE;
}

BOOL CFile::OpenNative(LPCSTR pszNative, int nFlags)
{
    if ((nFlags & (O_WRONLY | O_RDWR)) != 0 && !FilesCreateAllowed())
        return FALSE;
    // Opened without blocking and kept only when it is a plain file: a pipe or device named
    // like a game file would otherwise hold the open, or every read, for ever. The flag stays:
    // it changes nothing for a plain file.
    m_fd = open(pszNative, nFlags | O_NONBLOCK, 0666);
    if (m_fd < 0)
        return FALSE;
    struct stat st;
    if (fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        Close();
        errno = EINVAL;
        return FALSE;
    }
    m_nLengthAtOpen = (uint64_t)st.st_size;
    m_bReadOnlyAtOpen = (st.st_mode & S_IWUSR) == 0;
    return TRUE;
}

void CFile::Close()
{
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
}

UINT CFile::Read(void* pBuffer, UINT nCount)
{
    if (m_fd < 0)
        return 0;
    UINT nDone = 0;
    while (nDone < nCount) {
        ssize_t n = read(m_fd, (char*)pBuffer + nDone, nCount - nDone);
        if (n <= 0)
            break;
        nDone += (UINT)n;
    }
    return nDone;
}

UINT CFile::ReadAt(void* pBuffer, UINT nCount, uint64_t nOffset)
{
    if (m_fd < 0 || nOffset > (uint64_t)INT64_MAX)
        return 0;
    UINT nDone = 0;
    while (nDone < nCount) {
        ssize_t n = pread(m_fd, (char*)pBuffer + nDone, nCount - nDone, (off_t)(nOffset + nDone));
        if (n <= 0)
            break;
        nDone += (UINT)n;
    }
    return nDone;
}

int64_t CFile::ReadAtOnce(void* pBuffer, UINT nCount, uint64_t nOffset)
{
    if (m_fd < 0 || nOffset > (uint64_t)INT64_MAX)
        return -1;
    return pread(m_fd, pBuffer, nCount, (off_t)nOffset);
}

UINT CFile::Write(const void* pBuffer, UINT nCount)
{
    if (m_fd < 0)
        return 0;
    // A write the test hook cuts short ends as a full disc's does.
    const UINT nAllowed = (UINT)FilesTakeWriteBudget(nCount);
    UINT nDone = 0;
    while (nDone < nAllowed) {
        ssize_t n = write(m_fd, (const char*)pBuffer + nDone, nAllowed - nDone);
        if (n <= 0)
            break;
        nDone += (UINT)n;
    }
    return nDone;
}

int64_t CFile::Seek(int64_t nOffset, UINT nFrom)
{
    if (m_fd < 0)
        return -1;
    int nWhence = nFrom == current ? SEEK_CUR : (nFrom == end ? SEEK_END : SEEK_SET);
    off_t n = lseek(m_fd, (off_t)nOffset, nWhence);
    return n < 0 ? -1 : (int64_t)n;
}

uint64_t CFile::GetLength() const
{
    struct stat st;
    if (m_fd < 0 || fstat(m_fd, &st) != 0)
        return 0;
    return (uint64_t)st.st_size;
}

BOOL CFile::SetLength(uint64_t nLength)
{
    return (m_fd >= 0 && ftruncate(m_fd, (off_t)nLength) == 0) ? TRUE : FALSE;
}

uint64_t CFile::GetPosition() const
{
    if (m_fd < 0)
        return 0;
    off_t n = lseek(m_fd, 0, SEEK_CUR);
    return n < 0 ? 0 : (uint64_t)n;
}

BOOL CFile::Flush()
{
    return (m_fd >= 0 && fsync(m_fd) == 0) ? TRUE : FALSE;
}
