// CProfileBatch.h — writes to one settings file gathered and made together.
#pragma once
#include <string>
#include <vector>

#include "platform/WinTypes.h"

// Holds copies of the writes it is given, in order, and makes them with
// WritePrivateProfileBatchA on Commit: one read of the file and at most one rewrite (none
// when no write changes anything), every write landing or none. Reads of the file see a
// write only once it is committed. One thread at a time.
class CProfileBatch {
public:
    explicit CProfileBatch(LPCSTR pszFile);

    // The arguments of WritePrivateProfileStringA; a null value deletes the key.
    void Write(LPCSTR pszSection, LPCSTR pszKey, LPCSTR pszValue);
    // The value written as decimal text.
    void WriteInt(LPCSTR pszSection, LPCSTR pszKey, int nValue);
    // The number the file holds, as GetPrivateProfileIntA reads it when the batch commits,
    // written again when it lies in nLow..nHigh; nFallback otherwise. The file is read once
    // for the whole batch.
    void WriteIntKeptInRange(LPCSTR pszSection, LPCSTR pszKey, UINT nLow, UINT nHigh, int nFallback);
    // Makes the writes held and forgets them; the result of WritePrivateProfileBatchA
    // (TRUE when there are none).
    BOOL Commit();

private:
    struct CWrite {
        std::string sSection;
        std::string sKey;
        std::string sValue;
        bool bDelete;
        bool bKeepInRange = false;
        UINT nKeepLow = 0, nKeepHigh = 0;
    };
    std::string m_sFile;
    std::vector<CWrite> m_aWrites;
};
