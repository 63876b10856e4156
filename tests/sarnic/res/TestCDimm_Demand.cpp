// Demand, requests, the memory budget and the loader, over loose files of an override folder.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "sarnic/res/CDimm.h"
#include "sarnic/res/CRes.h"
#include "support/OverrideFolder.h"
#include "support/TestApplication.h"

namespace fs = std::filesystem;

namespace {

// Writes files with known bytes into an override folder, loads the key table over them and drives
// CRes objects through Demand, Release, Request and CancelRequest. A test adds its files, calls
// Load and then fetches objects with Get. The objects of a test share one manager, so a changed
// m_nMemoryLimit or request list affects them together. A successful Demand counts a demand that
// Release must return, while a null result leaves none. Requests are served by AsyncLoader, which
// the tests call directly.
constexpr WORD TYPE_2DA = 1012;
constexpr WORD TYPE_BAM = 1000;

// A game-data folder whose override folder holds the given files, with a key file that
// lists no archive resources, loaded into the application's resource manager.
class CDemandFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application comes first, because Folder() and Dimm() both reach through it.
        m_pApp = std::make_unique<CTestApplication>();
        m_pFolder = std::make_unique<COverrideFolder>(Folder(), Dimm());
    }

    fs::path Folder() { return m_pApp->Folder().Path(); }
    CDimm& Dimm() { return m_pApp->App().cDimm; }

    // A fatal failure in a helper ends the helper and not the test that called it.
    void AddFile(const std::string& sName, const std::vector<BYTE>& data) { ASSERT_TRUE(m_pFolder->Add(sName, data)); }
    void Load() { ASSERT_TRUE(m_pFolder->Load()); }
    const std::string& Override() const { return m_pFolder->Path(); }

    // ASSERT_NE needs a function returning void, so a null is recorded here and still handed back.
    CRes* Get(const char* pszName, WORD nType = TYPE_2DA)
    {
        CRes* pRes = Dimm().GetResObject(CResRef(pszName), nType, FALSE);
        EXPECT_NE(pRes, nullptr) << pszName;
        return pRes;
    }

    // Members are destroyed in reverse order, so the folder, which was built with the
    // application's manager, goes before the application.
    std::unique_ptr<CTestApplication> m_pApp;
    std::unique_ptr<COverrideFolder> m_pFolder;
};

// Gives a pattern that can be worked out again from length and seed. Seed 3 starts 3, 10, 17 and
// wraps past 255, so byte 36 is 255 and byte 37 is 6. Different seeds tell files of equal length
// apart.
std::vector<BYTE> Bytes(size_t n, BYTE nSeed)
{
    std::vector<BYTE> data(n);
    for (size_t i = 0; i < n; ++i)
        data[i] = (BYTE)(nSeed + i * 7);
    return data;
}

} // namespace

TEST_F(CDemandFixture, DemandReadsByteExactEvenWhenDataEndInTheGuard)
{
    std::vector<BYTE> plain = Bytes(1000, 3);
    std::vector<BYTE> guarded = Bytes(64, 9);
    // The four letters are part of the file, which makes 68 bytes. A reader that took them for an
    // end mark and cut them off would fail the comparison.
    guarded.insert(guarded.end(), {'V', 'o', 's', 'h'});
    AddFile("PLAIN.2DA", plain);
    AddFile("GUARDED.2DA", guarded);
    Load();
    for (auto [pszName, pData] : {std::pair{"PLAIN", &plain}, std::pair{"GUARDED", &guarded}}) {
        SCOPED_TRACE(pszName);
        CRes* pRes = Get(pszName);
        BYTE* p = (BYTE*)pRes->Demand();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(std::vector<BYTE>(p, p + pRes->m_nResSize), *pData);
        pRes->Release();
        EXPECT_EQ(pRes->GetDemands(), 0);
    }
}

TEST_F(CDemandFixture, MissingDataGiveNullAndLeaveNoDemand)
{
    AddFile("EMPTY.2DA", {});
    AddFile("GONE.2DA", Bytes(10, 1));
    Load();
    // The entry stays in the key table after the file is gone, so the object is still found and
    // the failure shows at Demand.
    fs::remove(Override() + "GONE.2DA");
    for (const char* pszName : {"EMPTY", "GONE"}) {
        SCOPED_TRACE(pszName);
        CRes* pRes = Get(pszName);
        EXPECT_EQ(pRes->Demand(), nullptr);
        EXPECT_EQ(pRes->GetDemands(), 0);
        // One Release too many must leave the count at 0 and not take it below.
        pRes->Release();
        EXPECT_EQ(pRes->GetDemands(), 0);
    }
    EXPECT_EQ(Dimm().GetResObject(CResRef("ABSENT"), TYPE_2DA, FALSE), nullptr);
}

TEST_F(CDemandFixture, EvictsReleasableDataOldestFirstAndNeverDemandedData)
{
    for (int i = 0; i < 5; ++i)
        AddFile("R" + std::to_string(i) + ".2DA", Bytes(1000000, (BYTE)i));
    Load();
    Dimm().m_nMemoryLimit = 3500000; // room for three, less the trimming headroom
    std::vector<CRes*> aRes;
    for (int i = 0; i < 5; ++i)
        aRes.push_back(Get(("R" + std::to_string(i)).c_str()));

    ASSERT_NE(aRes[0]->Demand(), nullptr); // stays demanded throughout
    // Release order sets the age: object 1 becomes releasable before object 2. A fourth megabyte
    // would make 4000000 against a limit of 3500000, so one object has to go, and it must be 1.
    ASSERT_NE(aRes[1]->Demand(), nullptr);
    aRes[1]->Release();
    ASSERT_NE(aRes[2]->Demand(), nullptr);
    aRes[2]->Release();
    // Three megabytes held: the next demand trims the oldest releasable data first.
    ASSERT_NE(aRes[3]->Demand(), nullptr);
    EXPECT_NE(aRes[0]->m_pData, nullptr);
    EXPECT_EQ(aRes[1]->m_pData, nullptr);
    EXPECT_NE(aRes[2]->m_pData, nullptr);
    EXPECT_LE(Dimm().m_nMemoryUsed, Dimm().m_nMemoryLimit);

    // With every loaded object demanded there is no room: null, and the budget unchanged.
    ASSERT_NE(aRes[2]->Demand(), nullptr);
    Dimm().m_nMemoryLimit = Dimm().m_nMemoryUsed - 1; // the usage is past the limit
    uint64_t nUsed = Dimm().m_nMemoryUsed;
    EXPECT_EQ(aRes[4]->Demand(), nullptr);
    EXPECT_EQ(Dimm().m_nMemoryUsed, nUsed);
    EXPECT_NE(aRes[0]->m_pData, nullptr);
    // Objects 0, 2 and 3 hold the open demands: 1 was released above, and the failed demand on 4
    // left none.
    for (int i : {0, 2, 3})
        aRes[i]->Release();
}

TEST_F(CDemandFixture, ReleaseAndCancelMoveToTheReleasableListInTurn)
{
    AddFile("BOTH.2DA", Bytes(100, 1));
    Load();
    CRes* pRes = Get("BOTH");
    pRes->Request();
    ASSERT_NE(pRes->Demand(), nullptr);
    // The request still holds the data after the demand ends, so the object goes to the loaded
    // list first and becomes releasable once the request is cancelled too.
    pRes->Release();
    EXPECT_EQ(pRes->m_nList, DIMM_LIST_LOADED0);
    pRes->CancelRequest();
    EXPECT_EQ(pRes->m_nList, DIMM_LIST_RELEASABLE);
    EXPECT_TRUE(pRes->m_dwFlags & CRES_RELEASABLE);
    pRes->CancelRequest(); // without a request: no harm
    EXPECT_EQ(pRes->m_nRequests, 0);
    EXPECT_FALSE(Dimm().TrimMemory() == FALSE && Dimm().m_nMemoryUsed == 0);
}

TEST_F(CDemandFixture, TrimMemorySparesDemandedAndPriorityTwoData)
{
    for (const char* pszName : {"P0.2DA", "P2.2DA", "HELD.2DA"})
        AddFile(pszName, Bytes(500000, 1));
    Load();
    CRes* pP0 = Get("P0");
    CRes* pP2 = Get("P2");
    CRes* pHeld = Get("HELD");
    pP0->Request();
    pP2->SetPriority(2);
    pP2->Request();
    ASSERT_NE(pP0->Demand(), nullptr);
    pP0->Release();
    ASSERT_NE(pP2->Demand(), nullptr);
    pP2->Release();
    ASSERT_NE(pHeld->Demand(), nullptr);
    // The three files add up to 1500000 bytes, no more than the limit, and P0 still has to go:
    // trimming makes room below the limit.
    Dimm().m_nMemoryLimit = 1500000;
    Dimm().TrimMemory();
    EXPECT_EQ(pP0->m_pData, nullptr);
    EXPECT_EQ(pP0->m_nList, DIMM_LIST_REQUEST0); // back in the queue, still requested
    EXPECT_NE(pP2->m_pData, nullptr);
    EXPECT_NE(pHeld->m_pData, nullptr);
    pHeld->Release();
    pP0->CancelRequest();
    pP2->CancelRequest();
}

TEST_F(CDemandFixture, LoaderServesPriorityTwoFirstAndSkipsWhatReadsNothing)
{
    AddFile("LOW.2DA", Bytes(100, 1));
    AddFile("HIGH.2DA", Bytes(100, 2));
    AddFile("NOTHING.2DA", {});
    Load();
    CRes* pNothing = Get("NOTHING");
    CRes* pLow = Get("LOW");
    CRes* pHigh = Get("HIGH");
    // HIGH is requested last and still heads a list of its own, so the order of requests does not
    // decide. NOTHING must leave the queue without being marked as loaded.
    pNothing->Request();
    pLow->Request();
    pHigh->SetPriority(2);
    pHigh->Request();
    EXPECT_EQ(Dimm().GetRequestCount(), 3);
    EXPECT_EQ(Dimm().m_aLists[DIMM_LIST_REQUEST2].GetHead(), pHigh);
    Dimm().AsyncLoader();
    EXPECT_EQ(Dimm().GetRequestCount(), 0);
    EXPECT_TRUE(pLow->m_dwFlags & CRES_LOADED);
    EXPECT_TRUE(pHigh->m_dwFlags & CRES_LOADED);
    EXPECT_FALSE(pNothing->m_dwFlags & CRES_LOADED);
    for (CRes* pRes : {pNothing, pLow, pHigh})
        pRes->CancelRequest();
}

TEST_F(CDemandFixture, DemandCompletesAPartlyReadResource)
{
    std::vector<BYTE> big = Bytes(700000, 5); // more than one loader step
    AddFile("BIG.2DA", big);
    Load();
    CRes* pRes = Get("BIG");
    pRes->Request();
    Dimm().m_bLoaderStop = FALSE;
    // One pass reads the first step and leaves the rest for later.
    Dimm().m_bLoaderStop = FALSE;
    {
        // Runs one loader step by hand, with the load lock held and the marker set around it.
        // 310048 of the 700000 bytes are read, which leaves 389952 for Demand to fetch.
        Dimm().m_csLoad.Lock();
        Dimm().m_pLoaderMarker = pRes;
        Dimm().LoadResStep(pRes, 310048);
        Dimm().m_pLoaderMarker = nullptr;
        Dimm().m_csLoad.Unlock();
    }
    EXPECT_TRUE(pRes->m_dwFlags & CRES_READING);
    EXPECT_EQ(Dimm().m_pPartialRes, pRes);
    BYTE* p = (BYTE*)pRes->Demand();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::vector<BYTE>(p, p + pRes->m_nResSize), big);
    EXPECT_EQ(Dimm().m_pPartialRes, nullptr);
    pRes->Release();
    pRes->CancelRequest();
}

TEST_F(CDemandFixture, CompressedVariantInflatesOnceAndBadStreamsGiveNull)
{
    std::vector<BYTE> plain = {'B', 'A', 'M', ' ', 'V', '1', ' ', ' '};
    std::vector<BYTE> body = Bytes(5000, 4);
    plain.insert(plain.end(), body.begin(), body.end());
    std::vector<BYTE> stream(compressBound((uLong)plain.size()));
    // Holds the buffer's capacity on the way into compress2 and the bytes written on the way out,
    // so only the first nStream bytes of the buffer are copied below.
    uLongf nStream = stream.size();
    ASSERT_EQ(compress2(stream.data(), &nStream, plain.data(), (uLong)plain.size(), 1), Z_OK);
    // The packed form is eight signature bytes, the inflated size in four bytes with the lowest
    // first, then the zlib stream. The plain data have 5008 bytes, 0x1390, stored as 90 13 00 00.
    std::vector<BYTE> packed = {'B', 'A', 'M', 'C', 'V', '1', ' ', ' '};
    for (int i = 0; i < 4; ++i)
        packed.push_back((BYTE)(plain.size() >> (8 * i)));
    packed.insert(packed.end(), stream.begin(), stream.begin() + (long)nStream);
    AddFile("PACKED.BAM", packed);
    std::vector<BYTE> wrong = packed;
    // Flipping the lowest bit turns 0x90 into 0x91, so the header states 5009 bytes for a stream
    // that inflates to 5008.
    wrong[8] ^= 1; // the header's size no longer matches the stream
    AddFile("WRONG.BAM", wrong);
    std::vector<BYTE> stated = packed;
    for (int i = 0; i < 4; ++i)
        stated[8 + i] = (BYTE)((plain.size() - 1) >> (8 * i)); // one byte short of the stream
    AddFile("SHORT.BAM", stated);
    Load();

    CRes* pCell = Get("PACKED", TYPE_BAM);
    pCell->m_bInflateOnDemand = TRUE; // as the image kinds set it
    BYTE* pFirst = (BYTE*)pCell->Demand();
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pCell->m_nResSizeActual, plain.size());
    EXPECT_EQ(std::vector<BYTE>(pFirst, pFirst + pCell->m_nResSizeActual), plain);
    BYTE* pSecond = (BYTE*)pCell->Demand();
    EXPECT_EQ(pSecond, pFirst); // inflated once: the second demand finds no 'C'
    pCell->Release();
    pCell->Release();

    CRes* pWrong = Get("WRONG", TYPE_BAM);
    pWrong->m_bInflateOnDemand = TRUE;
    EXPECT_EQ(pWrong->Demand(), nullptr);
    EXPECT_EQ(pWrong->GetDemands(), 0);
    CRes* pShort = Get("SHORT", TYPE_BAM);
    pShort->m_bInflateOnDemand = TRUE;
    EXPECT_EQ(pShort->Demand(), nullptr);
    EXPECT_EQ(pShort->GetDemands(), 0);
}

TEST_F(CDemandFixture, DemandsFromSeveralThreadsWithTheLoaderRunning)
{
    for (int i = 0; i < 20; ++i)
        AddFile("T" + std::to_string(i) + ".2DA", Bytes(20000 + (size_t)i * 1000, (BYTE)i));
    Load();
    // The files take 20000 to 39000 bytes, 590000 in all, so they cannot be held together.
    Dimm().m_nMemoryLimit = 200000; // forces eviction while the threads work
    std::vector<CRes*> aRes;
    for (int i = 0; i < 20; ++i)
        aRes.push_back(Get(("T" + std::to_string(i)).c_str()));
    std::atomic<bool> bStop{false};
    std::thread loader([&] {
        while (!bStop) {
            // A request is cancelled at once, so the lists keep changing under the workers.
            for (CRes* pRes : aRes) {
                pRes->Request();
                pRes->CancelRequest();
            }
            Dimm().AsyncLoader();
        }
    });
    std::atomic<int> nBad{0};
    auto worker = [&](int nSeed) {
        for (int n = 0; n < 200; ++n) {
            // 7 and 20 share no factor, so 20 rounds visit each file once and 200 rounds make ten
            // passes; the seeds keep the two workers at different files in the same round.
            int i = (n * 7 + nSeed) % 20;
            BYTE* p = (BYTE*)aRes[(size_t)i]->Demand();
            // Null is a valid answer when there is no room and needs no Release; only wrong bytes
            // count as bad.
            if (p != nullptr) {
                std::vector<BYTE> want = Bytes(20000 + (size_t)i * 1000, (BYTE)i);
                if (std::vector<BYTE>(p, p + want.size()) != want)
                    ++nBad;
                aRes[(size_t)i]->Release();
            }
        }
    };
    std::thread a(worker, 1), b(worker, 2);
    // The workers finish before the stop flag is set, so the loader runs beside them to the end.
    a.join();
    b.join();
    bStop = true;
    loader.join();
    EXPECT_EQ(nBad, 0);
    for (CRes* pRes : aRes)
        EXPECT_EQ(pRes->GetDemands(), 0);
}
