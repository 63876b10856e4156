// The resource holder: one named resource of one kind, its request and its key-table reference.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "sarnic/res/CDimm.h"
#include "sarnic/res/CKeyTable.h"
#include "sarnic/res/CRes.h"
#include "sarnic/res/CResHelper.h"
#include "support/OverrideFolder.h"
#include "support/TestApplication.h"

namespace fs = std::filesystem;

namespace {

// The key table finds an entry by name and kind together, so the holder's template argument and
// the kind given to Entry or GetResObject must be the same number, or the test looks at another
// entry.
constexpr WORD HELPER_TYPE_2DA = 1012;
constexpr WORD HELPER_TYPE_BAM = 1000;
using CTableHelper = CResHelper<CRes, HELPER_TYPE_2DA>;

// The application's resource manager over an override folder of a few resources.
class CResHelperFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application must exist first: both Folder() and Dimm() reach through m_pApp.
        m_pApp = std::make_unique<CTestApplication>();
        // This object is local and ends with SetUp, while the key entries it loaded into the
        // application's manager serve the whole test.
        COverrideFolder folder(m_pApp->Folder().Path(), Dimm());
        for (const char* pszName : {"ALPHA.2DA", "BETA.2DA"})
            ASSERT_TRUE(folder.Add(pszName, std::vector<BYTE>(100, 'x')));
        // Every file must be added before Load, which brings the folder's names into the key
        // table.
        ASSERT_TRUE(folder.Add("PACKED.BAM", Packed()));
        ASSERT_TRUE(folder.Load());
    }

    CDimm& Dimm() { return m_pApp->App().cDimm; }
    // Looks the entry up afresh on each call, so the tests see the current count and object. They
    // use the result unchecked, so pass only names that SetUp added.
    CKeyTableEntry* Entry(const char* pszName, WORD nType = HELPER_TYPE_2DA)
    {
        return Dimm().m_cKeyTable.Find(CResRef(pszName), nType);
    }
    static void Write(const fs::path& path, const std::vector<BYTE>& data)
    {
        std::ofstream(path, std::ios::binary).write((const char*)data.data(), (std::streamsize)data.size());
    }
    // A compressed cell of kPlainBytes bytes once inflated.
    static constexpr size_t kPlainBytes = 6000;
    // Builds the packed form by hand: 8 signature bytes, the inflated size in 4 bytes with the
    // lowest first, then the zlib stream.
    static std::vector<BYTE> Packed()
    {
        std::vector<BYTE> plain = {'B', 'A', 'M', ' ', 'V', '1', ' ', ' '};
        // The size includes the 8 header bytes. The long run of one letter packs far below 6000
        // bytes, which the comparison with the stored size in GetCountGivesTheInflatedSize needs.
        plain.resize(kPlainBytes, 'p');
        std::vector<BYTE> stream(compressBound((uLong)plain.size()));
        // Goes in as the room in the buffer and comes back as the bytes written, so it must be set
        // before the call.
        uLongf nStream = stream.size();
        compress2(stream.data(), &nStream, plain.data(), (uLong)plain.size(), 1);
        std::vector<BYTE> packed = {'B', 'A', 'M', 'C', 'V', '1', ' ', ' '};
        // 6000 is 0x1770, so the bytes pushed are 0x70, 0x17, 0, 0.
        for (int i = 0; i < 4; ++i)
            packed.push_back((BYTE)(plain.size() >> (8 * i)));
        // Takes only the bytes written; the buffer was sized for the worst case and its tail is
        // not part of the stream.
        packed.insert(packed.end(), stream.begin(), stream.begin() + (long)nStream);
        return packed;
    }

    std::unique_ptr<CTestApplication> m_pApp;
};

} // namespace

TEST_F(CResHelperFixture, TheNameAlreadyHeldChangesNothing)
{
    // The lower-case spelling counts as the same name because CResRef stores its letters in upper
    // case.
    for (const char* pszAgain : {"ALPHA", "alpha"}) {
        SCOPED_TRACE(pszAgain);
        {
            // The inner scope ends the holder's life before the last two checks, which are about
            // its destructor.
            CTableHelper holder;
            holder.SetResRef(CResRef("ALPHA"), TRUE, FALSE);
            ASSERT_NE(holder.GetRes(), nullptr);
            CRes* pRes = holder.GetRes();
            EXPECT_EQ(pRes->m_nRequests, 1);
            EXPECT_EQ(Entry("ALPHA")->nRefCount, 1);

            holder.SetResRef(CResRef(pszAgain), TRUE, FALSE);
            EXPECT_EQ(holder.GetRes(), pRes);
            EXPECT_EQ(pRes->m_nRequests, 1); // not even a second request
            EXPECT_EQ(Entry("ALPHA")->nRefCount, 1);
            EXPECT_TRUE(holder.IsKeepRequested());
        }
        // The destructor cancelled the request and dropped the last reference.
        EXPECT_EQ(Entry("ALPHA")->nRefCount, 0);
        // With the count at zero the entry lets go of its object, so the second round starts from
        // a fresh one.
        EXPECT_EQ(Entry("ALPHA")->pRes, nullptr);
    }
}

TEST_F(CResHelperFixture, AnotherNameCancelsTheOldRequest)
{
    struct Case { const char* pszName; BOOL bRequest; };
    const Case aCases[] = {{"second without request", FALSE}, {"second with request", TRUE}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CRes* pAlpha = nullptr;
        {
            // The constructor given only a name also makes a request, hence the count of 1 below.
            CTableHelper holder(CResRef("ALPHA"));
            pAlpha = holder.GetRes();
            ASSERT_NE(pAlpha, nullptr);
            ASSERT_EQ(pAlpha->m_nRequests, 1);

            holder.SetResRef(CResRef("BETA"), c.bRequest, FALSE);
            // The old request goes in both cases, whether or not the new name is requested.
            EXPECT_EQ(pAlpha->m_nRequests, 0);
            ASSERT_NE(holder.GetRes(), nullptr);
            EXPECT_EQ(holder.GetResRef(), CResRef("BETA"));
            EXPECT_EQ(holder.GetRes()->m_nRequests, c.bRequest ? 1 : 0);
            EXPECT_EQ(holder.IsKeepRequested(), c.bRequest);
            EXPECT_EQ(Entry("BETA")->nRefCount, 1);
        }
        // Only the object held at the end is given back; the one given up stays valid.
        EXPECT_EQ(Entry("BETA")->pRes, nullptr);
        // Switching names cancels the request but does not drop the reference, so pAlpha can still
        // be read here.
        EXPECT_EQ(Entry("ALPHA")->pRes, pAlpha);
        EXPECT_EQ(pAlpha->m_nRequests, 0);
        // Without this the object would stay in the entry and the next round would not start
        // clean.
        Dimm().ReleaseResObject(pAlpha); // the reference the holder kept for it
        EXPECT_EQ(Entry("ALPHA")->pRes, nullptr);
    }
}

TEST_F(CResHelperFixture, TheEmptyOrAMissingNameEmptiesTheHolder)
{
    // The empty name and a name without a key entry must end in the same state.
    for (const char* pszName : {"", "ABSENT"}) {
        SCOPED_TRACE(pszName);
        CRes* pAlpha = nullptr;
        {
            CTableHelper holder(CResRef("ALPHA"));
            pAlpha = holder.GetRes();
            ASSERT_NE(pAlpha, nullptr);
            holder.SetResRef(CResRef(pszName), TRUE, FALSE);
            EXPECT_EQ(holder.GetRes(), nullptr);
            EXPECT_TRUE(holder.GetResRef().IsEmpty());
            // A request was asked for with TRUE, but with no object there is nothing to keep
            // requested.
            EXPECT_FALSE(holder.IsKeepRequested());
            EXPECT_EQ(pAlpha->m_nRequests, 0);
            EXPECT_EQ(holder.Demand(), nullptr);
            EXPECT_EQ(holder.GetCount(), 0u);
            holder.Release(); // harmless
        }
        // The destructor touched no object: the reference taken for ALPHA is still counted.
        ASSERT_EQ(Entry("ALPHA")->pRes, pAlpha);
        EXPECT_EQ(Entry("ALPHA")->nRefCount, 1);
        EXPECT_EQ(pAlpha->GetDemands(), 0);
        Dimm().ReleaseResObject(pAlpha);
    }
}

TEST_F(CResHelperFixture, GetCountGivesTheInflatedSize)
{
    // Taken before the holder exists, so that the flag can be set on the very object the holder
    // will get; the check on GetRes() confirms they are the same.
    CRes* pCell = Dimm().GetResObject(CResRef("PACKED"), HELPER_TYPE_BAM, FALSE);
    ASSERT_NE(pCell, nullptr);
    pCell->m_bInflateOnDemand = TRUE; // as the image kinds set it
    {
        CResHelper<CRes, HELPER_TYPE_BAM> cells(CResRef("PACKED"));
        ASSERT_EQ(cells.GetRes(), pCell);
        EXPECT_EQ(cells.GetCount(), kPlainBytes);
        EXPECT_LT(pCell->m_nResSize, kPlainBytes); // the stored size stays the packed one
        // Finding the size leaves no demand behind, so the caller owes no Release.
        EXPECT_EQ(pCell->GetDemands(), 0);

        CTableHelper table(CResRef("ALPHA"));
        EXPECT_EQ(table.GetCount(), 100u);
        BYTE* pData = (BYTE*)table.Demand();
        ASSERT_NE(pData, nullptr);
        EXPECT_EQ(pData[0], 'x');
        EXPECT_EQ(table.GetRes()->GetDemands(), 1);
        table.Release();
        EXPECT_EQ(table.GetRes()->GetDemands(), 0);
    }
    // The holder above has already given up its own reference; this returns the one the test took.
    Dimm().ReleaseResObject(pCell);
}

TEST(CResHelper, AnObjectWithoutKeyEntryHasNoNameAndNoType)
{
    // Made directly, without the resource manager, so there is no entry to take a name or kind
    // from; 0xFFFF then stands for no kind.
    CRes res;
    EXPECT_EQ(res.GetType(), 0xFFFF);
    EXPECT_TRUE(res.GetResRef().IsEmpty());
    EXPECT_EQ(res.GetResRef(), CResRef());
}
