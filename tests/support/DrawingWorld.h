// DrawingWorld.h — the visible area of 20 x 15 tiles with its tile definition attached, a
// 640 x 480 viewport at the area's corner and every tile explored and seen, for creature
// drawing tests. Its creatures carry a recording animation and note their overlays and
// splash in one trace, in the order the frame asks for them.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Tarsen/projectiles/CParticleEmitter.h"
#include "Tarsen/res/CResWED.h"
#include "fixtures/AnimationWriter.h"
#include "fixtures/GameFileWriter.h"
#include "fixtures/ImageWriter.h"
#include "sarnic/video/CVidMode.h"
#include "support/SteppingAnimation.h"
#include "support/TestWorld.h"

// One call of the animation's Render, as the creature handed it over.
struct CDrawCall {
    POINT ptPos;
    DWORD dwFlags;
    COLORREF rgbTint;
    BOOL bDither;
    BOOL bOutOfSight;
    BYTE nTransVal;
};

// A figure of 20 x 40 pixels standing on its reference point (10, 35); its draws are noted.
class CRecordingAnimation : public CSteppingAnimation {
public:
    CRecordingAnimation(std::vector<std::string>& asTrace, std::vector<CDrawCall>& aCalls)
        : m_asTrace(asTrace), m_aCalls(aCalls)
    {
    }
    void GetCurrentFrameRect(RECT& rFrame, POINT& ptCenter, LONG) override
    {
        rFrame = RECT{0, 0, 20, 40};
        ptCenter = POINT{10, 35};
    }
    int Render(COrvanith*, CVidMode*, int, const RECT&, const POINT& ptPos, const POINT&, DWORD dwFlags,
               COLORREF rgbTint, const RECT&, BOOL bAlternateFill, BOOL bOutline, LONG, BYTE nTransVal) override
    {
        m_asTrace.push_back("body " + std::to_string(ptPos.x) + "," + std::to_string(ptPos.y));
        m_aCalls.push_back(CDrawCall{ptPos, dwFlags, rgbTint, bAlternateFill, bOutline, nTransVal});
        return 1;
    }
    std::vector<std::string>& m_asTrace;
    std::vector<CDrawCall>& m_aCalls;
};

// A creature whose overlays and splash are noted instead of drawn.
class CRecordingSprite : public CGameSprite {
public:
    explicit CRecordingSprite(std::vector<std::string>& asTrace) : m_asTrace(asTrace) {}
    int RenderSpellStateOverlay(CVidMode*, int, CVidCell* pCell, const CRenderFlags& flags) override
    {
        std::string s = "overlay " + std::to_string(pCell - m_overlayCells);
        if (flags.itsBlendFlag == 0)
            s += " unblended " + std::to_string(flags.itsTransparency);
        m_asTrace.push_back(s);
        return 1;
    }
    void RenderSplash(CVidMode*, int) override { m_asTrace.push_back("splash"); }
    std::vector<std::string>& m_asTrace;
};

// An emitter that notes its draws in the trace, by its direction, and lives while either of
// its two counters lasts, each spending one a tick.
class CRecordingParticle : public CParticleEmitter {
public:
    CRecordingParticle(std::vector<std::string>& asTrace, BYTE nDirection, WORD nFirst, WORD nSecond = 0)
        : CParticleEmitter(nDirection), m_asTrace(asTrace)
    {
        m_anEmission[0] = nFirst;
        m_anEmission[1] = nSecond;
    }
    BOOL IsActive() const override { return m_anEmission[0] != 0 || m_anEmission[1] != 0; }
    BOOL Update() override
    {
        ++m_nUpdates;
        for (WORD& n : m_anEmission)
            if (n > 0)
                --n;
        return IsActive();
    }
    void Render(CVidMode*, int nSurface) override
    {
        m_asTrace.push_back("particle " + std::to_string(GetDirection()));
        ++m_nRenders;
        m_nRenderSurface = nSurface;
    }
    std::vector<std::string>& m_asTrace;
    WORD m_anEmission[2] = {0, 0};
    int m_nUpdates = 0;
    int m_nRenders = 0;
    int m_nRenderSurface = -1;
};

// A video mode that notes the ellipses and reticles it is asked for instead of drawing them.
class CRecordingVidMode : public CVidMode {
public:
    BOOL DrawEllipse(const POINT& ptCentre, const SIZE& axis, const RECT&, COLORREF rgb) override
    {
        m_asShapes.push_back("ellipse " + std::to_string(ptCentre.x) + "," + std::to_string(ptCentre.y) + " " +
                             std::to_string(axis.cx) + "x" + std::to_string(axis.cy));
        m_aColors.push_back(rgb);
        return TRUE;
    }
    BOOL DrawRecticle(const CVidRecticleDesc& desc, const RECT&, COLORREF rgb) override
    {
        m_asShapes.push_back("reticle " + std::to_string(desc.x) + "," + std::to_string(desc.y) + " " +
                             std::to_string(desc.xAxis) + "x" + std::to_string(desc.yAxis) + " phase " +
                             std::to_string(desc.nGapX));
        m_aColors.push_back(rgb);
        return TRUE;
    }
    std::vector<std::string> m_asShapes;
    std::vector<COLORREF> m_aColors;
};

class CDrawingWorld {
public:
    static constexpr LONG AREA_WIDTH = 1280;
    static constexpr LONG AREA_HEIGHT = 960;

    // Cells of the animation writer to add to the folder, besides the area's.
    explicit CDrawingWorld(const std::vector<fixtures::AnimationCells>& aCells = {})
    {
        for (const fixtures::AnimationCells& cells : aCells)
            for (const auto& file : fixtures::WriteAnimationCells(cells))
                EXPECT_TRUE(m_world.Resources().Add(file.first, file.second));
        fixtures::Palette palette(256, 0);
        EXPECT_TRUE(m_world.Resources().Add(
            "AR0100.TIS", fixtures::WriteTileSet({fixtures::WriteTile(palette, std::vector<uint8_t>(64 * 64, 1))})));
        EXPECT_TRUE(m_world.Resources().Add(
            "AR0100.WED", fixtures::WriteTileDefinition(fixtures::SingleLayer(fixtures::PlainLayer(20, 15, "AR0100")))));
        EXPECT_TRUE(m_world.Resources().Load());
        m_pArea = m_world.AddArea("AR0100", AREA_WIDTH, AREA_HEIGHT, true);
        m_pWED = dynamic_cast<CResWED*>(m_world.App().cDimm.GetResObject(CResRef("AR0100"), 1001, FALSE));
        EXPECT_NE(m_pWED, nullptr);
        if (m_pWED != nullptr) {
            EXPECT_EQ(m_pArea->m_cViewport.AttachWED(m_pWED, 0, 1), 1);
            EXPECT_EQ(m_pArea->m_cViewport.SetViewportRect(RECT{0, 0, 640, 480}), 1);
        }
        m_world.Reveal(m_pArea);
        m_world.SetClock(1000, true);
    }
    ~CDrawingWorld()
    {
        if (m_pArea != nullptr)
            m_pArea->m_cViewport.DetachWED();
        if (m_pWED != nullptr)
            m_world.App().cDimm.ReleaseResObject(m_pWED);
    }
    // A creature in sight at the point with the recording animation.
    CRecordingSprite& Add(BYTE nAllegiance = 128, POINT pos = {300, 200})
    {
        CRecordingSprite* pSprite = new CRecordingSprite(m_asTrace);
        m_world.Place(pSprite, m_pArea, pos, CAIObjectType(nAllegiance, 2, 1));
        pSprite->m_animation.reset(new CRecordingAnimation(m_asTrace, m_aCalls));
        pSprite->m_baseStats.SetU16(CCreatureFileBaseStats::ANIMATION_ID, 0x6000);
        pSprite->m_nSeenCounter = 32;
        pSprite->m_lastPosition = pos;
        return *pSprite;
    }
    // Names a cell's resource as the creature's construction does.
    static void Name(CVidCell& cell, const char* pszName)
    {
        cell.m_cResCell.SetResRef(CResRef(pszName), TRUE, FALSE);
        cell.m_cResBAH.SetResRef(CResRef(pszName), TRUE, FALSE);
    }
    void Draw(CGameSprite& sprite)
    {
        m_asTrace.clear();
        m_aCalls.clear();
        sprite.Render(m_pArea, &m_mode, CVIDORV_SURFACE_BACK);
    }

    // The queued messages of one class.
    std::vector<std::string> MessagesOf(const std::string& sClass) const
    {
        std::vector<std::string> asFound;
        for (const std::string& s : m_world.Messages())
            if (s.rfind(sClass + " ", 0) == 0)
                asFound.push_back(s);
        return asFound;
    }

    CTestWorld m_world;
    CGameArea* m_pArea = nullptr;
    CResWED* m_pWED = nullptr;
    CVidMode m_mode;
    std::vector<std::string> m_asTrace;
    std::vector<CDrawCall> m_aCalls;
};

// Colour bytes of the transient pieces in tests.
inline const BYTE g_aPieceColors[7] = {1, 2, 3, 4, 5, 6, 7};

// The objects of kind T in the area's lists, after the area's sort.
template <class T> std::vector<T*> PiecesInArea(CDrawingWorld& w)
{
    w.m_pArea->SortVertLists();
    std::vector<T*> aFound;
    for (BYTE nList = 0; nList < CGameArea::LIST_COUNT; ++nList) {
        CPtrList& list = w.m_pArea->GetVertList(nList);
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
            if (T* p = w.m_world.Get<T>((LONG)(intptr_t)list.GetNext(pos)))
                aFound.push_back(p);
    }
    return aFound;
}

// The open search map with one cell of the terrain code (a hex digit) under the point.
inline void SetOneTerrain(CDrawingWorld& w, LONG x, LONG y, char chCode)
{
    fixtures::MapGrid grid = fixtures::OpenFieldGrid(80, 80);
    grid[(size_t)(y / 12)][(size_t)(x / 16)] = chCode;
    ASSERT_TRUE(w.m_world.AddSearchMap(w.m_pArea, grid));
}
