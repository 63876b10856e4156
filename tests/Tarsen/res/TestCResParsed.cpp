// The check every game file kind makes on its first demand: which headers each accepts,
// and what a refused file leaves behind.
#include <gtest/gtest.h>

#include <string>

#include "Tarsen/res/CResArea.h"
#include "sarnic/res/CResBinary.h"
#include "Tarsen/res/CResCharacter.h"
#include "Tarsen/res/CResCreature.h"
#include "Tarsen/res/CResDialog.h"
#include "Tarsen/res/CResEffect.h"
#include "Tarsen/res/CResGame.h"
#include "sarnic/res/CResINI.h"
#include "Tarsen/res/CResItem.h"
#include "sarnic/res/CResParsed.h"
#include "Tarsen/res/CResSpell.h"
#include "Tarsen/res/CResStore.h"
#include "sarnic/res/CResUI.h"
#include "Tarsen/res/CResWED.h"
#include "Tarsen/res/CResWorldMap.h"
#include "Tarsen/CTarsenSarnic.h"
#include "fixtures/EffectRecordWriter.h"
#include "fixtures/GameFileWriter.h"
#include "support/OverrideApplication.h"
#include "fixtures/PanelWriter.h"

namespace {

// One file to write and the verdict expected of its first Demand. The extension and nType must
// name the same kind, since the file is stored under one and looked up by the other.
struct HeaderCase {
    const char* pszName;      // resource name
    const char* pszExtension;
    WORD nType;
    fixtures::Bytes data;
    bool bAccepted;
};

// Builds a small item or spell with one effect of its own and one ability with two effects. With
// bSpell set the same content gets a spell's header, which lets the ITMSPL case offer a
// well-formed spell as an item.
fixtures::Bytes Item(bool bSpell, fixtures::AbilityFault fault = fixtures::AbilityFault::None)
{
    fixtures::AbilityFile file;
    file.bSpell = bSpell;
    file.nOwnEffects = 1;
    file.aAbilityEffects = {2};
    return fixtures::WriteAbilityFile(file, fault);
}

// A layout with a single overlay of 2 by 2 cells, enough to be accepted when no fault is asked
// for.
fixtures::Bytes Wed(fixtures::WedFault fault = fixtures::WedFault::None)
{
    fixtures::WedFile file;
    file.aOverlays = {{2, 2}};
    return fixtures::WriteWedFile(file, fault);
}

// One panel with default fields. The fault changes the header, so that the refusal can be told
// from one caused by the content.
fixtures::Bytes Panels(fixtures::PanelFault fault = fixtures::PanelFault::None)
{
    fixtures::PanelFile file;
    file.aPanels.push_back({});
    return fixtures::WritePanelFile(file, fault);
}

} // namespace

// Writes every case into one folder, loads it once, then demands and releases each resource in
// turn. The checks go through the CResParsed base, so the same steps cover all kinds.
TEST(CResParsed, GameFilesAreAcceptedOnlyWithTheirHeaders)
{
    using fixtures::WriteGameHeader;
    // Several kinds take more than one header: CRE two versions, GAM four, STO two signatures.
    // VVC, VEF and INI take any text. The number given to WriteGameHeader is the count of bytes
    // after the text, so EFFNOREC has 8 + 264 = 272 bytes and EFFSHORT has 271, one too few for a
    // record. EFFNOREC is long enough and is refused for its content instead. SHORT has three
    // bytes, less than the eight of a signature and version.
    const HeaderCase aCases[] = {
        {"WED13", "WED", TARSEN_RESTYPE_WED, Wed(), true},
        {"WED14", "WED", TARSEN_RESTYPE_WED, Wed(fixtures::WedFault::BadVersion), false},
        {"SNUIV1", "SNU", TARSEN_RESTYPE_SNU, Panels(), true},
        {"SNUIV2", "SNU", TARSEN_RESTYPE_SNU, Panels(fixtures::PanelFault::BadVersion), false},
        {"SNUX", "SNU", TARSEN_RESTYPE_SNU, Panels(fixtures::PanelFault::BadSignature), false},
        {"ITM20", "ITM", TARSEN_RESTYPE_ITM, Item(false), true},
        {"ITMSIG", "ITM", TARSEN_RESTYPE_ITM, Item(false, fixtures::AbilityFault::BadSignature), false},
        {"ITMVER", "ITM", TARSEN_RESTYPE_ITM, Item(false, fixtures::AbilityFault::BadVersion), false},
        {"ITMSPL", "ITM", TARSEN_RESTYPE_ITM, Item(true), false},
        {"SPL20", "SPL", TARSEN_RESTYPE_SPL, Item(true), true},
        {"SPLSIG", "SPL", TARSEN_RESTYPE_SPL, Item(true, fixtures::AbilityFault::BadSignature), false},
        {"SPLVER", "SPL", TARSEN_RESTYPE_SPL, Item(true, fixtures::AbilityFault::BadVersion), false},
        {"CRE22", "CRE", TARSEN_RESTYPE_CRE, WriteGameHeader("CRE V2.2"), true},
        {"CRE20", "CRE", TARSEN_RESTYPE_CRE, WriteGameHeader("CRE V2.0"), true},
        {"CRE10", "CRE", TARSEN_RESTYPE_CRE, WriteGameHeader("CRE V1.0"), false},
        {"CRESIG", "CRE", TARSEN_RESTYPE_CRE, WriteGameHeader("CHR V2.2"), false},
        {"CHR22", "CHR", TARSEN_RESTYPE_CHR, WriteGameHeader("CHR V2.2"), true},
        {"CHR20", "CHR", TARSEN_RESTYPE_CHR, WriteGameHeader("CHR V2.0"), false},
        {"CHRSIG", "CHR", TARSEN_RESTYPE_CHR, WriteGameHeader("CRE V2.2"), false},
        {"ARE91", "ARE", TARSEN_RESTYPE_ARE, WriteGameHeader("AREAV9.1"), true},
        {"ARE10", "ARE", TARSEN_RESTYPE_ARE, WriteGameHeader("AREAV1.0"), false},
        {"GAM22", "GAM", TARSEN_RESTYPE_GAM, WriteGameHeader("GAMEV2.2"), true},
        {"GAM21", "GAM", TARSEN_RESTYPE_GAM, WriteGameHeader("GAMEV2.1"), true},
        {"GAM20", "GAM", TARSEN_RESTYPE_GAM, WriteGameHeader("GAMEV2.0"), true},
        {"GAM91", "GAM", TARSEN_RESTYPE_GAM, WriteGameHeader("GAMEV9.1"), true},
        {"GAM11", "GAM", TARSEN_RESTYPE_GAM, WriteGameHeader("GAMEV1.1"), false},
        {"STOR", "STO", TARSEN_RESTYPE_STO, WriteGameHeader("STORV9.0"), true},
        {"STOO", "STO", TARSEN_RESTYPE_STO, WriteGameHeader("STOOV9.0"), true},
        {"STO11", "STO", TARSEN_RESTYPE_STO, WriteGameHeader("STORV1.1"), false},
        {"DLG10", "DLG", TARSEN_RESTYPE_DLG, WriteGameHeader("DLG V1.0"), true},
        {"DLG09", "DLG", TARSEN_RESTYPE_DLG, WriteGameHeader("DLG V0.9"), false},
        {"WMP10", "WMP", TARSEN_RESTYPE_WMP, WriteGameHeader("WMAPV1.0"), true},
        {"WMP20", "WMP", TARSEN_RESTYPE_WMP, WriteGameHeader("WMAPV2.0"), false},
        {"EFF20", "EFF", TARSEN_RESTYPE_EFF, fixtures::WriteEffectFile(fixtures::EffectFields()), true}, // a whole record
        {"EFFNOREC", "EFF", TARSEN_RESTYPE_EFF, WriteGameHeader("EFF V2.0", 264), false}, // no record signature
        {"EFF10", "EFF", TARSEN_RESTYPE_EFF, WriteGameHeader("EFF V1.0"), false},
        {"EFFSHORT", "EFF", TARSEN_RESTYPE_EFF, WriteGameHeader("EFF V2.0", 263), false}, // a record short
        {"VVCANY", "VVC", TARSEN_RESTYPE_VVC, WriteGameHeader("anything"), true},
        {"VEFANY", "VEF", TARSEN_RESTYPE_VEF, WriteGameHeader("anything"), true},
        {"INIANY", "INI", TARSEN_RESTYPE_INI, WriteGameHeader("[x]\ny=1\n", 0), true},
        {"SHORT", "CRE", TARSEN_RESTYPE_CRE, fixtures::Bytes{'C', 'R', 'E'}, false},
    };
    COverrideApplication folder;
    // A file that could not be added would make the later verdicts meaningless, hence ASSERT and
    // not EXPECT.
    for (const HeaderCase& c : aCases)
        ASSERT_TRUE(folder.Add(std::string(c.pszName) + "." + c.pszExtension, c.data));
    ASSERT_TRUE(folder.Load());
    for (const HeaderCase& c : aCases) {
        SCOPED_TRACE(std::string(c.pszName) + "." + c.pszExtension);
        // The lookup is by name and type together. The object is handled as the common base here;
        // the next test checks which class stands behind each type.
        CResParsed* pRes = folder.Get<CResParsed>(c.pszName, c.nType);
        ASSERT_NE(pRes, nullptr);
        // No ASSERT may stand between starting and ending the capture, because leaving early would
        // keep stderr redirected for the tests that follow.
        testing::internal::CaptureStderr();
        void* pData = pRes->Demand();
        std::string sLog = testing::internal::GetCapturedStderr();
        EXPECT_EQ(pData != nullptr, c.bAccepted);
        // Comparing with TRUE turns the BOOL into a bool, so both sides have the same meaning.
        EXPECT_EQ(pRes->IsParsed() == TRUE, c.bAccepted);
        // A refused file is a missing one: no demand is left for the caller to give back,
        // and the log names the file.
        EXPECT_EQ(pRes->GetDemands(), c.bAccepted ? 1 : 0);
        // Accepted files are not checked for silence, as a file can be used and still log
        // something.
        if (!c.bAccepted) {
            EXPECT_NE(sLog.find(c.pszName), std::string::npos) << sLog;
        }
        // Release must match a successful Demand. For a refused file the count is already 0, and
        // one more release would have no demand to answer.
        if (pData != nullptr)
            pRes->Release();
        // Both paths meet here with no demand left. For an accepted file this also shows that the
        // last Release drops the parsed state.
        EXPECT_EQ(pRes->GetDemands(), 0);
        EXPECT_FALSE(pRes->IsParsed());
    }
}

// Every file is called A, so the type alone selects the resource and its class. Nothing is
// demanded, which means the contents are not judged here and the test is about creation only.
TEST(CResParsed, TheApplicationMakesEachKindFromItsType)
{
    COverrideApplication folder;
    ASSERT_TRUE(folder.Add("A.WED", Wed()));
    ASSERT_TRUE(folder.Add("A.SNU", Panels()));
    ASSERT_TRUE(folder.Add("A.ITM", Item(false)));
    ASSERT_TRUE(folder.Add("A.SPL", Item(true)));
    ASSERT_TRUE(folder.Add("A.CRE", fixtures::WriteGameHeader("CRE V2.2")));
    ASSERT_TRUE(folder.Add("A.CHR", fixtures::WriteGameHeader("CHR V2.2")));
    ASSERT_TRUE(folder.Add("A.ARE", fixtures::WriteGameHeader("AREAV9.1")));
    ASSERT_TRUE(folder.Add("A.GAM", fixtures::WriteGameHeader("GAMEV2.2")));
    ASSERT_TRUE(folder.Add("A.STO", fixtures::WriteGameHeader("STORV9.0")));
    ASSERT_TRUE(folder.Add("A.DLG", fixtures::WriteGameHeader("DLG V1.0")));
    ASSERT_TRUE(folder.Add("A.WMP", fixtures::WriteGameHeader("WMAPV1.0")));
    ASSERT_TRUE(folder.Add("A.EFF", fixtures::WriteGameHeader("EFF V2.0")));
    ASSERT_TRUE(folder.Add("A.VVC", fixtures::WriteGameHeader("VVC V1.0")));
    ASSERT_TRUE(folder.Add("A.WFX", fixtures::WriteGameHeader("WFX V1.0")));
    // INI is text, so no bytes are added after it.
    ASSERT_TRUE(folder.Add("A.INI", fixtures::WriteGameHeader("[a]", 0)));
    ASSERT_TRUE(folder.Load());
    EXPECT_NE(folder.Get<CResWED>("A", TARSEN_RESTYPE_WED), nullptr);
    EXPECT_NE(folder.Get<CResUI>("A", TARSEN_RESTYPE_SNU), nullptr);
    EXPECT_NE(folder.Get<CResItem>("A", TARSEN_RESTYPE_ITM), nullptr);
    EXPECT_NE(folder.Get<CResSpell>("A", TARSEN_RESTYPE_SPL), nullptr);
    EXPECT_NE(folder.Get<CResCreature>("A", TARSEN_RESTYPE_CRE), nullptr);
    EXPECT_NE(folder.Get<CResCharacter>("A", TARSEN_RESTYPE_CHR), nullptr);
    EXPECT_NE(folder.Get<CResArea>("A", TARSEN_RESTYPE_ARE), nullptr);
    EXPECT_NE(folder.Get<CResGame>("A", TARSEN_RESTYPE_GAM), nullptr);
    EXPECT_NE(folder.Get<CResStore>("A", TARSEN_RESTYPE_STO), nullptr);
    EXPECT_NE(folder.Get<CResDialog>("A", TARSEN_RESTYPE_DLG), nullptr);
    EXPECT_NE(folder.Get<CResWorldMap>("A", TARSEN_RESTYPE_WMP), nullptr);
    EXPECT_NE(folder.Get<CResEffect>("A", TARSEN_RESTYPE_EFF), nullptr);
    // VVC and WFX have no class of their own in this list: both are served by CResBinary.
    EXPECT_NE(folder.Get<CResBinary>("A", TARSEN_RESTYPE_VVC), nullptr);
    EXPECT_NE(folder.Get<CResBinary>("A", SARNIC_RESTYPE_WFX), nullptr);
    EXPECT_NE(folder.Get<CResINI>("A", TARSEN_RESTYPE_INI), nullptr);
}

// GetBody points past the first four bytes and GetBodySize counts what is left. One file has a
// body, and the other is too short to have one.
TEST(CResParsed, BinaryDataExposeWhatFollowsTheirFirstFourBytes)
{
    COverrideApplication folder;
    // Eight characters and two more bytes make 10 in all, so the body is 10 - 4 = 6 bytes.
    ASSERT_TRUE(folder.Add("LONG.VVC", fixtures::WriteGameHeader("VVC V1.0", 2)));
    // Three bytes do not even fill the skipped part. The file is still accepted, so callers of
    // GetBody must expect null after a successful Demand.
    ASSERT_TRUE(folder.Add("TINY.VVC", fixtures::Bytes{'V', 'V', 'C'}));
    ASSERT_TRUE(folder.Load());
    CResBinary* pLong = folder.Get<CResBinary>("LONG", TARSEN_RESTYPE_VVC);
    CResBinary* pTiny = folder.Get<CResBinary>("TINY", TARSEN_RESTYPE_VVC);
    ASSERT_NE(pLong, nullptr);
    ASSERT_NE(pTiny, nullptr);
    // The body is reachable only while the data are demanded, even though the file is already
    // loaded into the folder.
    EXPECT_EQ(pLong->GetBody(), nullptr);
    BYTE* pData = (BYTE*)pLong->Demand();
    ASSERT_NE(pData, nullptr);
    // The body is a pointer into the demanded data and not a copy, so it must not be used after
    // Release.
    EXPECT_EQ(pLong->GetBody(), pData + 4);
    EXPECT_EQ(pLong->GetBodySize(), 6u);
    ASSERT_NE(pTiny->Demand(), nullptr);
    // Null and size 0 go together here; a size wrapped below zero, 3 - 4, would show as a huge
    // unsigned number.
    EXPECT_EQ(pTiny->GetBody(), nullptr);
    EXPECT_EQ(pTiny->GetBodySize(), 0u);
    pLong->Release();
    pTiny->Release();
    EXPECT_EQ(pLong->GetBody(), nullptr);
}
