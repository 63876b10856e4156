// NotesFixture.h — the map notes' marker animation "FLAG1" (eight sequences, one per colour,
// each a single 10 x 8 frame of its own palette index), a "GUIMAP" whose map control has the
// given size, and a world whose map screen shows it, for the tests and the fuzzer of the notes.
#pragma once
#include <memory>

#include "Tarsen/screens/map/CScreenMap.h"
#include "fixtures/ImageWriter.h"
#include "fixtures/PanelWriter.h"
#include "support/TestWorld.h"

constexpr int NOTESFIXTURE_CELL_WIDTH = 10;
constexpr int NOTESFIXTURE_CELL_HEIGHT = 8;

// nSequences below 8: a cell set that lacks the later colours.
inline fixtures::Bytes FlagMarkerCell(int nSequences = 8)
{
    fixtures::BamLayout layout;
    layout.aPalette.assign(256, 0x000000);
    layout.aPalette[0] = 0x00FF00; // the transparent key
    for (int s = 0; s < nSequences; ++s) {
        layout.aPalette[(size_t)s + 1] = 0x202020u * (uint32_t)(s + 1);
        fixtures::BamFrame frame;
        frame.nWidth = NOTESFIXTURE_CELL_WIDTH;
        frame.nHeight = NOTESFIXTURE_CELL_HEIGHT;
        frame.aPixels.assign((size_t)NOTESFIXTURE_CELL_WIDTH * NOTESFIXTURE_CELL_HEIGHT, (uint8_t)(s + 1));
        layout.aFrames.push_back(frame);
        layout.aCycles.push_back({(uint16_t)s});
    }
    return fixtures::WriteBam(layout);
}

// A "GUIMAP" of the main panel alone: the map control (2) of nWidth x nHeight at (10, 20).
inline fixtures::Bytes MapPanelFile(LONG nWidth, LONG nHeight)
{
    const std::string sText = "panel 2 0 0 800 600\nbutton 2 10 20 " + std::to_string(nWidth) + " " +
                              std::to_string(nHeight) + " - 0 0 0 0\n";
    fixtures::PanelFile file;
    fixtures::ParsePanelDescription(sText, file);
    return fixtures::WritePanelFile(file);
}

// The world's resources hold "FLAG1"; its map screen shows a map of nWidth x nHeight pixels
// (0 x 0: no map) and is the application's map screen while the fixture lives.
class CNotesWorld {
public:
    explicit CNotesWorld(LONG nMapWidth = 250, LONG nMapHeight = 160)
    {
        m_world.Resources().Add("FLAG1.BAM", FlagMarkerCell());
        if (nMapWidth > 0 && nMapHeight > 0)
            m_world.Resources().Add("GUIMAP.SNU", MapPanelFile(nMapWidth, nMapHeight));
        m_world.Resources().Load();
        m_pScreen = std::make_unique<CScreenMap>();
        m_world.App().m_pScreenMap = m_pScreen.get();
        m_pScreen->OnGameInit();
    }
    ~CNotesWorld()
    {
        m_world.App().m_pActiveEngine = nullptr;
        m_world.App().m_pScreenMap = nullptr;
    }
    CTestWorld& World() { return m_world; }
    CScreenMap& Map() { return *m_pScreen; }

private:
    CTestWorld m_world;
    std::unique_ptr<CScreenMap> m_pScreen;
};
