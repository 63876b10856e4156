// The launch options of an outside launcher. Words are separated by blanks only and options
// match exactly, with case; every other word is skipped.
#include "sarnic/app/CSarnic.h"

namespace {

void TrimBlanks(CString& s)
{
    int n = 0;
    while (n < s.GetLength() && s[n] == ' ')
        ++n;
    s.Delete(0, n);
}

// Takes an option's value off the front of the copy. FALSE when an opening quote has no
// closing one: the value is then dropped.
BOOL ReadValue(CString& sCopy, CString& sValue)
{
    TrimBlanks(sCopy);
    sValue.Empty();
    if (!sCopy.IsEmpty() && sCopy[0] == '"') {
        sCopy.Delete(0, 1);
        int nQuote = sCopy.Find('"');
        if (nQuote < 0) {
            sValue = sCopy;
            sCopy.Empty();
            return FALSE;
        }
        sValue = sCopy.Left(nQuote);
        sCopy.Delete(0, nQuote + 1);
        return TRUE;
    }
    int nBlank = sCopy.Find(' ');
    if (nBlank < 0) {
        sValue = sCopy;
        sCopy.Empty();
    } else {
        sValue = sCopy.Left(nBlank);
        sCopy.Delete(0, nBlank);
    }
    return TRUE;
}

} // namespace

void CSarnic::ParseCommandLine()
{
    CString sCopy = m_sCommandLine;
    for (;;) {
        TrimBlanks(sCopy);
        if (sCopy.IsEmpty())
            break;
        int nBlank = sCopy.Find(' ');
        CString sWord = nBlank < 0 ? sCopy : sCopy.Left(nBlank);
        sCopy.Delete(0, sWord.GetLength());

        CString sValue;
        if (sWord == "+host") {
            if (ReadValue(sCopy, sValue) && !m_bLaunchJoin)
                m_bLaunchHost = 1;
        } else if (sWord == "+connect") {
            if (ReadValue(sCopy, sValue) && !m_bLaunchHost) {
                int nColon = sValue.Find(':');
                m_bLaunchJoin = 1;
                m_sLaunchAddress = nColon < 0 ? sValue : sValue.Left(nColon);
            }
        } else if (sWord == "+name") {
            if (ReadValue(sCopy, sValue))
                m_sLaunchPlayerName = sValue;
        } else if (sWord == "+hostname") {
            if (ReadValue(sCopy, sValue) && m_bLaunchHost)
                m_sLaunchHostName = sValue;
        } else if (sWord == "+location") {
            if (ReadValue(sCopy, sValue)) {
                m_bLaunchLocation = 1;
                m_sLaunchLocation = sValue;
            }
        }
    }
}
