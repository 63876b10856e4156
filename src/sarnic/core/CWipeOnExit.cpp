/*
 * Holds pointers only, so the guarded texts or buffer must be declared before this object, whose
 * destructor then runs first.
 */
#include "sarnic/core/CWipeOnExit.h"

#include "platform/System.h"

CWipeOnExit::CWipeOnExit(std::initializer_list<CString*> apTexts) : m_apTexts(apTexts) {}

CWipeOnExit::CWipeOnExit(char* pBuffer, size_t nSize) : m_pBuffer(pBuffer), m_nBuffer(nSize) {}

CWipeOnExit::~CWipeOnExit()
{
    for (CString* pText : m_apTexts)
        if (pText != nullptr)
            pText->SecureEmpty();
    SecureZeroMemory(m_pBuffer, m_nBuffer);
}
