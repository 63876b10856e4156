// The shared translucency table: its rule at the ends of the weight range and its lifetime
// with the images, counted one by one or in a thread's batch.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "sarnic/video/CVidImage.h"

TEST(CVidImage, TranslucencyTableEnds)
{
    CVidImage image;
    ASSERT_NE(g_pTranslucencyTable, nullptr);
    struct Case { DWORD a, b, w, nExpected; };
    const Case aCases[] = {
        {0, 63, 0, 0},    {63, 0, 0, 63},     {17, 40, 0, 17},          // w = 0: the source
        {0, 63, 31, 61},  {63, 0, 31, 1},     {17, 40, 31, (17 + 31 * 40) >> 5},
        {31, 31, 16, 31}, {10, 20, 16, 15},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(g_pTranslucencyTable[c.b * 2048 + c.a * 32 + c.w], c.nExpected) << c.a << " " << c.b << " " << c.w;
}

TEST(CVidImage, TableFollowsTheLivingImages)
{
    ASSERT_EQ(g_nImageCount.load(), 0);
    {
        CVidImage first;
        CVidImage second;
        EXPECT_EQ(g_nImageCount.load(), 2);
        EXPECT_NE(g_pTranslucencyTable, nullptr);
    }
    EXPECT_EQ(g_nImageCount.load(), 0);
    EXPECT_EQ(g_pTranslucencyTable, nullptr);
    CVidImage again;
    EXPECT_NE(g_pTranslucencyTable, nullptr);
    EXPECT_EQ(again.m_nFxSurface, -1);
    EXPECT_EQ(again.GetTintColor(), 0xFFFFFFu);
    EXPECT_EQ(again.m_cColorEffects.m_nLightRed, 8);
}

namespace {

// Six threads make and drop images at once, the count often passing through zero; with
// bBatches every other thread makes each turn's images inside a count batch. Answers how many
// images found no table (or no count) while they lived.
int ImagesWithoutTheTable(bool bBatches)
{
    std::atomic<int> nMissing{0};
    std::vector<std::thread> aThreads;
    for (int t = 0; t < 6; ++t)
        aThreads.emplace_back([&nMissing, bBatches, t] {
            for (int i = 0; i < 3000; ++i) {
                std::unique_ptr<CVidImage::CCountBatch> pBatch;
                if (bBatches && t % 2 == 0)
                    pBatch = std::make_unique<CVidImage::CCountBatch>();
                CVidImage image;
                if (g_nImageCount.load() <= 0 || g_pTranslucencyTable == nullptr)
                    nMissing.fetch_add(1);
                if (i % 3 == 0) {
                    CVidImage inner;
                    if (g_pTranslucencyTable == nullptr)
                        nMissing.fetch_add(1);
                }
            }
        });
    for (std::thread& thread : aThreads)
        thread.join();
    return nMissing.load();
}

} // namespace

TEST(CVidImage, ImagesMadeAndDroppedOnManyThreadsAlwaysSeeTheTable)
{
    // Every image, however it was counted, finds the table while it lives, and the last one
    // takes it away; so too when some threads count theirs in batches.
    for (bool bBatches : {false, true}) {
        SCOPED_TRACE(bBatches ? "with batches" : "image by image");
        ASSERT_EQ(g_nImageCount.load(), 0);
        EXPECT_EQ(ImagesWithoutTheTable(bBatches), 0);
        EXPECT_EQ(g_nImageCount.load(), 0);
        EXPECT_EQ(g_pTranslucencyTable, nullptr);
    }
}

TEST(CVidImage, ABatchsImagesJoinTheCountWhenItEnds)
{
    ASSERT_EQ(g_nImageCount.load(), 0);
    {
        CVidImage::CCountBatch empty;
    }
    EXPECT_EQ(g_nImageCount.load(), 0) << "a batch that saw no image counts nothing";
    EXPECT_EQ(g_pTranslucencyTable, nullptr);

    auto pBefore = std::make_unique<CVidImage>();
    std::unique_ptr<CVidImage> pKept;
    {
        CVidImage::CCountBatch batch;
        {
            CVidImage::CCountBatch inner;
            pKept = std::make_unique<CVidImage>();
            CVidImage dropped;
            EXPECT_NE(g_pTranslucencyTable, nullptr);
        }
        // The image made before the batch is its only one counted, and it goes: the batch's
        // own count keeps the table for the image the batch still holds back.
        pBefore.reset();
        EXPECT_EQ(g_nImageCount.load(), 2) << "the one made before, and the batch's own";
        EXPECT_NE(g_pTranslucencyTable, nullptr);
    }
    EXPECT_EQ(g_nImageCount.load(), 1) << "the kept image alone";
    EXPECT_NE(g_pTranslucencyTable, nullptr);
    {
        CVidImage::CCountBatch batch;
        pKept.reset();
        EXPECT_NE(g_pTranslucencyTable, nullptr) << "the last image's table waits for the batch's end";
    }
    EXPECT_EQ(g_nImageCount.load(), 0);
    EXPECT_EQ(g_pTranslucencyTable, nullptr);
}
