// OneColourArea.h — the tile files of an area AR0100 of 4 x 3 tiles (256 x 192 pixels), every
// pixel of one colour, among a video fixture's override files: ground that a drawing over it
// stands out from.
#pragma once
#include <cstdint>
#include <vector>

#include "fixtures/GameFileWriter.h"
#include "fixtures/ImageWriter.h"
#include "support/VideoFixture.h"

inline void AddOneColourArea(CVideoFixture& fixture, uint32_t rgb)
{
    fixtures::Palette palette(256, 0);
    palette[1] = rgb;
    std::vector<fixtures::Bytes> aTiles(12, fixtures::WriteTile(palette, std::vector<uint8_t>(64 * 64, 1)));
    fixture.AddOverrideFile("AR0100.TIS", fixtures::WriteTileSet(aTiles));
    fixture.AddOverrideFile("AR0100.WED",
                            fixtures::WriteTileDefinition(fixtures::SingleLayer(fixtures::PlainLayer(4, 3, "AR0100"))));
}
