#include "sarnic/res/CAliasEntry.h"

CAliasEntry::CAliasEntry(const CString& sText)
{
    if (!sText.IsEmpty())
        Parse(sText);
}

BOOL CAliasEntry::Parse(const CString& sText)
{
    m_bValid = FALSE;
    m_aDirectories.clear();
    int nSeparator = sText.Find(":=");
    if (nSeparator < 1 || nSeparator + 2 >= sText.GetLength())
        return FALSE;
    // Names match without regard to case, so they are kept folded; folders keep their
    // case, since host file systems tell "Data" from "data".
    m_sName = sText.Left(nSeparator) + ":\\";
    m_sName.MakeLower();
    if (m_sName.GetLength() <= 2)
        return FALSE;
    CString sList = sText.Mid(nSeparator + 2);
    int nStart = 0;
    while (nStart <= sList.GetLength()) {
        int nEnd = sList.Find(';', nStart);
        if (nEnd < 0)
            nEnd = sList.GetLength();
        CString sDirectory = sList.Mid(nStart, nEnd - nStart);
        if (!sDirectory.IsEmpty()) {
            char chLast = sDirectory[sDirectory.GetLength() - 1];
            if (chLast != '\\' && chLast != '/')
                sDirectory += '\\';
            m_aDirectories.push_back(sDirectory);
        }
        nStart = nEnd + 1;
    }
    m_bValid = m_aDirectories.empty() ? FALSE : TRUE;
    return m_bValid;
}
