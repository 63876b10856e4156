// A response picked by weight with the run-time library's generator: the first response
// takes the draw 0, a running sum reaching the draw wins.
#include <gtest/gtest.h>

#include <vector>

#include "Tarsen/scripts/CScriptResponseSet.h"
#include "platform/Random.h"

namespace {

CScriptResponseSet Weights(const std::vector<SHORT>& aWeights)
{
    CScriptResponseSet set;
    for (SHORT nWeight : aWeights) {
        CScriptResponse response;
        response.m_weight = nWeight;
        set.AddCopy(response);
    }
    return set;
}

// The number picked, 0 for none.
SHORT Pick(CScriptResponseSet& set)
{
    CScriptResponse* pResponse = set.PickResponse();
    return pResponse != nullptr ? pResponse->m_responseNum : 0;
}

// The plain rule on a draw: the first response whose running sum is at least r.
SHORT Reference(const std::vector<SHORT>& aWeights, LONG nDraw)
{
    LONG nSum = 0;
    for (size_t i = 0; i < aWeights.size(); ++i) {
        nSum += aWeights[i];
        if (nDraw <= nSum)
            return (SHORT)(i + 1);
    }
    return 0;
}

} // namespace

TEST(CScriptResponseSet, PicksByRunningSumsOfTheDraw)
{
    struct Case { const char* pszName; std::vector<SHORT> aWeights; };
    const Case aCases[] = {
        {"0 and 100", {0, 100}},
        {"1, 2, 3", {1, 2, 3}},
        {"all 0", {0, 0, 0}},
        {"negative weights never reached", {-5}},
        {"one", {7}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CScriptResponseSet set = Weights(c.aWeights);
        LONG nTotal = 0;
        for (SHORT nWeight : c.aWeights)
            nTotal += nWeight;
        std::vector<int> anCounts(c.aWeights.size() + 1, 0);
        for (UINT nSeed = 1; nSeed <= 600; ++nSeed) {
            CrtSrand(nSeed);
            const LONG nDraw = nTotal == 0 ? 0 : CrtRand() % nTotal;
            CrtSrand(nSeed);
            const SHORT nPicked = Pick(set);
            ASSERT_EQ(nPicked, Reference(c.aWeights, nDraw)) << "seed " << nSeed;
            ++anCounts[nPicked];
        }
        if (c.aWeights == std::vector<SHORT>{0, 0, 0}) {
            EXPECT_EQ(anCounts[1], 600);
        }
        if (c.aWeights == std::vector<SHORT>{-5}) {
            EXPECT_EQ(anCounts[0], 600);
        }
    }
    CScriptResponseSet empty;
    EXPECT_EQ(empty.PickResponse(), nullptr);
}

TEST(CScriptResponseSet, TheDrawZeroGoesToAZeroWeightFirstResponse)
{
    CScriptResponseSet set = Weights({0, 100});
    // A seed whose first draw is 0 modulo 100, and one whose draw is not.
    UINT nZeroSeed = 0;
    UINT nOtherSeed = 0;
    for (UINT nSeed = 1; nSeed < 100000 && (nZeroSeed == 0 || nOtherSeed == 0); ++nSeed) {
        CrtSrand(nSeed);
        (CrtRand() % 100 == 0 ? nZeroSeed : nOtherSeed) = nSeed;
    }
    ASSERT_NE(nZeroSeed, 0u);
    CrtSrand(nZeroSeed);
    EXPECT_EQ(Pick(set), 1);
    CrtSrand(nOtherSeed);
    EXPECT_EQ(Pick(set), 2);
}

TEST(CScriptResponseSet, ASeededSequenceOverWeightsOneTwoThree)
{
    // Draws 0-1 go to the first, 2-3 to the second, 4-5 to the third: the first's share is
    // its weight + 1, the last's its weight - 1.
    CScriptResponseSet set = Weights({1, 2, 3});
    CrtSrand(42);
    std::vector<SHORT> aPicked;
    for (int i = 0; i < 12; ++i)
        aPicked.push_back(Pick(set));
    CrtSrand(42);
    std::vector<SHORT> aWant;
    for (int i = 0; i < 12; ++i)
        aWant.push_back((SHORT)(CrtRand() % 6 / 2 + 1));
    EXPECT_EQ(aPicked, aWant);
}
