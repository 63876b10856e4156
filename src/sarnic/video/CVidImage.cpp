// The shared tables. The lookup table is a static array: no draw allocates. The
// translucency table follows the number of living images; the table changes, and the count
// leaves or reaches zero, under one lock, so an image made on one thread while the last one
// goes on another never sees the table freed under it. A thread's count batch keeps its
// images out of the count until it ends, and holds one count of its own meanwhile.
#include "sarnic/video/CVidImage.h"

#include <new>

#include "platform/CCriticalSection.h"

CVidPaletteLookup g_aPaletteLookup;
BYTE* g_pTranslucencyTable = nullptr;
std::atomic<int> g_nImageCount{0};

namespace {

CCriticalSection& TableLock()
{
    static CCriticalSection s_csTable;
    return s_csTable;
}

// Holds the table's lock for a scope.
class CTableLock {
public:
    CTableLock() { TableLock().Lock(); }
    ~CTableLock() { TableLock().Unlock(); }
    CTableLock(const CTableLock&) = delete;
    CTableLock& operator=(const CTableLock&) = delete;
};

BOOL BuildTableLocked()
{
    if (g_pTranslucencyTable != nullptr)
        return TRUE;
    BYTE* pTable = new (std::nothrow) BYTE[CVIDIMAGE_TRANSLUCENCY_BYTES];
    if (pTable == nullptr)
        return FALSE;
    for (DWORD b = 0; b < 64; ++b)
        for (DWORD a = 0; a < 64; ++a)
            for (DWORD w = 0; w < 32; ++w)
                pTable[b * 2048 + a * 32 + w] = (BYTE)((a * (32 - w) + b * w) >> 5);
    g_pTranslucencyTable = pTable;
    return TRUE;
}

// The thread's batches: how deep they nest, whether the outermost one holds its own count yet,
// and the images made less those destroyed on the thread since it began, not yet in the count.
thread_local int t_nBatchDepth = 0;
thread_local BOOL t_bBatchCounted = FALSE;
thread_local int t_nBatchImages = 0;

void CountImage()
{
    // While another image lives the table stays as it is, and the count says so without the
    // lock (a creature's animation makes and drops dozens of images at a time); the table is
    // built before the first image is counted, so an image counted beside it sees the table.
    int nCount = g_nImageCount.load();
    while (nCount > 0)
        if (g_nImageCount.compare_exchange_weak(nCount, nCount + 1))
            return;
    CTableLock lock;
    if (g_nImageCount.load() == 0)
        BuildTableLocked(); // a failure leaves the table missing: renderers try again
    g_nImageCount.fetch_add(1);
}

void UncountImage()
{
    int nCount = g_nImageCount.load();
    while (nCount > 1)
        if (g_nImageCount.compare_exchange_weak(nCount, nCount - 1))
            return;
    CTableLock lock;
    if (g_nImageCount.fetch_sub(1) == 1) {
        delete[] g_pTranslucencyTable;
        g_pTranslucencyTable = nullptr;
    }
}

// An image made or destroyed in a batch. The batch counts as one image of its own from its
// first image on: the count cannot reach zero, nor the table go, while the thread's images are
// left out of it.
BOOL CountedByBatch(int nChange)
{
    if (t_nBatchDepth == 0)
        return FALSE;
    if (!t_bBatchCounted) {
        CountImage();
        t_bBatchCounted = TRUE;
    }
    t_nBatchImages += nChange;
    return TRUE;
}

} // namespace

CVidImage::CVidImage()
{
    if (!CountedByBatch(1))
        CountImage();
}

CVidImage::~CVidImage()
{
    if (!CountedByBatch(-1))
        UncountImage();
}

CVidImage::CCountBatch::CCountBatch()
{
    ++t_nBatchDepth;
}

CVidImage::CCountBatch::~CCountBatch()
{
    if (--t_nBatchDepth != 0 || !t_bBatchCounted)
        return;
    g_nImageCount.fetch_add(t_nBatchImages);
    t_nBatchImages = 0;
    t_bBatchCounted = FALSE;
    UncountImage();
}

BOOL CVidImage::BuildTranslucencyTable()
{
    CTableLock lock;
    return BuildTableLocked();
}
