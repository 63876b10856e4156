// CTlkFile.h — one TLK file of the talk table: the file, whether it is open and its header.
#pragma once
#include <vector>

#include "platform/CFile.h"
#include "platform/WinTypes.h"

constexpr int CTLKFILE_HEADER_BYTES = 18;
constexpr int CTLKFILE_ENTRY_BYTES = 26;
constexpr WORD CTLKFILE_FLAG_TEXT = 0x0001;
constexpr WORD CTLKFILE_FLAG_SOUND = 0x0002;

// One entry as the file holds it.
struct CTlkFileEntry {
    WORD wFlags;
    BYTE aSound[8];
    DWORD nVolumeVariance;
    DWORD nPitchVariance;
    DWORD nOffset; // from the string data
    DWORD nSize;   // bytes, without terminator
};

class CTlkFile : public CFile {
public:
    explicit CTlkFile(const CString& sFileName) : m_sFileName(sFileName) {}

    // Opens for reading and checks the header; FALSE (and closed) when the file is missing,
    // shorter than a header or not a TLK file.
    BOOL OpenTlk();
    void CloseTlk();
    // Reads entry nIndex; FALSE when it lies past the end of the file.
    BOOL ReadEntry(DWORD nIndex, CTlkFileEntry& entry);
    // Reads an entry's text into aText, sized to the text and nSlack bytes more (left as they
    // are); FALSE, and aText empty, when the text does not lie wholly inside the file.
    BOOL ReadText(const CTlkFileEntry& entry, std::vector<char>& aText, size_t nSlack);

    const CString& GetFileName() const { return m_sFileName; }
    DWORD GetStringDataOffset() const { return m_nStringDataOffset; }

    BOOL m_bOpen = FALSE;
    BYTE m_aHeader[CTLKFILE_HEADER_BYTES]{};

private:
    // Whether all nCount bytes at nOffset were read.
    BOOL ReadWhole(void* pBuffer, UINT nCount, uint64_t nOffset);

    CString m_sFileName;
    DWORD m_nStringDataOffset = 0;
};
