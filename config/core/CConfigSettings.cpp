/*
 * Reads typed values from a profile file and queues writes until UpdateFile hands them over as one
 * batch. Integer and Boolean reads go through ReadString and then ParseConfigInteger, while typed
 * writes end as text in m_aWrites. Reads do not look at that queue, so a value just written is not
 * seen before UpdateFile.
 */
#include "config/core/CConfigSettings.h"

#include <cstring>

#include "platform/Profile.h"

bool ParseConfigInteger(const std::string& sText, int& nValue)
{
    size_t i = 0;
    bool bNegative = false;
    if (i < sText.size() && (sText[i] == '-' || sText[i] == '+'))
        bNegative = sText[i++] == '-';
    int nBase = 10;
    if (i + 1 < sText.size() && sText[i] == '0' && (sText[i + 1] == 'x' || sText[i + 1] == 'X')) {
        nBase = 16;
        i += 2;
    }
    // Rejects "", "-" and "0x", which have no digit left to read.
    if (i == sText.size())
        return false;
    int64_t nMagnitude = 0;
    for (; i < sText.size(); ++i) {
        char ch = sText[i];
        int nDigit = ch >= '0' && ch <= '9'                  ? ch - '0'
                     : nBase == 16 && ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                     : nBase == 16 && ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                                             : -1;
        if (nDigit < 0 || nDigit >= nBase)
            return false;
        nMagnitude = nMagnitude * nBase + nDigit;
        // Stopping here keeps the next multiplication far inside 64 bits, however long the text
        // is.
        if (nMagnitude > (int64_t)0x100000000)
            return false;
    }
    // A hexadecimal text fills the 32 bits (0xFFFFFFFF is -1); a decimal one must fit them.
    int64_t nSigned = bNegative ? -nMagnitude : nMagnitude;
    // 0x80000000 becomes INT32_MIN here, while "-0x10" skips the cast and gives -16.
    if (nBase == 16 && !bNegative && nMagnitude <= 0xFFFFFFFF)
        nSigned = (int32_t)(uint32_t)nMagnitude;
    if (nSigned < INT32_MIN || nSigned > INT32_MAX)
        return false;
    nValue = (int)nSigned;
    return true;
}

int CConfigSettings::ReadInteger(LPCSTR pszSection, LPCSTR pszKey, int nDefault) const
{
    int nValue = nDefault;
    // The "" default makes a missing key fail the parse, so it ends in nDefault just as malformed
    // text does.
    return ParseConfigInteger(ReadString(pszSection, pszKey, ""), nValue) ? nValue : nDefault;
}

bool CConfigSettings::ReadBool(LPCSTR pszSection, LPCSTR pszKey, bool bDefault) const
{
    return ReadInteger(pszSection, pszKey, bDefault ? 1 : 0) != 0;
}

std::string CConfigSettings::ReadString(LPCSTR pszSection, LPCSTR pszKey, LPCSTR pszDefault) const
{
    char szValue[TEXT_BYTES];
    DWORD n = GetPrivateProfileStringA(pszSection, pszKey, pszDefault, szValue, sizeof(szValue), m_sFile.c_str());
    return std::string(szValue, strnlen(szValue, n));
}

void CConfigSettings::WriteInteger(LPCSTR pszSection, LPCSTR pszKey, int nValue)
{
    WriteString(pszSection, pszKey, std::to_string(nValue));
}

void CConfigSettings::WriteBool(LPCSTR pszSection, LPCSTR pszKey, bool bValue)
{
    WriteString(pszSection, pszKey, bValue ? "1" : "0");
}

void CConfigSettings::WriteString(LPCSTR pszSection, LPCSTR pszKey, const std::string& sValue)
{
    m_aWrites.push_back({pszSection, pszKey, sValue});
}

BOOL CConfigSettings::UpdateFile()
{
    // The batch holds bare pointers into the strings of m_aWrites, so the queue must stay
    // untouched until the call returns.
    std::vector<PROFILEWRITE> aBatch;
    aBatch.reserve(m_aWrites.size());
    for (const Write& write : m_aWrites)
        aBatch.push_back({write.sSection.c_str(), write.sKey.c_str(), write.sValue.c_str()});
    BOOL bOk = WritePrivateProfileBatchA(m_sFile.c_str(), aBatch.data(), (int)aBatch.size());
    // Emptied on failure too: a retry has to queue the values again.
    m_aWrites.clear();
    return bOk;
}
