// The pictures a saved game carries: a screenshot of the visible area and one portrait per
// character. A save path requests them and every screen's frame serves the request, since the
// 3D display can only be read while it draws. Outside a multiplayer game the pictures are taken
// before the save, into the staging folder "default", and moved into the save folder once it
// exists.
// The request is claimed under m_csSaveImages and the work done without it: the capture takes
// the visible area's list and drawing locks and then the world screen's interface lock, the
// order of the main thread's frame, and a thread holding an area lock may call in. While one
// thread captures or moves, a call on another waits for it a while (not when it holds the
// visible area that work needs) and else leaves the request for a later call: a staged set
// is never moved or written over while it is being written.
#include "Tarsen/game/COrvGame.h"

#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/System.h"
#include "platform/Threads.h"
#include "platform/Timing.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidBitmap.h"
#include "sarnic/video/CVidMode.h"
#include "Tarsen/TarsenScreens.h"

namespace {

constexpr LPCSTR SAVEIMAGES_STAGING = "default";
constexpr LPCSTR SAVEIMAGES_SCREENSHOT = "VELKARA2.BMP";
constexpr LPCSTR SAVEIMAGES_PORTRAIT_PREFIX = "PORTRT";
constexpr LPCSTR SAVEIMAGES_DEFAULT_PORTRAIT = "noportsm";
constexpr DWORD SAVEIMAGES_SETTLE_MS = 100;         // the area's own frame ends before the grab
constexpr WORD SAVEIMAGES_SCREENSHOT_FACTOR = 4;    // the load screen's rows show a thumbnail
constexpr DWORD SAVEIMAGES_BMP_HEADER_BYTES = 54;
constexpr LONG SAVEIMAGES_PORTRAIT_SIDE_MAX = 1024; // a portrait larger than this is not one
constexpr int SAVEIMAGES_TRIES = 1000;              // a character held this long is left out
constexpr DWORD SAVEIMAGES_BUSY_WAIT_MS = 2000;     // another thread's capture finishing

CString PortraitFileName(int nNumber)
{
    CString sName;
    sName.Format("%s%d.BMP", SAVEIMAGES_PORTRAIT_PREFIX, nNumber);
    return sName;
}

// Every picture a capture may write, in the order they are moved.
std::vector<CString> SaveImageNames()
{
    std::vector<CString> asNames{SAVEIMAGES_SCREENSHOT};
    for (int n = 0; n < CORVGAME_MAXCHARACTERS; ++n)
        asNames.push_back(PortraitFileName(n));
    return asNames;
}

// Whether a capture left any picture in the staging folder.
BOOL HasStagedSaveImages(const CString& sStaging)
{
    const CString sFolder = g_pSarnic->cDimm.ResolvePath(sStaging);
    for (const CString& sName : SaveImageNames())
        if (GetFileAttributesA(sFolder + sName) != INVALID_FILE_ATTRIBUTES)
            return TRUE;
    return FALSE;
}

// A 24-bit bottom-up BMP of the bitmap's pixels as the screen would show them.
BOOL BuildPortraitImage(CVidBitmap& bitmap, std::vector<BYTE>& aImage)
{
    SIZE size{};
    if (!bitmap.GetImageDimensions(size, TRUE) || size.cx <= 0 || size.cy <= 0 ||
        size.cx > SAVEIMAGES_PORTRAIT_SIDE_MAX || size.cy > SAVEIMAGES_PORTRAIT_SIDE_MAX)
        return FALSE;
    const DWORD nRowBytes = ((DWORD)size.cx * 3 + 3) & ~3u;
    const DWORD nSize = SAVEIMAGES_BMP_HEADER_BYTES + nRowBytes * (DWORD)size.cy;
    aImage.assign(nSize, 0);
    CByteWriter wr(aImage.data(), nSize);
    wr.WriteU16(0x4D42);                    // 0x00 "BM"
    wr.WriteU32(nSize);                     // 0x02
    wr.WriteU32(0);                         // 0x06
    wr.WriteU32(SAVEIMAGES_BMP_HEADER_BYTES); // 0x0A
    wr.WriteU32(40);                        // 0x0E info header
    wr.WriteS32(size.cx);                   // 0x12
    wr.WriteS32(size.cy);                   // 0x16
    wr.WriteU16(1);                         // 0x1A planes
    wr.WriteU16(24);                        // 0x1C
    for (int i = 0; i < 6; ++i)             // 0x1E compression .. colours important
        wr.WriteU32(0);
    for (LONG y = size.cy - 1; y >= 0; --y) {
        for (LONG x = 0; x < size.cx; ++x) {
            RGBQUAD rgb{};
            if (!bitmap.GetPixelColor(rgb, (int)x, (int)y, TRUE))
                return FALSE;
            wr.WriteU8(rgb.rgbBlue);
            wr.WriteU8(rgb.rgbGreen);
            wr.WriteU8(rgb.rgbRed);
        }
        for (DWORD n = (DWORD)size.cx * 3; n < nRowBytes; ++n)
            wr.WriteU8(0);
    }
    SN_ASSERT(!wr.Failed() && wr.GetPosition() == nSize, "wr.GetPosition() == nSize");
    return TRUE;
}

// The character's portrait as it is saved: its own when it exists in a depth we draw, else
// the default one. FALSE when neither gives an image.
BOOL BuildCharacterPortrait(const CResRef& portrait, std::vector<BYTE>& aImage)
{
    CVidBitmap bitmap;
    BOOL bUsable = !portrait.IsEmpty();
    if (bUsable) {
        bitmap.m_cResBitmap.SetResRef(portrait, TRUE, FALSE);
        bUsable = bitmap.GetRes() != nullptr;
        if (bUsable) {
            const int nBits = bitmap.GetBitCount(FALSE);
            bUsable = nBits == CVIDBITMAP_24BIT || nBits == CVIDBITMAP_8BIT;
        }
    }
    if (!bUsable)
        bitmap.SetResRef(CResRef(SAVEIMAGES_DEFAULT_PORTRAIT), FALSE);
    if (bitmap.GetRes() == nullptr || bitmap.m_cResBitmap.Demand() == nullptr)
        return FALSE;
    const BOOL bBuilt = BuildPortraitImage(bitmap, aImage);
    bitmap.m_cResBitmap.Release();
    return bBuilt;
}

// The portrait name of the character, read shared as the drawing thread; FALSE when it
// cannot be had.
BOOL ReadPortraitName(COrvGame& game, LONG nId, CResRef& portrait)
{
    CGameObjectArray& objects = game.GetObjectArray();
    for (int nTry = 0; nTry < SAVEIMAGES_TRIES; ++nTry) {
        CGameObject* pObject = nullptr;
        const BYTE nResult = objects.GetShare(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1);
        if (nResult == CGameObjectArray::SUCCESS) {
            CGameSprite* pSprite = pObject->GetObjectType() == CGameObject::TYPE_SPRITE
                                       ? static_cast<CGameSprite*>(pObject)
                                       : nullptr;
            if (pSprite != nullptr)
                portrait = pSprite->m_baseStats.GetResRef(CCreatureFileBaseStats::PORTRAIT);
            objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
            return pSprite != nullptr;
        }
        if (nResult != CGameObjectArray::DENIED && nResult != CGameObjectArray::SHARED)
            return FALSE;
        Sleep(0);
    }
    return FALSE;
}

// The visible area drawn into the screenshot rectangle and read back, without the player's
// brightness and contrast. FALSE with nothing built when there is no area or no display.
BOOL GrabScreenshot(CTarsenSarnic& app, std::vector<BYTE>& aImage)
{
    CVidMode* pMode = app.cVideo.GetCurrentVidMode();
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    if (pMode == nullptr || pWorld == nullptr)
        return FALSE;
    // The drawing thread's flip reads the back buffer this draws into, and the corrections.
    CCriticalSectionGuard backBuffer(pMode->m_csBackBuffer);
    const BYTE nBrightness = pMode->m_nBrightnessCorrection;
    const BYTE nContrast = pMode->m_nGammaCorrection;
    pMode->m_nBrightnessCorrection = 0;
    pMode->m_nGammaCorrection = 0;
    pWorld->RenderScreenshotArea();
    BYTE* pImage = nullptr;
    DWORD nImage = 0;
    const BOOL bGrabbed = pMode->GrabScreenScaled(&pImage, CVIDORV_SURFACE_BACK,
                                                  g_rViewportLayout[VIEWPORT_LAYOUT_SCREENSHOT], &nImage,
                                                  SAVEIMAGES_SCREENSHOT_FACTOR) &&
                          pImage != nullptr;
    if (bGrabbed)
        aImage.assign(pImage, pImage + nImage);
    delete[] pImage;
    pMode->m_nBrightnessCorrection = nBrightness;
    pMode->m_nGammaCorrection = nContrast;
    // The area was drawn over the panels around the view: they are drawn again over it,
    // whatever the save that asked for the picture does next.
    pWorld->m_cUIManager.InvalidateRect(nullptr);
    return bGrabbed;
}

} // namespace

CString COrvGame::GetSaveImageStagingFolder() const
{
    return GetSaveDir() + SAVEIMAGES_STAGING + "\\";
}

int COrvGame::WriteSaveImages(const CString& sFolder)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    if (pApp == nullptr)
        return 0;
    CDimm& dimm = pApp->cDimm;
    int nWritten = 0;
    CGameArea* pArea = m_pVisibleArea;
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    std::vector<BYTE> aScreenshot;
    if (pArea != nullptr) {
        CCriticalSectionGuard lists(pArea->GetListLock());
        pArea->SetListManipulationThread(GetCurrentThreadId());
        CCriticalSectionGuard drawing(pArea->GetRenderLock());
        Sleep(SAVEIMAGES_SETTLE_MS);
        if (pWorld != nullptr) {
            CCriticalSectionGuard panels(pWorld->m_cUIManager.m_csLock);
            GrabScreenshot(*pApp, aScreenshot);
        }
        pArea->SetListManipulationThread(CGAMEAREA_NO_THREAD);
    }
    // A picture the disc cannot take whole is not left behind in part.
    auto writeWhole = [&](const CString& sName, const std::vector<BYTE>& aImage) {
        if (dimm.WriteFileToDirectory(sFolder, sName, aImage.data(), (DWORD)aImage.size()))
            return TRUE;
        LogPrintf("Save pictures: \"%s\" cannot be written into \"%s\"\n", sName.GetString(), sFolder.GetString());
        const CString sPath = dimm.ResolvePath(sFolder) + sName;
        if (GetFileAttributesA(sPath) != INVALID_FILE_ATTRIBUTES)
            DeleteFileA(sPath);
        return FALSE;
    };
    if (!aScreenshot.empty() && writeWhole(SAVEIMAGES_SCREENSHOT, aScreenshot))
        ++nWritten;
    // Numbered by the portraits written: an empty or unreadable slot leaves no gap.
    int nPortrait = 0;
    for (int nSlot = 0; nSlot < CORVGAME_MAXCHARACTERS; ++nSlot) {
        const LONG nId = m_aCharacterSlots[nSlot];
        CResRef portrait;
        std::vector<BYTE> aImage;
        if (nId == -1 || !ReadPortraitName(*this, nId, portrait) || !BuildCharacterPortrait(portrait, aImage))
            continue;
        if (!writeWhole(PortraitFileName(nPortrait), aImage))
            continue;
        ++nPortrait;
        ++nWritten;
    }
    return nWritten;
}

void COrvGame::SaveScreenshotAndPortraits()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    BOOL bCapture = FALSE;
    BOOL bMove = FALSE;
    CString sTarget;
    CString sStaging;
    // Another thread's capture is waited for, briefly, unless this thread holds the visible
    // area that capture needs; the request then stays for the next call.
    CGameArea* pVisible = m_pVisibleArea;
    const BOOL bHoldsArea = pVisible != nullptr && pVisible->GetListManipulationThreadId() == GetCurrentThreadId();
    for (DWORD nWaited = 0; !bHoldsArea && m_bSaveScreenshotWanted != 0 && nWaited < SAVEIMAGES_BUSY_WAIT_MS;
         ++nWaited) {
        {
            CCriticalSectionGuard guard(m_csSaveImages);
            if (!m_bSaveImagesBusy)
                break;
        }
        Sleep(1);
    }
    {
        CCriticalSectionGuard guard(m_csSaveImages);
        if (m_bSaveScreenshotWanted != 0 && pApp != nullptr && !m_bSaveImagesBusy) {
            sStaging = GetSaveImageStagingFolder();
            const CString sSaveFolder = m_sSaveImageFolder.IsEmpty() ? GetSaveDir() + m_sSaveGame + "\\"
                                                                     : m_sSaveImageFolder;
            const BOOL b3d = pApp->cVideo.Is3dAccelerated();
            m_bSaveScreenshotWanted = 0;
            // In the 3D mode the save path marks the pictures staged before the drawing path
            // has taken them; a finished save whose staging folder is empty takes them now,
            // straight into its folder, rather than move nothing.
            const BOOL bStaged = m_bSaveScreenshotTaken != 0 && HasStagedSaveImages(sStaging);
            if (m_bSaveScreenshotTaken != 0 && !bStaged)
                m_bSaveScreenshotTaken = 0;
            if (bStaged && m_nSaveScreenshotStep == 0) {
                bMove = TRUE;
                sTarget = sSaveFolder;
                m_bSaveScreenshotTaken = 0;
            } else {
                bCapture = TRUE;
                // Single player runs on a session of its own: only a multiplayer game, with a
                // provider chosen, writes straight into the save folder.
                if (!m_sSaveImageFolder.IsEmpty() && m_nSaveScreenshotStep == 0) {
                    sTarget = sSaveFolder;
                } else if (m_nSaveScreenshotStep == 0 && pApp->cNetwork.GetServiceProviderSelected()) {
                    sTarget = sSaveFolder;
                } else if (b3d && m_nSaveScreenshotStep != 0) {
                    sTarget = sSaveFolder;
                    m_nSaveScreenshotStep = 0;
                    m_bSaveScreenshotTaken = 0;
                } else {
                    sTarget = sStaging;
                    if (b3d)
                        m_bSaveScreenshotTaken = 1;
                }
            }
            if (sTarget == sSaveFolder)
                m_sSaveImageFolder.Empty();
            m_bSaveImagesBusy = TRUE;
        }
    }
    if (bMove)
        MoveStagedSaveImages(sStaging, sTarget);
    else if (bCapture)
        WriteSaveImages(sTarget);
    if (bMove || bCapture) {
        CCriticalSectionGuard guard(m_csSaveImages);
        m_bSaveImagesBusy = FALSE;
    }
    DeletePendingItems();
}

void COrvGame::StageSavePicturesNow()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    // A single-player game runs in a session of its own: only a provider chosen makes one
    // multiplayer.
    if (pApp == nullptr || pApp->cNetwork.GetServiceProviderSelected() || pApp->cVideo.Is3dAccelerated() ||
        m_bSaveScreenshotTaken != 0)
        return;
    {
        CCriticalSectionGuard guard(m_csSaveImages);
        m_bSaveScreenshotWanted = 1;
        m_nSaveScreenshotStep = 0;
    }
    SaveScreenshotAndPortraits();
    m_bSaveScreenshotTaken = 1;
}

void COrvGame::MoveStagedSaveImages(const CString& sStaging, const CString& sFolder)
{
    CDimm& dimm = g_pSarnic->cDimm;
    const CString sFrom = dimm.ResolvePath(sStaging);
    const CString sTo = dimm.ResolvePath(sFolder);
    // The staging folder is also the new game's save: its pictures are already in place.
    if (sFrom.CompareNoCase(sTo) == 0)
        return;
    const BOOL bFolder = (GetFileAttributesA(sTo) & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
                         GetFileAttributesA(sTo) != INVALID_FILE_ATTRIBUTES;
    for (const CString& sName : SaveImageNames()) {
        const CString sStaged = sFrom + sName;
        if (GetFileAttributesA(sStaged) == INVALID_FILE_ATTRIBUTES)
            continue;
        if (!bFolder || !CopyFileA(sStaged, sTo + sName, FALSE))
            LogPrintf("Save pictures: \"%s\" cannot be moved into \"%s\"\n", sName.GetString(), sTo.GetString());
        // Dropped even when the copy failed: a later save must not take this one's pictures.
        DeleteFileA(sStaged);
    }
}

void COrvGame::MoveSaveImageRequest(const CString& sFolderName)
{
    CCriticalSectionGuard guard(m_csSaveImages);
    if (!m_sSaveImageFolder.IsEmpty())
        m_sSaveImageFolder = GetSaveDir() + sFolderName + "\\";
}
