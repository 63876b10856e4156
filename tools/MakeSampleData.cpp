// Makes the sample data set from the readable sources in tools/sample:
//   MakeSampleData <source folder> <destination folder>
// The key file is written from Sarnic.manifest, override files are copied as they are,
// scripts/<NAME>.script become compiled scripts override/<NAME>.BCS (aiscripts/<NAME>.script
// the player's AI scripts scripts/<NAME>.BS), dialogs/<NAME>.dialog
// dialogue files override/<NAME>.DLG (with the creature file DIALOGVU.CRE of the substitute
// speaker; the spawned WOLF.CRE, the starting area's mage MAGE.CRE, the new characters'
// template CHARBASE.CRE and the console's test creatures QUORL.CRE and QUORL2.CRE beside it),
// items.txt's items, spells, stores and bags their files in override/, the
// manifest's archives are built from archives/<NAME>.<extension or type number> (resources
// without a source get empty entries; panel files come from <NAME>.panels, waves from
// <NAME>.tone, areas, their tile definitions, tile sets and ground maps from <NAME>.area,
// .wed, .tiles and .map; the last archive is written compressed), the music folder's songs are copied
// and its sections written from music.txt, and the settings file is copied only when the
// destination has none (the game writes it back); an existing one gets the hard-disc alias
// the archives need when it lacks one; the settings editor's language file is copied; the
// introduction movie override/INTRO.mve is written by the movie writer.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/SampleSettings.h"
#include "fixtures/SaveFolderWriter.h"
#include "fixtures/CharacterWriter.h"
#include "fixtures/GameImageWriter.h"
#include "fixtures/WorldMapWriter.h"
#include "fixtures/SampleOverrideNames.h"
#include "fixtures/CreatureWriter.h"
#include "fixtures/AreaWriter.h"
#include "fixtures/BiffWriter.h"
#include "fixtures/CreatureWriter.h"
#include "fixtures/DialogWriter.h"
#include "fixtures/GameFileWriter.h"
#include "fixtures/FontWriter.h"
#include "fixtures/ImageWriter.h"
#include "fixtures/KeyFileWriter.h"
#include "fixtures/MapWriter.h"
#include "fixtures/MovieFileWriter.h"
#include "fixtures/MusicWriter.h"
#include "fixtures/ScriptWriter.h"
#include "fixtures/TlkWriter.h"
#include "fixtures/PanelWriter.h"
#include "fixtures/AcmWriter.h"
#include "fixtures/AnimationWriter.h"
#include "fixtures/WaveWriter.h"

namespace fs = std::filesystem;

namespace {

// Extensions of the sample's readable sources; any other type is named by its number.
const std::map<uint16_t, std::string> s_mapExtensions = {{1012, "2DA"}};

std::string SourceName(const fixtures::KeyResource& resource)
{
    auto it = s_mapExtensions.find(resource.nType);
    return resource.sName + "." + (it != s_mapExtensions.end() ? it->second : std::to_string(resource.nType));
}

bool ReadBytes(const fs::path& path, fixtures::Bytes& data)
{
    std::string sText;
    if (!fixtures::ReadTextFile(path.string(), sText))
        return false;
    data.assign(sText.begin(), sText.end());
    return true;
}

// A wave from its one-line description in archives/<NAME>.tone:
//   riff|wavc <rate> <channels> <frequency in Hz> <milliseconds> <amplitude>
// "wavc" compresses the tone losslessly. An empty result is an error, named on stderr.
fixtures::Bytes ToneWave(const fs::path& path, const std::string& sText)
{
    std::istringstream fields(sText.substr(0, sText.find('#')));
    std::string sKind;
    uint32_t nRate = 0, nChannels = 0, nMilliseconds = 0;
    double dFrequency = 0;
    int nAmplitude = 0;
    fields >> sKind >> nRate >> nChannels >> dFrequency >> nMilliseconds >> nAmplitude;
    if (!fields || (sKind != "riff" && sKind != "wavc") || nRate < 1000 || nRate > 65535 || nChannels < 1 ||
        nChannels > 2 || nMilliseconds == 0 || nMilliseconds > 60000 || nAmplitude <= 0 || nAmplitude > 32767) {
        std::cerr << path.string() << ": want riff|wavc <rate> <channels> <hz> <ms> <amplitude>\n";
        return {};
    }
    fixtures::WaveSine sine;
    sine.nChannels = (uint16_t)nChannels;
    sine.nRate = nRate;
    sine.nFrames = (uint32_t)((uint64_t)nRate * nMilliseconds / 1000);
    sine.dFrequency = dFrequency;
    sine.nAmplitude = (int16_t)nAmplitude;
    if (sKind == "riff")
        return fixtures::WriteRiffWave(sine);
    std::vector<int16_t> aSamples = fixtures::SamplesFromBytes(fixtures::MakeSineSamples(sine));
    return fixtures::WriteWavcWave(sine, fixtures::WriteLosslessAcm(aSamples, sine.nChannels, (uint16_t)nRate, 256));
}

// One tile as fixtures::WriteTile writes it: a 1024-byte palette and 64 x 64 indices.
constexpr uint32_t TILE_BYTES = 1024 + 64 * 64;

// nTiles tiles of 64 x 64: index 1 the colour, 2 a darker shade; tile i a checker of squares of
// i mod nPatterns + 2 pixels (nPatterns 0: as many as tiles). Empty for a count outside 1..1024
// or a pattern count outside 0..64.
// The walls checker tiles may show: the cells of terrain code 0 of a ground map, and faces
// (rectangles in pixels of the area) that rise above them, drawn in stone (index 3) with its
// joints (index 4). Tile n lies at cell n of a layer nTilesAcross wide.
struct StoneWalls {
    fixtures::MapGrid grid;
    int nTilesAcross = 0;
    uint32_t rgb = 0;
    std::vector<std::array<int, 4>> aFaces; // left, top, right, bottom (exclusive)
};

bool IsStone(const StoneWalls& walls, int x, int y)
{
    for (const std::array<int, 4>& face : walls.aFaces)
        if (x >= face[0] && y >= face[1] && x < face[2] && y < face[3])
            return true;
    const size_t nRow = (size_t)(y / 12), nColumn = (size_t)(x / 16);
    return nRow < walls.grid.size() && nColumn < walls.grid[nRow].size() && walls.grid[nRow][nColumn] == '0';
}

std::vector<fixtures::Bytes> CheckerTiles(int nTiles, int r, int g, int b, int nPatterns = 0,
                                          const StoneWalls* pWalls = nullptr)
{
    if (nTiles <= 0 || nTiles > 1024 || nPatterns < 0 || nPatterns > 64 || (nPatterns == 0 && nTiles > 64))
        return {};
    if (nPatterns == 0)
        nPatterns = nTiles;
    fixtures::Palette aPalette(256, 0);
    aPalette[0] = 0x00FF00;
    aPalette[1] = ((uint32_t)r << 16) | ((uint32_t)g << 8) | (uint32_t)b;
    aPalette[2] = ((uint32_t)(r / 2) << 16) | ((uint32_t)(g / 2) << 8) | (uint32_t)(b / 2);
    if (pWalls != nullptr) {
        aPalette[3] = pWalls->rgb;
        aPalette[4] = (pWalls->rgb >> 1) & 0x7F7F7F;
    }
    std::vector<fixtures::Bytes> aTiles;
    for (int t = 0; t < nTiles; ++t) {
        const int nSquare = t % nPatterns + 2;
        std::vector<uint8_t> aPixels;
        for (int py = 0; py < 64; ++py)
            for (int px = 0; px < 64; ++px) {
                const int x = pWalls != nullptr ? t % std::max(pWalls->nTilesAcross, 1) * 64 + px : 0;
                const int y = pWalls != nullptr ? t / std::max(pWalls->nTilesAcross, 1) * 64 + py : 0;
                if (pWalls != nullptr && IsStone(*pWalls, x, y)) {
                    // Courses 12 pixels high, their stones 16 long, each course offset by half.
                    const bool bJoint = y % 12 == 0 || (x + (y / 12 % 2) * 8) % 16 == 0;
                    aPixels.push_back(bJoint ? 4 : 3);
                } else {
                    aPixels.push_back((uint8_t)(((px / nSquare + py / nSquare) & 1) + 1));
                }
            }
        aTiles.push_back(fixtures::WriteTile(aPalette, aPixels));
    }
    return aTiles;
}

// The wall groups of 640 x 480 pixels over the base layer (64-pixel cells), each listing the
// walls whose vertices' bounds meet it.
std::vector<std::vector<uint16_t>> WallGroups(const fixtures::TileDefinition& def)
{
    const int nAcross = (def.aLayers[0].nWidth * 64 + 639) / 640, nDown = (def.aLayers[0].nHeight * 64 + 479) / 480;
    std::vector<std::vector<uint16_t>> aGroups((size_t)(nAcross * nDown));
    for (size_t w = 0; w < def.aWalls.size(); ++w) {
        int nMinX = 0xFFFF, nMaxX = 0, nMinY = 0xFFFF, nMaxY = 0;
        for (const auto& vertex : def.aWalls[w].aVertices) {
            nMinX = std::min<int>(nMinX, vertex.first);
            nMaxX = std::max<int>(nMaxX, vertex.first);
            nMinY = std::min<int>(nMinY, vertex.second);
            nMaxY = std::max<int>(nMaxY, vertex.second);
        }
        for (int gy = nMinY / 480; gy <= nMaxY / 480 && gy < nDown; ++gy)
            for (int gx = nMinX / 640; gx <= nMaxX / 640 && gx < nAcross; ++gx)
                aGroups[(size_t)(gy * nAcross + gx)].push_back((uint16_t)w);
    }
    return aGroups;
}

// A tile definition from its lines:
//   layer <width> <height> <tile set> <tiles>   the base layer: cell n shows tile n mod <tiles>
//   water <tile set> <frames> <x> <y> <width> <height>   those cells of the base layer lie
//                                                        over one water cell of <frames> tiles
//   door <entry> <tile> <column>,<row> ...   a door entry over those base cells, which show
//                                            <tile> in its secondary state
//   wall <flags in hex> <x>,<y> ...   a wall polygon in pixels of the area (flags as the
//                                     polygon's: 1 hides only what stands behind its base
//                                     line, 4 the first two vertices are that line alone)
// Older sources give only the sizes ("overlay <width> <height>", "doors <count>"). False,
// with the line on stderr, for a line it cannot read.
bool TileDefinitionFromText(const std::string& sName, const std::string& sText, fixtures::Bytes& data)
{
    fixtures::WedFile wed;
    fixtures::TileDefinition def;
    std::istringstream lines(sText);
    std::string sLine;
    while (std::getline(lines, sLine)) {
        std::istringstream fields(sLine.substr(0, sLine.find('#')));
        std::string sKind, sSet;
        uint32_t a = 0, b = 0, n = 0, x = 0, y = 0;
        if (!(fields >> sKind))
            continue;
        bool bOk = false;
        if (sKind == "overlay" && fields >> a >> b && a > 0 && b > 0 && a <= 0xFFFF && b <= 0xFFFF) {
            wed.aOverlays.push_back({(uint16_t)a, (uint16_t)b});
            bOk = true;
        } else if (sKind == "doors" && fields >> a) {
            wed.nDoors = a;
            bOk = true;
        } else if (sKind == "layer" && def.aLayers.empty() && fields >> a >> b >> sSet >> n && a > 0 && b > 0 &&
                   a * b <= 0xFFFF && n > 0 && sSet.size() <= 8) {
            fixtures::WedLayer base = fixtures::PlainLayer((uint16_t)a, (uint16_t)b, sSet);
            for (size_t i = 0; i < base.aTileIndices.size(); ++i)
                base.aTileIndices[i] = (uint16_t)(i % n);
            def.aLayers.push_back(base);
            bOk = true;
        } else if (sKind == "water" && def.aLayers.size() == 1 && fields >> sSet >> n >> x >> y >> a >> b && n > 0 &&
                   n <= 0xFFFF && sSet.size() <= 8) {
            fixtures::WedLayer& base = def.aLayers[0];
            for (uint32_t row = y; row < y + b && row < base.nHeight; ++row)
                for (uint32_t column = x; column < x + a && column < base.nWidth; ++column)
                    base.aCells[(size_t)(row * base.nWidth + column)].nMask = 0x02;
            fixtures::WedLayer water{1, 1, sSet, {fixtures::WedCellEntry{0, (uint16_t)n, -1, 0, 2, 0}}, {}};
            for (uint32_t i = 0; i < n; ++i)
                water.aTileIndices.push_back((uint16_t)i);
            def.aLayers.push_back(water);
            bOk = true;
        } else if (sKind == "door" && !def.aLayers.empty() && fields >> sSet >> n && sSet.size() <= 8 && n <= 0x7FFF) {
            fixtures::WedLayer& base = def.aLayers[0];
            fixtures::WedDoorEntry door{sSet, 0, {}, {}, {}};
            std::string sCell;
            bOk = true;
            while (bOk && fields >> sCell) {
                char cComma = 0;
                std::istringstream cell(sCell);
                bOk = cell >> x >> cComma >> y && cComma == ',' && x < base.nWidth && y < base.nHeight;
                if (bOk) {
                    const uint16_t nCell = (uint16_t)(y * base.nWidth + x);
                    base.aCells[nCell].nSecondary = (int16_t)n;
                    door.aCells.push_back(nCell);
                }
            }
            def.aDoors.push_back(door);
        } else if (sKind == "wall" && !def.aLayers.empty() && fields >> std::hex >> n >> std::dec && n <= 0xFF) {
            fixtures::WedWall wall;
            wall.nFlags = (uint8_t)n;
            std::string sVertex;
            bOk = true;
            while (bOk && fields >> sVertex) {
                char cComma = 0;
                std::istringstream vertex(sVertex);
                bOk = vertex >> x >> cComma >> y && cComma == ',' && x <= 0xFFFF && y <= 0xFFFF;
                wall.aVertices.push_back({(uint16_t)x, (uint16_t)y});
            }
            bOk = bOk && wall.aVertices.size() >= 3;
            def.aWalls.push_back(wall);
        }
        if (!bOk) {
            std::cerr << sName << ".wed: bad line \"" << sLine << "\"\n";
            return false;
        }
    }
    if (!def.aWalls.empty())
        def.aWallGroups = WallGroups(def);
    data = def.aLayers.empty() ? fixtures::WriteWedFile(wed) : fixtures::WriteTileDefinition(def);
    return true;
}

// An area's resources from their readable sources in archives/: <NAME>.area (the area
// writer's text), <NAME>.wed (lines "overlay <width> <height>" in tiles, "doors <count>"; or
// "layer", "water" and "door" lines of a tile definition), <NAME>.tiles (a line "tiles <count>
// <red> <green> <blue> [<patterns>]": the checker tiles of CheckerTiles) and <NAME>.map, a
// ground map: a grid of one character per cell in the map writer's text (its first line
// "bits <4|8|24>"), or one colour: "<bits> <width> <height> <index> <0xRRGGBB>",
// the index filling every pixel and its palette entry that colour. False with a reason on
// stderr; data stay empty when the resource has no such source.
bool AreaResource(const fs::path& source, const fixtures::KeyResource& resource, fixtures::Bytes& data)
{
    const fs::path folder = source / "archives";
    std::string sText, sError;
    if (resource.nType == 1010 && fixtures::ReadTextFile((folder / (resource.sName + ".area")).string(), sText)) {
        fixtures::AreaFile area;
        if (!fixtures::ParseAreaText(sText, area, &sError)) {
            std::cerr << resource.sName << ".area: " << sError << "\n";
            return false;
        }
        data = fixtures::WriteAreaFile(area);
    } else if (resource.nType == 1001 && fixtures::ReadTextFile((folder / (resource.sName + ".wed")).string(), sText)) {
        if (!TileDefinitionFromText(resource.sName, sText, data))
            return false;
    } else if (resource.nType == 1003 && fixtures::ReadTextFile((folder / (resource.sName + ".tiles")).string(), sText)) {
        // The first line that holds more than a comment.
        std::istringstream lines(sText);
        std::string sLine, sKind;
        while (std::getline(lines, sLine) && sLine.substr(0, sLine.find('#')).find_first_not_of(" \t\r") == std::string::npos) {
        }
        std::istringstream fields(sLine.substr(0, sLine.find('#')));
        int nTiles = 0, r = 0, g = 0, b = 0, nPatterns = 0;
        fields >> sKind >> nTiles >> r >> g >> b;
        const bool bRead = (bool)fields;
        if (bRead && !(fields >> nPatterns))
            nPatterns = 0;
        // Further lines: "walls <ground map> <tiles across> <red> <green> <blue>" and any number
        // of "face <left> <top> <right> <bottom>".
        StoneWalls walls;
        bool bWalls = false;
        while (std::getline(lines, sLine)) {
            std::istringstream more(sLine.substr(0, sLine.find('#')));
            std::string sMore, sMap, sMapText;
            if (!(more >> sMore))
                continue;
            std::array<int, 4> face{};
            fixtures::MapLayout map;
            int wr = 0, wg = 0, wb = 0;
            if (sMore == "walls" && more >> sMap >> walls.nTilesAcross >> wr >> wg >> wb && walls.nTilesAcross > 0 &&
                fixtures::ReadTextFile((folder / (sMap + ".map")).string(), sMapText) &&
                fixtures::ParseMapText(sMapText, map, &sError)) {
                walls.grid = map.grid;
                walls.rgb = ((uint32_t)(wr & 0xFF) << 16) | ((uint32_t)(wg & 0xFF) << 8) | (uint32_t)(wb & 0xFF);
                bWalls = true;
            } else if (sMore == "face" && more >> face[0] >> face[1] >> face[2] >> face[3]) {
                walls.aFaces.push_back(face);
            } else {
                std::cerr << resource.sName << ".tiles: bad line \"" << sLine << "\"\n";
                return false;
            }
        }
        const std::vector<fixtures::Bytes> aTiles = CheckerTiles(nTiles, r, g, b, nPatterns, bWalls ? &walls : nullptr);
        if (!bRead || sKind != "tiles" || aTiles.empty()) {
            std::cerr << resource.sName
                      << ".tiles: want tiles <count 1-64, or 1-1024 with patterns> <red> <green> <blue> [<patterns 1-64>]\n";
            return false;
        }
        data.clear();
        for (const fixtures::Bytes& tile : aTiles)
            data.insert(data.end(), tile.begin(), tile.end());
    } else if (resource.nType == 1 && fixtures::ReadTextFile((folder / (resource.sName + ".map")).string(), sText)) {
        fixtures::MapLayout map;
        if (sText.find("\nbits ") != std::string::npos || sText.rfind("bits ", 0) == 0) {
            if (!fixtures::ParseMapText(sText, map, &sError)) {
                std::cerr << resource.sName << ".map: " << sError << "\n";
                return false;
            }
            data = fixtures::WriteMap(map);
            return true;
        }
        // The first line that holds more than a comment.
        std::istringstream lines(sText);
        std::string sLine;
        while (std::getline(lines, sLine)) {
            sLine = sLine.substr(0, sLine.find('#'));
            if (sLine.find_first_not_of(" \t\r") != std::string::npos)
                break;
        }
        std::istringstream fields(sLine);
        int nBits = 0, nWidth = 0, nHeight = 0, nIndex = 0;
        std::string sColour;
        fields >> nBits >> nWidth >> nHeight >> nIndex >> sColour;
        if (!fields || (nBits != 4 && nBits != 8) || nWidth <= 0 || nHeight <= 0 || nWidth > 4096 ||
            nHeight > 4096 || nIndex < 0 || nIndex >= (1 << nBits)) {
            std::cerr << resource.sName << ".map: want <4|8> <width> <height> <index> <0xRRGGBB>\n";
            return false;
        }
        fixtures::BmpLayout layout;
        layout.nBitCount = nBits;
        layout.grid = {nWidth, nHeight, 1, std::vector<uint8_t>((size_t)nWidth * nHeight, (uint8_t)nIndex)};
        layout.aPalette = fixtures::RampPalette();
        layout.aPalette.resize((size_t)1 << nBits);
        layout.aPalette[(size_t)nIndex] = (uint32_t)std::stoul(sColour, nullptr, 16) & 0xFFFFFF;
        data = fixtures::WriteBmp(layout);
    }
    return true;
}

// Writes every archive of the manifest and records its size there for the key file.
bool WriteArchives(const fs::path& source, const fs::path& dest, fixtures::KeyManifest& manifest)
{
    for (uint32_t a = 0; a < manifest.aArchives.size(); ++a) {
        fixtures::BiffManifest archive;
        for (const fixtures::KeyResource& resource : manifest.aResources) {
            if ((resource.nLocator >> 20) != a)
                continue;
            uint32_t nFile = resource.nLocator & 0x3FFF;
            uint32_t nSet = (resource.nLocator >> 14) & 0x3F;
            fixtures::Bytes data;
            ReadBytes(source / "archives" / SourceName(resource), data);
            // Panel files are described in text (archives/<NAME>.panels) and written by the panel writer.
            std::string sPanels, sPanelError;
            fixtures::PanelFile panels;
            if (resource.nType == 1002 &&
                fixtures::ReadTextFile((source / "archives" / (resource.sName + ".panels")).string(), sPanels)) {
                if (!fixtures::ParsePanelDescription(sPanels, panels, &sPanelError)) {
                    std::cerr << resource.sName << ".panels: " << sPanelError << "\n";
                    return false;
                }
                data = fixtures::WritePanelFile(panels);
            }
            std::string sTone;
            fs::path tone = source / "archives" / (resource.sName + ".tone");
            if (resource.nType == 4 && fixtures::ReadTextFile(tone.string(), sTone)) {
                data = ToneWave(tone, sTone);
                if (data.empty())
                    return false;
            }
            if (!AreaResource(source, resource, data))
                return false;
            if (nSet != 0) {
                if (archive.aTileSets.size() < nSet)
                    archive.aTileSets.resize(nSet);
                fixtures::BiffTileSet& set = archive.aTileSets[nSet - 1];
                // Tile sets from <NAME>.tiles are whole tiles, one after another.
                const uint32_t nTileBytes = TILE_BYTES;
                const bool bTiles = resource.nType == 1003 && !data.empty() && data.size() % nTileBytes == 0;
                set = {resource.nLocator, resource.nType, bTiles ? nTileBytes : (uint32_t)data.size(),
                       bTiles ? (uint32_t)(data.size() / nTileBytes) : (data.empty() ? 0u : 1u), data};
                continue;
            }
            if (archive.aFiles.size() <= nFile)
                archive.aFiles.resize(nFile + 1);
            archive.aFiles[nFile] = {resource.nLocator, resource.nType, data};
        }
        for (uint32_t i = 0; i < archive.aFiles.size(); ++i)
            archive.aFiles[i].nLocator = (a << 20) | i;
        fixtures::Bytes biff = fixtures::WriteBiff(archive);
        manifest.aArchives[a].nSize = (uint32_t)biff.size();
        std::string sName = manifest.aArchives[a].sName;
        for (char& c : sName)
            if (c == '\\')
                c = '/';
        fs::path path = dest / sName;
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        bool bCompressed = a + 1 == manifest.aArchives.size();
        if (!fixtures::WriteFile(path.string(), bCompressed ? fixtures::WriteBifc(biff, 4096) : biff)) {
            std::cerr << "cannot write " << path << "\n";
            return false;
        }
    }
    return true;
}


// Writes images/<NAME>.pgm as a cell set of one frame (index 0 transparent, grey levels up
// to the image's maximum) and images/<NAME>.ppm as a 24-bit bitmap, into the override folder.
bool WriteImages(const fs::path& source, const fs::path& dest)
{
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(source / "images", ec)) {
        std::string sText, sError;
        fixtures::PixelGrid grid;
        if (!fixtures::ReadTextFile(entry.path().string(), sText) || !fixtures::ParsePnm(sText, grid, &sError)) {
            std::cerr << entry.path() << ": " << (sError.empty() ? "cannot be read" : sError) << "\n";
            return false;
        }
        fs::path out = dest / "override" / entry.path().stem();
        fixtures::Bytes data;
        if (grid.nChannels == 3) {
            fixtures::BmpLayout layout;
            layout.nBitCount = 24;
            layout.grid = grid;
            data = fixtures::WriteBmp(layout);
            out += ".BMP";
        } else {
            fixtures::BamLayout layout;
            layout.nTransparent = 0;
            for (uint32_t i = 0; i < 256; ++i) {
                uint32_t nGrey = i < 4 ? i * 85 : 255;
                layout.aPalette.push_back((nGrey << 16) | (nGrey << 8) | nGrey);
            }
            layout.aFrames.push_back({grid.nWidth, grid.nHeight, 0, 0, grid.aPixels, true});
            layout.aCycles = {{0}};
            data = fixtures::WriteBam(layout);
            out += ".BAM";
        }
        if (!fixtures::WriteFile(out.string(), data)) {
            std::cerr << "cannot write " << out << "\n";
            return false;
        }
    }
    return true;
}

// The cell set and its geometry table into the override folder.
bool WriteCellAndHeader(const fs::path& dest, const std::string& sName, const fixtures::BamLayout& layout)
{
    fixtures::BamLayout header = layout;
    header.sSignature = "BAH ";
    if (!fixtures::WriteFile((dest / "override" / (sName + ".BAM")).string(), fixtures::WriteBam(layout)) ||
        !fixtures::WriteFile((dest / "override" / (sName + ".BAH")).string(), fixtures::WriteBam(header))) {
        std::cerr << "cannot write " << sName << "\n";
        return false;
    }
    return true;
}

// The scroll arrows: in sequence s a wedge from the centre towards direction s (0 up, then
// clockwise by eighths); frame 1 reaches one pixel further.
fixtures::BamLayout ArrowCells(int nSize, uint32_t rgb)
{
    fixtures::BamLayout layout;
    layout.nTransparent = 0;
    layout.aPalette.assign(256, 0x00FF00);
    layout.aPalette[1] = rgb;
    const double dPi = 3.14159265358979323846;
    for (int s = 0; s < 8; ++s) {
        double dAngle = s * dPi / 4;
        double dx = std::sin(dAngle), dy = -std::cos(dAngle);
        std::vector<uint16_t> aCycle;
        for (int f = 0; f < 2; ++f) {
            fixtures::BamFrame frame{nSize, nSize, nSize / 2, nSize / 2, {}, true};
            double dReach = nSize / 2.0 - 2 + f;
            for (int py = 0; py < nSize; ++py)
                for (int px = 0; px < nSize; ++px) {
                    double vx = px + 0.5 - nSize / 2.0, vy = py + 0.5 - nSize / 2.0;
                    double dAlong = vx * dx + vy * dy, dAcross = std::fabs(vx * dy - vy * dx);
                    bool bIn = dAlong >= 0 && dAlong <= dReach && dAcross <= (dReach - dAlong) / 2 + 0.5;
                    frame.aPixels.push_back(bIn ? 1 : 0);
                }
            aCycle.push_back((uint16_t)layout.aFrames.size());
            layout.aFrames.push_back(frame);
        }
        layout.aCycles.push_back(aCycle);
    }
    return layout;
}

// The fog masks, eight 32-pixel quarters in one sequence, centres at the top-left. Frames 0-2
// cover unexplored ground (black): the top half, the left half and all but the bottom-right
// corner, each fading through a checker into clear; frame 3 is the half dark of ground out of
// sight (a checker over the whole quarter), and frames 4-7 give that half dark to the top
// half, the left half, all but the bottom-right and all but the bottom-left corner.
fixtures::BamLayout FogCells(uint32_t rgb)
{
    constexpr int SIDE = 32;
    fixtures::BamLayout layout;
    layout.nTransparent = 0;
    layout.aPalette.assign(256, 0x00FF00);
    layout.aPalette[1] = rgb;
    // How dark each frame is at a point (u, v in 0..1 across and down): 1 at its dark corners.
    const std::function<double(double, double)> aDarkness[8] = {
        [](double, double v) { return 1 - v; },
        [](double u, double) { return 1 - u; },
        [](double u, double v) { return 1 - u * v; },
        [](double, double) { return 1.0; },
        [](double, double v) { return 1 - v; },
        [](double u, double) { return 1 - u; },
        [](double u, double v) { return 1 - u * v; },
        [](double u, double v) { return 1 - (1 - u) * v; },
    };
    std::vector<uint16_t> aCycle;
    for (int f = 0; f < 8; ++f) {
        fixtures::BamFrame frame{SIDE, SIDE, 0, 0, {}, true};
        for (int py = 0; py < SIDE; ++py)
            for (int px = 0; px < SIDE; ++px) {
                const double d = aDarkness[f]((px + 0.5) / SIDE, (py + 0.5) / SIDE);
                const bool bChecker = ((px + py) & 1) == 0;
                const bool bUnexplored = f < 3;
                const bool bDark = bUnexplored ? d > 0.7 || (d > 0.4 && bChecker) : d > 0.5 && bChecker;
                frame.aPixels.push_back(bDark ? 1 : 0);
            }
        aCycle.push_back((uint16_t)f);
        layout.aFrames.push_back(frame);
    }
    layout.aCycles = {aCycle};
    return layout;
}

// The tooltip scroll's pieces, all nHeight high with their centres at the top-left.
fixtures::BamLayout ScrollCells(int nMiddle, int nEnd, int nHeight, int nFrames, uint32_t rgbMiddle, uint32_t rgbEnd)
{
    fixtures::BamLayout layout;
    layout.nTransparent = 0;
    layout.aPalette.assign(256, 0x00FF00);
    layout.aPalette[1] = rgbMiddle;
    layout.aFrames.push_back({nMiddle, nHeight, 0, 0, std::vector<uint8_t>((size_t)nMiddle * nHeight, 1), true});
    layout.aCycles.push_back({0});
    for (int f = 0; f < nFrames; ++f) {
        auto lighter = [f](uint32_t v, int nShift) { return std::min<uint32_t>(255, ((v >> nShift) & 0xFF) + 12 * f) << nShift; };
        layout.aPalette[(size_t)f + 2] = lighter(rgbEnd, 16) | lighter(rgbEnd, 8) | lighter(rgbEnd, 0);
    }
    for (int nSide = 0; nSide < 2; ++nSide) {
        std::vector<uint16_t> aCycle;
        for (int f = 0; f < nFrames; ++f) {
            fixtures::BamFrame frame{nEnd, nHeight, 0, 0, {}, true};
            // The rolled end: a rounded edge on the outer side.
            for (int py = 0; py < nHeight; ++py)
                for (int px = 0; px < nEnd; ++px) {
                    int nOuter = nSide == 0 ? px : nEnd - 1 - px;
                    int nEdge = std::abs(2 * py - nHeight + 1) * nEnd / (4 * nHeight);
                    frame.aPixels.push_back(nOuter >= nEdge ? (uint8_t)(f + 2) : 0);
                }
            aCycle.push_back((uint16_t)layout.aFrames.size());
            layout.aFrames.push_back(frame);
        }
        layout.aCycles.push_back(aCycle);
    }
    return layout;
}

// The colour ranges' bitmap: row n holds twelve shades of one hue, from a dark one to a light
// one, the hues going round the colour wheel in steps of 53 degrees so that neighbouring
// rows differ.
fixtures::Bytes WriteRangeShades(int nRows)
{
    fixtures::BmpLayout layout;
    layout.nBitCount = 24;
    layout.grid = {12, nRows, 3, {}};
    for (int n = 0; n < nRows; ++n) {
        const int nHue = (n * 53) % 360;
        const int nSector = nHue / 60, nRise = (nHue % 60) * 255 / 60;
        const int aRgb[6][3] = {{255, nRise, 0}, {255 - nRise, 255, 0}, {0, 255, nRise},
                                {0, 255 - nRise, 255}, {nRise, 0, 255}, {255, 0, 255 - nRise}};
        for (int i = 0; i < 12; ++i)
            for (int c = 0; c < 3; ++c)
                layout.grid.aPixels.push_back((uint8_t)(40 + aRgb[nSector][c] * (i + 4) / 16 * 200 / 255));
    }
    return fixtures::WriteBmp(layout);
}

// Blood cells: each cycle a splash of drops round the middle of a square frame, spread wider
// with each frame, in the indices of colour range 0 (4-15), which a creature's blood colour
// replaces; drawn with the cell's own palette they are red. A cycle's drops fall where a
// generator seeded by the cycle puts them, so each cycle is a splash of its own.
fixtures::BamLayout BloodCells(int nCycles, int nFrames, int nSize)
{
    fixtures::BamLayout layout;
    layout.nTransparent = 0;
    layout.aPalette.assign(256, 0x808080);
    layout.aPalette[0] = 0x00FF00;
    for (int i = 0; i < 12; ++i)
        layout.aPalette[4 + i] = (uint32_t)(90 + 13 * i) << 16 | (uint32_t)(8 + 2 * i) << 8 | (uint32_t)(8 + 2 * i);
    for (int c = 0; c < nCycles; ++c) {
        std::vector<uint16_t> aCycle;
        for (int f = 0; f < nFrames; ++f) {
            fixtures::BamFrame frame;
            frame.nWidth = frame.nHeight = nSize;
            frame.nCenterX = frame.nCenterY = nSize / 2;
            frame.aPixels.assign((size_t)nSize * nSize, 0);
            uint32_t nSeed = 2654435761u * (uint32_t)(c + 1);
            auto next = [&nSeed](int n) {
                nSeed = nSeed * 1103515245u + 12345u;
                return (int)((nSeed >> 16) % (uint32_t)n);
            };
            // The spread grows from a third of the half-size to all of it.
            const double dSpread = (nSize / 2.0 - 1) * (1 + 2.0 * f / std::max(1, nFrames - 1)) / 3;
            const int nDrops = 3 + nSize / 3;
            for (int d = 0; d < nDrops; ++d) {
                const double dAngle = next(360) * 3.14159265 / 180, dReach = dSpread * next(100) / 100.0;
                const int cx = nSize / 2 + (int)std::lround(std::cos(dAngle) * dReach);
                const int cy = nSize / 2 + (int)std::lround(std::sin(dAngle) * dReach * 3 / 4);
                const int nRadius = 1 + next(std::max(1, nSize / 8));
                const uint8_t nIndex = (uint8_t)(4 + next(12));
                for (int y = cy - nRadius; y <= cy + nRadius; ++y)
                    for (int x = cx - nRadius; x <= cx + nRadius; ++x)
                        if (x >= 0 && y >= 0 && x < nSize && y < nSize &&
                            (x - cx) * (x - cx) + (y - cy) * (y - cy) <= nRadius * nRadius)
                            frame.aPixels[(size_t)y * nSize + x] = nIndex;
            }
            aCycle.push_back((uint16_t)layout.aFrames.size());
            layout.aFrames.push_back(std::move(frame));
        }
        layout.aCycles.push_back(aCycle);
    }
    return layout;
}

// A figure row's cycles that show it lying: "lying <prefix> <first> <last>" rows, a prefix
// ending in "*" naming every figure it begins.
struct LyingCycles {
    std::string sPrefix;
    int nFirst, nLast;
};

bool LyingMatches(const LyingCycles& lying, const std::string& sName)
{
    if (!lying.sPrefix.empty() && lying.sPrefix.back() == '*')
        return sName.compare(0, lying.sPrefix.size() - 1, lying.sPrefix, 0, lying.sPrefix.size() - 1) == 0;
    return sName == lying.sPrefix;
}

// Draws art.txt: mosaics from filled rectangles, animated cells with their geometry
// tables, bitmap fonts rendered from TrueType files and tile sets, into the override folder.
// A bitmap of one colour at 8 or 24 bits per pixel with a lighter frame; false for other
// depths, sizes past 1024 or a failed write.
bool WriteFramedBitmap(const fs::path& path, int nBits, int w, int h, int r, int g, int b)
{
    if ((nBits != 8 && nBits != 24) || w <= 2 || h <= 2 || w > 1024 || h > 1024)
        return false;
    const uint32_t rgb = ((uint32_t)r << 16) | ((uint32_t)g << 8) | (uint32_t)b;
    const uint32_t rgbFrame = ((uint32_t)std::min(r + 80, 255) << 16) | ((uint32_t)std::min(g + 80, 255) << 8) |
                              (uint32_t)std::min(b + 80, 255);
    fixtures::BmpLayout layout;
    layout.nBitCount = nBits;
    layout.grid = {w, h, nBits == 8 ? 1 : 3, {}};
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            const bool bFrame = px == 0 || py == 0 || px == w - 1 || py == h - 1;
            if (nBits == 8) {
                layout.grid.aPixels.push_back(bFrame ? 2 : 1);
                continue;
            }
            const uint32_t c = bFrame ? rgbFrame : rgb;
            layout.grid.aPixels.insert(layout.grid.aPixels.end(), {(uint8_t)(c >> 16), (uint8_t)(c >> 8), (uint8_t)c});
        }
    if (nBits == 8) {
        layout.aPalette.assign(256, 0);
        layout.aPalette[1] = rgb;
        layout.aPalette[2] = rgbFrame;
    }
    return fixtures::WriteFile(path.string(), fixtures::WriteBmp(layout));
}

// The player's own folders beside the game (userfolders.txt): custom portraits in
// "portraits", and sound sets as folders of "sounds", each sample a short tone.
bool WriteUserFolders(const fs::path& source, const fs::path& dest)
{
    std::string sText;
    if (!fixtures::ReadTextFile((source / "userfolders.txt").string(), sText))
        return true;
    std::istringstream in(sText);
    std::string sLine;
    int nLine = 0;
    std::error_code ec;
    while (std::getline(in, sLine)) {
        ++nLine;
        std::istringstream fields(sLine.substr(0, sLine.find('#')));
        std::string sKind;
        if (!(fields >> sKind))
            continue;
        bool bOk = false;
        if (sKind == "portrait") {
            std::string sName;
            int nBits = 0, w = 0, h = 0, r = 0, g = 0, b = 0;
            fields >> sName >> nBits >> w >> h >> r >> g >> b;
            fs::create_directories(dest / "portraits", ec);
            bOk = fields && WriteFramedBitmap(dest / "portraits" / (sName + ".bmp"), nBits, w, h, r, g, b);
        } else if (sKind == "sound") {
            std::string sSet, sSample;
            double dFrequency = 0;
            fields >> sSet >> sSample >> dFrequency;
            fs::create_directories(dest / "sounds" / sSet, ec);
            fixtures::WaveSine sine;
            sine.dFrequency = dFrequency;
            sine.nFrames = 4410;
            bOk = fields && dFrequency > 0 &&
                  fixtures::WriteFile((dest / "sounds" / sSet / (sSample + ".wav")).string(),
                                      fixtures::WriteRiffWave(sine));
        }
        if (!bOk) {
            std::cerr << "userfolders.txt line " << nLine << ": want portrait <name> <bits> <width> <height> <r> <g> "
                         "<b> or sound <set> <sample> <frequency>: " << sLine << "\n";
            return false;
        }
    }
    return true;
}

// The code points of a UTF-8 word, its underscores blanks; empty when it is not UTF-8.
std::vector<uint32_t> SignCodePoints(const std::string& sWord)
{
    std::vector<uint32_t> aCodes;
    for (size_t i = 0; i < sWord.size();) {
        const unsigned char c = (unsigned char)sWord[i];
        const int nMore = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        if (nMore < 0 || i + (size_t)nMore >= sWord.size())
            return {};
        uint32_t nCode = nMore == 0 ? c : c & (0x3F >> nMore);
        for (int k = 1; k <= nMore; ++k)
            nCode = (nCode << 6) | ((unsigned char)sWord[i + k] & 0x3F);
        aCodes.push_back(nCode == '_' ? ' ' : nCode);
        i += (size_t)nMore + 1;
    }
    return aCodes;
}

// A face given as -1 -1 -1: the sign alone, on the transparent key.
constexpr uint32_t SIGN_CLEAR_FACE = 0xFFFFFFFFu;

// The palette entry of a colour in a cell of signs: the one it has, or the first free one
// (free entries hold the transparent key); 256 when the palette is full.
size_t SignColourIndex(fixtures::BamLayout& layout, uint32_t nColour)
{
    if (layout.aPalette.empty()) {
        layout.nTransparent = 0;
        layout.aPalette.assign(256, 0x00FF00);
    }
    auto it = std::find(layout.aPalette.begin() + 1, layout.aPalette.end(), nColour);
    if (it == layout.aPalette.end())
        it = std::find(layout.aPalette.begin() + 1, layout.aPalette.end(), 0x00FF00u);
    const size_t nIndex = (size_t)(it - layout.aPalette.begin());
    if (nIndex < 256)
        layout.aPalette[nIndex] = nColour;
    return nIndex;
}

// Frames of a button's faces with a sign drawn on each, added to sequence nSequence of the cell
// (the next one, or one it has): frame f the face colour f with the word's glyphs (from the
// TrueType file at nPixels) in the ink colour, centred in the frame, whose centre is its
// top-left corner as the buttons' faces have it. False with a reason when the font does not
// open or the cell's colours pass 255.
bool AddSignFrames(fixtures::BamLayout& layout, size_t nSequence, int nWidth, int nHeight, const std::string& sFont,
                   int nPixels, uint32_t nInk, const std::vector<uint32_t>& aCodes, const std::vector<uint32_t>& aFaces,
                   std::string& sError)
{
    if (nSequence > layout.aCycles.size()) {
        sError = "sequence " + std::to_string(nSequence) + " after " + std::to_string(layout.aCycles.size());
        return false;
    }
    if (nSequence == layout.aCycles.size())
        layout.aCycles.emplace_back();
    std::map<int, uint32_t> mapCodes;
    for (size_t i = 0; i < aCodes.size(); ++i)
        mapCodes[(int)i + 1] = aCodes[i];
    fixtures::FontLayout font;
    if (!fixtures::RenderFontGlyphs(sFont, nPixels, mapCodes, font, &sError))
        return false;
    int nTextWidth = 0, nTextHeight = 0;
    for (const auto& glyph : font.mapGlyphs) {
        nTextWidth += glyph.second.nWidth;
        nTextHeight = std::max(nTextHeight, glyph.second.nHeight);
    }
    const size_t nInkIndex = SignColourIndex(layout, nInk);
    for (uint32_t nFace : aFaces) {
        const size_t nFaceIndex = nFace == SIGN_CLEAR_FACE ? 0 : SignColourIndex(layout, nFace);
        if (nInkIndex >= 256 || nFaceIndex >= 256) {
            sError = "more than 255 colours";
            return false;
        }
        fixtures::BamFrame frame{nWidth, nHeight, 0, 0, std::vector<uint8_t>((size_t)nWidth * nHeight, (uint8_t)nFaceIndex), true};
        int x = (nWidth - nTextWidth) / 2;
        const int y = (nHeight - nTextHeight) / 2;
        for (const auto& glyph : font.mapGlyphs) {
            const fixtures::BamFrame& g = glyph.second;
            for (int gy = 0; gy < g.nHeight; ++gy)
                for (int gx = 0; gx < g.nWidth; ++gx) {
                    const int px = x + gx, py = y + gy;
                    if (px >= 0 && py >= 0 && px < nWidth && py < nHeight && g.aPixels[(size_t)gy * g.nWidth + gx] >= 96)
                        frame.aPixels[(size_t)py * nWidth + px] = (uint8_t)nInkIndex;
                }
            x += g.nWidth;
        }
        layout.aCycles[nSequence].push_back((uint16_t)layout.aFrames.size());
        layout.aFrames.push_back(frame);
    }
    return true;
}

bool WriteArt(const fs::path& source, const fs::path& dest)
{
    std::string sText;
    if (!fixtures::ReadTextFile((source / "art.txt").string(), sText))
        return true;
    struct Picture {
        int nWidth, nHeight;
        std::vector<uint32_t> aPixels; // 0x00RRGGBB
    };
    std::map<std::string, Picture> mapPictures;
    std::vector<std::string> aOrder;
    std::map<std::string, fixtures::BamLayout> mapSigns; // written once the file is read
    // The lying rows first: they may stand after the figures they name.
    std::vector<LyingCycles> aLying;
    {
        std::istringstream rows(sText);
        int nRow = 0;
        for (std::string sRow; std::getline(rows, sRow);) {
            ++nRow;
            std::istringstream fields(sRow.substr(0, sRow.find('#')));
            std::string sKind;
            LyingCycles lying;
            if (!(fields >> sKind) || sKind != "lying")
                continue;
            if (!(fields >> lying.sPrefix >> lying.nFirst >> lying.nLast) || lying.nFirst < 0 ||
                lying.nLast < lying.nFirst) {
                std::cerr << "art.txt line " << nRow << ": bad lying\n";
                return false;
            }
            aLying.push_back(lying);
        }
    }
    std::istringstream in(sText);
    std::string sLine;
    int nLine = 0;
    while (std::getline(in, sLine)) {
        ++nLine;
        std::istringstream fields(sLine.substr(0, sLine.find('#')));
        std::string sKind, sName;
        if (!(fields >> sKind))
            continue;
        fields >> sName;
        if (sKind == "mosaic" || sKind == "rect") {
            int x = 0, y = 0, w = 0, h = 0, r = 0, g = 0, b = 0;
            if (sKind == "rect")
                fields >> x >> y;
            fields >> w >> h >> r >> g >> b;
            if (!fields || w <= 0 || h <= 0 || (sKind == "rect" && !mapPictures.count(sName))) {
                std::cerr << "art.txt line " << nLine << ": bad " << sKind << "\n";
                return false;
            }
            uint32_t rgb = ((uint32_t)r << 16) | ((uint32_t)g << 8) | (uint32_t)b;
            if (sKind == "mosaic") {
                mapPictures[sName] = {w, h, std::vector<uint32_t>((size_t)w * h, rgb)};
                aOrder.push_back(sName);
                continue;
            }
            Picture& picture = mapPictures[sName];
            for (int py = y; py < y + h && py < picture.nHeight; ++py)
                for (int px = x; px < x + w && px < picture.nWidth; ++px)
                    picture.aPixels[(size_t)py * picture.nWidth + px] = rgb;
        } else if (sKind == "cell") {
            int nSize = 0, nFrames = 0, r = 0, g = 0, b = 0;
            fields >> nSize >> nFrames >> r >> g >> b;
            if (!fields || nSize <= 0 || nFrames <= 0 || nFrames > 255) {
                std::cerr << "art.txt line " << nLine << ": bad cell\n";
                return false;
            }
            fixtures::BamLayout layout;
            layout.nTransparent = 0;
            layout.aPalette.assign(256, 0x00FF00);
            layout.aPalette[1] = ((uint32_t)r << 16) | ((uint32_t)g << 8) | (uint32_t)b;
            std::vector<uint16_t> aCycle;
            for (int f = 0; f < nFrames; ++f) {
                fixtures::BamFrame frame{nSize, nSize, nSize / 2, nSize / 2, {}, true};
                double dRadius = (nSize / 2.0) * (f + 1) / nFrames;
                for (int py = 0; py < nSize; ++py)
                    for (int px = 0; px < nSize; ++px) {
                        double dx = px + 0.5 - nSize / 2.0, dy = py + 0.5 - nSize / 2.0;
                        frame.aPixels.push_back(dx * dx + dy * dy <= dRadius * dRadius ? 1 : 0);
                    }
                layout.aFrames.push_back(frame);
                aCycle.push_back((uint16_t)f);
            }
            layout.aCycles = {aCycle};
            if (!WriteCellAndHeader(dest, sName, layout))
                return false;
        } else if (sKind == "frames") {
            // One sequence of solid frames, one colour each, their centres at the top-left.
            int w = 0, h = 0, r = 0, g = 0, b = 0;
            fields >> w >> h;
            fixtures::BamLayout layout;
            layout.nTransparent = 0;
            layout.aPalette.assign(256, 0x00FF00);
            std::vector<uint16_t> aCycle;
            while (fields >> r >> g >> b && aCycle.size() < 254) {
                layout.aPalette[aCycle.size() + 1] = ((uint32_t)r << 16) | ((uint32_t)g << 8) | (uint32_t)b;
                fixtures::BamFrame frame{w, h, 0, 0, std::vector<uint8_t>((size_t)w * h, (uint8_t)(aCycle.size() + 1)),
                                         true};
                layout.aFrames.push_back(frame);
                aCycle.push_back((uint16_t)aCycle.size());
            }
            if (w <= 0 || h <= 0 || aCycle.empty()) {
                std::cerr << "art.txt line " << nLine << ": bad frames\n";
                return false;
            }
            layout.aCycles = {aCycle};
            if (!WriteCellAndHeader(dest, sName, layout))
                return false;
        } else if (sKind == "sequences") {
            // One solid frame per colour, each its own sequence, centres at the top-left.
            int w = 0, h = 0, r = 0, g = 0, b = 0;
            fields >> w >> h;
            fixtures::BamLayout layout;
            layout.nTransparent = 0;
            layout.aPalette.assign(256, 0x00FF00);
            while (fields >> r >> g >> b && layout.aCycles.size() < 254) {
                const size_t n = layout.aCycles.size();
                layout.aPalette[n + 1] = ((uint32_t)r << 16) | ((uint32_t)g << 8) | (uint32_t)b;
                layout.aFrames.push_back({w, h, 0, 0, std::vector<uint8_t>((size_t)w * h, (uint8_t)(n + 1)), true});
                layout.aCycles.push_back({(uint16_t)n});
            }
            if (w <= 0 || h <= 0 || layout.aCycles.empty()) {
                std::cerr << "art.txt line " << nLine << ": bad sequences\n";
                return false;
            }
            if (!WriteCellAndHeader(dest, sName, layout))
                return false;
        } else if (sKind == "bitmap") {
            // A bitmap of one colour at 8 or 24 bits per pixel, with a lighter frame.
            int nBits = 0, w = 0, h = 0, r = 0, g = 0, b = 0;
            fields >> nBits >> w >> h >> r >> g >> b;
            if (!fields || !WriteFramedBitmap(dest / "override" / (sName + ".BMP"), nBits, w, h, r, g, b)) {
                std::cerr << "art.txt line " << nLine << ": bad bitmap " << sName << "\n";
                return false;
            }
        } else if (sKind == "pointer") {
            // A pointer cell set from a grey image (0 transparent, 1-3 grey levels): sequence 0
            // as drawn, sequence 1 (the picture while a button is held) in shades of the colour.
            // Further pairs of sequences repeat the two pictures, up to the count given; a
            // "<n>=<image>" after the count gives the pair from cursor number n (even) a
            // picture of its own.
            std::string sImage, sError;
            uint32_t r = 0, g = 0, b = 0;
            int nSequences = 2;
            fields >> sImage >> r >> g >> b;
            if (fields && !(fields >> nSequences))
                nSequences = 2;
            fixtures::BamLayout layout;
            layout.nTransparent = 0;
            layout.aPalette.assign(256, 0x00FF00);
            for (uint32_t i = 1; i < 4; ++i) {
                uint32_t nGrey = i * 85;
                layout.aPalette[i] = (nGrey << 16) | (nGrey << 8) | nGrey;
                layout.aPalette[i + 3] = ((r * i / 3) << 16) | ((g * i / 3) << 8) | (b * i / 3);
            }
            // Each picture is two frames: as drawn, then held.
            auto addPicture = [&](const std::string& sFile) {
                std::string sImageText;
                fixtures::PixelGrid grid;
                if (sFile.empty() || !fixtures::ReadTextFile((source / sFile).string(), sImageText) ||
                    !fixtures::ParsePnm(sImageText, grid, &sError) || grid.nChannels != 1)
                    return false;
                std::vector<uint8_t> aHeld = grid.aPixels;
                for (uint8_t& v : aHeld)
                    v = v != 0 ? (uint8_t)(std::min<int>(v, 3) + 3) : 0;
                layout.aFrames.push_back({grid.nWidth, grid.nHeight, 0, 0, grid.aPixels, true});
                layout.aFrames.push_back({grid.nWidth, grid.nHeight, 0, 0, aHeld, true});
                return true;
            };
            bool bRead = nSequences >= 2 && nSequences <= 254 && addPicture(sImage);
            for (int n = 0; n < nSequences; ++n)
                layout.aCycles.push_back({(uint16_t)(n % 2)});
            std::string sOwn;
            while (bRead && fields >> sOwn) {
                const size_t nEquals = sOwn.find('=');
                const int nCursor = nEquals == std::string::npos ? -1 : std::atoi(sOwn.substr(0, nEquals).c_str());
                const uint16_t nFirst = (uint16_t)layout.aFrames.size();
                bRead = nCursor >= 0 && nCursor % 2 == 0 && nCursor + 1 < nSequences &&
                        addPicture(sOwn.substr(nEquals + 1));
                if (bRead) {
                    layout.aCycles[(size_t)nCursor] = {nFirst};
                    layout.aCycles[(size_t)nCursor + 1] = {(uint16_t)(nFirst + 1)};
                }
            }
            if (!bRead) {
                std::cerr << "art.txt line " << nLine << ": bad pointer " << sError << "\n";
                return false;
            }
            if (!WriteCellAndHeader(dest, sName, layout))
                return false;
        } else if (sKind == "fog") {
            int r = 0, g = 0, b = 0;
            fields >> r >> g >> b;
            if (!fields || !WriteCellAndHeader(dest, sName, FogCells(((uint32_t)r << 16) | ((uint32_t)g << 8) | (uint32_t)b))) {
                std::cerr << "art.txt line " << nLine << ": bad fog\n";
                return false;
            }
        } else if (sKind == "arrows") {
            // Eight sequences of a scroll arrow, one per direction (0 up, then clockwise by
            // eighths), each two frames: the arrow and it one pixel further out.
            int nSize = 0, r = 0, g = 0, b = 0;
            fields >> nSize >> r >> g >> b;
            if (!fields || nSize < 8 || nSize > 128) {
                std::cerr << "art.txt line " << nLine << ": bad arrows\n";
                return false;
            }
            if (!WriteCellAndHeader(dest, sName, ArrowCells(nSize, ((uint32_t)r << 16) | ((uint32_t)g << 8) | (uint32_t)b)))
                return false;
        } else if (sKind == "scroll") {
            // The tooltip scroll: sequence 0 the middle, sequences 1 and 2 the left and right
            // ends with their frames, each end frame a shade lighter than the one before.
            int nMiddle = 0, nEnd = 0, nHeight = 0, nFrames = 0, r = 0, g = 0, b = 0, er = 0, eg = 0, eb = 0;
            fields >> nMiddle >> nEnd >> nHeight >> nFrames >> r >> g >> b >> er >> eg >> eb;
            if (!fields || nMiddle <= 0 || nEnd <= 0 || nHeight <= 0 || nFrames <= 0 || nFrames > 60) {
                std::cerr << "art.txt line " << nLine << ": bad scroll\n";
                return false;
            }
            if (!WriteCellAndHeader(dest, sName,
                                    ScrollCells(nMiddle, nEnd, nHeight, nFrames,
                                                ((uint32_t)r << 16) | ((uint32_t)g << 8) | (uint32_t)b,
                                                ((uint32_t)er << 16) | ((uint32_t)eg << 8) | (uint32_t)eb)))
                return false;
        } else if (sKind == "font") {
            std::string sFile;
            int nPixels = 0;
            fields >> sFile >> nPixels;
            fixtures::FontLayout font;
            std::string sError;
            if (!fields || nPixels <= 0 || !fixtures::RenderFontGlyphs(sFile, nPixels, fixtures::WesternCodes(), font, &sError)) {
                std::cerr << "art.txt line " << nLine << ": bad font " << sError << "\n";
                return false;
            }
            fixtures::FontFiles files = fixtures::WriteFont(font);
            if (!fixtures::WriteFile((dest / "override" / (sName + ".BAM")).string(), files.bam) ||
                !fixtures::WriteFile((dest / "override" / (sName + ".BAH")).string(), files.bah)) {
                std::cerr << "cannot write " << sName << "\n";
                return false;
            }
        } else if (sKind == "animation") {
            // A projectile's or creature's cells by the animation writer: solid frames, one
            // colour each, their centres in the middle.
            fixtures::AnimationCells cells;
            cells.sPrefix = sName;
            cells.aSuffixes = {""};
            fields >> cells.nCycles >> cells.nFrames >> cells.nWidth >> cells.nHeight;
            if (!fields || cells.nCycles <= 0 || cells.nFrames <= 0 || cells.nCycles * cells.nFrames > 250 ||
                cells.nWidth <= 0 || cells.nHeight <= 0) {
                std::cerr << "art.txt line " << nLine << ": bad animation\n";
                return false;
            }
            // A colour after them: ellipses of that colour that can be seen, not the readable
            // (layer, cycle, frame) rectangles.
            int r = -1, g = -1, b = -1;
            if (fields >> r) {
                if (!(fields >> g >> b) || r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255) {
                    std::cerr << "art.txt line " << nLine << ": bad animation colour\n";
                    return false;
                }
                cells.nColor = (r << 16) | (g << 8) | b;
            }
            cells.nCenterX = cells.nWidth / 2;
            cells.nCenterY = cells.nHeight / 2;
            cells.nFirstIndex = 88; // past the colour ranges: a palette change keeps its colours
            for (const auto& file : fixtures::WriteAnimationCells(cells))
                if (!fixtures::WriteFile((dest / "override" / file.first).string(), file.second)) {
                    std::cerr << "cannot write " << file.first << "\n";
                    return false;
                }
        } else if (sKind == "figure") {
            // A character's cells by the animation writer: every cycle the same solid frame of
            // one palette index, so the figure takes the colour of the range the index lies in.
            fixtures::AnimationCells cells;
            cells.sPrefix = sName;
            fields >> cells.nCycles >> cells.nWidth >> cells.nHeight >> cells.nCenterX >> cells.nCenterY >>
                cells.nOnlyIndex;
            // "body" before the suffixes: a person's outline rather than a filled frame.
            for (std::string sSuffix; fields >> sSuffix;) {
                if (sSuffix == "body" && cells.aSuffixes.empty())
                    cells.bBody = true;
                else
                    cells.aSuffixes.push_back(sSuffix);
            }
            if (cells.nCycles <= 0 || cells.nCycles > 250 || cells.nWidth <= 0 || cells.nHeight <= 0 ||
                std::abs(cells.nCenterX) > 256 || std::abs(cells.nCenterY) > 256 || cells.nOnlyIndex < 2 ||
                cells.nOnlyIndex > 255 || cells.aSuffixes.empty()) {
                std::cerr << "art.txt line " << nLine << ": bad figure\n";
                return false;
            }
            for (const LyingCycles& lying : aLying)
                if (cells.bBody && LyingMatches(lying, sName))
                    cells.aLying.emplace_back(lying.nFirst, lying.nLast);
            for (const auto& file : fixtures::WriteAnimationCells(cells))
                if (!fixtures::WriteFile((dest / "override" / file.first).string(), file.second)) {
                    std::cerr << "cannot write " << file.first << "\n";
                    return false;
                }
        } else if (sKind == "lying") {
            // Read before the other rows.
        } else if (sKind == "blood") {
            int nCycles = 0, nFrames = 0, nSize = 0;
            fields >> nCycles >> nFrames >> nSize;
            if (!fields || nCycles <= 0 || nFrames <= 0 || nCycles * nFrames > 250 || nSize < 4 || nSize > 128) {
                std::cerr << "art.txt line " << nLine << ": bad blood\n";
                return false;
            }
            fixtures::BamLayout layout = BloodCells(nCycles, nFrames, nSize);
            fixtures::BamLayout geometry = layout;
            geometry.sSignature = "BAH ";
            if (!fixtures::WriteFile((dest / "override" / (sName + ".BAM")).string(), fixtures::WriteBam(layout)) ||
                !fixtures::WriteFile((dest / "override" / (sName + ".BAH")).string(), fixtures::WriteBam(geometry))) {
                std::cerr << "cannot write " << sName << "\n";
                return false;
            }
        } else if (sKind == "ranges") {
            // The colour ranges' bitmap: row n twelve shades, dark to light, of a hue of its own.
            int nRows = 0;
            fields >> nRows;
            if (!fields || nRows <= 0 || nRows > 256) {
                std::cerr << "art.txt line " << nLine << ": bad ranges\n";
                return false;
            }
            if (!fixtures::WriteFile((dest / "override" / (sName + ".BMP")).string(), WriteRangeShades(nRows))) {
                std::cerr << "cannot write " << sName << ".BMP\n";
                return false;
            }
        } else if (sKind == "tiles") {
            int nTiles = 0, r = 0, g = 0, b = 0;
            fields >> nTiles >> r >> g >> b;
            if (!fields || nTiles <= 0 || nTiles > 64) {
                std::cerr << "art.txt line " << nLine << ": bad tiles\n";
                return false;
            }
            const std::vector<fixtures::Bytes> aTiles = CheckerTiles(nTiles, r, g, b);
            if (!fixtures::WriteFile((dest / "override" / (sName + ".TIS")).string(), fixtures::WriteTileSet(aTiles))) {
                std::cerr << "cannot write " << sName << ".TIS\n";
                return false;
            }
        } else if (sKind == "gradient") {
            // Frames that show a colour range's twelve shades (palette entries 4-15, which a
            // range colour fills) from left to right, odd frames from right to left.
            int w = 0, h = 0, nFrames = 0;
            fields >> w >> h >> nFrames;
            if (!fields || w <= 0 || h <= 0 || nFrames <= 0 || nFrames > 254) {
                std::cerr << "art.txt line " << nLine << ": bad gradient\n";
                return false;
            }
            fixtures::BamLayout layout;
            layout.nTransparent = 0;
            layout.aPalette.assign(256, 0x00FF00);
            for (int i = 0; i < 12; ++i)
                layout.aPalette[4 + i] = (uint32_t)(230 - 15 * i) * 0x010101u; // greys until a range is set
            std::vector<uint16_t> aCycle;
            for (int f = 0; f < nFrames; ++f) {
                fixtures::BamFrame frame{w, h, 0, 0, std::vector<uint8_t>((size_t)w * h), true};
                for (int py = 0; py < h; ++py)
                    for (int px = 0; px < w; ++px) {
                        const int nShade = (f % 2 == 0 ? px : w - 1 - px) * 12 / w;
                        frame.aPixels[(size_t)py * w + px] = (uint8_t)(4 + nShade);
                    }
                layout.aFrames.push_back(frame);
                aCycle.push_back((uint16_t)f);
            }
            layout.aCycles = {aCycle};
            if (!WriteCellAndHeader(dest, sName, layout))
                return false;
        } else if (sKind == "sign") {
            // Frames of a sequence of the cell: the word drawn on each face colour.
            int nSequence = -1, w = 0, h = 0, nPixels = 0, r = 0, g = 0, b = 0;
            std::string sFont, sWord, sError;
            fields >> nSequence >> w >> h >> sFont >> nPixels >> r >> g >> b >> sWord;
            const uint32_t nInk = ((uint32_t)r << 16) | ((uint32_t)g << 8) | (uint32_t)b;
            std::vector<uint32_t> aFaces;
            while (fields >> r >> g >> b)
                aFaces.push_back(r < 0 ? SIGN_CLEAR_FACE : ((uint32_t)r << 16) | ((uint32_t)g << 8) | (uint32_t)b);
            const std::vector<uint32_t> aCodes = SignCodePoints(sWord);
            if (nSequence < 0 || w <= 0 || h <= 0 || nPixels <= 0 || aCodes.empty() || aFaces.empty() ||
                !AddSignFrames(mapSigns[sName], (size_t)nSequence, w, h, sFont, nPixels, nInk, aCodes, aFaces, sError)) {
                std::cerr << "art.txt line " << nLine << ": bad sign " << sError << "\n";
                return false;
            }
        } else {
            std::cerr << "art.txt line " << nLine << ": unknown kind " << sKind << "\n";
            return false;
        }
    }
    for (const auto& sign : mapSigns)
        if (!WriteCellAndHeader(dest, sign.first, sign.second))
            return false;
    for (const std::string& sName : aOrder) {
        const Picture& picture = mapPictures[sName];
        fixtures::MosLayout layout;
        layout.grid.nWidth = picture.nWidth;
        layout.grid.nHeight = picture.nHeight;
        std::map<uint32_t, uint8_t> mapIndex;
        for (uint32_t rgb : picture.aPixels) {
            auto it = mapIndex.find(rgb);
            if (it == mapIndex.end()) {
                if (mapIndex.size() == 256) {
                    std::cerr << sName << ": more than 256 colours\n";
                    return false;
                }
                it = mapIndex.emplace(rgb, (uint8_t)mapIndex.size()).first;
                layout.aPalette.push_back(rgb);
            }
            layout.grid.aPixels.push_back(it->second);
        }
        layout.aPalette.resize(256, 0);
        if (!fixtures::WriteFile((dest / "override" / (sName + ".MOS")).string(), fixtures::WriteMos(layout))) {
            std::cerr << "cannot write " << sName << ".MOS\n";
            return false;
        }
    }
    return true;
}

// Compiles scripts/<NAME>.script into override/<NAME>.BCS.
bool WriteScripts(const fs::path& source, const fs::path& dest)
{
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(source / "scripts", ec)) {
        if (entry.path().extension() != ".script")
            continue;
        std::string sText, sError;
        fixtures::CompiledScript script;
        if (!fixtures::ReadTextFile(entry.path().string(), sText) ||
            !fixtures::ParseCompiledScript(sText, script, &sError)) {
            std::cerr << entry.path().filename().string() << ": " << (sError.empty() ? "cannot be read" : sError)
                      << "\n";
            return false;
        }
        const std::string sCompiled = fixtures::WriteCompiledScript(script);
        const fs::path out = dest / "override" / (entry.path().stem().string() + ".BCS");
        if (!fixtures::WriteFile(out.string(), fixtures::Bytes(sCompiled.begin(), sCompiled.end()))) {
            std::cerr << "cannot write " << out << "\n";
            return false;
        }
    }
    return true;
}

// Compiles aiscripts/<NAME>.script into scripts/<NAME>.BS: the AI scripts a player can give a
// character on the record screen.
bool WriteAiScripts(const fs::path& source, const fs::path& dest)
{
    std::error_code ec;
    fs::create_directories(dest / "scripts", ec);
    for (const auto& entry : fs::directory_iterator(source / "aiscripts", ec)) {
        if (entry.path().extension() != ".script")
            continue;
        std::string sText, sError;
        fixtures::CompiledScript script;
        if (!fixtures::ReadTextFile(entry.path().string(), sText) ||
            !fixtures::ParseCompiledScript(sText, script, &sError)) {
            std::cerr << entry.path().filename().string() << ": " << (sError.empty() ? "cannot be read" : sError)
                      << "\n";
            return false;
        }
        const std::string sCompiled = fixtures::WriteCompiledScript(script);
        const fs::path out = dest / "scripts" / (entry.path().stem().string() + ".BS");
        if (!fixtures::WriteFile(out.string(), fixtures::Bytes(sCompiled.begin(), sCompiled.end()))) {
            std::cerr << "cannot write " << out << "\n";
            return false;
        }
    }
    return true;
}

// Writes dialogs/<NAME>.dialog into override/<NAME>.DLG, and the substitute speaker that a
// conversation moving into a file nobody nearby speaks needs.
bool WriteDialogs(const fs::path& source, const fs::path& dest)
{
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(source / "dialogs", ec)) {
        if (entry.path().extension() != ".dialog")
            continue;
        std::string sText, sError;
        fixtures::DialogFile file;
        if (!fixtures::ReadTextFile(entry.path().string(), sText) || !fixtures::ParseDialog(sText, file, &sError)) {
            std::cerr << entry.path().filename().string() << ": " << (sError.empty() ? "cannot be read" : sError)
                      << "\n";
            return false;
        }
        const fs::path out = dest / "override" / (entry.path().stem().string() + ".DLG");
        if (!fixtures::WriteFile(out.string(), fixtures::WriteDialogFile(file))) {
            std::cerr << "cannot write " << out << "\n";
            return false;
        }
    }
    // The stand-in speaker has no name of its own.
    const fs::path speaker = dest / "override" / "DIALOGVU.CRE";
    fixtures::CreatureDescription nameless;
    nameless.aFields = {{"name", 0xFFFFFFFF}, {"shortName", 0xFFFFFFFF}};
    if (!fixtures::WriteFile(speaker.string(), fixtures::WriteCreature(nameless))) {
        std::cerr << "cannot write " << speaker << "\n";
        return false;
    }
    return true;
}

// The developer console's two test creatures, a townsman and a townswoman of no side, whose
// figures (animations C900 and C910) have cells in art.txt.
bool WriteConsoleCreatures(const fs::path& dest)
{
    const std::pair<const char*, uint32_t> aCreatures[] = {{"QUORL", 0xC900}, {"QUORL2", 0xC910}};
    for (const auto& creature : aCreatures) {
        fixtures::CreatureDescription quorl;
        quorl.aFields = {{"allegiance", 128}, {"hp", 12}, {"maxHp", 12}, {"animation", creature.second}};
        const std::string sFile = std::string(creature.first) + ".CRE";
        if (!fixtures::WriteFile((dest / "override" / sFile).string(), fixtures::WriteCreature(quorl))) {
            std::cerr << "cannot write " << sFile << "\n";
            return false;
        }
    }
    return true;
}

} // namespace

// A wizard of nLevel who knows the spells of the list: each goes to the wizard's list of its
// level (caster index 6) by its row in the master list, which also gives the level.
bool AddMageSpells(const fs::path& source, const std::string& sSpells, uint32_t nLevel,
                   fixtures::CreatureDescription& creature)
{
    constexpr int WIZARD_CASTER_INDEX = 6, WIZARD_COLUMN = 7;
    std::string sTable;
    if (!fixtures::ReadTextFile((source / "override" / "LISTSPLL.2DA").string(), sTable))
        return false;
    std::map<std::string, std::pair<uint32_t, uint32_t>> aRows; // name: master index, level
    std::istringstream rows(sTable);
    std::string sRow;
    for (int nLine = 0; std::getline(rows, sRow); ++nLine) {
        std::istringstream cells(sRow);
        std::vector<std::string> aCells;
        for (std::string sCell; cells >> sCell;)
            aCells.push_back(sCell);
        if (nLine >= 3 && aCells.size() == 9)
            aRows[aCells[8]] = {(uint32_t)std::stoul(aCells[0]), (uint32_t)std::stoul(aCells[WIZARD_COLUMN])};
    }
    creature.aFields["classMask"] = 1u << 10;
    creature.aFields["class"] = 11;
    creature.aFields["level1"] = 0;
    creature.aFields["level11"] = nLevel;
    creature.aFields["levelSum"] = nLevel;
    creature.aFields["int"] = 16;
    std::istringstream list(sSpells);
    for (std::string sSpell; std::getline(list, sSpell, ',');) {
        // "<spell>:<n>": memorised n times, every use ready.
        uint32_t nMemorised = 0;
        const size_t nColon = sSpell.find(':');
        if (nColon != std::string::npos) {
            const std::string sCount = sSpell.substr(nColon + 1);
            if (sCount.empty() || sCount.size() > 1 || sCount[0] < '1' || sCount[0] > '9')
                return false;
            nMemorised = (uint32_t)(sCount[0] - '0');
            sSpell.resize(nColon);
        }
        auto it = aRows.find(sSpell);
        if (it == aRows.end() || it->second.second < 1 || it->second.second > 9)
            return false;
        fixtures::CreatureSpell spell;
        spell.nId = it->second.first;
        spell.nMax = spell.nRemaining = nMemorised;
        creature.aLists[WIZARD_CASTER_INDEX * 9 + (int)it->second.second - 1].aEntries.push_back(spell);
    }
    return true;
}

// The file name of a character as a party or a save names it (in any case).
std::string CharacterKey(std::string sFile)
{
    for (char& c : sFile)
        c = (char)std::tolower((unsigned char)c);
    return sFile;
}

// The characters folder of characters.txt, and the pre-made parties of Party.ini that name them;
// aMade gets each character as written, by CharacterKey of its file name.
bool WriteCharacters(const fs::path& source, const fs::path& dest,
                     std::map<std::string, fixtures::CharacterDescription>& aMade)
{
    std::string sText;
    if (!fixtures::ReadTextFile((source / "characters.txt").string(), sText)) {
        std::cerr << "characters.txt cannot be read\n";
        return false;
    }
    std::error_code ec;
    fs::create_directories(dest / "characters", ec);
    std::istringstream lines(sText);
    std::string sLine;
    while (std::getline(lines, sLine)) {
        if (sLine.empty() || sLine[0] == '#')
            continue;
        // The biography is the rest of the line after a bar.
        std::string sBiography;
        const size_t nBar = sLine.find('|');
        if (nBar != std::string::npos) {
            const size_t nText = sLine.find_first_not_of(' ', nBar + 1);
            if (nText != std::string::npos)
                sBiography = sLine.substr(nText);
            sLine.resize(nBar);
        }
        std::istringstream fields(sLine);
        std::string sFile, sName, sPortrait;
        uint32_t nHitPoints = 0, nAnimation = 0;
        if (!(fields >> sFile >> sName >> nHitPoints >> std::hex >> nAnimation) || nAnimation > 0xFFFF) {
            std::cerr << "characters.txt: want <file> <name> <hit points> <animation> [<portrait>] [| <biography>]: "
                      << sLine << "\n";
            return false;
        }
        fields >> sPortrait;
        // "mage <level> <spell>,<spell>...": a wizard of that level who knows the spells, those
        // written "<spell>:<n>" memorised n times; each spell's level and master index are its
        // LISTSPLL row's. "xp <points>":
        // the experience it has gathered (the record screen's level-up follows it). "large
        // <portrait>": the large portrait the record screen shows. "female": a woman; a
        // character is a man otherwise.
        std::string sKeyword, sSpells, sLargePortrait;
        uint32_t nMageLevel = 0, nExperience = 0, nGender = 1;
        while (fields >> sKeyword) {
            const bool bMage = sKeyword == "mage" && (fields >> std::dec >> nMageLevel >> sSpells);
            const bool bExperience = sKeyword == "xp" && (fields >> std::dec >> nExperience);
            const bool bFemale = sKeyword == "female";
            const bool bLarge = sKeyword == "large" && (fields >> sLargePortrait);
            if (bFemale)
                nGender = 2;
            if (!bMage && !bExperience && !bFemale && !bLarge) {
                std::cerr << "characters.txt: want mage <level> <spell>,<spell>..., xp <points>, large <portrait> or "
                             "female: "
                          << sLine << "\n";
                return false;
            }
        }
        fixtures::CharacterDescription character;
        character.sName = sName;
        character.sBiography = sBiography;
        character.creature.aFields = {{"name", 0xFFFFFFFF}, {"allegiance", 2}, {"hp", nHitPoints},
                                      {"maxHp", nHitPoints}, {"level1", 1},       {"con", 14},
                                      // A human barbarian of the first level, as the record
                                      // screen shows it, whose file may be exported.
                                      {"levelSum", 1}, {"class", 1}, {"race", 1}, {"flags", 0x800},
                                      {"animation", nAnimation}, {"alignment", 0x22}, {"gender", nGender},
                                      // Strength sets how much a member carries (STRMOD.2DA): with
                                      // none, the sword alone overloads it and it will not walk.
                                      {"str", 14}, {"dex", 12}, {"int", 10}, {"wis", 10}, {"cha", 10}};
        if (!sPortrait.empty())
            character.creature.aTexts["portrait"] = sPortrait;
        if (!sLargePortrait.empty())
            character.creature.aTexts["largePortrait"] = sLargePortrait;
        // A wizard's intelligence lets it write the fireball's scroll (third level: 13).
        if (nMageLevel > 0)
            character.creature.aFields["int"] = 16;
        if (nExperience > 0)
            character.creature.aFields["xp"] = nExperience;
        if (nMageLevel > 0 && !AddMageSpells(source, sSpells, nMageLevel, character.creature)) {
            std::cerr << "characters.txt: " << sFile << "'s spells are not all in LISTSPLL.2DA\n";
            return false;
        }
        // A sword in the first weapon set's hand and two potions in the first quick-item slot,
        // both on the quick bar: the action bar of the one selected shows them.
        fixtures::CreatureItem sword;
        sword.nSlot = 43;
        sword.sResRef = "SWORD";
        fixtures::CreatureItem potions;
        potions.nSlot = 15;
        potions.sResRef = "POTION";
        potions.aCounts[0] = 2;
        // A shield and a leather armour in the backpack, for the inventory screen.
        fixtures::CreatureItem shield;
        shield.nSlot = 18;
        shield.sResRef = "SHIELD";
        shield.dwFlags = 0x1; // identified
        fixtures::CreatureItem leather;
        leather.nSlot = 19;
        leather.sResRef = "LEATHER";
        leather.dwFlags = 0x1;
        character.creature.aItems = {sword, potions, shield, leather};
        // For the item information pop-up: a healing potion to drink, goodberries to eat, a
        // scroll for a wizard's book, one of a spell no list knows, a scroll of identify and
        // a ring to identify.
        const struct {
            int nSlot;
            const char* pszItem;
            uint16_t nCount;
            uint32_t dwFlags;
        } aBackpack[] = {{22, "POTNHEAL", 1, 0x1}, {23, "GBERRY", 3, 0x1}, {24, "SCRLFIRE", 1, 0x1},
                         {25, "SPWI110Z", 1, 0x1}, {26, "OLDRING", 0, 0x0}, {27, "SCRLLOST", 1, 0x1}};
        for (const auto& entry : aBackpack) {
            fixtures::CreatureItem item;
            item.nSlot = entry.nSlot;
            item.sResRef = entry.pszItem;
            item.aCounts[0] = entry.nCount;
            item.dwFlags = entry.dwFlags;
            character.creature.aItems.push_back(item);
        }
        character.creature.nSelectedWeapon = 0;
        for (int n = 0; n < 8; ++n) {
            character.aFields["quickWeaponSlot" + std::to_string(n)] = n == 0 ? 43 : 0xFFFF;
            character.aFields["quickWeaponAbility" + std::to_string(n)] = n == 0 ? 0 : 0xFFFF;
        }
        for (int n = 0; n < 3; ++n) {
            character.aFields["quickItemSlot" + std::to_string(n)] = n == 0 ? 15 : 0xFFFF;
            character.aFields["quickItemAbility" + std::to_string(n)] = n == 0 ? 0 : 0xFFFF;
        }
        // A wizard's first spell on its first quick-spell button (class 11, the wizard's, and
        // the spell's level): the bar of the wizard shows it.
        if (nMageLevel > 0) {
            const std::string sFirst = sSpells.substr(0, sSpells.find(','));
            const uint32_t nLevel = sFirst.size() > 4 && sFirst[4] >= '1' && sFirst[4] <= '9' ? sFirst[4] - '0' : 1;
            character.aTexts["quickSpell0"] = sFirst;
            character.aFields["quickSpellClass0"] = 11;
            character.aFields["quickSpellLevel0"] = nLevel;
        }
        if (!fixtures::WriteFile((dest / "characters" / (sFile + ".chr")).string(),
                                 fixtures::WriteCharacter(character)) ||
            !fixtures::WriteFile((dest / "characters" / (sFile + ".res")).string(),
                                 fixtures::WriteCharacterBiography(character))) {
            std::cerr << "cannot write " << sFile << ".chr or its biography\n";
            return false;
        }
        aMade[CharacterKey(sFile)] = character;
    }
    fs::copy_file(source / "Party.ini", dest / "Party.ini", fs::copy_options::overwrite_existing, ec);
    return !ec;
}

// The starting area's undead skeleton (general kind 4, as turning undead asks), far east of the
// mage's fireball, in the townsman's figure.
bool WriteUndead(const fs::path& dest)
{
    fixtures::CreatureDescription skeleton;
    skeleton.aFields = {{"name", 9025}, {"shortName", 9025}, {"allegiance", 255}, {"general", 4},
                        {"hp", 12},     {"maxHp", 12},       {"animation", 0xC800}, {"level1", 2}};
    if (!fixtures::WriteFile((dest / "override" / "SKELETON.CRE").string(), fixtures::WriteCreature(skeleton))) {
        std::cerr << "cannot write SKELETON.CRE\n";
        return false;
    }
    return true;
}

// Dresses a creature of the town's figures (art.txt draws them as people whose clothes take the
// major colour, legs the minor and face the skin): rows of MPALETTE, whose hue turns 53 degrees
// a row, so that the people of the sample are told apart; their legs blue, their faces of row
// 14, an orange that its light shades make skin.
void Dress(fixtures::CreatureDescription& creature, uint32_t nMajor)
{
    creature.aFields["colour1"] = 11;
    creature.aFields["colour2"] = nMajor;
    creature.aFields["colour3"] = 14;
}

// The North Road's hostile conjurer, a fifth-level caster in the townsman's figure, whose
// script casts the bolt, the scorcher, the walls and the whirlwind down the road's corridor.
bool WriteConjurer(const fs::path& dest)
{
    fixtures::CreatureDescription conjurer;
    conjurer.aFields = {{"name", 9024}, {"shortName", 9024},   {"allegiance", 255}, {"hp", 30},
                        {"maxHp", 30},  {"animation", 0xC800}, {"level1", 5},       {"int", 16}};
    conjurer.aTexts["script0"] = "CONJURER";
    Dress(conjurer, 12);
    if (!fixtures::WriteFile((dest / "override" / "CONJURER.CRE").string(), fixtures::WriteCreature(conjurer))) {
        std::cerr << "cannot write CONJURER.CRE\n";
        return false;
    }
    return true;
}

// The wolves' clearing's hostile hexer, a ninth-level caster in the townsman's figure whose
// script throws three area bursts and then tries a charm bounded to the levels 1-4 on its
// warden, a neutral of level 8 beside it.
bool WriteHexer(const fs::path& dest)
{
    fixtures::CreatureDescription hexer;
    hexer.aFields = {{"name", 47100}, {"shortName", 47100}, {"allegiance", 255}, {"hp", 40}, {"maxHp", 40},
                     {"animation", 0xC800}, {"level1", 9}, {"int", 16}};
    hexer.aTexts["script0"] = "HEXER";
    fixtures::CreatureDescription warden;
    warden.aFields = {{"name", 47101}, {"shortName", 47101}, {"allegiance", 128}, {"hp", 40}, {"maxHp", 40},
                      {"animation", 0xC800}, {"level1", 8}};
    if (!fixtures::WriteFile((dest / "override" / "HEXER.CRE").string(), fixtures::WriteCreature(hexer)) ||
        !fixtures::WriteFile((dest / "override" / "WARDEN.CRE").string(), fixtures::WriteCreature(warden))) {
        std::cerr << "cannot write HEXER.CRE or WARDEN.CRE\n";
        return false;
    }
    return true;
}

// A saved game's party from its "party" rows: each the character characters.txt made, in its
// slot, standing where the row says with the view the game starts with, selected, and the world
// map beside it, so that the save loads into the area with the party as a game saved there
// would. False when a row names a character that was not made.
bool MakeSaveParty(fixtures::SaveFolderDescription& save,
                   const std::map<std::string, fixtures::CharacterDescription>& aCharacters, const fs::path& dest)
{
    for (const fixtures::SavePartyRow& row : save.aPartyRows) {
        const auto made = aCharacters.find(CharacterKey(row.sCharacter));
        if (made == aCharacters.end())
            return false;
        const fixtures::CharacterDescription& character = made->second;
        fixtures::GameImageCharacter member;
        member.creature = character.creature;
        // The quick bar's fields have the character file's names.
        for (const auto& field : character.aFields)
            member.record.aFields[field.first] = field.second;
        for (const auto& text : character.aTexts)
            member.record.aTexts[text.first] = text.second;
        member.record.aTexts["name"] = character.sName;
        member.record.aTexts["area"] = row.sArea;
        member.record.aFields["partySlot"] = (uint32_t)save.aParty.size();
        member.record.aFields["flags"] = 0x1; // selected
        member.record.aFields["x"] = (uint32_t)row.nX;
        member.record.aFields["y"] = (uint32_t)row.nY;
        // The start's view (-80, 24), as two's complement 16-bit values.
        member.record.aFields["viewX"] = (uint32_t)(uint16_t)-80;
        member.record.aFields["viewY"] = 24;
        save.aParty.push_back(member);
    }
    if (!save.aParty.empty()) {
        std::string sWorldMap;
        if (!fixtures::ReadTextFile((dest / "override" / "WORLDMAP.WMP").string(), sWorldMap))
            return false;
        save.worldMap.assign(sWorldMap.begin(), sWorldMap.end());
    }
    return true;
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: MakeSampleData <source folder> <destination folder>\n";
        return 2;
    }
    fs::path source(argv[1]), dest(argv[2]);
    std::error_code ec;
    fs::create_directories(dest / "override", ec);

    std::string sManifest, sError;
    fixtures::KeyManifest manifest;
    if (!fixtures::ReadTextFile((source / "Sarnic.manifest").string(), sManifest) ||
        !fixtures::ParseKeyManifest(sManifest, manifest, &sError)) {
        std::cerr << "Sarnic.manifest: " << (sError.empty() ? "cannot be read" : sError) << "\n";
        return 1;
    }
    if (!WriteArchives(source, dest, manifest))
        return 1;
    if (!fixtures::WriteFile((dest / "Sarnic.key").string(), fixtures::WriteKeyFile(manifest))) {
        std::cerr << "cannot write " << (dest / "Sarnic.key") << "\n";
        return 1;
    }
    // The talk table comes from its readable table, dialog.tlk.txt.
    std::string sTable;
    std::vector<fixtures::TlkEntry> aTlkEntries;
    if (!fixtures::ReadTextFile((source / "dialog.tlk.txt").string(), sTable) ||
        !fixtures::ParseTlkTable(sTable, aTlkEntries, &sError)) {
        std::cerr << "dialog.tlk.txt: " << (sError.empty() ? "cannot be read" : sError) << "\n";
        return 1;
    }
    if (!fixtures::WriteFile((dest / "dialog.tlk").string(), fixtures::WriteTlkFile(aTlkEntries))) {
        std::cerr << "cannot write " << (dest / "dialog.tlk") << "\n";
        return 1;
    }
    for (const auto& entry : fs::directory_iterator(source / "override", ec))
        fs::copy_file(entry.path(), dest / "override" / fixtures::InstalledOverrideName(entry.path().filename().string()),
                      fs::copy_options::overwrite_existing, ec);
    std::map<std::string, fixtures::CharacterDescription> aCharacters;
    if (!WriteImages(source, dest) || !WriteArt(source, dest) || !WriteScripts(source, dest) ||
        !WriteAiScripts(source, dest) ||
        !WriteDialogs(source, dest) || !WriteCharacters(source, dest, aCharacters) || !WriteUserFolders(source, dest))
        return 1;
    // The introduction the game plays at start: two seconds of colours with a tone.
    if (!fixtures::WriteMovieFile("size 640 480\nframes 60\nrate 30\ntone 440 22050\n",
                                  (dest / "override" / "INTRO.mve").string(), &sError)) {
        std::cerr << "INTRO.mve: " << sError << "\n";
        return 1;
    }
    // The end of the game plays the end movie and the credits: a second of colours each.
    for (const char* pszMovie : {"END", "CREDITS"})
        if (!fixtures::WriteMovieFile("size 640 480\nframes 30\nrate 30\ntone 330 22050\n",
                                      (dest / "override" / (std::string(pszMovie) + ".mve")).string(), &sError)) {
            std::cerr << pszMovie << ".mve: " << sError << "\n";
            return 1;
        }
    // The creature the starting area's spawn settings bring, and the wolves' summoning: a wolf
    // of 12 hit points in the wolf's figure.
    fixtures::CreatureDescription wolf;
    wolf.aFields = {{"name", 9026}, {"shortName", 9026}, {"xp", 65}, {"hp", 12}, {"maxHp", 12}, {"animation", 0x7B00}};
    // Its effect block in the saved form: a keen nose it keeps wherever it is left (timing 9)
    // and one more attack a round for two minutes from when it is spawned.
    fixtures::CreatureEffect nose;
    nose.nOpcode = 95; // tracking skill
    nose.nTiming = 9;
    nose.nParam1 = 20;
    fixtures::CreatureEffect frenzy;
    frenzy.nOpcode = 1; // attacks
    frenzy.nTiming = 0;
    frenzy.nParam1 = 1;
    frenzy.nDuration = 120;
    wolf.aEffects = {nose, frenzy};
    // It bites with its poisoned teeth, the weapon of its first weapon set.
    fixtures::CreatureItem bite;
    bite.nSlot = 43;
    bite.sResRef = "WOLFBITE";
    wolf.aItems = {bite};
    wolf.nSelectedWeapon = 0;
    if (!fixtures::WriteFile((dest / "override" / "WOLF.CRE").string(), fixtures::WriteCreature(wolf))) {
        std::cerr << "cannot write WOLF.CRE\n";
        return 1;
    }
    // The starting area's hostile mage, a fifth-level caster in the townsman's figure, whose
    // script casts the colour spray at the party.
    fixtures::CreatureDescription mage;
    mage.aFields = {{"name", 9023}, {"shortName", 9023},   {"allegiance", 255}, {"hp", 30},
                    {"maxHp", 30},  {"animation", 0xC800}, {"level1", 5},       {"int", 16}};
    mage.aTexts["script0"] = "MAGE";
    Dress(mage, 5);
    if (!fixtures::WriteFile((dest / "override" / "MAGE.CRE").string(), fixtures::WriteCreature(mage))) {
        std::cerr << "cannot write MAGE.CRE\n";
        return 1;
    }
    if (!WriteUndead(dest) || !WriteConjurer(dest) || !WriteHexer(dest))
        return 1;
    // The innkeeper of the starting area, who talks when clicked (dialogs/INNKEEP.dialog), in the
    // townsman's figure.
    fixtures::CreatureDescription innkeeper;
    // Stored in the older layout V2.0, which the game upgrades as it loads the area.
    innkeeper.sVersion = "V2.0";
    innkeeper.aFields = {{"name", 9011}, {"shortName", 9011}, {"allegiance", 128}, {"hp", 10}, {"maxHp", 10},
                         {"con", 10}, {"animation", 0xC800}};
    innkeeper.aTexts["dialog"] = "INNKEEP";
    Dress(innkeeper, 1);
    if (!fixtures::WriteFile((dest / "override" / "INNKEEP.CRE").string(), fixtures::WriteCreature(innkeeper))) {
        std::cerr << "cannot write INNKEEP.CRE\n";
        return 1;
    }
    // The merchant of the starting area, whose talk opens the shop (dialogs/MERCHANT.dialog), in
    // the peasant man's figure.
    fixtures::CreatureDescription merchant;
    // Stored in the oldest layout, V9.2.
    merchant.sVersion = "V9.2";
    merchant.aFields = {{"name", 9022}, {"shortName", 9022}, {"allegiance", 128}, {"hp", 200}, {"maxHp", 200},
                        {"con", 10}, {"animation", 0xC900}};
    merchant.aTexts["dialog"] = "MERCHANT";
    Dress(merchant, 2);
    if (!fixtures::WriteFile((dest / "override" / "MERCHANT.CRE").string(), fixtures::WriteCreature(merchant))) {
        std::cerr << "cannot write MERCHANT.CRE\n";
        return 1;
    }
    // The keepers of the temple, the tavern and the inn (dialogs/PRIEST.dialog, BARKEEP.dialog
    // and LANDLADY.dialog); the priest casts the temple's spells at its fifth level. Each is drawn
    // in one of the town's figures (art.txt): the townsman, the peasant man and the townswoman.
    const struct {
        const char* pszFile;
        uint32_t nName;
        uint32_t nLevel;
        uint32_t nAnimation;
        uint32_t nMajor;
    } aKeepers[] = {{"PRIEST", 42206, 5, 0xC800, 18}, {"BARKEEP", 42207, 1, 0xC900, 8},
                    {"LANDLADY", 42208, 1, 0xC810, 6}};
    for (const auto& keeper : aKeepers) {
        fixtures::CreatureDescription creature;
        creature.aFields = {{"name", keeper.nName}, {"shortName", keeper.nName}, {"allegiance", 128}, {"hp", 200},
                            {"maxHp", 200}, {"level1", keeper.nLevel}, {"levelSum", keeper.nLevel},
                            {"animation", keeper.nAnimation}};
        creature.aTexts["dialog"] = keeper.pszFile;
        Dress(creature, keeper.nMajor);
        if (!fixtures::WriteFile((dest / "override" / (std::string(keeper.pszFile) + ".CRE")).string(),
                                 fixtures::WriteCreature(creature))) {
            std::cerr << "cannot write " << keeper.pszFile << ".CRE\n";
            return 1;
        }
    }
    // The template every new character is made from: a first-level human man of the player's
    // side, whose choices the creation screen writes in.
    fixtures::CreatureDescription charbase;
    charbase.aFields = {{"name", 0xFFFFFFFF}, {"allegiance", 2}, {"general", 1}, {"race", 1}, {"gender", 1}, {"hp", 10},
                        {"maxHp", 10}, {"str", 10}, {"dex", 10}, {"con", 10}, {"int", 10}, {"wis", 10},
                        {"cha", 10}};
    if (!fixtures::WriteFile((dest / "override" / "CHARBASE.CRE").string(), fixtures::WriteCreature(charbase))) {
        std::cerr << "cannot write CHARBASE.CRE\n";
        return 1;
    }
    if (!WriteConsoleCreatures(dest))
        return 1;
    // Items, spells, stores and bags from their readable descriptions.
    std::string sItems;
    std::vector<std::pair<std::string, fixtures::Bytes>> aGameFiles;
    if (!fixtures::ReadTextFile((source / "items.txt").string(), sItems) ||
        !fixtures::ParseGameFiles(sItems, aGameFiles, &sError)) {
        std::cerr << "items.txt: " << (sError.empty() ? "cannot be read" : sError) << "\n";
        return 1;
    }
    for (const auto& file : aGameFiles) {
        if (!fixtures::WriteFile((dest / "override" / file.first).string(), file.second)) {
            std::cerr << "cannot write " << file.first << "\n";
            return 1;
        }
    }
    // The world map from its description, and the starting game a new game reads.
    std::string sWorldMap;
    fixtures::WorldMapDescription worldMap;
    if (!fixtures::ReadTextFile((source / "worldmap.txt").string(), sWorldMap) ||
        !fixtures::ParseWorldMap(sWorldMap, worldMap, &sError) ||
        !fixtures::WriteFile((dest / "override" / "WORLDMAP.WMP").string(), fixtures::WriteWorldMap(worldMap))) {
        std::cerr << "worldmap.txt: " << (sError.empty() ? "cannot be read or written" : sError) << "\n";
        return 1;
    }
    std::string sGame;
    fixtures::GameImageDescription game;
    if (!fixtures::ReadTextFile((source / "game.txt").string(), sGame) ||
        !fixtures::ParseGameImage(sGame, game, &sError) ||
        !fixtures::WriteFile((dest / "override" / "VELKARA2.GAM").string(), fixtures::WriteGameImage(game))) {
        std::cerr << "game.txt: " << (sError.empty() ? "cannot be read, or VELKARA2.GAM written" : sError) << "\n";
        return 1;
    }
    // The music folder: the song files as they are, the sections from music.txt.
    if (!fixtures::WriteMusicFolder(source.string(), dest.string(), sError)) {
        std::cerr << sError << "\n";
        return 1;
    }
    // The saved games the load screen lists, from saves.txt.
    std::string sSaves;
    std::vector<fixtures::SaveFolderDescription> aSaves;
    if (!fixtures::ReadTextFile((source / "saves.txt").string(), sSaves) ||
        !fixtures::ParseSaveFolders(sSaves, aSaves, &sError)) {
        std::cerr << "saves.txt: " << (sError.empty() ? "cannot be read" : sError) << "\n";
        return 1;
    }
    for (fixtures::SaveFolderDescription& save : aSaves) {
        if (!MakeSaveParty(save, aCharacters, dest)) {
            std::cerr << "saves.txt: " << save.sName
                      << " names a character characters.txt does not make, or the world map is missing\n";
            return 1;
        }
        if (!fixtures::WriteSaveFolder((dest / "mpsave").string(), (dest / "temp").string(), save, &sError)) {
            std::cerr << sError << "\n";
            return 1;
        }
    }
    // The settings editor's texts; the editor only reads them.
    fs::copy_file(source / "language.ini", dest / "language.ini", fs::copy_options::overwrite_existing, ec);
    // The player's own key map and settings, once: a later run keeps what the player set.
    fixtures::PlaceSampleSettings(source.string(), dest.string());
    std::cout << "sample data set in " << dest.string() << "\n";
    return 0;
}
