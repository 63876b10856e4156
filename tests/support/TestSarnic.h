// TestSarnic.h — the engine's own application object for the engine's tests, built on the
// engine alone: the engine's resource kinds, the kinds of its text, table and panel readers
// under type codes of its own, worker bodies that end at once, and nothing of the game layer.
#pragma once
#include "sarnic/app/CSarnic.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

class CRes;

// Type codes the engine's tests give their data beyond the engine's own; the numbers are
// those a game gives these kinds, so a key file written for one reads in the other.
constexpr WORD CTESTSARNIC_RESTYPE_UI = 1002;    // panels (CResUI)
constexpr WORD CTESTSARNIC_RESTYPE_ITEM = 1005;  // stored by type only
constexpr WORD CTESTSARNIC_RESTYPE_SCRIPT = 1007; // text (CResText)
constexpr WORD CTESTSARNIC_RESTYPE_IDS = 1008;   // text (CResText), the list CIdsTable reads
constexpr WORD CTESTSARNIC_RESTYPE_CREATURE = 1009; // stored by type only
constexpr WORD CTESTSARNIC_RESTYPE_2DA = 1012;   // text (CResText), the table C2daTable reads
constexpr WORD CTESTSARNIC_RESTYPE_GAME = 1013;  // stored by type only
constexpr WORD CTESTSARNIC_RESTYPE_SCRIPT_BS = 1017; // text (CResText)
constexpr WORD CTESTSARNIC_RESTYPE_CHARACTER = 1018; // stored by type only
constexpr WORD CTESTSARNIC_RESTYPE_INI = 2050;   // settings text (CResINI), the one CMemINI reads

class CTestSarnic : public CSarnic {
public:
    // Becomes the application (g_pSarnic) for its lifetime.
    CTestSarnic();
    ~CTestSarnic() override;

    // The engine's tests start no workers of their own: each body registers and ends.
    void NetworkThread() override;
    void ResourceThread() override;
    void AIThread() override;
    void SoundThread() override;

    // The engine's kinds, then the codes above; any other code is a plain CRes.
    CRes* CreateResObject(WORD nType) override;
    WORD GetResTypeFromExtension(const CString& sExtension) override;
    void GetResExtension(WORD nType, CString& sExtension) override;
    // Stores the depth where the engine reads it back (GetBitsPerPixel): 16, 24 or 32.
    void SaveBitsPerPixel(WORD nBits) override;
};
