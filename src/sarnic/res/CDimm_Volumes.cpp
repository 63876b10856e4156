// Where archives lie: under the hard-disc alias, in the archive cache, or on one of the
// disc volumes cd0: to cd3:. A volume is present when its alias leads to a folder; the
// working directory is never changed to find out.
#include "sarnic/res/CDimm.h"

#include "sarnic/res/CAliasList.h"
#include "sarnic/res/CResCache.h"
#include "sarnic/res/CResFile.h"
#include "sarnic/app/CSarnic.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "sarnic/core/SnUtil.h"
#include "platform/Timing.h"

namespace {

// A folder of the same name does not count, so a directory called like an archive is never taken
// for one.
bool FileExists(const CString& sPath)
{
    DWORD dwAttributes = GetFileAttributesA(sPath);
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// The archive's compressed copy: the three letters after the last dot become c, b, f.
CString CompressedName(const CString& sName)
{
    int nDot = sName.ReverseFind('.');
    // "A.BIF" has its dot at 1 and length 5, so 1 + 4 just fits and it becomes "A.cbf". A name
    // with no dot, or with fewer than three letters after it, comes back unchanged; the caller
    // then merely looks for the same file twice.
    if (nDot < 0 || nDot + 4 > sName.GetLength())
        return sName;
    CString sCopy = sName;
    sCopy.SetAt(nDot + 1, 'c');
    sCopy.SetAt(nDot + 2, 'b');
    sCopy.SetAt(nDot + 3, 'f');
    return sCopy;
}

// Adds a backslash only when neither side brings one: "hd0:" and "data\A.BIF" give
// "hd0:\data\A.BIF". A forward slash is not counted as a separator here.
CString JoinPath(const CString& sDrive, const CString& sName)
{
    bool bSeparated = (!sName.IsEmpty() && sName[0] == '\\') ||
                      (!sDrive.IsEmpty() && sDrive[sDrive.GetLength() - 1] == '\\');
    return bSeparated ? sDrive + sName : sDrive + "\\" + sName;
}

// Milliseconds. Six steps of 200 put 1.2 seconds between two looks at the disc, while a quit is
// noticed after one step.
constexpr DWORD CDIMM_DISC_POLL_STEP = 200;
constexpr int CDIMM_DISC_POLL_STEPS = 6;
// Milliseconds of sleep, spent 5 at a time: at most 200 rounds.
constexpr DWORD CDIMM_DRAW_WAIT_LIMIT = 1000;

bool IsQuitting(const CDimm* pDimm)
{
    return pDimm->m_bQuitDuringPrompt || (g_pSarnic != nullptr && g_pSarnic->m_bQuitting);
}

} // namespace

// Refreshes the presence bits of the volumes named in nFlags and leaves the other bits as they
// were. The result is TRUE whatever was found, so callers must read m_wDiscsPresent.
BOOL CDimm::CheckDiscs(WORD nFlags)
{
    for (int i = 0; i < 4; ++i) {
        WORD wBit = (WORD)(DIMM_LOCATION_CD0 << i);
        if ((nFlags & wBit) == 0)
            continue;
        CString sAlias;
        sAlias.Format("cd%01d:\\", i);
        CString sResolved;
        // The volume counts as present when its alias leads to a folder; the working
        // directory is never changed to test it.
        bool bPresent = false;
        if (m_pAliases != nullptr && m_pAliases->ResolveFileName(sAlias, sResolved)) {
            DWORD dwAttributes = GetFileAttributesA(sResolved);
            bPresent = dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        }
        if (bPresent)
            m_wDiscsPresent |= wBit;
        else
            m_wDiscsPresent &= (WORD)~wBit;
    }
    return TRUE;
}

// Tries the hard disc, then the cache, then the discs in number order, and at last blocks in
// WaitForDisc. sPath is set only on success and, for hd0: and the discs, still begins with the
// alias, so it needs resolving before use. On FALSE nFound is 0.
BOOL CDimm::GetArchivePath(int nIndex, CString& sPath, WORD& nFound, BOOL bPromptScreen)
{
    nFound = 0;
    CDimmArchive* pArchive = GetArchiveEntry(nIndex);
    if (!m_cKeyTable.m_bLoaded || pArchive == nullptr)
        return FALSE;
    // A copy, because the name may be swapped for the compressed one below while the archive's
    // entry must keep its own.
    CString sName = pArchive->sName;
    WORD nFlags = pArchive->nFlags;

    CString sDrive;
    // The flag only says where the archive may lie; when the file is not there, the search goes on
    // to the next place.
    if ((nFlags & DIMM_LOCATION_HD0) && FileExists(ResolvePath(JoinPath("hd0:", sName)))) {
        sDrive = "hd0:";
        nFound = DIMM_LOCATION_HD0;
    } else if ((nFlags & DIMM_LOCATION_CACHED) && FindInDirectoryList(sName, sDrive)) {
        nFound = DIMM_LOCATION_CACHED;
    } else {
        CheckDiscs(nFlags);
        for (int i = 0; i < 4 && nFound == 0; ++i) {
            WORD wBit = (WORD)(DIMM_LOCATION_CD0 << i);
            if ((nFlags & wBit) == 0 || (m_wDiscsPresent & wBit) == 0)
                continue;
            CString sDisc;
            sDisc.Format("cd%d:", i);
            if (FileExists(ResolvePath(JoinPath(sDisc, sName)))) {
                sDrive = sDisc;
                nFound = wBit;
            } else if (FileExists(ResolvePath(JoinPath(sDisc, CompressedName(sName))))) {
                sDrive = sDisc;
                sName = CompressedName(sName);
                nFound = wBit;
            }
        }
    }
    if (nFound == 0) {
        nFound = WaitForDisc(nFlags, sName, bPromptScreen);
        if (nFound == 0)
            return FALSE;
        // Turns the location bit back into a volume number: DIMM_LOCATION_CD0 << 2 gives 2, hence
        // "cd2:".
        int nDisc = 0;
        while (nDisc < 4 && nFound != (WORD)(DIMM_LOCATION_CD0 << nDisc))
            ++nDisc;
        if (nDisc == 4)
            SnAssert(__LINE__, "CDimm", "FALSE", nullptr);
        sDrive.Format("cd%d:", nDisc);
        // The wait accepts either name without telling which it saw, so the plain one is tested
        // again here.
        if (!FileExists(ResolvePath(JoinPath(sDrive, sName))))
            sName = CompressedName(sName);
    }
    sPath = JoinPath(sDrive, sName);
    return TRUE;
}

// Returns how many archives can be found neither on the hard disc nor in the directory list. One
// with a disc bit is not counted, since GetArchivePath can still ask for its disc.
int CDimm::LogMissingArchives()
{
    const WORD wDiscs = (WORD)(DIMM_LOCATION_CD0 | (DIMM_LOCATION_CD0 << 1) | (DIMM_LOCATION_CD0 << 2) |
                               (DIMM_LOCATION_CD0 << 3));
    int nMissing = 0;
    for (int i = 0; i < GetArchiveCount(); ++i) {
        const CDimmArchive* pArchive = GetArchiveEntry(i);
        CString sFolder;
        if (pArchive == nullptr || (pArchive->nFlags & wDiscs) != 0 ||
            FileExists(ResolvePath(JoinPath("hd0:", pArchive->sName))) || FindInDirectoryList(pArchive->sName, sFolder))
            continue;
        LogPrintf("Archive %s is missing: the resources the key file places in it will not load\n",
                  pArchive->sName.GetString());
        ++nMissing;
    }
    return nMissing;
}

// Blocks until the archive turns up on its disc, and returns that disc's bit, or 0 when the wait
// is refused or the program quits. Only the lowest flagged volume is waited for: with cd1: and
// cd3: flagged, that is cd1:. m_csArchive is held throughout except during the sleeps.
WORD CDimm::WaitForDisc(WORD nFlags, const CString& sName, BOOL bPromptScreen)
{
    int nDisc = 0;
    while (nDisc < 4 && (nFlags & (DIMM_LOCATION_CD0 << nDisc)) == 0)
        ++nDisc;
    if (nDisc == 4)
        return 0;
    const WORD wBit = (WORD)(DIMM_LOCATION_CD0 << nDisc);
    CString sAlias, sRoot;
    sAlias.Format("cd%01d:\\", nDisc);
    // A disc the settings do not name can never be inserted, and without a display nobody
    // can be asked: either way the open fails instead of waiting for ever.
    if (m_pAliases == nullptr || !m_pAliases->ResolveFileName(sAlias, sRoot)) {
        // Messages and the prompt count discs from 1, so cd0: is disc 1.
        LogPrintf("Archive %s: disc %d is not configured\n", sName.GetString(), nDisc + 1);
        return 0;
    }
    if (IsHeadless()) {
        LogPrintf("Archive %s: disc %d is missing\n", sName.GetString(), nDisc + 1);
        return 0;
    }

    m_csArchive.Lock();
    while (m_pResCache != nullptr && m_pResCache->IsBusy()) {
        // The lock is let go while sleeping so that other threads can take it, and the cache is
        // tested again only once it is held.
        m_csArchive.Unlock();
        Sleep(50);
        m_csArchive.Lock();
    }
    // The disc is about to change: nothing may stay open on it.
    for (CResFile* pFile : m_aResFiles) {
        if (pFile->IsOpen() && pFile->m_bFromDisc) {
            pFile->m_nRefCount = 0;
            pFile->Close();
        }
    }
    m_nPromptDisc = (BYTE)nDisc;
    m_nPromptSingleMedia = (BYTE)(g_pSarnic != nullptr ? g_pSarnic->m_nSingleMedia : 0);
    // Keeps just the drive part: a root of "D:\" gives "D:".
    m_sPromptDrive = sRoot.Left(2);
    m_bDiscPromptActive = TRUE;

    CString sDisc;
    sDisc.Format("cd%d:", nDisc);
    auto volumePresent = [&]() {
        DWORD dwAttributes = GetFileAttributesA(ResolvePath(sAlias));
        return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    };
    if (bPromptScreen && g_pSarnic != nullptr) {
        // Bounded: a main loop that no longer draws must not hold the prompt back.
        for (DWORD nWaited = 0; (g_pSarnic->m_bInDraw || g_pSarnic->m_bDrawRequested) && nWaited < CDIMM_DRAW_WAIT_LIMIT;
             nWaited += 5) {
            m_csArchive.Unlock();
            Sleep(5);
            m_csArchive.Lock();
        }
        m_bDiscVolumePresent = volumePresent() ? 1 : 0;
        g_pSarnic->PromptForDisc(TRUE, FALSE, (BYTE)(nDisc + 1), m_sPromptDrive, FALSE, m_nPromptSingleMedia,
                                 m_bDiscVolumePresent);
    } else if (g_pSarnic != nullptr) {
        // Without a prompt screen the request goes to the log only, but the wait below runs all
        // the same.
        CString s1, s2, s3;
        g_pSarnic->GetDiscPromptTexts(s1, s2, s3);
        LogPrintf("%s %s %d %s\n", s1.GetString(), s2.GetString(), nDisc + 1, s3.GetString());
    }

    WORD wFound = 0;
    while (wFound == 0) {
        if (g_pSarnic != nullptr)
            g_pSarnic->RequestDraw();
        bool bQuit = false;
        for (int i = 0; i < CDIMM_DISC_POLL_STEPS && !bQuit; ++i) {
            bQuit = IsQuitting(this);
            if (!bQuit) {
                m_csArchive.Unlock();
                Sleep(CDIMM_DISC_POLL_STEP);
                m_csArchive.Lock();
            }
        }
        // Asked again because the quit may have come during the last sleep, after the loop's own
        // test.
        if (bQuit || IsQuitting(this))
            break;
        m_bDiscVolumePresent = volumePresent() ? 1 : 0;
        // A wrong disc in the drive has a volume but not the file, so the wait continues.
        if (m_bDiscVolumePresent && (FileExists(ResolvePath(JoinPath(sDisc, sName))) ||
                                     FileExists(ResolvePath(JoinPath(sDisc, CompressedName(sName))))))
            wFound = wBit;
    }

    // Reached after a quit as well as after a find, so the prompt is taken down and its state
    // cleared either way.
    if (bPromptScreen && g_pSarnic != nullptr)
        g_pSarnic->PromptForDisc(FALSE, FALSE, (BYTE)(nDisc + 1), m_sPromptDrive, FALSE, m_nPromptSingleMedia,
                                 m_bDiscVolumePresent);
    m_bDiscPromptActive = FALSE;
    m_nPromptSingleMedia = 0;
    m_nPromptDisc = 0;
    m_sPromptDrive.Empty();
    m_csArchive.Unlock();
    return wFound;
}
