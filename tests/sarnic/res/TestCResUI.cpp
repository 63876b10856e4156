// Panel files: panel records, each panel's range of the control table, and controls whose
// records are missing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "sarnic/res/CResUI.h"
#include "support/TestSarnic.h"
#include "support/OverrideApplication.h"
#include "fixtures/PanelWriter.h"

namespace {

// Panel 1 holds controls 0-4 of the control table, panel 2 (not created at load) 5-7.
const char* const s_pszPanels = R"(
panel 1 0 0 800 600 mosaic STARTBG
control 100 10 20 30 40 0
control 101 0 0 5 5 2 hover
control 102 0 0 5 5 3 extra 16
control 103 0 0 5 5 4
control 104 0 0 5 5 5
panel 2 100 50 200 100 hidden
control 200 1 2 3 4 0
control 201 5 6 7 8 0
control 202 9 10 11 12 0
panel 3 0 0 10 10
)";

// Builds the bytes of the panel file described above, with one deliberate fault if asked for. A
// description that does not parse is recorded through EXPECT, which does not stop the helper, so
// it still returns the bytes of whatever was read.
fixtures::Bytes StartPanels(fixtures::PanelFault fault = fixtures::PanelFault::None)
{
    fixtures::PanelFile file;
    std::string sError;
    EXPECT_TRUE(fixtures::ParsePanelDescription(s_pszPanels, file, &sError)) << sError;
    return fixtures::WritePanelFile(file, fault);
}

} // namespace

// Checks the life cycle around the lookups as well: the panel count is 0 before Demand, 3 while
// the data is held and 0 again after Release.
TEST(CResUI, PanelsReachTheirRangeOfTheControlTable)
{
    COverrideApplication folder;
    ASSERT_TRUE(folder.Add("START.SNU", StartPanels()));
    ASSERT_TRUE(folder.Load());
    CResUI* pUI = folder.Get<CResUI>("START", CTESTSARNIC_RESTYPE_UI);
    ASSERT_NE(pUI, nullptr);
    EXPECT_EQ(pUI->GetPanelCount(), 0u);
    ASSERT_NE(pUI->Demand(), nullptr);

    ASSERT_EQ(pUI->GetPanelCount(), 3u);
    const UI_PANEL_INFO* pFirst = pUI->GetPanel(0);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->nId, 1u);
    EXPECT_EQ(pFirst->nWidth, 800);
    EXPECT_EQ(pFirst->nBackground, CRESUI_BACKGROUND_MOSAIC);
    // The name is compared as eight raw bytes, seven letters and the closing NUL, so the check
    // does not stop at a terminator.
    EXPECT_EQ(std::memcmp(pFirst->refMosaic, "STARTBG\0", 8), 0);
    const UI_PANEL_INFO* pHidden = pUI->GetPanel(1);
    ASSERT_NE(pHidden, nullptr);
    EXPECT_EQ(pHidden->nFirstControl, 5);
    EXPECT_TRUE(pHidden->wFlags & CRESUI_PANEL_NOT_CREATED);
    EXPECT_EQ(pUI->GetPanel(3), nullptr);

    // One lookup by panel index and by control index within that panel. An nId of -1 means both
    // GetControlInfo and GetControl must fail.
    struct Case {
        const char* pszName;
        DWORD nPanel, nControl;
        int nId; // -1: none
    };
    // Control indexes are relative to the panel: control 2 of panel index 1 is table entry 5 + 2 =
    // 7, id 202. Control 5 of panel index 0 would land on entry 5, a record that exists but
    // belongs to the next panel, so the limit has to be the panel's own count and not the table's
    // size.
    const Case aCases[] = {
        {"first control", 0, 0, 100},
        {"last of the first panel", 0, 4, 104},
        {"past the first panel's count", 0, 5, -1},
        {"entry 5 starts the second panel", 1, 0, 200},
        {"entry 7 ends it", 1, 2, 202},
        {"past the second panel's count", 1, 3, -1},
        {"a panel without controls", 2, 0, -1},
        {"a panel past the count", 3, 0, -1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        UI_CONTROL_INFO info{};
        BOOL bFound = pUI->GetControlInfo(c.nPanel, c.nControl, info);
        EXPECT_EQ(bFound == TRUE, c.nId >= 0);
        EXPECT_EQ(pUI->GetControl(c.nPanel, c.nControl) != nullptr, c.nId >= 0);
        if (bFound) {
            EXPECT_EQ((int)info.nId, c.nId);
        }
    }
    EXPECT_EQ(pUI->GetControlCount(0), 5);
    EXPECT_EQ(pUI->GetControlCount(1), 3);
    EXPECT_EQ(pUI->GetControlCount(3), 0);

    UI_CONTROL_INFO info{};
    ASSERT_TRUE(pUI->GetControlInfo(0, 0, info));
    EXPECT_EQ(info.x, 10);
    EXPECT_EQ(info.y, 20);
    EXPECT_EQ(info.nWidth, 30);
    EXPECT_EQ(info.nHeight, 40);
    ASSERT_TRUE(pUI->GetControlInfo(0, 1, info));
    EXPECT_EQ(info.nKind, 2);
    EXPECT_TRUE(info.nFlags & CRESUI_CONTROL_HOVER_OUTSIDE);
    DWORD nBytes = 0;
    ASSERT_NE(pUI->GetControl(0, 2, &nBytes), nullptr);
    // Control 102 was described with 16 extra bytes, so its record must be at least that much
    // longer than the common fields. It may be longer still, hence no exact match.
    EXPECT_GE(nBytes, (DWORD)CRESUI_CONTROL_COMMON_BYTES + 16);

    pUI->Release();
    EXPECT_EQ(pUI->GetPanelCount(), 0u);
    EXPECT_EQ(pUI->GetControl(0, 0), nullptr);
}

TEST(CResUI, RefusesBadHeadersAndSkipsMissingControls)
{
    struct Case {
        const char* pszName;
        fixtures::PanelFault fault;
        bool bAccepted;
        int nMissingPanel, nMissingControl; // the one control without a record, -1: none
    };
    // Faults of the signature, version, length or panel count refuse the whole file, while a bad
    // control entry or offset costs just that control. For ENTRY it is control 2 of panel index 1,
    // table entry 5 + 2 = 7, the last one in the table.
    const Case aCases[] = {
        {"BADSIG", fixtures::PanelFault::BadSignature, false, -1, -1},
        {"BADVER", fixtures::PanelFault::BadVersion, false, -1, -1},
        {"TRUNC", fixtures::PanelFault::Truncated, false, -1, -1},
        {"PANELS", fixtures::PanelFault::PanelCountPastEnd, false, -1, -1},
        {"ENTRY", fixtures::PanelFault::ControlEntryPastEnd, true, 1, 2},
        {"OFFSET", fixtures::PanelFault::ControlOffsetPastEnd, true, 0, 0},
        {"ZERO", fixtures::PanelFault::ControlOffsetZero, true, 0, 0},
    };
    COverrideApplication folder;
    for (const Case& c : aCases)
        ASSERT_TRUE(folder.Add(std::string(c.pszName) + ".SNU", StartPanels(c.fault)));
    ASSERT_TRUE(folder.Load());
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CResUI* pUI = folder.Get<CResUI>(c.pszName, CTESTSARNIC_RESTYPE_UI);
        ASSERT_NE(pUI, nullptr);
        // The capture is closed before any assertion on the result, because an ASSERT that
        // returned in between would leave it running, and googletest allows one stderr capture at
        // a time.
        testing::internal::CaptureStderr();
        void* pData = pUI->Demand();
        std::string sLog = testing::internal::GetCapturedStderr();
        ASSERT_EQ(pData != nullptr, c.bAccepted);
        // Either the file is refused or one control is reported missing: a line either way.
        EXPECT_NE(sLog.find(c.pszName), std::string::npos) << sLog;
        // A refused file counts no demand, so there is nothing to release before going on.
        if (!c.bAccepted) {
            EXPECT_EQ(pUI->GetPanelCount(), 0u);
            EXPECT_EQ(pUI->GetDemands(), 0);
            continue;
        }
        EXPECT_EQ(pUI->GetPanelCount(), 3u);
        for (DWORD nPanel = 0; nPanel < 2; ++nPanel) {
            for (DWORD nControl = 0; nControl < pUI->GetControlCount(nPanel); ++nControl) {
                bool bMissing = (int)nPanel == c.nMissingPanel && (int)nControl == c.nMissingControl;
                EXPECT_EQ(pUI->GetControl(nPanel, nControl) == nullptr, bMissing) << nPanel << "/" << nControl;
            }
        }
        pUI->Release();
    }
}

TEST(CResUI, CountsClaimedControlsPastTheTableOnce)
{
    // Every panel claims 65535 controls of a table of three: the first panel's last 65532
    // and all of every other panel's are missing, and the count says so in one line.
    const int nPanels = 20000;
    std::string sText = "panel 1 0 0 10 10\ncontrol 100 0 0 5 5 0\ncontrol 101 0 0 5 5 0\ncontrol 102 0 0 5 5 0\n";
    // Adds ids 2 to 20001 after panel 1, which makes 20001 panels; the index nPanels used at the
    // end is therefore the last one.
    for (int n = 0; n < nPanels; ++n)
        sText += "panel " + std::to_string(n + 2) + " 0 0 10 10\n";
    fixtures::PanelFile file;
    std::string sError;
    ASSERT_TRUE(fixtures::ParsePanelDescription(sText, file, &sError)) << sError;
    COverrideApplication folder;
    ASSERT_TRUE(folder.Add("MANY.SNU", fixtures::WritePanelFile(file, fixtures::PanelFault::ControlCountsPastTable)));
    ASSERT_TRUE(folder.Load());
    CResUI* pUI = folder.Get<CResUI>("MANY", CTESTSARNIC_RESTYPE_UI);
    ASSERT_NE(pUI, nullptr);
    testing::internal::CaptureStderr();
    void* pData = pUI->Demand();
    std::string sLog = testing::internal::GetCapturedStderr();
    ASSERT_NE(pData, nullptr);
    // Comes to 65532 + 20000 * 65535 = 1310765532. The expected line names the first gap by
    // control index and panel id: control 3 is the fourth control, and panel 1 is the one at index
    // 0.
    uint64_t nMissing = 65532 + (uint64_t)nPanels * 65535;
    EXPECT_NE(sLog.find(std::to_string(nMissing) + " controls have no record and are skipped, the first control 3 of "
                                                   "panel 1\n"),
              std::string::npos)
        << sLog;
    EXPECT_NE(pUI->GetControl(0, 2), nullptr);
    EXPECT_EQ(pUI->GetControl(0, 3), nullptr);
    EXPECT_EQ(pUI->GetControl(nPanels, 0), nullptr);
    pUI->Release();
}
