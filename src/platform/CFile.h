// CFile.h — the class library's binary file on a game path (Paths.h).
#pragma once
#include "platform/CString.h"
#include "platform/WinTypes.h"

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareDenyNone = 0x0040,
        modeNoTruncate = 0x1000,
        modeCreate = 0x2000,
        typeBinary = 0x8000,
        // Not the class library's: the path is taken as spelled, with no case-blind look-up,
        // for a file made in a folder the caller has just made and so knows to be empty.
        modeAsSpelled = 0x10000,
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

    CFile() = default;
    ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // FALSE when the file cannot be opened (or created with modeCreate) or is no plain file
    // (a folder, a pipe, a device).
    BOOL Open(LPCSTR pszPath, UINT nOpenFlags);
    void Close();
    BOOL IsOpen() const { return m_fd >= 0; }

    // Bytes read; fewer at the end of the file, 0 on an error.
    UINT Read(void* pBuffer, UINT nCount);
    // Bytes read at nOffset, the position left where it was; fewer at the end of the file,
    // 0 on an error. Readers sharing one file need no seek between them.
    UINT ReadAt(void* pBuffer, UINT nCount, uint64_t nOffset);
    // One read at nOffset as the system answers it: the bytes read (fewer than asked at the
    // end of the file, and the system may give fewer anyway), 0 at or past the end, -1 on an
    // error or a closed file. For a hot path that goes on with ReadAt only after a short answer:
    // the call ends in the system's own return.
    int64_t ReadAtOnce(void* pBuffer, UINT nCount, uint64_t nOffset);
    // Bytes written; fewer on an error (a full disc).
    UINT Write(const void* pBuffer, UINT nCount);
    // The new position, or -1 when the seek fails.
    int64_t Seek(int64_t nOffset, UINT nFrom);
    uint64_t GetLength() const;
    // The length and the owner's write permission the file had when it was opened: a writer
    // that writes over the file from its start knows from them whether to cut it or free it.
    uint64_t GetLengthAtOpen() const { return m_nLengthAtOpen; }
    BOOL WasReadOnlyAtOpen() const { return m_bReadOnlyAtOpen; }
    // Cuts or extends the file to nLength bytes; FALSE when it is not open or cannot be sized.
    BOOL SetLength(uint64_t nLength);
    uint64_t GetPosition() const;
    BOOL Flush();
    const CString& GetFilePath() const { return m_sPath; }

private:
    BOOL OpenNative(LPCSTR pszNative, int nFlags);

    int m_fd = -1;
    uint64_t m_nLengthAtOpen = 0;
    BOOL m_bReadOnlyAtOpen = FALSE;
    CString m_sPath;
};
