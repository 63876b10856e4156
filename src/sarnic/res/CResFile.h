// CResFile.h — one archive of the key file, opened on first use.
#pragma once
#include "WinTypes.h"

class CResFile {
public:
    explicit CResFile(int nIndex) : m_nIndex(nIndex) {}
    virtual ~CResFile() = default;
    CResFile(const CResFile&) = delete;
    CResFile& operator=(const CResFile&) = delete;

    int GetIndex() const { return m_nIndex; }

private:
    int m_nIndex;
};
