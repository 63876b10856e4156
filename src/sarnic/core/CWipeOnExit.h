// CWipeOnExit.h — wipes the texts and buffers it is given when it goes out of scope, on every
// return: a local that held a secret (the session password) leaves nothing of it behind in
// memory given back to the allocator or in a stack frame that has ended.
#pragma once
#include <initializer_list>
#include <vector>

#include "platform/CString.h"
#include "platform/WinTypes.h"

class CWipeOnExit {
public:
    CWipeOnExit(std::initializer_list<CString*> apTexts);
    // A character buffer, wiped whole.
    CWipeOnExit(char* pBuffer, size_t nSize);
    ~CWipeOnExit();
    CWipeOnExit(const CWipeOnExit&) = delete;
    CWipeOnExit& operator=(const CWipeOnExit&) = delete;

private:
    std::vector<CString*> m_apTexts;
    char* m_pBuffer = nullptr;
    size_t m_nBuffer = 0;
};
