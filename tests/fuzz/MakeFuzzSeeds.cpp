// Writes the fuzzers' first inputs: a valid key file and save archive, and one file per named fault.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/SaveFolderWriter.h"
#include "fixtures/AcmWriter.h"
#include "fixtures/AreaWriter.h"
#include "fixtures/VefWriter.h"
#include "fixtures/MusicWriter.h"
#include "fixtures/BiffWriter.h"
#include "fixtures/ControlChangesWriter.h"
#include "fixtures/CreatureWriter.h"
#include "fixtures/DialogWriter.h"
#include "fixtures/EffectRecordWriter.h"
#include "fixtures/FontWriter.h"
#include "fixtures/CharacterWriter.h"
#include "fixtures/GameMessageWriter.h"
#include "fixtures/GameFileWriter.h"
#include "fixtures/ImageWriter.h"
#include "fixtures/KeyFileWriter.h"
#include "fixtures/MapWriter.h"
#include "fixtures/MovieStreamWriter.h"
#include "fixtures/NetworkFrameWriter.h"
#include "fixtures/SessionPacketWriter.h"
#include "fixtures/PanelWriter.h"
#include "fixtures/SaveArchiveWriter.h"
#include "fixtures/SaveCharacterWriter.h"
#include "fixtures/GameImageWriter.h"
#include "fixtures/CharacterWriter.h"
#include "fixtures/ScriptWriter.h"
#include "fixtures/ScrambledTextWriter.h"
#include "fixtures/MovieFileWriter.h"
#include "fixtures/TlkWriter.h"
#include "fixtures/WaveWriter.h"
#include "fixtures/WorldMapWriter.h"

namespace {

// One input file of one fuzzer's seed folder.
struct ArchiveSeed {
    // The folder is the name of the fuzzer that reads the file and is joined under the root given
    // on the command line. The pointer is kept as it is and no text is copied, so the characters
    // must live until WriteSeeds has run.
    const char* pszFolder;
    // The name must be unique within its folder, since folder and name together make the path.
    // Like the folder it is a bare pointer: a name built at run time needs a string that outlives
    // the seed and doesn't move, which is why some callers reserve a vector of names first.
    const char* pszName;
    // The bytes are owned by the seed, so a table's contents are finished before the first of its
    // files is written. Changing a description afterwards has no effect on a seed already built
    // from it.
    fixtures::Bytes data;
};

// The array's length is deduced, so a table can grow without a count to keep in step. A vector
// can't bind to this parameter; callers that gather their seeds in one pass them on as arrays of a
// single seed.
template <size_t N>
bool WriteSeeds(const char* pszRoot, const ArchiveSeed (&aSeeds)[N])
{
    // Stops at the first file that can't be written. The files before it stay on disk, so a false
    // result means a partly filled seed folder.
    for (const ArchiveSeed& seed : aSeeds) {
        const std::filesystem::path seedFolder = std::filesystem::path(pszRoot) / seed.pszFolder;
        // Done for each seed because one table may mix folders; it does nothing when the folder is
        // there already. This overload reports a failure by throwing, and nothing here catches
        // that, so a root that can't be created ends the program instead of returning false.
        std::filesystem::create_directories(seedFolder);
        if (!fixtures::WriteFile((seedFolder / seed.pszName).string(), seed.data)) {
            // The message gives the file's name without its folder. Names such as valid.bam occur
            // under several fuzzers, so the folder has to be found from the table that was being
            // written.
            std::fprintf(stderr, "cannot write %s\n", seed.pszName);
            return false;
        }
    }
    // A table without failures ends here, and the caller goes on to its next one; the callers
    // chain these results so that one false stops the program.
    return true;
}

// A saved item record of 20 bytes: name, wear, three counts, flags.
// The item information's input: the stack's count, its flags (bit 0 identified, bit 1 the
// description asked for) and the item file.
fixtures::Bytes ItemInfoSeed(uint8_t nCount, uint8_t nFlags, const fixtures::AbilityFile& file)
{
    // The head is two bytes, so the item file begins at offset 2. ItemInfoSeed(3, 3, potion) gives
    // 03 03 and then the file: a stack of three, identified, with the description asked for.
    fixtures::Bytes out{nCount, nFlags};
    const fixtures::Bytes item = fixtures::WriteAbilityFile(file);
    // The file goes in whole and without a length; it is the last part of the input, so its end is
    // the input's end.
    out.insert(out.end(), item.begin(), item.end());
    return out;
}

// Items of the kinds whose information pop-up differs: a potion to drink, a scroll that writes
// a spell into the book, a bag to open and an unidentified ring of some lore.
std::vector<std::pair<std::string, fixtures::Bytes>> ItemInfoSeeds()
{
    // The potion is the base of the scroll below, so a change to its ability or its icon changes
    // both seeds.
    fixtures::AbilityFile potion;
    potion.item.nType = 9;
    potion.item.nMaxStack = 10;
    potion.item.sIcon = "IPOTION";
    fixtures::AbilityRecord use;
    use.nType = 3;
    use.nLocation = 3;
    use.nCharges = 1;
    use.nDepletion = 1;
    use.sIcon = "IPOTION";
    // The two lists run side by side: the second holds the number of effects of the ability at the
    // same place. The potion's one ability has 0; the scroll's has 1, which matches the one record
    // in its effect list. A count that differs from the list would describe another file than the
    // one meant.
    potion.aAbilities = {use};
    potion.aAbilityEffects = {0};
    // Copied from the potion, so the ability record and the icons carry over; the type, the stack
    // limit and the effects are then replaced.
    fixtures::AbilityFile scroll = potion;
    scroll.item.nType = 11;
    scroll.item.nMaxStack = 0;
    fixtures::EffectRecord teach;
    teach.nOpcode = 147;
    teach.nTarget = 1;
    teach.nTiming = 1;
    teach.nDuration = 0;
    teach.sResource = "SPWI304";
    // The effect and its count belong together: the list gets one record, and the next line gives
    // that record to the scroll's single ability.
    scroll.aEffects = {teach};
    scroll.aAbilityEffects = {1};
    fixtures::AbilityFile bag;
    bag.item.nType = 58;
    // The ring gets its lore here, but what makes it unidentified is the flags byte of 0 in the
    // list returned below.
    fixtures::AbilityFile ring;
    ring.item.nType = 10;
    ring.item.nLore = 50;
    // The flag bytes differ on purpose: 3 for the potion sets both bits, 1 for the scroll and the
    // bag sets identified alone, 0 for the ring sets neither. The names own their text here,
    // unlike those of ArchiveSeed, so the list can be returned to main.
    return {{"potion.info", ItemInfoSeed(3, 3, potion)},
            {"scroll.info", ItemInfoSeed(1, 1, scroll)},
            {"bag.info", ItemInfoSeed(1, 1, bag)},
            {"ring.info", ItemInfoSeed(1, 0, ring)}};
}

// Builds the 20-byte item record: the name in bytes 0-7, a zero word at 8, the two counts at 10
// and 12, a third count of zero at 14 and the flags at 16. The store's add-item message and the
// container images embed the same record, so its size and order matter to them too.
fixtures::Bytes ItemRecordSeed(const char* pszName, uint16_t nCount0, uint16_t nCount1, uint32_t dwFlags)
{
    fixtures::Bytes out;
    // The name takes a fixed 8 bytes whatever its length, which keeps the fields after it at their
    // offsets.
    fixtures::AppendText(out, pszName, 8);
    fixtures::AppendU16(out, 0);
    fixtures::AppendU16(out, nCount0);
    fixtures::AppendU16(out, nCount1);
    // The third count has no parameter and stays zero; the word is still written, or the flags
    // would land two bytes early.
    fixtures::AppendU16(out, 0);
    fixtures::AppendU32(out, dwFlags);
    return out;
}

// A store message's input: the byte that picks the subtype, the store's name, the message's own fields.
fixtures::Bytes StoreMessageSeed(uint8_t nPick, const char* pszStore, const fixtures::Bytes& fields)
{
    // The pick byte and the 8 bytes of the store's name make a head of 9 bytes. Release and demand
    // have no fields of their own, so their whole input is that head; the fields of the other
    // messages begin at offset 9.
    fixtures::Bytes out{nPick};
    fixtures::AppendText(out, pszStore, 8);
    out.insert(out.end(), fields.begin(), fields.end());
    return out;
}

// A removal's fields: the item's name, flags, entry index -1 and count 1.
fixtures::Bytes StoreTransactionSeed()
{
    // Eight bytes of name and three 32-bit numbers make 20 bytes, the same length as an item
    // record but with other fields after the name. The entry index of -1 is written as its two's
    // complement, 0xFFFFFFFF.
    fixtures::Bytes out;
    fixtures::AppendText(out, "ARROW", 8);
    fixtures::AppendU32(out, 1);
    fixtures::AppendU32(out, 0xFFFFFFFF);
    fixtures::AppendU32(out, 1);
    return out;
}

// A picture of w x h palette indices in diagonal stripes.
fixtures::PixelGrid Stripes(int nWidth, int nHeight, int nChannels = 1)
{
    // Used for palette indices with one channel and for colour bytes with more: the grid holds
    // width x height x channels bytes, so a 3 x 2 picture of three channels has 18.
    fixtures::PixelGrid grid;
    grid.nWidth = nWidth;
    grid.nHeight = nHeight;
    grid.nChannels = nChannels;
    // The step of 37 wraps at 251, so values run 0, 37, 74 and on to 222, then 8 (7 x 37 = 259,
    // less 251). No value passes 250, which keeps an index inside a 256-colour palette; a picture
    // with a smaller palette has to mask them.
    for (int i = 0; i < nWidth * nHeight * nChannels; ++i)
        grid.aPixels.push_back((uint8_t)((i * 37) % 251));
    return grid;
}

// What the draw fuzzers read before the image: a depth selector, x and y, the clip, for the
// mosaic the source rectangle, and the flags; all little-endian.
fixtures::Bytes DrawHead(uint8_t nDepth, int16_t x, int16_t y, bool bSource)
{
    // The head is 17 bytes without a source rectangle: the selector, six 16-bit values and 32 bits
    // of flags. With the rectangle it is 25. The image follows directly, so bSource must match the
    // fuzzer the seed is for: true for the mosaic, false for the tile and the bitmap, or the
    // reader would start 8 bytes off.
    fixtures::Bytes head;
    // The seed names below tell the selector's values: 0 goes with 16 bits, 1 with 24 and 2 with
    // 32.
    head.push_back(nDepth);
    // The clip is the same for all these seeds, from -4, -4 to 300, 200. A seed crosses its edge
    // by its own position: a 64-pixel tile at y 170 runs to 234, and a mosaic of 20 rows at y 190
    // to 210.
    std::vector<int16_t> aValues = {x, y, -4, -4, 300, 200};
    if (bSource)
        aValues.insert(aValues.end(), {0, 0, 200, 100});
    // Low byte first. The cast to unsigned before the shift gives the high byte of a negative
    // value without sign bits: -20 is 0xFFEC and becomes EC FF.
    for (int16_t nValue : aValues) {
        head.push_back((uint8_t)(nValue & 0xFF));
        head.push_back((uint8_t)((uint16_t)nValue >> 8));
    }
    // Four bytes, 01 00 00 00, which is the 32-bit value 1 in little-endian order.
    for (int i = 0; i < 4; ++i)
        head.push_back(i == 0 ? 0x01 : 0x00); // keyed
    return head;
}

// Takes the head by value and extends that copy, while the tail is left as it was. One encoded
// tile or bitmap can so stand behind several heads.
fixtures::Bytes Joined(fixtures::Bytes head, const fixtures::Bytes& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Tiles, mosaics and bitmaps for their parsers and their draw paths; a tile is larger than a
// fuzzer's default input, so those fuzzers run with a longer one (their .options files).
bool WriteImageSeeds(const char* pszRoot)
{
    // A tile is 64 x 64 pixels of one byte, 4096 in all; the palette is added by the writer.
    std::vector<uint8_t> aTilePixels(64 * 64);
    // Every seventh pixel is index 0 and the rest step by 13 around the byte: pixel 1 is 13, pixel
    // 7 is 0, pixel 20 is 260 - 256 = 4. The zeros are thus spread over all rows, next to pixels
    // of many other values.
    for (size_t i = 0; i < aTilePixels.size(); ++i)
        aTilePixels[i] = (uint8_t)(i % 7 == 0 ? 0 : (i * 13) % 256);
    const fixtures::Bytes tile = fixtures::WriteTile(fixtures::RampPalette(), aTilePixels);
    // One byte less than a whole tile, the nearest length below the right one, so it tells an
    // exact length check from a rough one.
    const fixtures::Bytes shortTile(tile.begin(), tile.end() - 1);

    // With an edge of 64 the 70 x 20 picture needs two columns of blocks, 64 and 6 pixels wide,
    // and a single row. It therefore has a whole-width block and a narrow one at its edge.
    fixtures::MosLayout mosaic;
    mosaic.nEdge = 64;
    mosaic.grid = Stripes(70, 20);
    mosaic.aPalette = fixtures::RampPalette();
    // The faults are set on copies, so the sound mosaic differs from each faulty one in the fault
    // alone and can still be encoded for the draw seeds below.
    fixtures::MosLayout mosaicPastEnd = mosaic;
    mosaicPastEnd.fault = fixtures::MosFault::BlockPastEnd;
    fixtures::MosLayout mosaicColumns = mosaic;
    mosaicColumns.fault = fixtures::MosFault::TooManyColumns;
    const fixtures::Bytes mos = fixtures::WriteMos(mosaic);

    // Five pixels of one byte don't fill a multiple of four, so each stored row has three bytes of
    // padding. A reader that takes the width for the row's length goes wrong on this picture.
    fixtures::BmpLayout indexed;
    indexed.nBitCount = 8;
    indexed.grid = Stripes(5, 3);
    indexed.aPalette = fixtures::RampPalette();
    // At four bits, seven pixels need three and a half bytes, so the last byte of a row is half
    // used before the padding to four bytes.
    fixtures::BmpLayout nibbles = indexed;
    nibbles.nBitCount = 4;
    nibbles.grid = Stripes(7, 2);
    // The stripes reach 250, which doesn't fit a nibble: 37 is 0x25 and becomes 5. The mask and
    // the palette cut to 16 colours below go together, as every index 0-15 then has its colour.
    for (uint8_t& nPixel : nibbles.grid.aPixels)
        nPixel &= 0x0F;
    nibbles.aPalette.resize(16);
    fixtures::BmpLayout colour;
    // Three bytes a pixel, and 3 pixels make 9 bytes, padded to 12 in the file. No palette is set,
    // since the pixels are colours and not indices.
    colour.nBitCount = 24;
    colour.grid = Stripes(3, 2, 3);
    fixtures::BmpLayout topDown = indexed;
    topDown.bTopDown = true;
    fixtures::BmpLayout cut = indexed;
    // Leaves the file three bytes short of its end, in the pixel data, with the headers as for the
    // whole picture.
    cut.nShortBy = 3;
    // Indices with no colours between the headers and the pixels.
    fixtures::BmpLayout colourless = indexed;
    colourless.aPalette.clear();
    // Encoded once and used twice: alone for the parser's fuzzer and behind a head for the draw
    // fuzzer.
    const fixtures::Bytes bmp = fixtures::WriteBmp(indexed);
    const fixtures::Bytes bmp24 = fixtures::WriteBmp(colour);

    // The parsers' inputs are plain files and the draw fuzzers' are the same files behind a
    // DrawHead. Positions such as (-20, 170) put a picture over two sides of the clip at once,
    // while those named inside lie wholly within it.
    const ArchiveSeed aSeeds[] = {
        {"FuzzCResTile", "valid.tis", tile},
        {"FuzzCResTile", "tile-one-byte-short.tis", shortTile},
        {"FuzzCResMosaic", "valid.mos", mos},
        {"FuzzCResMosaic", "block-past-end.mos", fixtures::WriteMos(mosaicPastEnd)},
        {"FuzzCResMosaic", "too-many-columns.mos", fixtures::WriteMos(mosaicColumns)},
        {"FuzzCResBitmap", "indexed.bmp", bmp},
        {"FuzzCResBitmap", "nibbles.bmp", fixtures::WriteBmp(nibbles)},
        {"FuzzCResBitmap", "colour.bmp", bmp24},
        {"FuzzCResBitmap", "top-down.bmp", fixtures::WriteBmp(topDown)},
        {"FuzzCResBitmap", "short.bmp", fixtures::WriteBmp(cut)},
        {"FuzzCVidTile", "inside-16.bin", Joined(DrawHead(0, 10, 10, false), tile)},
        {"FuzzCVidTile", "across-the-edge-32.bin", Joined(DrawHead(2, -20, 170, false), tile)},
        {"FuzzCVidMosaic", "inside-24.bin", Joined(DrawHead(1, 5, 5, true), mos)},
        {"FuzzCVidMosaic", "across-the-edge-16.bin", Joined(DrawHead(0, -30, 190, true), mos)},
        {"FuzzCVidBitmap", "indexed-16.bin", Joined(DrawHead(0, 3, 3, false), bmp)},
        {"FuzzCVidBitmap", "colour-across-the-edge-32.bin", Joined(DrawHead(2, -1, 199, false), bmp24)},
        {"FuzzCVidBitmap", "indexed-without-colours-32.bin", Joined(DrawHead(2, 3, 3, false), fixtures::WriteBmp(colourless))},
    };
    return WriteSeeds(pszRoot, aSeeds);
}

// Texts, game-file headers, fonts and received network buffers.
bool WriteOtherSeeds(const char* pszRoot)
{
    // Copies by the string's length and not up to a zero, so the forty zero bytes behind the
    // area's signature survive.
    auto text = [](const std::string& s) { return fixtures::Bytes(s.begin(), s.end()); };
    // The two 0xFF bytes are the mark before scrambled text; the 150 bytes after it are a plain
    // arithmetic sequence, so the result of unscrambling is not a readable table. The seed
    // mark-only.txt has the mark and nothing to unscramble.
    fixtures::Bytes scrambled = {0xFF, 0xFF};
    for (int i = 0; i < 150; ++i)
        scrambled.push_back((uint8_t)(i * 29 + 3));

    // The font is built here and not read, so the codes it has glyphs for are known: A, B, the
    // space, 0x82, 0xA0 and the pair 0x82A0.
    fixtures::FontLayout font;
    font.nHeight = 12;
    font.nSecondHeight = 9;
    // The pair's key is its first byte shifted up by eight with the second below it. Both halves
    // have glyphs of their own as well, so the text can be drawn whether the two bytes are read as
    // one character or as two.
    for (int b : {(int)'A', (int)'B', (int)' ', 0x82, 0xA0, (0x82 << 8) | 0xA0}) {
        fixtures::BamFrame glyph;
        glyph.nWidth = b == ' ' ? 4 : 6;
        glyph.nHeight = 12;
        glyph.nCenterY = 9;
        // The pixel count follows the glyph's own size, 6 x 12 = 72, or 4 x 12 = 48 for the space,
        // so it stays right when a size changes.
        glyph.aPixels.assign((size_t)glyph.nWidth * glyph.nHeight, 200);
        font.mapGlyphs[b] = glyph;
    }
    const fixtures::Bytes fontBam = fixtures::WriteFont(font).bam;
    // The input is a flags byte, the text's length in one byte, the text and then the font, so a
    // text may be at most 255 bytes long. "AB BA" gives 00 05, five letters and the font from
    // offset 7.
    auto fontInput = [&fontBam](uint8_t nFlags, const std::string& sText) {
        fixtures::Bytes input = {nFlags, (uint8_t)sText.size()};
        input.insert(input.end(), sText.begin(), sText.end());
        input.insert(input.end(), fontBam.begin(), fontBam.end());
        return input;
    };

    // In the double-byte text the literal is split before the B because B is also a hex digit and
    // would be drawn into the escape before it. That text ends with 0x82, the first byte of a pair
    // with no second. The short signatures such as AREAV9 stop inside the header.
    const ArchiveSeed aSeeds[] = {
        {"FuzzCResText", "plain.txt", text("2DA V1.0\r\n0\r\nA B\r\n")},
        {"FuzzCResText", "scrambled.txt", scrambled},
        {"FuzzCResText", "mark-only.txt", fixtures::Bytes{0xFF, 0xFF}},
        {"FuzzCResParsed", "area.are", text("AREAV9.1" + std::string(40, '\0'))},
        {"FuzzCResParsed", "store.sto", text("STOOV9.0" + std::string(20, 'x'))},
        {"FuzzCResParsed", "game.gam", text("GAMEV9.1")},
        {"FuzzCResParsed", "creature.cre", text("CRE V2.0")},
        {"FuzzCResParsed", "short.are", text("AREAV9")},
        {"FuzzCVidFont", "text.bin", fontInput(0, "AB BA")},
        {"FuzzCVidFont", "double-byte.bin", fontInput(1, "A\x82\xA0" "B\x82")},
        {"FuzzCVidFont", "past-the-glyphs.bin", fontInput(0, "\xFF\x01\x02zz")},
    };
    return WriteSeeds(pszRoot, aSeeds);
}

// Game files of saved games, one per fault of the save-folder writer and a sound one.
bool WriteGameSlotSeeds(const char* pszRoot)
{
    // Builds a saved game for a fault given by name, the empty name standing for none. CHAPTER is
    // listed twice, with 1 and then 3, so a reader meets a repeated name in each of these files.
    auto game = [](const char* pszFault) {
        fixtures::SaveFolderDescription save;
        save.nGameTime = 1234;
        save.aVariables = {{"CHAPTER", 1}, {"PARTYMET", 1}, {"CHAPTER", 3}};
        save.sFault = pszFault;
        return fixtures::WriteSaveGameFile(save);
    };
    // Apart from the sound file the seed names repeat the fault names, so a file tells which fault
    // was written into it.
    const ArchiveSeed aSeeds[] = {
        {"FuzzCGameSlot", "valid.gam", game("")},
        {"FuzzCGameSlot", "table-past-end.gam", game("table-past-end")},
        {"FuzzCGameSlot", "count-overflow.gam", game("count-overflow")},
        {"FuzzCGameSlot", "name-unterminated.gam", game("name-unterminated")},
        {"FuzzCGameSlot", "short-header.gam", game("short-header")},
        {"FuzzCGameSlot", "chapter-int-max.gam", game("chapter-int-max")},
    };
    return WriteSeeds(pszRoot, aSeeds);
}

// A dialogue of conditioned, first-listed, ending and journal replies into another file,
// whole and with each named fault.
// One game-message frame per subtype, whole and with each fault its fields can carry, over
// the pairs the fuzzer maps (the host's creature and the client's).
bool WriteGameMessageSeeds(const char* pszRoot)
{
    // Pieces of the frame text that several messages share. An object is written on one line; the
    // action below is built from three of them, and the last-attacker, trigger and store messages
    // carry it directly.
    const std::string sObject = "object - 2 3 4 5 6 7 8 9 10 0x401 4097 65537 1 2 3 4 5\n";
    const std::string sNone = "object N 0 0 0 0 0 0 0 0 0 0 0 -1 0 0 0 0 0\n";
    // An action's body in wire order: its number, three objects, three numbers, two texts and two
    // more numbers. Subtypes 0 and 27 carry it once and the response of subtype 28 twice, behind a
    // count of 2, so a change here reaches all three.
    const std::string sAction = "s16 3\n" + sObject + sNone + sNone +
                                "s32 1\ns32 2\ns32 3\ntext16 hello\ntext16 -\ns32 400\ns32 300\n";
    // The client's creature. In hex the numbers are 0x2002 and 0x20002, the same pair that the
    // party and inventory seeds below write in that form.
    const std::string sClient = "pair 8194 131074\n";
    // The host's creature, 0x1001 and 0x10001 in hex.
    const std::string sHost = "pair 4097 65537\n";
    // An inventory entry begins with its slot, here 10, before the item itself. The seed for slot
    // 51 depends on that: it cuts the first line off the sword's entry and puts its own slot in
    // front.
    const std::string sFist = "s16 10\nresref8 00FIST\ns16 0\ns16 0\ns16 0\ns16 0\nu32 0\n";
    const std::string sSword = "s16 43\nresref8 SWORD\ns16 1\ns16 0\ns16 0\ns16 0\nu32 4\n";
    // One effect message's payload: the target pair, the fields, the source pair, the rest.
    auto effect = [](const std::string& sTarget, int nOpcode, const std::string& sSource) {
        // With pairs of 8 bytes and names of 8 the fields add up to 89 bytes. That is the element
        // size the subtype 105 seeds state; their 88 and 0x40000000 are the deliberate mismatches.
        // Adding or removing a field here means changing that number too.
        return sTarget + "u16 " + std::to_string(nOpcode) +
               "\nu8 2\nu8 3\ns32 -5\nu32 7\nu16 0x0401\nu32 60\nu8 80\nu8 10\nname8 ACID\nname8 SPWI105\n"
               "s32 4\ns32 6\nu32 1\ns32 -2\ns32 9\ns32 100\ns32 110\n" +
               sSource + "s32 200\ns32 210\nu8 5\n";
    };
    // One entry per message, some subtypes with several where a field has values worth their own
    // seed. The texts are parsed by WriteGameMessage, so the order of the lines is the order of
    // the fields on the wire and a wrong type word ends the run with its error text.
    const struct {
        // Begins with the subtype's number, so the files sort by message; the fault's name is
        // added behind it when the file is written.
        const char* pszName;
        // A string and not a literal pointer, because most entries are joined from the pieces
        // above at run time.
        std::string sText;
    } aFrames[] = {
        {"0-add-action", "subtype 0\n" + sClient + sAction},
        {"4-set-direction", "subtype 4\n" + sHost + "u16 3\n"},
        {"4-set-direction-facing-16", "subtype 4\n" + sHost + "u16 16\n"},
        {"2-give-item", "subtype 2\n" + sClient + "resref8 SWORD\nu16 1\nu16 0\nu16 0\nu16 0\nu32 4\n"},
        {"3-change-animation", "subtype 3\n" + sHost + "u16 0x6000\n"},
        {"3-change-animation-5000", "subtype 3\n" + sHost + "u16 0x5000\n"},
        {"9-color-indices", "subtype 9\n" + sHost + "u8 1\nu8 2\nu8 3\nu8 4\nu8 5\nu8 6\nu8 7\n"},
        {"10-apply-colors", "subtype 10\n" + sHost},
        {"11-set-colors", "subtype 11\n" + sHost + "s32 4\nu8 255\nu8 9\nu8 2\nu8 4\ns32 8\nu8 1\nu8 3\nu32 7\nu8 1\nu8 0\n"},
        {"11-set-colors-odd-range-bytes", "subtype 11\n" + sHost + "s32 3\nu8 255\nu8 9\nu8 2\ns32 0\n"},
        {"20-set-sequence", "subtype 20\n" + sHost},
        {"26-fire-projectile", "subtype 26\n" + sHost + "s16 305\n" + sClient + "s32 10\ns32 20\ns32 30\ns32 7\nu8 1\n"},
        {"26-fire-projectile-unknown-projectile", "subtype 26\n" + sHost + "s16 400\npair 0 -1\ns32 10\ns32 20\ns32 30\ns32 7\nu8 1\n"},
        {"38-update-rate", "subtype 38\n" + sHost + "u8 3\n"},
        {"39-idle-delay", "subtype 39\n" + sClient + "s16 75\n"},
        {"40-face-target", "subtype 40\n" + sClient + "s32 150\n" + sHost},
        {"41-face-point", "subtype 41\n" + sHost + "s32 400\ns32 -300\n"},
        {"54-apply-death", "subtype 54\n" + sHost + "s32 4\n"},
        {"56-petrified", "subtype 56\n" + sHost + "u8 1\n"},
        {"67-effect-count", "subtype 67\n" + sHost + "u8 23\nu8 0\n"},
        {"5-clear-actions", "subtype 5\n" + sClient},
        {"6-cancel-dialog", "subtype 6\n" + sClient},
        {"7-table-entry", "subtype 7\ns16 12\n"},
        {"8-clear-triggers", "subtype 8\n" + sClient},
        {"12-container-item", "subtype 12\n" + sHost + "s16 0\nu8 0\nresref8 SWORD\nu16 1\nu16 0\nu16 0\nu16 0\nu32 4\n"},
        {"12-container-item-empty", "subtype 12\n" + sHost + "s16 2\nu8 1\nresref8 -\nu16 0\nu16 0\nu16 0\nu16 0\nu32 0\n"},
        {"13-container-items", "subtype 13\n" + sHost + "u16 5\ns16 2\ns16 1\nresref8 SWORD\nu16 1\nu16 0\nu16 0\nu16 0\nu32 4\n" +
                                   "s16 3\nresref8 POTN01\nu16 2\nu16 0\nu16 0\nu16 0\nu32 0\n"},
        {"14-container-status", "subtype 14\n" + sHost + "u32 9\ns16 1\ns16 0\n"},
        {"15-start-cutscene", "subtype 15\n" + sHost + "u8 1\n"},
        {"18-toggle-door", "subtype 18\n" + sClient + sHost + "u8 1\n"},
        {"19-door-status", "subtype 19\n" + sHost + "u8 1\nu32 3\ns16 0\ns16 1\n"},
        {"27-queue-action", "subtype 27\n" + sClient + sAction},
        {"28-queue-response",
         "subtype 28\n" + sClient + "s32 0\ns32 1\ns32 1\ns16 1\ns16 1\ns16 2\ns16 1\ncount 2\n" + sAction + sAction},
        {"29-leave-party", "subtype 29\n" + sClient},
        {"34-take-item", "subtype 34\n" + sClient + "s16 46\n"},
        {"34-take-item-slot-51", "subtype 34\n" + sClient + "s16 51\n"},
        {"42-highlight-countdown", "subtype 42\n" + sHost + "s16 30\n"},
        {"43-force-script-update", "subtype 43\n" + sClient + "u8 1\n"},
        {"45-cutscene-mode", "subtype 45\n" + sClient + "s32 1\n"},
        {"55-set-inventory", "subtype 55\n" + sHost + "s16 2\nu8 43\ns16 0\nu8 1\n" + sFist + sSword},
        {"55-set-inventory-bare-weapons", "subtype 55\n" + sHost + "s16 4\nu8 10\ns16 0\nu8 1\n" + sFist +
                                              "s16 11\nresref8 ARROW\ns16 20\ns16 0\ns16 0\ns16 0\nu32 0\n"
                                              "s16 43\nresref8 NOABIL\ns16 0\ns16 0\ns16 0\ns16 0\nu32 0\n"
                                              "s16 45\nresref8 BOW\ns16 0\ns16 0\ns16 0\ns16 0\nu32 0\n"},
        {"55-set-inventory-empty", "subtype 55\n" + sHost + "s16 0\nu8 10\ns16 0\nu8 0\n"},
        {"55-set-inventory-slot-51", "subtype 55\n" + sHost + "s16 1\nu8 10\ns16 0\nu8 0\ns16 51\n" +
                                         sSword.substr(sSword.find('\n') + 1)},
        {"55-set-inventory-duplicate-slot", "subtype 55\n" + sHost + "s16 2\nu8 10\ns16 0\nu8 0\n" + sFist + sFist},
        {"55-set-inventory-set-4", "subtype 55\n" + sHost + "s16 1\nu8 10\ns16 0\nu8 4\n" + sFist},
        {"46-last-attacker", "subtype 46\n" + sClient + sObject},
        {"47-last-trigger-object", "subtype 47\n" + sClient +
                                       "text16 N\nu8 2\nu8 3\nu8 4\nu8 5\nu8 6\nu8 7\nu8 8\nu8 9\nu8 10\nu32 0x401\n"
                                       "u16 0x401C\npair 4097 65537\nu8 1\nu8 2\nu8 3\nu8 4\nu8 5\n"},
        {"48-talk-count", "subtype 48\n" + sHost + "s32 3\n"},
        {"52-add-trigger", "subtype 52\n" + sClient + "s16 7\ns32 1\n" + sObject +
                               "s32 0\ns32 2\ns32 3\ntext16 one\ntext16 two\n"},
        {"53-set-variable", "subtype 53\n" + sHost + "text16 CHAPTER\ntext16 GLOBAL\ns32 2\nu8 1\ns32 0\n"},
        {"58-set-wait-signal", "subtype 58\n" + sClient},
        {"61-clear-wait-signal", "subtype 61\n" + sClient},
        {"63-set-locked", "subtype 63\n" + sClient + "u32 2\n"},
        {"64-base-reaction", "subtype 64\n" + sHost + "s32 0x10B\n"},
        {"68-set-dialog", "subtype 68\n" + sHost + "resref8 MULTIG\n"},
        {"69-leaving-area", "subtype 69\n" + sHost},
        {"21-dialog-state", "subtype 21\n" + sHost + "s32 0\nu8 1\n"},
        {"22-enter-dialog-mode", "subtype 22\n" + sHost + "s32 250\n"},
        {"23-start-store", "subtype 23\n" + sClient + "resref8 INN01\n" + sObject + sObject},
        {"24-leave-dialog-mode", "subtype 24\n" + sHost + "u8 1\nu8 1\n"},
        {"25-end-store", "subtype 25\n" + sHost},
        {"30-start-dialog", "subtype 30\n" + sHost + "text16 TALK\npair 8194 131074\n"},
        {"35-dialog-reply", "subtype 35\n" + sHost + "text16 Hero\ns32 0\ns32 1\ns32 0xA0\n"},
        {"113-dialog-bundle", "subtype 113\n" + sClient +
                                  "text16 Hero\ns32 0\ns32 1\ns32 0xA0\npair 8194 131074\ntext16 TALK\n"
                                  "pair 8194 131074\npair 4097 65537\ns32 1\nu8 0\n"},
        {"62-region-flags", "subtype 62\n" + sHost + "u32 0x108\nu16 1\nu16 0\n"},
        {"65-sound-set-entry", "subtype 65\n" + sClient + "s32 12\n"},
        {"70-object-string", "subtype 70\n" + sClient + "s32 -1\ns32 10\nu32 0\nu32 0xBED7D7\ns32 -1\nu8 0\n"},
        {"73-fade", "subtype 73\nu8 1\nu8 0\nu8 0\nu8 0\n"},
        {"74-chapter", "subtype 74\n" + sHost + "resref8 CHPTXT1\n"},
        {"75-spawn-point", "subtype 75\n" + sHost + "u8 1\n"},
        {"82-clear-leaving", "subtype 82\n" + sClient},
        {"49-set-path", "subtype 49\n" + sHost + "resref8 AR0100\ns32 5000\ns16 2\ns16 1\ns32 3\ns32 4\ns32 5000\ns32 5001\n"},
        {"50-attack-sequence", "subtype 50\n" + sHost + "u8 11\n"},
        {"51-search-point", "subtype 51\n" + sHost + "u8 0\nu8 0\ns32 300\ns32 240\n"},
        {"51-search-request", "subtype 51\n" + sHost + "u8 1\nu8 1\nu8 2\nu8 1\nu8 0\nu8 1\nu32 1\nu8 0\n"
                              "resref8 AR0100\nu32 0x01010101\nu32 0x01010101\nu32 0x01010101\nu32 0xFF010101\n"
                              "u32 0\nu32 0\nu8 0\nu32 0\n" + sHost + "s32 -1\ns32 -1\n" + sClient +
                              "s32 400\ns32 300\ns32 4000\ns32 2000\nu32 1\nu32 3\nu32 2\n"},
        {"59-load-area", "subtype 59\n" + sHost + "resref8 AR0100\ns32 1\ns32 2\ns32 3\ns32 4\nu8 5\n"},
        {"60-set-idle", "subtype 60\n" + sHost},
        {"66-visibility", "subtype 66\n" + sHost + "u8 1\n"},
        {"71-current-action-id", "subtype 71\n" + sHost + "s16 176\n"},
        {"72-jump-to-area", "subtype 72\n" + sHost + "resref8 AR0100\ns32 5\ns32 6\n"},
        {"83-object-resref", "subtype 83\n" + sHost + "resref8 SPWI101\n"},
        {"84-object-resref-b", "subtype 84\n" + sHost + "resref8 -\n"},
        {"85-object-value", "subtype 85\n" + sHost + "s32 7\n"},
        {"86-projectile-visual",
         "subtype 86\n" + sHost + "resref8 SPARK\nresref8 AR0100\ns32 1\ns32 2\ns32 3\ns32 4\ns16 5\n"},
        {"90-mark-search-map", "subtype 90\n" + sClient + "s32 1\n"},
        {"91-floating-text", "subtype 91\n" + sClient + "s32 39799\nu8 1\n"},
        {"92-visual-range", "subtype 92\n" + sClient + "s32 7\n"},
        {"93-character-tokens", "subtype 93\n" + sClient + "s32 4\n"},
        {"97-set-script", "subtype 97\n" + sClient + "s32 3\nname8 BDFIGHT\n"},
        {"101-in-store", "subtype 101\n" + sClient + "u8 1\nu8 1\n"},
        {"78-store-add-item", "subtype 78\nname8 BAG\nname8 ARROW\nu16 0\nu16 5\nu16 0\nu16 0\nu32 1\n"},
        {"79-store-transaction", "subtype 79\nname8 BAG\nname8 ARROW\ns32 1\ns32 -1\ns32 1\n"},
        {"80-set-familiar", "subtype 80\n" + sHost + "u8 1\n"},
        {"87-release-store", "subtype 87\nname8 BAG\n"},
        {"88-add-summon", "subtype 88\n" + sHost + sHost},
        {"89-unsummon", "subtype 89\n" + sHost},
        {"95-add-flagged-summon", "subtype 95\n" + sHost + "pair 0 -1\n"},
        {"96-remove-summon", "subtype 96\n" + sHost},
        {"100-demand-store", "subtype 100\nname8 BAG\n"},
        {"108-store-refresh", "subtype 108\nname8 BAG\ns32 120\ns32 30\ns32 5\n"},
        {"107-disarming", "subtype 107\n" + sClient + "u8 1\n"},
        {"76-spawn-point", "subtype 76\n" + sClient + "s32 100\ns32 200\n"},
        {"77-static-shown", "subtype 77\n" + sHost + "u8 1\n"},
        {"99-screen-shake", "subtype 99\ns16 30\nu8 10\nu8 0xF6\nu8 0\n"},
        {"106-hide-interface", "subtype 106\nu8 1\n"},
        {"109-area-flags", "subtype 109\nu16 0x40\n"},
        {"110-rest-chances", "subtype 110\ns16 30\ns16 60\n"},
        {"112-sound-at-point", "subtype 112\n" + sHost + "resref8 BELL\nu8 2\ns32 10\ns32 20\n"},
        {"112-sound-dotdot", "subtype 112\n" + sHost + "resref8 ..\nu8 2\ns32 10\ns32 20\n"},
        {"114-area-explored", "subtype 114\nu8 1\n"},
        {"115-projectile-at", "subtype 115\n" + sHost + "s16 211\n" + sClient + "s32 1\ns32 2\ns32 3\ns32 4\nu8 0\n"},
        {"115-projectile-id-0", "subtype 115\n" + sHost + "s16 0\npair 0 -1\ns32 1\ns32 2\ns32 3\ns32 4\nu8 0\n"},
        {"1-add-effect", "subtype 1\n" + effect(sClient, 20, sHost)},
        {"1-unknown-opcode", "subtype 1\n" + effect(sClient, 300, sHost)},
        {"1-unmapped-source", "subtype 1\n" + effect(sClient, 20, "pair 30583 30583\n")},
        {"102-weapon-immunities", "subtype 102\n" + sHost + "s32 14\nu16 20\nu32 16\nu32 18\nu32 2\n"},
        {"102-list-not-multiple", "subtype 102\n" + sHost + "s32 13\nu16 20\nu32 16\nu32 18\nu16 2\nu8 0\n"},
        {"104-projectile-immunities", "subtype 104\n" + sHost + "s32 8\nu32 77\nu32 78\n"},
        {"105-add-effects", "subtype 105\n" + sClient + "u8 2\ns32 89\n" + effect(sClient, 20, sHost) +
                                effect(sClient, 41, "pair 0 -1\n")},
        {"105-element-size-88", "subtype 105\n" + sClient + "u8 1\ns32 88\n" + effect(sClient, 20, sHost)},
        {"105-element-size-huge", "subtype 105\n" + sClient + "u8 1\ns32 0x40000000\n" + effect(sClient, 20, sHost)},
        {"105-n-past-end", "subtype 105\n" + sClient + "u8 2\ns32 89\n" + effect(sClient, 20, sHost)},
        {"116-set-base-stat", "subtype 116\n" + sHost + "s16 36\ns32 4\nu8 1\n"},
        {"116-unknown-stat", "subtype 116\n" + sHost + "s16 -1\ns32 0x7FFFFFFF\nu8 255\n"},
        // Added to a word field near its top: the sum once overflowed a signed integer.
        {"116-add-past-the-word", "subtype 116\n" + sHost + "s16 1\ns32 2147483397\nu8 1\n"},
        {"117-melee-hit-spell", "subtype 117\n" + sHost + "name8 EFFSRC\nname8 SPWI101\ns32 7\ns32 40\ns32 50\n"},
        {"118-spell-level-immunity",
         "subtype 118\n" + sHost + "u32 0\nu32 1\nu32 0\nu32 0\nu32 0\nu32 0\nu32 0\nu32 0\nu32 0\nu32 1\n"},
    };
    // These apply to every frame of the table, so each entry gives nine files. A fault that the
    // writer refuses for some frame stops the program, which means a new name here has to suit
    // frames without pairs, lists or names as well.
    const char* apszFaults[] = {"none", "truncated", "length-past-end", "negative-length", "count-past-end",
                                "unmapped-pair", "trailing-bytes", "bad-resref", "long-resref"};
    // This function writes its files directly and not through WriteSeeds, so it has to create the
    // folder before the first write.
    const std::string sFolder = std::string(pszRoot) + "/FuzzCMessage";
    std::filesystem::create_directories(sFolder);
    // The creature-state frame: one seed per group of the change word, and one with all.
    auto group = [](uint32_t dwGroup) -> std::string {
        // Gives n lines of a 32-bit zero. Group 0x8000 takes eight of them, 32 bytes; group
        // 0x10000 takes 32 and one more byte.
        auto zeros = [](int n) {
            std::string s;
            for (int i = 0; i < n; ++i)
                s += "u32 0\n";
            return s;
        };
        // Gives the fields that one bit of the change word adds to the message. The default case
        // is the path, bit 0x1, so a bit without a case of its own would silently get the path's
        // fields; add a case when the order list below gets a new value.
        switch (dwGroup) {
        case 0x400: return "resref8 AR0100\n";
        case 0x100: return "s16 6\n";
        case 0x2: return "s32 100\ns32 100\n";
        case 0x200: return "s16 3\n";
        case 0x4: return "u32 0\n";
        case 0x8000: return zeros(8);
        case 0x10000: return zeros(32) + "u8 0\n";
        case 0x1000: return "u8 1\n";
        case 0x4000: return "u8 2\n";
        case 0x2000: return "u32 0\n";
        case 0x8: return "s16 10\ns16 12\n";
        case 0x800: return "u32 0\n";
        case 0x10: return zeros(4);
        case 0x40: return "u8 2\nu8 2\nu8 2\nu8 0\n";
        case 0x80: return "u8 0\ns32 0\n";
        case 0x20: return "s16 1\nu32 7\n";
        default: return "s16 1\ns32 5000\ns16 0\ns32 -1\ns32 -1\nu8 9\n"; // 0x1, the path
        }
    };
    // The order of the fields behind the change word, not the order of the bits. It matters for
    // the seed with all groups, where a reader takes one group after another from the same stream.
    // The seventeen values are bits 0 to 16, each once.
    const uint32_t adwOrder[] = {0x400, 0x100, 0x2, 0x200, 0x4, 0x8000, 0x10000, 0x1000, 0x4000,
                                 0x2000, 0x8, 0x800, 0x10, 0x40, 0x80, 0x20, 0x1};
    std::string sAll;
    for (uint32_t dwGroup : adwOrder) {
        // Gathers the same fields for the message with all groups, in the order of the list, so
        // the single seeds and the joined one can't drift apart.
        sAll += group(dwGroup);
        fixtures::Bytes bytes;
        std::string sError;
        // The change word has this group's bit alone and the closing byte stands after the group's
        // fields. The number is written in decimal, here and in the file's name: group 0x400 makes
        // 57-change-area-1024.msg.
        const std::string sText = "subtype 57\n" + sHost + "u32 " + std::to_string(dwGroup) + "\n" + group(dwGroup) + "u8 0\n";
        if (!fixtures::WriteGameMessage(sText, bytes, fixtures::GameMessageFault::None, &sError) ||
            !fixtures::WriteFile(sFolder + "/57-change-area-" + std::to_string(dwGroup) + ".msg", bytes))
            return false;
    }
    {
        fixtures::Bytes bytes;
        std::string sError;
        // All 32 bits are set although fields exist for the lowest seventeen alone. The seed
        // therefore also carries change bits for which no data follows.
        if (!fixtures::WriteGameMessage("subtype 57\n" + sHost + "u32 0xFFFFFFFF\n" + sAll + "u8 0\n", bytes,
                                        fixtures::GameMessageFault::None, &sError) ||
            !fixtures::WriteFile(sFolder + "/57-change-area-all.msg", bytes))
            return false;
    }
    // Every frame with every fault: 73-fade with truncated becomes 73-fade-truncated.msg. The
    // frame is encoded anew each time, so one fault never builds on another.
    for (const auto& frame : aFrames)
        for (const char* pszFault : apszFaults) {
            // The fault names are turned into values by the fixture. A name it doesn't know ends
            // the program at the first frame, before a file of that fault exists.
            fixtures::GameMessageFault fault;
            fixtures::Bytes bytes;
            std::string sError;
            if (!fixtures::ParseGameMessageFault(pszFault, fault) ||
                !fixtures::WriteGameMessage(frame.sText, bytes, fault, &sError)) {
                // Prints the writer's reason, which names the trouble in the frame text; the
                // seed's name alone would not tell which line was wrong.
                std::fprintf(stderr, "game message seed %s: %s\n", frame.pszName, sError.c_str());
                return false;
            }
            // The fault's name comes after the frame's own, so one message and its broken forms
            // stand together in the folder.
            if (!fixtures::WriteFile(sFolder + "/" + frame.pszName + "-" + pszFault + ".msg", bytes))
                return false;
        }
    // The journal's kinds, the client's request and the host's order of each, and one seed
    // per fault a peer may send: a position past the entries, a note past the length limit,
    // a note for a slot the sender does not control.
    const struct {
        // These names carry what is special about the message, since the loop below adds no fault
        // to them.
        const char* pszName;
        // A note is its length and then its letters, and both are typed by hand: 4 with note, 3
        // with new, 0 with no letters line. The huge note states 5000 and has 5000 zero bytes, so
        // its size agrees and it is the length itself that is out of range.
        std::string sText;
    } aJournal[] = {
        {"journal-add", "kind j E\nu32 41030\nu32 0\nu32 900\n"},
        {"journal-note", "kind j u\nu32 4\nchars note\nu8 2\nu32 0\nu32 900\nu32 0\n"},
        {"journal-change", "kind j c\nu32 3\nchars new\nu8 2\nu32 0\nu32 0\n"},
        {"journal-order-note", "kind j U\nu32 4\nchars note\nu8 1\nu32 0\nu32 900\nu32 0\n"},
        {"journal-index-past-end", "kind j c\nu32 0\nu8 2\nu32 0\nu32 99\n"},
        {"journal-huge-note", "kind j u\nu32 5000\nzeros 5000\nu8 2\nu32 0\nu32 0\nu32 0\n"},
        {"journal-not-allowed", "kind j u\nu32 4\nchars mine\nu8 1\nu32 0\nu32 0\nu32 0\n"},
    };
    // Written without a writer's fault: what is wrong in some of these messages lies in their
    // values, while the encoding is sound.
    for (const auto& journal : aJournal) {
        fixtures::Bytes bytes;
        std::string sError;
        if (!fixtures::WriteGameMessage(journal.sText, bytes, fixtures::GameMessageFault::None, &sError) ||
            !fixtures::WriteFile(sFolder + "/" + journal.pszName + ".msg", bytes)) {
            std::fprintf(stderr, "game message seed %s: %s\n", journal.pszName, sError.c_str());
            return false;
        }
    }
    // The party frames both receive steps take: the host's creature in slot 0, the client's
    // in slot 1, no one waiting; a seed per fault a party body can carry.
    const std::string sParty = "kind p R\npair 0x1001 0x10001\npair 0x2002 0x20002\npair 0 -1\npair 0 -1\n"
                               "pair 0 -1\npair 0 -1\nwaiting 0\n";
    // The party has faults of its own, such as slot-7 and count-7, so it is not run through the
    // list above. Its text holds six pairs: the two creatures and four places of (0, -1).
    for (const char* pszFault : {"none", "slot-7", "unknown-id", "count-7", "truncated", "trailing-bytes"}) {
        fixtures::GameMessageFault fault;
        fixtures::Bytes bytes;
        std::string sError;
        if (!fixtures::ParseGameMessageFault(pszFault, fault) ||
            !fixtures::WriteGameMessage(sParty, bytes, fault, &sError) ||
            !fixtures::WriteFile(sFolder + "/party-" + pszFault + ".msg", bytes))
            return false;
    }
    // Inventory requests of the host's creature ('g' into backpack slot 20): a whole one, the
    // counts a peer may send that must be refused, and one of a creature the host does not
    // control. The fuzzer takes byte 1 and 2 as the kind, so the frames carry their own.
    const struct {
        // Named after what the host should notice in the request, with none for the whole one.
        const char* pszName;
        // The creature is given as two 32-bit numbers and not as a pair line. 0x1001 with 0x10001
        // is the host's creature, 0x2002 with 0x20002 the client's.
        const char* pszPair;
        // The three counts are 1, 0 and 0x8000, which is 32768 unsigned and the lowest value of a
        // signed 16-bit number.
        const char* pszCount;
    } aInventory[] = {
        {"inventory-none", "s32 0x1001\ns32 0x10001\n", "u16 1\n"},
        {"inventory-count-0", "s32 0x1001\ns32 0x10001\n", "u16 0\n"},
        {"inventory-count-over-stack", "s32 0x1001\ns32 0x10001\n", "u16 0x8000\n"},
        {"inventory-not-controller", "s32 0x2002\ns32 0x20002\n", "u16 1\n"},
    };
    for (const auto& request : aInventory) {
        fixtures::Bytes bytes;
        std::string sError;
        // The byte 103 is the letter g. The parts that vary are the pair and the count; the slot
        // 20 and the item behind them are the same in all four requests, so a difference in the
        // answer comes from those two.
        const std::string sText = std::string("kind I R\nu8 103\n") + request.pszPair + "u16 20\n" + request.pszCount +
                                  "u8 1\nresref8 SWORD\nu16 1\nu16 0\nu16 0\nu16 0\nu32 0\n";
        if (!fixtures::WriteGameMessage(sText, bytes, fixtures::GameMessageFault::None, &sError) ||
            !fixtures::WriteFile(sFolder + "/" + request.pszName + ".msg", bytes))
            return false;
    }
    // Reached when the frames, the journal, the party and the inventory files were all written;
    // each of them returns early on a failure.
    return true;
}

// The dispatcher's inputs: a byte that picks the sender and the admission, then the frame.
// Game messages without a target run; one whose target does not map, one from a stranger and
// one before admission are refused; every session kind the client takes, a chat line and the
// admission kinds before admission reach their own receive paths.
bool WriteDispatcherSeeds(const char* pszRoot)
{
    // The low values choose the sender and 4 stands for a session that has not admitted it yet.
    // One seed below passes a bare 1, a sender that is neither the host nor the stranger, for an
    // area move the sender doesn't control.
    constexpr uint8_t PICK_HOST = 0, PICK_STRANGER = 2, PICK_NOT_ADMITTED = 4;
    const std::string sFolder = std::string(pszRoot) + "/FuzzCMessageDispatcher";
    std::filesystem::create_directories(sFolder);
    // Puts the pick byte in front of a finished frame, so the frame itself begins at offset 1. It
    // takes the folder by reference and is used within this function alone.
    auto write = [&](const std::string& sName, uint8_t nPick, const fixtures::Bytes& frame) {
        fixtures::Bytes input{nPick};
        input.insert(input.end(), frame.begin(), frame.end());
        return fixtures::WriteFile(sFolder + "/" + sName + ".bin", input);
    };
    struct GameSeed {
        // Becomes part of the file's name behind the prefix game-.
        const char* pszName;
        uint8_t nPick;
        // The frame's text. Unlike the table for FuzzCMessage these are literals, since none of
        // them is put together from pieces.
        const char* pszText;
    };
    // The messages that can run here name no creature: 73, 99, 106, 109, 110 and 114 start
    // directly with their values. Message 109 appears three times with the same bytes and a
    // different pick, so the sender and the admission alone decide between them.
    const GameSeed aGame[] = {
        {"73-fade", PICK_HOST, "subtype 73\nu8 1\nu8 0\nu8 0\nu8 0\n"},
        {"99-screen-shake", PICK_HOST, "subtype 99\ns16 30\nu8 10\nu8 0xF6\nu8 0\n"},
        {"106-hide-interface", PICK_HOST, "subtype 106\nu8 1\n"},
        {"109-area-flags", PICK_HOST, "subtype 109\nu16 0x40\n"},
        {"110-rest-chances", PICK_HOST, "subtype 110\ns16 30\ns16 60\n"},
        {"114-area-explored", PICK_HOST, "subtype 114\nu8 1\n"},
        {"116-unmapped-target", PICK_HOST, "subtype 116\npair 4097 65537\ns16 36\ns32 4\nu8 1\n"},
        {"109-from-a-stranger", PICK_STRANGER, "subtype 109\nu16 0x40\n"},
        {"109-before-admission", PICK_NOT_ADMITTED, "subtype 109\nu16 0x40\n"},
        // The host's area moves and rest, one seed per fault the client refuses.
        {"XA-name-9", PICK_HOST, "kind X A\npair 4097 65537\nu32 100\nu32 100\nu16 0\nresref8 -\nresref8 AR0100XYZ\n"},
        {"XA-point-outside", PICK_HOST, "kind X A\npair 4097 65537\nu32 99999\nu32 -5\nu16 0\nresref8 -\nresref8 AR0100\n"},
        {"XA-not-controller", 1, "kind X A\npair 4097 65537\nu32 100\nu32 100\nu16 0\nresref8 -\nresref8 AR0100\n"},
        {"xA-unknown-region", PICK_HOST, "kind x A\npair 4097 65537\npair 30583 30583\nresref8 AR0100\n"},
        {"rA-rate-0", PICK_HOST, "kind r A\ns32 0\nu8 0\nu8 0\n"},
    };
    // The frame text is encoded without a fault; the pick byte and the values in the text make the
    // difference between accepted and refused.
    for (const GameSeed& seed : aGame) {
        fixtures::Bytes frame;
        std::string sError;
        // The file is written when the encoding succeeded and not otherwise, because the second
        // part of the condition isn't evaluated after a failure of the first.
        if (!fixtures::WriteGameMessage(seed.pszText, frame, fixtures::GameMessageFault::None, &sError) ||
            !write(std::string("game-") + seed.pszName, seed.nPick, frame)) {
            std::fprintf(stderr, "dispatcher seed %s: %s\n", seed.pszName, sError.c_str());
            return false;
        }
    }
    // Session frames: the marker, the kind's two letters and a few bytes of payload.
    const char* const apszSessionKinds[] = {"OC", "OA", "Tt", "Tc", "Aa", "An", "Ww", "SR", "SS", "rR", "rA", "MS"};
    // All of these kinds get the same eight bytes of payload, the 32-bit numbers 1 and 2. For some
    // kinds that is a wrong length or a wrong field, which leads into their refusals as well.
    for (const char* pszKind : apszSessionKinds) {
        fixtures::Bytes frame{0xFF, (uint8_t)pszKind[0], (uint8_t)pszKind[1], 1, 0, 0, 0, 2, 0, 0, 0};
        if (!write(std::string("session-") + pszKind, PICK_HOST, frame))
            return false;
    }
    // MS is in both lists, once from the admitted host and once before admission; the prefix of
    // the file's name keeps the two apart. The payload is four zero bytes.
    for (const char* pszKind : {"MS", "Vs", "Pd"}) {
        fixtures::Bytes frame{0xFF, (uint8_t)pszKind[0], (uint8_t)pszKind[1], 0, 0, 0, 0};
        if (!write(std::string("admission-") + pszKind, PICK_NOT_ADMITTED, frame))
            return false;
    }
    // A frame without the 0xFF marker is a line of chat, so hello stands there bare. The last seed
    // has the marker and one letter, one byte short of a kind's two.
    return write("chat", PICK_HOST, fixtures::Bytes{'h', 'e', 'l', 'l', 'o'}) &&
           write("mark-only", PICK_HOST, fixtures::Bytes{0xFF, 'C'});
}

// The party characters' fuzzer takes a kind byte (even "Pd", odd "Pu") and the payload: an
// empty slot, and a whole character of each kind (a saved-character record of 688 bytes whose
// data field names the creature data right after it, the creature, no name text).
bool WriteCharacterDataSeeds(const char* pszRoot)
{
    // The size of the record is also part of the sum that gives the creature's offset below, so
    // the two can't disagree.
    constexpr uint32_t RECORD_BYTES = 688;
    constexpr uint32_t STATS_BYTES = 892;
    const std::string sFolder = std::string(pszRoot) + "/FuzzCharacterData";
    std::filesystem::create_directories(sFolder);
    // One creature of default fields serves both kinds, and its length goes into the record.
    const fixtures::Bytes creature = fixtures::WriteCreature(fixtures::CreatureDescription());
    // Finishes a payload that already has its head: it appends the record, the creature and four
    // zero bytes. The payload is taken by value, so the caller's bytes stay as they were.
    auto character = [&](fixtures::Bytes payload) {
        // Payload offsets: the kind byte is no part of the frame.
        const uint32_t nDataAt = (uint32_t)payload.size() - 1 + RECORD_BYTES;
        // The record follows the payload's head and the creature follows the record. For the Pd
        // head of four bytes, one of them the kind, the creature is at 3 + 688 = 691; for the Pu
        // head of 4 + 892 + 8 = 904 bytes it is at 903 + 688 = 1591.
        fixtures::Bytes record(RECORD_BYTES, 0);
        // Both numbers are little-endian: the creature's offset at byte 4 of the record and its
        // length at byte 8. The offset counts from the frame's payload and not from the record.
        for (int i = 0; i < 4; ++i) {
            record[4 + i] = (uint8_t)(nDataAt >> (8 * i));
            record[8 + i] = (uint8_t)(creature.size() >> (8 * i));
        }
        // Six letters are copied without the closing zero; the record was filled with zeros, so
        // the name still ends there.
        const char szName[] = "GOBLIN";
        std::copy(szName, szName + 6, record.begin() + 12);
        payload.insert(payload.end(), record.begin(), record.end());
        payload.insert(payload.end(), creature.begin(), creature.end());
        // Four zero bytes in place of a name text. They are needed even without a name, as they
        // are the end of a whole payload.
        payload.insert(payload.end(), 4, 0);
        return payload;
    };
    // The first byte is odd and so picks Pu. The last byte of this head is 1, as in the head of
    // the whole Pd, while the seed for an empty slot has 0 there and nothing after it.
    fixtures::Bytes portrait{1, 0, 0, 1};
    // The statistics are zeros, which is enough for their place to be filled; the icons follow
    // them and the character comes last.
    portrait.insert(portrait.end(), STATS_BYTES, 0);
    const fixtures::Bytes icons{0, 0, 1, 0, 5, 0, 0, 0}; // animation 0, one icon
    portrait.insert(portrait.end(), icons.begin(), icons.end());
    // Both payloads are complete before the first file is written, and the chain below stops at
    // the first file that fails.
    const fixtures::Bytes whole = character(fixtures::Bytes{0, 1, 0, 1});
    const fixtures::Bytes update = character(portrait);
    return fixtures::WriteFile(sFolder + "/empty-Pd.bin", fixtures::Bytes{0, 1, 0, 0}) &&
           fixtures::WriteFile(sFolder + "/whole-Pd.bin", whole) &&
           fixtures::WriteFile(sFolder + "/whole-Pu.bin", update);
}

// The session kinds' fuzzer takes a role and sender byte, the kind's letters and a payload:
// one seed per session kind from the sender that kind takes, and the settings block, whole,
// for the settings' own fuzzer.
bool WriteSessionKindSeeds(const char* pszRoot)
{
    // The two values in use are the two pairings that occur in a session: the client hearing the
    // host, and the host hearing its client. Each row below takes the one its kind belongs to.
    constexpr uint8_t ON_CLIENT_FROM_HOST = 0, ON_HOST_FROM_CLIENT = 1 | 2;
    const std::string sFolder = std::string(pszRoot) + "/FuzzSessionKind";
    std::filesystem::create_directories(sFolder);
    // The settings block is 207 bytes, zero where nothing is set. The area's name is a length byte
    // at 186 and letters from 187, and the difficulty stands at 195, which leaves the name eight
    // places.
    fixtures::Bytes block(207, 0);
    block[1] = 1;  // lock allow input
    block[186] = 6; // "AR0100"
    const char szArea[] = "AR0100";
    // Six letters without the closing zero, matching the length of 6 set above.
    std::copy(szArea, szArea + 6, block.begin() + 187);
    block[195] = 3; // difficulty
    // A party of six empty places, each (0, -1), and no waiting characters.
    fixtures::Bytes party;
    // Eight bytes for each place, the numbers 0 and -1, so the six places take 48 bytes and the
    // count of waiting characters is the 49th. The kinds pR and pA share this payload.
    for (int i = 0; i < 6; ++i)
        party.insert(party.end(), {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF});
    party.push_back(0);
    // The payloads are written out as bytes, with numbers little-endian: 0x01, 0x10, 0, 0 is
    // 0x1001, B8 0B 00 00 of Tc is 3000 and 10 27 00 00 of Tt is 10000. Names have a length byte
    // in front of their letters, and that byte has to be changed together with the letters.
    const struct {
        // Two letters, of which both go into the input; RD, SS and XR occur twice with different
        // payloads or senders.
        const char* pszKind;
        // One of the two pairings defined above, according to which machine takes the kind.
        uint8_t nPick;
        // In OA the size of 23 stated before the data is the sum of the two names with their
        // length bytes, 7 + 7, two 32-bit numbers and one byte. In the second XR the point is
        // 99999 and -5 and the name has nine letters, where the first XR has sound values.
        fixtures::Bytes payload;
    } aSeeds[] = {
        {"MS", ON_CLIENT_FROM_HOST, block},
        {"Ml", ON_CLIENT_FROM_HOST, {1, 0}},
        {"Ma", ON_CLIENT_FROM_HOST, {1}},
        {"MD", ON_HOST_FROM_CLIENT, {}},
        {"Mp", ON_HOST_FROM_CLIENT, {0x01, 0x10, 0, 0, 6, 0, 0, 0, 1}},
        {"My", ON_HOST_FROM_CLIENT, {0x02, 0x20, 0, 0, 1}},
        {"Mc", ON_HOST_FROM_CLIENT, {2, 0, 0, 0, 0x02, 0x20, 0, 0, 1, 1}},
        {"Mr", ON_HOST_FROM_CLIENT, {2, 0, 0, 0, 1}},
        {"M6", ON_HOST_FROM_CLIENT, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"Mi", ON_HOST_FROM_CLIENT, {3}},
        {"M9", ON_HOST_FROM_CLIENT, {1}},
        {"Mj", ON_HOST_FROM_CLIENT, {0}},
        {"Ms", ON_HOST_FROM_CLIENT, {1, 0, 10}},
        {"ML", ON_HOST_FROM_CLIENT, {1}},
        {"RD", ON_HOST_FROM_CLIENT, {6, 'A', 'R', '0', '1', '0', '0', 0xEC, 0x03, 0, 0}},
        {"RD", ON_HOST_FROM_CLIENT, {0xF2, 0x03, 0, 0, 'A', 'R', '0', '1', '0', '0'}},
        {"RR", ON_CLIENT_FROM_HOST, {6, 'A', 'R', '0', '1', '0', '0', 0xF2, 0x03, 0, 0, 2, 0, 0, 0, 1, 2}},
        {"RS", ON_CLIENT_FROM_HOST, {0xF2, 0x03, 0, 0, 0xFF, 0x01, 0, 0, 'A', 'R', '0', '1', '0', '0'}},
        {"KR", ON_HOST_FROM_CLIENT, {4, 'H', 'o', 's', 't'}},
        {"KS", ON_CLIENT_FROM_HOST, {0x02, 0x20, 0, 0}},
        {"KH", ON_CLIENT_FROM_HOST, {}},
        {"SS", ON_HOST_FROM_CLIENT, {'S', '3'}},
        {"SS", ON_CLIENT_FROM_HOST, {'C', '4'}},
        {"BS", ON_CLIENT_FROM_HOST, {1, 0, 0, 0, 2, 0, 0, 0, 1, 0x02, 0x4D, 0, 0, 1, 250, 0, 0, 0}},
        {"Os", ON_CLIENT_FROM_HOST, {0x01, 0x10, 0, 0, 1, 0, 0, 0}},
        {"Oc", ON_HOST_FROM_CLIENT, {0x01, 0x10, 0, 0, 1, 0, 0, 0, 0x02, 0x20, 0, 0, 1, 0, 0, 0}},
        {"Od", ON_HOST_FROM_CLIENT, {0x02, 0x20, 0, 0, 1, 0, 0, 0}},
        {"OD", ON_CLIENT_FROM_HOST, {0x01, 0x10, 0, 0, 1, 0, 0, 0}},
        {"OA", ON_HOST_FROM_CLIENT, {0x02, 0x20, 0, 0, 9, 0, 0, 0, 0x31, 23, 0, 0, 0, 6, 'G', 'O', 'B', 'L', 'I', 'N',
                                     6, 'A', 'R', '0', '1', '0', '0', 20, 0, 0, 0, 20, 0, 0, 0, 3}},
        {"IR", ON_HOST_FROM_CLIENT, {'G', 0x01, 0x10, 0, 0, 1, 0, 0, 0, 15, 0, 1, 0, 1, 6, 'P', 'O', 'T', 'I', 'O', 'N',
                                     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"pP", ON_CLIENT_FROM_HOST, {0}},
        {"DR", ON_HOST_FROM_CLIENT, {1}},
        {"Dr", ON_CLIENT_FROM_HOST, {1}},
        {"DK", ON_CLIENT_FROM_HOST, {}},
        {"DC", ON_HOST_FROM_CLIENT, {1}},
        {"rA", ON_CLIENT_FROM_HOST, {1, 0, 0, 0, 1, 0}},
        {"PD", ON_HOST_FROM_CLIENT, {0, 0}},
        {"PU", ON_HOST_FROM_CLIENT, {0, 0}},
        {"Pd", ON_CLIENT_FROM_HOST, {0, 0, 0}},
        {"Pu", ON_CLIENT_FROM_HOST, {0, 0, 0}},
        {"pR", ON_HOST_FROM_CLIENT, party},
        {"pA", ON_CLIENT_FROM_HOST, party},
        {"sR", ON_HOST_FROM_CLIENT, {}},
        {"sP", ON_CLIENT_FROM_HOST, {}},
        // 3, the length, "v0.0.", edition 0, rate 30.
        {"Vs", ON_CLIENT_FROM_HOST, {3, 5, 'v', '0', '.', '0', '.', 0, 30, 0, 0, 0}},
        {"Mn", ON_HOST_FROM_CLIENT, {}},
        {"MN", ON_CLIENT_FROM_HOST, {1, 0, 0, 0}},
        {"PF", ON_CLIENT_FROM_HOST, {0x02, 0x20, 0, 0, 1, 0, 0, 0}},
        {"Pf", ON_HOST_FROM_CLIENT, {0x02, 0x20, 0, 0, 1, 0, 0, 0}},
        // The session's pause, chapter, travel, area, movie, clock, journal and unload kinds.
        {"QR", ON_HOST_FROM_CLIENT, {1, 1}},
        {"QA", ON_CLIENT_FROM_HOST, {0, 1, 0x01, 0x10, 0, 0}},
        {"Jr", ON_HOST_FROM_CLIENT, {2, 8, 'C', 'H', 'A', 'P', 'T', 'E', 'R', 'S'}},
        {"Ja", ON_CLIENT_FROM_HOST, {2, 8, 'C', 'H', 'A', 'P', 'T', 'E', 'R', 'S'}},
        {"mr", ON_HOST_FROM_CLIENT, {1, 0, 0, 0}},
        {"mc", ON_HOST_FROM_CLIENT, {}},
        {"ms", ON_CLIENT_FROM_HOST, {1, 0x02, 0x20, 0, 0, 1, 0, 0, 0}},
        {"mQ", ON_HOST_FROM_CLIENT, {6, 'A', 'R', '0', '2', '0', '0', 0, 0, 0, 0, 0, 0, 0, 0, 0x10, 0, 0, 0}},
        {"ma", ON_CLIENT_FROM_HOST, {6, 'A', 'R', '0', '2', '0', '0', 0, 0, 0, 0, 0, 0, 0, 1, 0x10, 0, 0, 0}},
        {"mR", ON_CLIENT_FROM_HOST, {6, 'A', 'R', '0', '2', '0', '0'}},
        {"XP", ON_HOST_FROM_CLIENT, {100, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 6, 'A', 'R', '0', '1', '0', '0'}},
        {"XA", ON_CLIENT_FROM_HOST, {0x01, 0x10, 0, 0, 1, 0, 0, 0, 100, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0,
                                     6, 'A', 'R', '0', '1', '0', '0'}},
        {"xA", ON_CLIENT_FROM_HOST, {0x01, 0x10, 0, 0, 1, 0, 0, 0, 0x01, 0x10, 0, 0, 2, 0, 0, 0,
                                     6, 'A', 'R', '0', '1', '0', '0'}},
        {"NR", ON_HOST_FROM_CLIENT, {8, 'T', 'S', 'S', 'U', 'N', 'S', 'E', 'T'}},
        {"NA", ON_CLIENT_FROM_HOST, {5, 'I', 'N', 'T', 'R', 'O'}},
        {"NE", ON_HOST_FROM_CLIENT, {}},
        {"Yy", ON_HOST_FROM_CLIENT, {}},
        {"qr", ON_HOST_FROM_CLIENT, {}},
        {"qs", ON_CLIENT_FROM_HOST, {1}},
        {"rR", ON_HOST_FROM_CLIENT, {1, 0, 0, 0, 0, 0}},
        {"Tc", ON_HOST_FROM_CLIENT, {0xB8, 0x0B, 0, 0}},
        {"Tt", ON_CLIENT_FROM_HOST, {0x10, 0x27, 0, 0, 1}},
        {"Ww", ON_CLIENT_FROM_HOST, {1, 0}},
        {"jE", ON_HOST_FROM_CLIENT, {100, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
        {"jA", ON_CLIENT_FROM_HOST, {100, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
        {"ju", ON_HOST_FROM_CLIENT, {4, 0, 0, 0, 'n', 'o', 't', 'e', 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"jU", ON_CLIENT_FROM_HOST, {4, 0, 0, 0, 'n', 'o', 't', 'e', 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"jc", ON_HOST_FROM_CLIENT, {4, 0, 0, 0, 'n', 'o', 't', 'e', 1, 1, 0, 0, 0, 0, 0, 0, 0}},
        {"jC", ON_CLIENT_FROM_HOST, {0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0}},
        {"bc", ON_HOST_FROM_CLIENT, {4, 0, 0, 0, 't', 'e', 'x', 't', 3}},
        {"bC", ON_CLIENT_FROM_HOST, {4, 0, 0, 0, 't', 'e', 'x', 't', 3}},
        {"ks", ON_CLIENT_FROM_HOST, {6, 'A', 'R', '0', '2', '0', '0'}},
        {"kr", ON_HOST_FROM_CLIENT, {6, 'A', 'R', '0', '2', '0', '0', 'y'}},
        {"kd", ON_CLIENT_FROM_HOST, {6, 'A', 'R', '0', '2', '0', '0', 1}},
        // A client's moves into another area and the host's answers.
        {"XR", ON_HOST_FROM_CLIENT, {0x02, 0x20, 0, 0, 1, 0, 0, 0, 100, 0, 0, 0, 100, 0, 0, 0, 4, 0, 0,
                                     6, 'A', 'R', '0', '2', '0', '0'}},
        {"XR", ON_HOST_FROM_CLIENT, {0x02, 0x20, 0, 0, 1, 0, 0, 0, 0x9F, 0x86, 0x01, 0, 0xFB, 0xFF, 0xFF, 0xFF, 4, 0,
                                     0, 9, 'A', 'R', '0', '2', '0', '0', 'X', 'Y', 'Z'}},
        {"xR", ON_HOST_FROM_CLIENT, {0x02, 0x20, 0, 0, 1, 0, 0, 0, 0x01, 0x10, 0, 0, 2, 0, 0, 0,
                                     6, 'A', 'R', '0', '2', '0', '0'}},
        {"Xr", ON_CLIENT_FROM_HOST, {3}},
        {"xr", ON_CLIENT_FROM_HOST, {1}},
    };
    // Counts the rows of the table, so a file's number is its row. A row put in the middle
    // renumbers the files after it; adding at the end leaves the earlier names alone.
    int nSeed = 0;
    for (const auto& seed : aSeeds) {
        // The input is the pick byte, the two letters and the payload. The 0xFF marker isn't part
        // of it, unlike in the dispatcher's seeds.
        fixtures::Bytes input{seed.nPick, (uint8_t)seed.pszKind[0], (uint8_t)seed.pszKind[1]};
        input.insert(input.end(), seed.payload.begin(), seed.payload.end());
        // A kind may have several seeds: the number keeps their files apart.
        if (!fixtures::WriteFile(sFolder + "/" + std::to_string(nSeed++) + "-" + seed.pszKind + ".bin", input))
            return false;
    }
    // The same block goes alone into this folder, without a pick byte or letters, since this
    // fuzzer reads settings and nothing else.
    const std::string sSettings = std::string(pszRoot) + "/FuzzMultiplayerSettings";
    std::filesystem::create_directories(sSettings);
    fixtures::Bytes longName = block;
    // With nine letters the name would take bytes 187 to 195, one more than its places, and so run
    // into the difficulty. The letters themselves are unchanged; the length byte is the whole
    // difference from the sound block.
    longName[186] = 9;
    return fixtures::WriteFile(sSettings + "/block.bin", block) &&
           fixtures::WriteFile(sSettings + "/name-length-9.bin", longName);
}

// The expansion fuzzer's raw form: a form byte of 0, then the frame's message as received.
fixtures::Bytes RawExpandSeed(const fixtures::Bytes& frame)
{
    // The form byte 0 makes FuzzUncompressMessage take everything after it as the message; the raw
    // form has no parameter byte, so the message begins at offset 1.
    fixtures::Bytes out{0};
    // Leaves out the frame's 16 bytes of head. The minimum keeps the start inside a frame that is
    // shorter than that, for which the result is the form byte alone.
    out.insert(out.end(), frame.begin() + std::min<size_t>(16, frame.size()), frame.end());
    return out;
}

// The windows' fuzzer takes a run of datagrams, each a big-endian length and its bytes: one
// seed per frame kind and per fault, and one run of a fragmented message.
bool WriteNetworkSeeds(const char* pszRoot)
{
    // Two folders are filled here: the frames as datagrams, and the messages of some of them for
    // the expansion's fuzzer.
    const std::string sWindow = std::string(pszRoot) + "/FuzzNetworkWindow";
    const std::string sExpand = std::string(pszRoot) + "/FuzzUncompressMessage";
    std::filesystem::create_directories(sWindow);
    std::filesystem::create_directories(sExpand);
    // Each datagram has its length before it, high byte first: 300 bytes are announced by 01 2C.
    // Two bytes hold lengths to 65535, which the frames built here stay below.
    auto run = [](const std::vector<fixtures::Bytes>& aFrames) {
        fixtures::Bytes out;
        for (const fixtures::Bytes& frame : aFrames) {
            out.push_back((uint8_t)(frame.size() >> 8));
            out.push_back((uint8_t)frame.size());
            out.insert(out.end(), frame.begin(), frame.end());
        }
        return out;
    };
    // Frames of each kind without a fault. The text is the fixture's own description, so the
    // head's fields and any checks in it are filled in by the writer.
    const struct {
        const char* pszName;
        const char* pszText;
    } aKinds[] = {
        {"whole", "seq 0\ntag MG\ntext hello\n"},
        {"first", "seq 0\ncount 1\nhex ff 43 01 02\n"},
        {"packed", "seq 0\nhex 03 61 62 63\nmember\nhex ff 52 71 07\nmember\ntext chat\n"},
        {"ack", "kind ack\nack 0\n"},
        {"nak", "kind nak\nack 65535\n"},
        {"compressed", "seq 0\ncompressed 1\ndeflate-specific 67 1 400 3\n"},
    };
    for (const auto& kind : aKinds) {
        fixtures::Bytes frame;
        std::string sError;
        // A single frame still goes through run, because the fuzzer expects the length in front of
        // it in any case.
        if (!fixtures::WriteNetworkFrame(kind.pszText, frame, fixtures::NetworkFrameFault::None, &sError) ||
            !fixtures::WriteFile(sWindow + "/" + kind.pszName + ".dgrams", run({frame})))
            return false;
        // Of these kinds one carries a compressed message, and its content behind the head is a
        // sound input for the expansion.
        if (std::string(kind.pszName) == "compressed" &&
            !fixtures::WriteFile(sExpand + "/specific.msg", RawExpandSeed(frame)))
            return false;
    }
    // The fixture gives the list and its length, so a fault added there gets its seed here without
    // a change to this function.
    int nFaults = 0;
    const char* const* apszFaults = fixtures::NetworkFrameFaultNames(nFaults);
    for (int i = 0; i < nFaults; ++i) {
        fixtures::NetworkFrameFault fault;
        fixtures::Bytes frame;
        // All faults are written into the same small frame, so the files differ from one another
        // by the fault alone. The frame must be one that every fault can be applied to, as a
        // refusal ends the function.
        if (!fixtures::ParseNetworkFrameFault(apszFaults[i], fault) ||
            !fixtures::WriteNetworkFrame("seq 0\nhex 03 61 62 63\n", frame, fault) ||
            !fixtures::WriteFile(sWindow + "/" + apszFaults[i] + ".dgrams", run({frame})))
            return false;
        // The length is tested first, so byte 5 exists when it is read. A frame that passes has
        // something behind its 16-byte head, and a non-zero byte 5 marks those that go to the
        // expansion's fuzzer too.
        if (frame.size() > 16 && frame[5] != 0 &&
            !fixtures::WriteFile(sExpand + "/" + apszFaults[i] + ".msg", RawExpandSeed(frame)))
            return false;
    }
    // A message of three fragments, in order.
    std::vector<fixtures::Bytes> aRun(3);
    // The count of 3 stands in the first frame, and the sequence numbers run 0, 1, 2. The parts
    // hold 1024, 1024 and 300 bytes with a different fill each, so a part put together in the
    // wrong order can be seen.
    if (!fixtures::WriteNetworkFrame("seq 0\ncount 3\nfill 1024 0x41\n", aRun[0]) ||
        !fixtures::WriteNetworkFrame("seq 1\ntag JB\nfill 1024 0x42\n", aRun[1]) ||
        !fixtures::WriteNetworkFrame("seq 2\ntag JB\nfill 300 0x43\n", aRun[2]))
        return false;
    // The three datagrams are one input: a single fragment says nothing about how they are joined.
    return fixtures::WriteFile(sWindow + "/fragments.dgrams", run(aRun));
}

// Describes each packet as text, lets the fixture encode it with one fault or none, and stores the
// same bytes for two fuzzers.
bool WriteSessionPacketSeeds(const char* pszRoot)
{
    const std::string sDir = std::string(pszRoot) + "/FuzzSessionPacket";
    std::filesystem::create_directories(sDir);
    const struct {
        // The names follow the packet's kind; for answer and reply the fault in the last column
        // isn't told by the name.
        const char* pszName;
        const char* pszText;
        // Chosen for each packet, since a fault such as a long name has a meaning in some kinds
        // alone. This differs from the game messages, where the whole list of faults is run over
        // each frame.
        fixtures::SessionPacketFault fault;
    } aPackets[] = {
        {"join", "kind join\nguid 00112233445566778899aabbccddeeff\nname Aria\n", fixtures::SessionPacketFault::None},
        {"challenge",
         "kind challenge\nblock 000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f\n"
         "public 0f0e0d0c0b0a09080706050403020100000102030405060708090a0b0c0d0e0f\n",
         fixtures::SessionPacketFault::None},
        {"join-long-name", "kind join\nname Aria\n", fixtures::SessionPacketFault::LongName},
        {"answer", "kind answer\nblock 000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f\n",
         fixtures::SessionPacketFault::WrongNonce},
        {"player", "kind player\nid 7\nflags 0x100\nname Host\n", fixtures::SessionPacketFault::None},
        {"frame", "kind frame\nid 9\npayload hello\n", fixtures::SessionPacketFault::None},
        {"relay-spoofed", "kind frame\nid 9\npayload hello\n", fixtures::SessionPacketFault::SpoofedSender},
        {"frame-to-zero", "kind frame\nid 9\npayload hello\n", fixtures::SessionPacketFault::DestinationZero},
        {"reply", "kind reply\nname Tavern\ncounts 1 2\n", fixtures::SessionPacketFault::Short},
        {"naming", "kind naming\nname Aria\n", fixtures::SessionPacketFault::None},
        {"named", "kind named\ncode 1\n", fixtures::SessionPacketFault::None},
    };
    // The sealed-packet fuzzer seals the same packets itself.
    const std::string sSealedDir = std::string(pszRoot) + "/FuzzSessionFrame";
    // The packets are plain here as well; the second fuzzer does the sealing after it has read
    // them.
    std::filesystem::create_directories(sSealedDir);
    for (const auto& packet : aPackets) {
        fixtures::Bytes bytes;
        // The two writes follow the encoding in one condition, so neither folder gets a file for a
        // packet that couldn't be encoded.
        if (!fixtures::WriteSessionPacket(packet.pszText, bytes, packet.fault) ||
            !fixtures::WriteFile(sDir + "/" + packet.pszName + ".pkt", bytes) ||
            !fixtures::WriteFile(sSealedDir + "/" + packet.pszName + ".pkt", bytes))
            return false;
    }
    // The service's own messages as the network object reads them: a player made and destroyed.
    const fixtures::Bytes aCreate = {0x03, 0, 0, 0, 7, 0, 0, 0, 0, 1, 0, 0, 4, 'A', 'r', 'i', 'a'};
    // A type of 5 and the player's number 7, both 32-bit little-endian. The create message before
    // it makes a player of the same number, so the pair describes one player coming and going.
    const fixtures::Bytes aDestroy = {0x05, 0, 0, 0, 7, 0, 0, 0};
    // These two have their own ending, .sys, and go into the plain packets' folder alone.
    return fixtures::WriteFile(sDir + "/create.sys", aCreate) && fixtures::WriteFile(sDir + "/destroy.sys", aDestroy);
}

// What the connection screen's network found: sessions (flag, GUID, name), the remembered
// selection (index + 1, GUID), the player limit and the players (id byte, name).
bool WriteConnectionSessionsSeeds(const char* pszRoot)
{
    const std::string sDir = std::string(pszRoot) + "/FuzzConnectionSessions";
    std::filesystem::create_directories(sDir);
    // A name is its length in one byte and its letters, without a closing zero.
    const auto name = [](fixtures::Bytes& a, const std::string& s) {
        a.push_back((uint8_t)s.size());
        a.insert(a.end(), s.begin(), s.end());
    };
    // Sixteen bytes, of which the first is the given number and the others are 0xA5. Two sessions
    // differ in the first byte alone, so a comparison that skips it would take them for the same.
    const auto guid = [](fixtures::Bytes& a, uint8_t n) {
        for (int i = 0; i < 16; ++i)
            a.push_back(i == 0 ? n : (uint8_t)0xA5);
    };
    // The count of sessions comes first, then that many sessions of a flag, a GUID and a name.
    fixtures::Bytes two = {2};
    two.push_back(1);
    guid(two, 1);
    name(two, "Tavern");
    two.push_back(0);
    guid(two, 2);
    // A name with percent signs: it must be shown as it stands, and would come out changed if it
    // were ever used as a format.
    name(two, "Keep %s%n");
    // The remembered selection is the index plus one, so 2 means the second session, and the GUID
    // after it is the second one's too. Index and GUID agree in this seed.
    two.push_back(2);
    guid(two, 2);
    // The player limit of 6, then the number of players, 2, and for each a number and a name.
    two.push_back(6);
    two.push_back(2);
    two.push_back(1);
    name(two, "Host");
    two.push_back(2);
    name(two, "Aria");
    // Seventy sessions, more than a screen is likely to list at once, which makes the selection
    // below lie far down the list.
    fixtures::Bytes many = {70};
    for (int i = 0; i < 70; ++i) {
        many.push_back(0);
        guid(many, (uint8_t)i);
        name(many, "Session " + std::to_string(i));
    }
    // 66 is index 65 plus one, and the GUID is the one that session 65 was given. The input ends
    // here, without a limit or players, so the reader also meets an end before those fields.
    many.push_back(66);
    guid(many, 65);
    return fixtures::WriteFile(sDir + "/two.bin", two) && fixtures::WriteFile(sDir + "/many.bin", many);
}

// Builds one dialogue that uses each kind of table, writes it whole and with the named faults, and
// adds a second dialogue for a long action text.
bool WriteDialogSeeds(const char* pszRoot)
{
    fixtures::DialogFile file;
    std::string sError;
    // Triggers and actions are named by their position in their own list, from 0: state 100 uses
    // the second state trigger, and the reply in state 101 the second action. Putting a line
    // between them therefore shifts what the states refer to. The last state has a condition flag
    // and no text.
    if (!fixtures::ParseDialog("state 100 trigger 1\n"
                               "reply text+condition+first text 200 trigger 0 next TALK 1\n"
                               "reply text+actions+journal text 201 journal 300 action 0 next OTHER 0\n"
                               "state 101\nreply end+actions action 1\n"
                               "state 102 trigger 0\nreply condition\n"
                               "statetrigger Exists(Myself)\n"
                               "statetrigger True()   !Class(Myself,FIGHTER)\n"
                               "replytrigger OR(2) Class(Myself,FIGHTER) Race(LastTalkedToBy,DWARF)\n"
                               "action SetTargetClass(Myself,FIGHTER) AddJournalEntry(300)\n"
                               "action StartCutsceneMode()\n",
                               file, &sError)) {
        std::fprintf(stderr, "seed dialogue: %s\n", sError.c_str());
        return false;
    }
    // One reply whose action text is a single long line of waits: its parse once grew with the
    // square of the line.
    std::string sWaits;
    // Seven letters at a time until 8192 are reached: 1171 copies make 8197 characters, with no
    // line break in them.
    while (sWaits.size() < 8192)
        sWaits += "Wait(1)";
    fixtures::DialogFile longLine;
    // The long line is the whole action text of a single reply in a single state, so its parse is
    // nearly all the work the seed causes.
    if (!fixtures::ParseDialog("state 100\nreply actions+end action 0\naction " + sWaits + "\n", longLine, &sError)) {
        std::fprintf(stderr, "seed dialogue: %s\n", sError.c_str());
        return false;
    }
    // The faulty files are made from the dialogue of valid.dlg, so each differs from it by its
    // fault. The long line is a sound file, kept for the time it takes.
    const ArchiveSeed aSeeds[] = {
        {"FuzzCGameDialog", "valid.dlg", fixtures::WriteDialogFile(file)},
        {"FuzzCGameDialog", "one-long-action-line.dlg", fixtures::WriteDialogFile(longLine)},
        {"FuzzCGameDialog", "short-header.dlg", fixtures::WriteDialogFile(file, fixtures::DialogFault::ShortHeader)},
        {"FuzzCGameDialog", "state-table-past-end.dlg",
         fixtures::WriteDialogFile(file, fixtures::DialogFault::StateTablePastEnd)},
        {"FuzzCGameDialog", "transition-range-past-end.dlg",
         fixtures::WriteDialogFile(file, fixtures::DialogFault::TransitionRangePastEnd)},
        {"FuzzCGameDialog", "trigger-index-past-count.dlg",
         fixtures::WriteDialogFile(file, fixtures::DialogFault::TriggerIndexPastCount)},
        {"FuzzCGameDialog", "action-index-past-count.dlg",
         fixtures::WriteDialogFile(file, fixtures::DialogFault::ActionIndexPastCount)},
        {"FuzzCGameDialog", "text-without-paren.dlg",
         fixtures::WriteDialogFile(file, fixtures::DialogFault::TextWithoutParen)},
        {"FuzzCGameDialog", "slice-past-end.dlg", fixtures::WriteDialogFile(file, fixtures::DialogFault::SlicePastEnd)},
    };
    return WriteSeeds(pszRoot, aSeeds);
}

// Statistics records and list forms as peers send them, the first byte naming the kind.
fixtures::Bytes StatsSeed(uint8_t nKind, size_t nBytes, uint8_t nAttacks, uint16_t nHitPoints)
{
    // Builds a statistics record behind the kind byte. With that byte in front, a field's place in
    // the record is its place in the output less one.
    fixtures::Bytes out;
    fixtures::AppendU8(out, nKind);
    fixtures::AppendU32(out, 0);          // 0x000 state flags
    fixtures::AppendU16(out, nHitPoints); // 0x004 maximum hit points
    // Fills the record with zeros from offset 6 up to the number of attacks at 0x1a; the 1 in the
    // bound is the kind byte.
    while (out.size() < 1 + 0x01a)
        fixtures::AppendU8(out, 0);
    fixtures::AppendU16(out, nAttacks);   // 0x01a number of attacks
    // The rest is filled with 0x11 and not zero, so that fields read from it have a value that
    // stands out.
    while (out.size() < 1 + nBytes)
        fixtures::AppendU8(out, 0x11);
    // The loop above ends exactly at the wanted size when that lies past the fields set here. For
    // a smaller size this cuts the record back, so the length asked for holds in both cases.
    out.resize(1 + nBytes);
    return out;
}

fixtures::Bytes ListSeed(uint8_t nKind, const fixtures::Bytes& body)
{
    // For the kinds that are lists: 1 and 2 for colours, 3 for weapons and 4 for projectiles, as
    // the seeds below use them. The body follows as it is.
    fixtures::Bytes out{nKind};
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

bool WriteStatsSeeds(const char* pszRoot)
{
    fixtures::Bytes weapons;
    // Thirty bytes rising by nine, so the last, 29 x 9 = 261, wraps to 5. The values have no
    // meaning as entries; the length and the variety are what the seed brings.
    for (int n = 0; n < 30; ++n)
        fixtures::AppendU8(weapons, (uint8_t)(n * 9));
    // A whole record has 392 bytes, so 391 and 393 are the lengths next to it on both sides. The
    // hit points 0xFFF6 are -10 as a signed 16-bit number.
    const ArchiveSeed aSeeds[] = {
        {"FuzzCDerivedStats", "record.bin", StatsSeed(0, 392, 2, 20)},
        {"FuzzCDerivedStats", "record-391-bytes.bin", StatsSeed(0, 391, 2, 20)},
        {"FuzzCDerivedStats", "record-393-bytes.bin", StatsSeed(0, 393, 2, 20)},
        {"FuzzCDerivedStats", "record-255-attacks.bin", StatsSeed(0, 392, 255, 20)},
        {"FuzzCDerivedStats", "record-negative-hit-points.bin", StatsSeed(0, 392, 2, 0xFFF6)},
        {"FuzzCDerivedStats", "colour-range-7.bin", ListSeed(1, {7, 3, 255, 4})},
        {"FuzzCDerivedStats", "colour-range-200.bin", ListSeed(1, {200, 3, 1, 4})},
        {"FuzzCDerivedStats", "colour-ranges-5-bytes.bin", ListSeed(1, {5, 30, 255, 2, 9})},
        {"FuzzCDerivedStats", "colour-effect-range-200.bin", ListSeed(2, {1, 200, 1, 2, 3, 4, 5, 0, 2, 255, 9, 9, 9, 9, 1, 0})},
        {"FuzzCDerivedStats", "weapons-30-bytes.bin", ListSeed(3, weapons)},
        {"FuzzCDerivedStats", "projectiles-5-bytes.bin", ListSeed(4, {1, 0, 0, 0, 2})},
    };
    // One table for both shapes, as they share the fuzzer and differ in the first byte.
    return WriteSeeds(pszRoot, aSeeds);
}

// Tile definitions over the viewport fuzzer's tile sets "FZ" (4 tiles) and "FZW" (2): a
// plain one, one with water, an animated cell, walls in two groups and a door, and one whose
// cells point past their tables.
bool WriteViewportSeeds(const char* pszRoot)
{
    // The plain definition is one layer of 4 x 3 cells over the tile set FZ; both others start as
    // copies of it.
    fixtures::TileDefinition plain = fixtures::SingleLayer(fixtures::PlainLayer(4, 3, "FZ"));
    fixtures::TileDefinition full = plain;
    // A reference into the list of layers, used for the four cells below. Adding the second layer
    // can move the list's elements, so the reference must not be used after that push.
    fixtures::WedLayer& base = full.aLayers[0];
    // The mask has bit 1 set, and the layer pushed below becomes layer 1, the one with the water
    // tiles.
    base.aCells[1].nMask = 0x02;
    // Two tiles in turn at speed 1: the cell that is animated.
    base.aCells[2].nCount = 2;
    base.aCells[2].nSpeed = 1;
    // A second tile for the cell together with the flag value 2; the cells past their tables below
    // use the same two fields.
    base.aCells[3].nSecondary = 1;
    base.aCells[3].nFlags = 0x2;
    full.aLayers.push_back(fixtures::WedLayer{1, 1, "FZW", {fixtures::WedCellEntry{0, 2}}, {0, 1}});
    using V = std::vector<std::pair<uint16_t, uint16_t>>;
    // Three walls, each a list of points and its flags. They are addressed by their position, so
    // their order matters to the groups and to the door below.
    full.aWalls = {{V{{0, 40}, {60, 40}, {0, 0}, {63, 0}, {63, 63}, {0, 63}}, 0x01 | 0x04},
                   {V{{100, 10}, {180, 10}, {150, 90}}, 0x08},
                   {V{{200, 0}, {250, 0}, {250, 50}}, 0x02}};
    // The first group holds all three walls, the second just the middle one, so a wall can be
    // reached through more than one group.
    full.aWallGroups = {{0, 1, 2}, {1}};
    // The door's cells 5 and 6 lie inside the twelve of the 4 x 3 layer, and the wall numbers
    // inside the three walls above.
    full.aDoors = {fixtures::WedDoorEntry{"DOOR01", 0, {5, 6}, {1}, {0}}};
    // Starts from the plain definition so that the faults stand alone. The layer has twelve cells
    // and a short table of tiles, which 999 lies far beyond in both places.
    fixtures::TileDefinition hostile = plain;
    hostile.aLayers[0].aCells[0].nCount = 0;
    hostile.aLayers[0].aCells[1].nFirst = 999;
    hostile.aLayers[0].aCells[2].nSecondary = 999;
    hostile.aLayers[0].aCells[2].nFlags = 0x2;
    // Bits 1 to 4 ask for further layers, of which this definition has none.
    hostile.aLayers[0].aCells[4].nMask = 0x1E;
    // The wall groups reach past the end of their table by three.
    hostile.nWallGroupsPastEnd = 3;
    const ArchiveSeed aSeeds[] = {
        {"FuzzCOrvanith", "plain.wed", fixtures::WriteTileDefinition(plain)},
        {"FuzzCOrvanith", "water-walls-door.wed", fixtures::WriteTileDefinition(full)},
        {"FuzzCOrvanith", "cells-past-tables.wed", fixtures::WriteTileDefinition(hostile)},
    };
    return WriteSeeds(pszRoot, aSeeds);
}

// Entry texts for the export's wrapping, NUL between texts: words, a long run, line breaks
// and double-byte pairs.
bool WriteJournalExportSeeds(const char* pszRoot)
{
    // Copies by length, which matters here because the texts contain zero bytes.
    auto bytes = [](const std::string& s) { return fixtures::Bytes(s.begin(), s.end()); };
    // The leading byte of 1 belongs to the double-byte text and a 0 to the other two. Sixty pairs
    // follow, 120 bytes, with no space at which a line could be broken, so a break has to fall
    // between pairs.
    std::string sPairs = "\x01";
    for (int i = 0; i < 60; ++i)
        sPairs += "\x82\xA0";
    // The strings with a leading zero are built with an explicit length of 1; without it the
    // literal would end at that zero and nothing would be added. In the second seed the zero after
    // the 150 letters divides two texts, the second with a blank line inside.
    const ArchiveSeed aSeeds[] = {
        {"FuzzJournalExport", "words.txt",
         bytes(std::string("\x00", 1) + "We reached the village by the river. The innkeeper keeps a room for "
                                        "travellers, and the north road is closed until the thaw.")},
        {"FuzzJournalExport", "run-and-breaks.txt",
         bytes(std::string("\x00", 1) + std::string(150, 'r') + std::string("\0", 1) + "one\ntwo\n\nthree")},
        {"FuzzJournalExport", "double-byte.txt", bytes(sPairs)},
    };
    return WriteSeeds(pszRoot, aSeeds);
}

bool WriteCreatureSeeds(const char* pszRoot)
{
    // A small creature whose fields agree with one another: class 5, three levels in level5 and
    // the same three in levelSum. The full creature is built on top of it.
    fixtures::CreatureDescription plain;
    plain.aFields = {{"class", 5}, {"hp", 10}, {"maxHp", 10}, {"level5", 3}, {"levelSum", 3}, {"con", 12}};
    fixtures::CreatureDescription full = plain;
    full.aLists[9] = {{{0, 2, 1, 0}, {1, 1, 1, 0}}, 3, 2};
    full.aLists[fixtures::CREATURE_LIST_INNATE] = {{{0, 1, 1, 0}}, 0, 0};
    // The three items lie in slots 1, 43 and 20, the arrows in two of them with different counts.
    // The number of items is used again below, where the records are cut out of the file.
    full.aItems = {{1, "ARROW", 0, {5, 0, 0}, 0}, {43, "ARROW", 0, {9, 0, 0}, 0}, {20, "BAG", 0, {1, 0, 0}, 0}};
    full.nSelectedWeapon = 0;
    // Two effects with the opcodes 101 and 102 and different timings, 9 and 1, so both are present
    // in the list that is read back.
    for (uint32_t n = 0; n < 2; ++n) {
        fixtures::CreatureEffect effect;
        effect.nOpcode = 101 + n;
        effect.nTiming = n == 0 ? 9u : 1u;
        effect.nParam1 = (int32_t)(n + 1);
        full.aEffects.push_back(effect);
    }
    // The same creature with its effects in the other record form; the content is unchanged, so
    // the two files can be compared.
    fixtures::CreatureDescription shortEffects = full;
    shortEffects.bShortEffects = true;
    // Makes a copy of the full creature for each fault, which has items, lists and effects for the
    // faults to act on.
    auto fault = [&](fixtures::CreatureFault f) {
        fixtures::CreatureDescription c = full;
        c.fault = f;
        return fixtures::WriteCreature(c);
    };
    // The equipment target reads a block and the records after it.
    const fixtures::Bytes creature = fixtures::WriteCreature(full);
    // Reads the block's offset from the file's header at 0x612, low byte first, so the cut below
    // follows the writer's own layout.
    const uint32_t nBlock = creature[0x612] | (creature[0x613] << 8) | (creature[0x614] << 16) | (creature[0x615] << 24);
    // 104 bytes of block and three item records of 20 bytes, 164 in all. The 3 is the number of
    // items given to the full creature and has to change with it.
    const fixtures::Bytes equipment(creature.begin() + nBlock, creature.begin() + nBlock + 104 + 3 * 20);
    // The same two sound files go to the sheet's fuzzer and to the sprite's; the faults are for
    // the sprite's alone.
    const ArchiveSeed aSeeds[] = {
        {"FuzzCharacterSheet", "empty.cre", fixtures::WriteCreature(plain)},
        {"FuzzCharacterSheet", "full.cre", creature},
        {"FuzzCGameSprite", "empty.cre", fixtures::WriteCreature(plain)},
        {"FuzzCGameSprite", "full.cre", creature},
        {"FuzzCGameSprite", "short-effects.cre", fixtures::WriteCreature(shortEffects)},
        {"FuzzCGameSprite", "truncated-header.cre", fault(fixtures::CreatureFault::TruncatedHeader)},
        {"FuzzCGameSprite", "offset-past-end.cre", fault(fixtures::CreatureFault::OffsetPastEnd)},
        {"FuzzCGameSprite", "count-overflow.cre", fault(fixtures::CreatureFault::CountOverflow)},
        {"FuzzCGameSprite", "bad-signature.cre", fault(fixtures::CreatureFault::BadSignature)},
        {"FuzzCGameSprite", "item-index-past-count.cre", fault(fixtures::CreatureFault::ItemIndexPastCount)},
        {"FuzzCGameSprite", "spell-index-past-master.cre", fault(fixtures::CreatureFault::SpellIndexPastMaster)},
        {"FuzzCGameSprite", "trailing-bytes.cre", fault(fixtures::CreatureFault::TrailingBytes)},
        {"FuzzCGameSpriteEquipment", "three-items.bin", equipment},
    };
    // Written first and on its own, since the older layouts below form a second table that would
    // otherwise have to wait on the first one's result.
    if (!WriteSeeds(pszRoot, aSeeds))
        return false;
    // The older layouts of a caster with known and memorised spells, items and effects, and
    // one seed per fault of those layouts.
    fixtures::CreatureDescription old = full;
    // The older layouts hold spells in their own lists, so the lists of the full creature are
    // cleared and the old ones filled; items and effects stay.
    old.aLists.clear();
    // The first spell is known twice. A memorised spell of that name can therefore match two
    // entries, and the upgrade has to cope with both.
    old.aOldKnown = {{"SPPR101", 0, 1}, {"SPPR101", 0, 1}, {"SPIN101", 0, 2}, {"SPSONG1", 0, 2}};
    old.aOldMemorisations = {{0, 1, {{"SPPR101", true}, {"SPPR101", false}}}, {0, 2, {{"SPSONG1", true}}}};
    old.aOldBytes = {};
    // Takes the layout by its version and a fault, and leaves the shared creature as it was.
    auto oldLayout = [&](const char* pszVersion, fixtures::CreatureFault f) {
        fixtures::CreatureDescription c = old;
        c.sVersion = pszVersion;
        c.fault = f;
        // The single bytes at 731 and 564 to 566 are set for V2.0 and V9.2 and left alone for
        // V2.1.
        if (c.sVersion != "V2.1")
            c.aOldBytes = {{731, 10}, {564, 9}, {565, 7}, {566, 2}};
        return fixtures::WriteCreature(c);
    };
    using F = fixtures::CreatureFault;
    // Each layout once without a fault, then the faults in the layout they are meant for: the
    // memorised index in V2.1, the spell block and the item table in V2.0.
    const ArchiveSeed aOld[] = {
        {"FuzzCreatureUpgrade", "v21.cre", oldLayout("V2.1", F::None)},
        {"FuzzCreatureUpgrade", "v20.cre", oldLayout("V2.0", F::None)},
        {"FuzzCreatureUpgrade", "v92.cre", oldLayout("V9.2", F::None)},
        {"FuzzCreatureUpgrade", "spell-block-past-end.cre", oldLayout("V2.0", F::SpellBlockPastEnd)},
        {"FuzzCreatureUpgrade", "memorised-index-past-known.cre", oldLayout("V2.1", F::MemorisedIndexPastKnown)},
        {"FuzzCreatureUpgrade", "item-table-short.cre", oldLayout("V2.0", F::ItemTableShort)},
    };
    return WriteSeeds(pszRoot, aOld);
}

// One saved-character record per named fault on a placed character with buttons, and area
// actor records with scripts, whole and one byte short.
bool WriteEffectListSeeds(const char* pszRoot)
{
    // Three effects that differ in how long they last: a plain duration, timing 9, and timing 6
    // with a duration of 40. Both record forms and both fuzzers below take the same three.
    fixtures::EffectFields timed;
    timed.nOpcode = 20;
    timed.nDuration = 6;
    fixtures::EffectFields kept;
    kept.nOpcode = 21;
    kept.nTiming = 9;
    kept.nParam1 = 3;
    fixtures::EffectFields delayed;
    delayed.nOpcode = 22;
    delayed.nTiming = 6;
    delayed.nDuration = 40;
    delayed.nReservedWord = 2;
    const std::vector<fixtures::EffectFields> aEffects = {timed, kept, delayed};
    // The first byte picks the form: 1 the 264-byte records, 0 the 48-byte ones.
    auto stream = [&](uint8_t nForm, size_t nRemainder, fixtures::EffectStreamFault fault) {
        // Bit 0 chooses the record form and is also what the writer is told. The value 3 keeps the
        // long form and sets bit 1 for the seed of timing 9 alone; that bit changes nothing in the
        // body.
        fixtures::Bytes out = {nForm};
        const fixtures::Bytes body = fixtures::WriteEffectStream(aEffects, (nForm & 1) != 0, nRemainder, fault);
        out.insert(out.end(), body.begin(), body.end());
        return out;
    };
    using Fault = fixtures::EffectStreamFault;
    // Three records make 792 bytes in the long form and 144 in the short. A remainder of 100 or 47
    // bytes behind them is less than one more record of its form, 47 by a single byte.
    const ArchiveSeed aSeeds[] = {
        {"FuzzCGameEffectList", "full.bin", stream(1, 0, Fault::None)},
        {"FuzzCGameEffectList", "full-timing-9-only.bin", stream(3, 0, Fault::None)},
        {"FuzzCGameEffectList", "short.bin", stream(0, 0, Fault::None)},
        {"FuzzCGameEffectList", "full-remainder-100.bin", stream(1, 100, Fault::None)},
        {"FuzzCGameEffectList", "short-remainder-47.bin", stream(0, 47, Fault::None)},
        {"FuzzCGameEffectList", "full-bad-signature.bin", stream(1, 0, Fault::BadSignature)},
        {"FuzzCGameEffectList", "full-opcode-past-table.bin", stream(1, 0, Fault::OpcodePastTable)},
        {"FuzzCGameEffectList", "full-opcode-300.bin", stream(1, 0, Fault::UnassignedOpcode)},
        {"FuzzCGameEffectList", "short-opcode-300.bin", stream(0, 0, Fault::UnassignedOpcode)},
    };
    // The effect-list answer's fuzzer: a byte that picks the pair and the sender, then the
    // 264-byte records of the answer.
    auto answer = [&](uint8_t nPick, size_t nRemainder, fixtures::EffectStreamFault fault) {
        // The pick byte is not a form here: the body is in the long form whatever its value.
        fixtures::Bytes out = {nPick};
        const fixtures::Bytes body = fixtures::WriteEffectStream(aEffects, true, nRemainder, fault);
        out.insert(out.end(), body.begin(), body.end());
        return out;
    };
    // The pick 1 names a pair without a creature and 2 a slot without a player; the other seeds
    // use 0, where the answer is expected. The empty list is the pick byte with no record behind
    // it.
    const ArchiveSeed aAnswers[] = {
        {"FuzzEffectListData", "asked.bin", answer(0, 0, Fault::None)},
        {"FuzzEffectListData", "pair-of-no-creature.bin", answer(1, 0, Fault::None)},
        {"FuzzEffectListData", "slot-of-no-player.bin", answer(2, 0, Fault::None)},
        {"FuzzEffectListData", "remainder-100.bin", answer(0, 100, Fault::None)},
        {"FuzzEffectListData", "bad-signature.bin", answer(0, 0, Fault::BadSignature)},
        {"FuzzEffectListData", "empty-list.bin", fixtures::Bytes{0}},
    };
    // The two tables go to different folders, and the second isn't written when the first fails.
    if (!WriteSeeds(pszRoot, aAnswers))
        return false;
    return WriteSeeds(pszRoot, aSeeds);
}

// One game image per version and per fault of the writer, and one character file per fault.
bool WriteGameImageSeeds(const char* pszRoot)
{
    // One description is parsed once and then copied for each version and each fault. Its text
    // must keep at least one party line and one other line, because the first entry of both lists
    // is changed below without a check.
    fixtures::GameImageDescription game;
    std::string sError;
    if (!fixtures::ParseGameImage("gold 50\nvariable CHAPTER 1\njournal 100 15 1 0 255\npool 0 0 FAMA FAMB\n"
                                  "default 4 FAMDEF\nadjust AR0100 2 -1\nparty Aria 20\nother Imp 8 3\n",
                                  game, &sError)) {
        std::fprintf(stderr, "game image seed: %s\n", sError.c_str());
        return false;
    }
    std::vector<ArchiveSeed> aSeeds;
    std::vector<std::string> asNames;
    // A string that moves takes its characters with it, so the pointers in the seeds would be left
    // behind if this vector grew past its reserve. The names of versions, image faults, entry
    // faults, the two single entries and the five character files have to stay within 64 together;
    // raise the number when more are added.
    asNames.reserve(64); // the seeds point into these names
    // The version is a field of the description, so the four files describe the same game in four
    // layouts.
    for (const char* pszVersion : {"V2.2", "V2.1", "V2.0", "V1.1"}) {
        fixtures::GameImageDescription version = game;
        version.sVersion = pszVersion;
        asNames.push_back(std::string("version-") + pszVersion + ".gam");
        // The name is pushed first and its characters are taken afterwards from the stored string,
        // not from the temporary.
        aSeeds.push_back({"FuzzCOrvGameUnmarshal", asNames.back().c_str(), fixtures::WriteGameImage(version)});
    }
    // The list comes from the fixture, and a fault's own name is the file's name.
    for (const std::string& sFault : fixtures::GameImageFaults()) {
        fixtures::GameImageDescription faulty = game;
        faulty.sFault = sFault;
        asNames.push_back(sFault + ".gam");
        aSeeds.push_back({"FuzzCOrvGameUnmarshal", asNames.back().c_str(), fixtures::WriteGameImage(faulty)});
    }
    // Entries with a field their reader refuses and falls back from, one fault each, and weapon
    // set 9 (a refused set once left an image that changed when written again).
    for (int nFault = (int)fixtures::SaveCharacterFault::Slot65535; nFault < (int)fixtures::SaveCharacterFault::ShortRecord;
         ++nFault) {
        // The loop runs over the numeric values of the faults from the first up to, but not
        // including, the short record, so it depends on the order of that enumeration. The same
        // fault goes into the first party entry and the first other entry.
        fixtures::GameImageDescription faulty = game;
        faulty.aParty[0].record.fault = (fixtures::SaveCharacterFault)nFault;
        faulty.aNonParty[0].record.fault = (fixtures::SaveCharacterFault)nFault;
        asNames.push_back(std::string("entry-") + fixtures::SaveCharacterFaultName(faulty.aParty[0].record.fault) + ".gam");
        aSeeds.push_back({"FuzzCOrvGameUnmarshal", asNames.back().c_str(), fixtures::WriteGameImage(faulty)});
    }
    // This value is set as a field and not as a fault, since the writer's own faults include
    // another weapon set.
    fixtures::GameImageDescription setNine = game;
    setNine.aNonParty[0].record.aFields["weaponSet"] = 9;
    asNames.push_back("entry-weapon-set-9.gam");
    aSeeds.push_back({"FuzzCOrvGameUnmarshal", asNames.back().c_str(), fixtures::WriteGameImage(setNine)});
    // A finding: a non-party entry with two feat use levels out of range and weapon set 126.
    fixtures::GameImageDescription featsAndSet = game;
    // All bits set, which is -1 for a signed reader. Three fields are out of range together here,
    // while the entries above have one fault each.
    featsAndSet.aNonParty[0].record.aFields["featUseLevel0"] = 0xFFFFFFFF;
    featsAndSet.aNonParty[0].record.aFields["featUseLevel1"] = 0x00FEFFFF;
    featsAndSet.aNonParty[0].record.aFields["weaponSet"] = 126;
    asNames.push_back("entry-feat-levels-and-weapon-set-126.gam");
    aSeeds.push_back({"FuzzCOrvGameUnmarshal", asNames.back().c_str(), fixtures::WriteGameImage(featsAndSet)});
    // The character file's own description, apart from the game image. It shares the two vectors,
    // so its names count towards the reserve above.
    fixtures::CharacterDescription character;
    character.sName = "Mira";
    character.sSoundSet = "MIRA";
    character.creature.aFields = {{"name", 0xFFFFFFFF}, {"allegiance", 2}, {"hp", 12}, {"maxHp", 12}, {"level1", 1}};
    // The empty name stands for no fault and is given the file name whole, as a file called only
    // by its ending would say nothing.
    for (const char* pszFault : {"", "size-548", "offset-not-548", "size-mismatch", "sound-folder-dotdot"}) {
        // The same description is used again with the next fault; setting it replaces the last
        // one, so the faults don't add up.
        character.fault = fixtures::CharacterFaultByName(pszFault);
        asNames.push_back(std::string(*pszFault != 0 ? pszFault : "whole") + ".chr");
        aSeeds.push_back({"FuzzCharacterFile", asNames.back().c_str(), fixtures::WriteCharacter(character)});
    }
    for (const ArchiveSeed& seed : aSeeds) {
        // A vector doesn't fit the parameter of WriteSeeds, so each seed is copied into an array
        // of one.
        const ArchiveSeed aOne[] = {seed};
        if (!WriteSeeds(pszRoot, aOne))
            return false;
    }
    return true;
}

bool WriteSaveCharacterSeeds(const char* pszRoot)
{
    // A placed character whose quick buttons are filled, so that a fault in a slot or an ability
    // has a button to spoil.
    fixtures::SaveCharacterDescription character;
    character.aTexts = {{"area", "AR0001"}, {"quickSpell0", "SPWI101"}, {"quickAbility0", "SPWI101"},
                        {"name", "Mira"}, {"soundPrefix", "MIRA"}, {"soundFolder", "Mira"}};
    // The quick weapon and the quick item both refer to slot 43; the faults on slots and abilities
    // replace such values.
    character.aFields = {{"x", 100},          {"y", 100},           {"partySlot", 0},
                         {"quickWeaponSlot0", 43}, {"quickWeaponAbility0", 1}, {"quickItemSlot0", 43},
                         {"quickSpellClass0", 11}, {"quickSpellLevel0", 1},    {"weaponSet", 0}};
    std::vector<ArchiveSeed> aSeeds;
    std::vector<std::string> asNames;
    // Ten names are added, one for each fault in the list below, so sixteen places are enough. As
    // with the game images, growing past the reserve would leave the seeds with pointers to moved
    // names.
    asNames.reserve(16); // the seeds point into these names
    using Fault = fixtures::SaveCharacterFault;
    // Listed one by one, with no fault first, so the set doesn't depend on the order of the
    // enumeration as the game images' loop does.
    for (Fault fault : {Fault::None, Fault::Slot65535, Fault::AbilityPastCount, Fault::PartySlot9, Fault::WeaponSet7,
                        Fault::FeatLevelOutOfRange, Fault::FolderDotDot, Fault::FolderAbsolute, Fault::NameWithoutEnd,
                        Fault::ShortRecord}) {
        // A fresh copy for each fault; the sound description stays as it was for the next.
        fixtures::SaveCharacterDescription faulty = character;
        faulty.fault = fault;
        asNames.push_back(std::string(fixtures::SaveCharacterFaultName(fault)) + ".chr");
        aSeeds.push_back({"FuzzCGameSaveCharacter", asNames.back().c_str(), fixtures::WriteSaveCharacter(faulty)});
    }
    // The actor has scripts 0 and 2 and none between them, and a negative x, so a gap and a sign
    // are both in the record.
    fixtures::AreaActorDescription actor;
    actor.aTexts = {{"scriptName", "Guard"}, {"dialog", "DLG1"}, {"script0", "SCRA"}, {"script2", "SCRB"}};
    actor.aFields = {{"x", -100}, {"y", 40}, {"keptValue", 7}};
    aSeeds.push_back({"FuzzCGameSprite_Records", "actor.bin", fixtures::WriteAreaActor(actor)});
    // Set after the whole record was encoded, so it affects the second seed alone.
    actor.bShort = true;
    aSeeds.push_back({"FuzzCGameSprite_Records", "short-record.bin", fixtures::WriteAreaActor(actor)});
    // The two folders of this function are mixed in one list; WriteSeeds creates the folder for
    // each as it comes.
    for (const ArchiveSeed& seed : aSeeds) {
        const ArchiveSeed aOne[] = {seed};
        if (!WriteSeeds(pszRoot, aOne))
            return false;
    }
    return true;
}


// By the string's length, so zero bytes inside a text would be kept.
fixtures::Bytes TextBytes(const std::string& sText)
{
    return fixtures::Bytes(sText.begin(), sText.end());
}

// The targets whose inputs are built only here: cell sets and their geometry tables, the
// override pair, feedback formats, weather words, animation sound lists, set-path cells and
// attack rounds, an area's height and light maps, map notes and container images.
bool WriteOwnFolderSeeds(const char* pszRoot)
{
    // Gathers nearly all of the seeds of this function and writes them in one loop at its end. An
    // early return therefore leaves none of the gathered files on disk, though the attack rounds,
    // which are written on the way, stay.
    std::vector<ArchiveSeed> aSeeds;
    auto Add = [&aSeeds](const char* pszFolder, const char* pszName, fixtures::Bytes data) {
        // The names are stored as pointers, so Add may be given literals but not the text of a
        // local string. The attack rounds build their names and for that reason don't use it.
        aSeeds.push_back({pszFolder, pszName, std::move(data)});
    };

    // Cell sets: run-length and plain frames, an empty cycle, and each named fault.
    fixtures::BamLayout cells;
    // Both frames have the same 5 x 4 pixels, once in runs and once plain, so the two ways of
    // reading them should give the same picture.
    cells.aPalette = fixtures::RampPalette();
    std::vector<uint8_t> aFigure(5 * 4);
    // Index 0 at every fourth pixel and different values between: 0, 21, 22, 23, 0, 25 and so on.
    // The zeros are what the run-length form treats as runs.
    for (size_t i = 0; i < aFigure.size(); ++i)
        aFigure[i] = (uint8_t)(i % 4 == 0 ? 0 : 20 + i);
    cells.aFrames = {{5, 4, 2, 3, aFigure, true}, {5, 4, 0, 0, aFigure, false}};
    // Two frames exist, 0 and 1. The second cycle has no entries at all, and the third holds
    // 0xFFFF, which names no frame.
    cells.aCycles = {{0, 1}, {}, {1, 0xFFFF}};
    Add("FuzzCResCell", "valid.bam", fixtures::WriteBam(cells));
    const std::pair<const char*, fixtures::BamFault> aCellFaults[] = {
        {"frame-table-past-end.bam", fixtures::BamFault::FrameTablePastEnd},
        {"cycle-past-lookup.bam", fixtures::BamFault::CyclePastLookup},
        {"lookup-past-frames.bam", fixtures::BamFault::LookupPastFrames},
        {"pixels-past-end.bam", fixtures::BamFault::PixelsPastEnd},
    };
    // Each fault goes into a copy of the sound set, so none of them carries over to the next.
    for (const auto& [pszName, fault] : aCellFaults) {
        fixtures::BamLayout broken = cells;
        broken.fault = fault;
        Add("FuzzCResCell", pszName, fixtures::WriteBam(broken));
    }

    // Geometry tables: frames without pixels, a no-frame entry, and the frame table past the end.
    fixtures::BamLayout geometry;
    // The same layout writer is used with another signature; the frames have sizes and centres but
    // no pixels.
    geometry.sSignature = "BAH ";
    geometry.aFrames = {{10, 20, 5, 18, {}, true}, {7, 3, -2, 1, {}, true}};
    geometry.aCycles = {{1, 0}, {0xFFFF}};
    Add("FuzzCResBAH", "valid.bah", fixtures::WriteBam(geometry));
    // From here the one description is changed in place. A fault replaces the one before it, so
    // the last file has the frame table's fault alone and not both.
    geometry.fault = fixtures::BamFault::LookupPastFrames;
    Add("FuzzCResBAH", "lookup-past-frames.bah", fixtures::WriteBam(geometry));
    geometry.fault = fixtures::BamFault::FrameTablePastEnd;
    Add("FuzzCResBAH", "frame-table-past-end.bah", fixtures::WriteBam(geometry));

    // The override pair: the index's length in four bytes, the index, the text file. The texts
    // sit at the strrefs the fuzzer fetches; one spans two blocks, one has a sound only.
    std::vector<fixtures::OverrideEntry> aEntries(3);
    // Three entries: a short text, one of 700 letters at strref 3000000 and one with a sound and
    // no text directly after it. The first lies far below the other two, so low and high numbers
    // are both looked up.
    aEntries[0].nStrref = 12;
    aEntries[0].sText = "A word of the override.";
    aEntries[1].nStrref = 3000000;
    aEntries[1].sText = std::string(700, 'y');
    aEntries[2].nStrref = 3000001;
    aEntries[2].nFlags = 0x0002;
    aEntries[2].sSound = "GREET01";
    auto PairSeed = [](const fixtures::OverridePair& pair) {
        fixtures::Bytes out;
        // The index's length tells where the text file begins. The text needs none, since it runs
        // to the end of the input.
        fixtures::AppendU32(out, (uint32_t)pair.index.size());
        out.insert(out.end(), pair.index.begin(), pair.index.end());
        out.insert(out.end(), pair.text.begin(), pair.text.end());
        return out;
    };
    // The sound pair and the faulty ones are built from the same entries.
    Add("FuzzCTlkTableOverride", "valid.bin", PairSeed(fixtures::WriteOverridePair(aEntries)));
    // Three of the faults are loops, in the blocks, in an entry that leads to itself and in the
    // free list; a reader that follows them has to stop by itself.
    const std::pair<const char*, fixtures::OverrideFault> aOverrideFaults[] = {
        {"bad-signature.bin", fixtures::OverrideFault::BadSignature},
        {"short-header.bin", fixtures::OverrideFault::ShortHeader},
        {"count-past-end.bin", fixtures::OverrideFault::CountPastEnd},
        {"block-cycle.bin", fixtures::OverrideFault::BlockCycle},
        {"self-loop.bin", fixtures::OverrideFault::SelfLoop},
        {"offset-past-end.bin", fixtures::OverrideFault::OffsetPastEnd},
        {"free-list-cycle.bin", fixtures::OverrideFault::FreeListCycle},
    };
    // The writer takes the fault as an argument here, so the entries need no copy.
    for (const auto& [pszName, fault] : aOverrideFaults)
        Add("FuzzCTlkTableOverride", pszName, PairSeed(fixtures::WriteOverridePair(aEntries, fault)));

    // Feedback formats: five values, then the format with each conversion, too few values, a
    // lone percent at the end and an unknown conversion.
    auto FeedbackSeed = [](std::initializer_list<int32_t> aValues, const std::string& sFormat) {
        // The five values take 20 bytes, so the format begins at offset 20 in each of these seeds.
        // A list of another length would make the reader take letters for numbers.
        fixtures::Bytes out;
        for (int32_t nValue : aValues)
            fixtures::AppendU32(out, (uint32_t)nValue);
        out.insert(out.end(), sFormat.begin(), sFormat.end());
        return out;
    };
    // Four conversions for five values, the last of them a text conversion although the values are
    // numbers.
    Add("FuzzFeedbackFormat", "roll.bin", FeedbackSeed({17, 3, 20, -2, 0}, "Attack Roll %d %+d = %d : %s"));
    // The lowest value is written as -2147483647 - 1 because 2147483648 doesn't fit an int before
    // the minus is applied. The double percent takes no value.
    Add("FuzzFeedbackFormat", "every-conversion.bin", FeedbackSeed({-5, 7, -1, 2147483647, -2147483647 - 1}, "%d %i %u %+d %% %x %d"));
    // Seven conversions and five values: the last two find nothing left.
    Add("FuzzFeedbackFormat", "more-than-five.bin", FeedbackSeed({1, 2, 3, 4, 5}, "%d %d %d %d %d %d %d"));
    // The format ends on the percent sign, so there is no letter after it to look at; the next
    // seed ends one character later, on the plus.
    Add("FuzzFeedbackFormat", "lone-percent.bin", FeedbackSeed({1, 2, 3, 4, 5}, "Save %d %"));
    Add("FuzzFeedbackFormat", "plus-at-end.bin", FeedbackSeed({1, 2, 3, 4, 5}, "%+"));

    // Weather words, save and host by turns: rain and snow at each stage, lightning, rising,
    // and kind 3 that names no weather.
    auto WeatherSeed = [](std::initializer_list<uint16_t> aWords) {
        // Two bytes for each word and nothing between them; the number of words is the input's
        // length halved.
        fixtures::Bytes out;
        for (uint16_t nWord : aWords)
            fixtures::AppendU16(out, nWord);
        return out;
    };
    // The low two bits are the kind, 1 here for rain, and the next two the stage: 0x01, 0x05, 0x09
    // and 0x0D are stages 0 to 3. Bit 8 is set in the first four words, while the last two fall
    // back without it.
    Add("FuzzCWeather", "rain-rising.bin", WeatherSeed({0x0101, 0x0105, 0x0109, 0x010D, 0x000D, 0x0001}));
    // Kind 2 for snow, with the stage rising in the same way. 0x46, 0x8A and 0xCE also have bits 6
    // and 7 set in turn, 1, 2 and 3, for the lightning.
    Add("FuzzCWeather", "snow-and-lightning.bin", WeatherSeed({0x0002, 0x0046, 0x008A, 0x00CE, 0x0002, 0x0000}));
    // The low two bits are 3 in the first three words, whatever stands above them, and the last
    // word is zero.
    Add("FuzzCWeather", "no-weather-kind.bin", WeatherSeed({0x0003, 0x01FF, 0xFFFF, 0x0000}));

    // Animation sound lists as the section holds them: names with their frames, a list with
    // more names than frames, an empty name, frames without names and a key of no list.
    Add("FuzzCGameSprite_Sounds", "lists.ini",
        TextBytes("att1=SWING1,SWING2,\r\natt1frame=3,5,\r\ndamage=HURT1\r\ndamageframe=0\r\n"
                  "death=DIE1,DIE2,DIE3\r\ndeathframe=1\r\nfidget=,IDLE1,\r\nselected=\r\n"
                  "selectedframe=4,4,4\r\nfall=THUD\r\nfallframe=-3\r\nunknown=NOPE\r\n"));
    // Frame lists with no matching names, and a frame number of eleven digits, which no 32-bit
    // integer holds.
    Add("FuzzCGameSprite_Sounds", "frames-only.ini", TextBytes("att2frame=1,2,3\r\nbtlcry=CRY\r\nbtlcryframe=99999999999\r\n"));

    // Set-path inputs: the start (x / 6, y / 4 in bytes), then cells of the 100-wide grid.
    auto PathSeed = [](uint8_t nX, uint8_t nY, std::initializer_list<int32_t> aCells) {
        // The start's two bytes are in units of 6 and 4: 16 and 20 stand for the point (96, 80).
        // The cells follow as 32-bit numbers, without a count.
        fixtures::Bytes out{nX, nY};
        for (int32_t nCell : aCells)
            fixtures::AppendU32(out, (uint32_t)nCell);
        return out;
    };
    // A cell is its row times 100 plus its column, so 5 * 100 + 7 is column 7 of row 5. The path
    // goes two steps to the right and then one down and to the right.
    Add("FuzzCGameSprite_Walk", "straight.bin", PathSeed(16, 20, {5 * 100 + 7, 5 * 100 + 8, 5 * 100 + 9, 6 * 100 + 10}));
    // Each cell is 101 less than the one before, 1109, 1008, 907, 806: one row up and one column
    // to the left each time.
    Add("FuzzCGameSprite_Walk", "diagonal-back.bin", PathSeed(60, 50, {11 * 100 + 9, 10 * 100 + 8, 9 * 100 + 7, 8 * 100 + 6}));
    // A cell below zero, 10000, which is row 100, and the largest 32-bit number; none of them is a
    // place to walk to, and each must be recognised before it is turned into a row and a column.
    Add("FuzzCGameSprite_Walk", "off-the-grid.bin", PathSeed(0, 0, {-1, 100 * 100, 0x7FFFFFFF}));

    // Attack rounds: the control bytes (race, alignment, damage type, animation pick, attacks,
    // weapon pick, wear, luck), the weapon's ability record, a timing row and a bane name.
    fixtures::AbilityFile weapon;
    weapon.item.nType = 20;
    // One seed for each of three damage types; several of the control bytes below are derived from
    // the type so that the seeds differ in more than one place.
    const uint16_t aDamageTypes[] = {1, 4, 9};
    for (uint16_t nDamageType : aDamageTypes) {
        fixtures::AbilityRecord ability;
        ability.nType = 1;
        ability.nRange = 1;
        ability.nLocation = 1;
        ability.nDiceSides = 8;
        ability.nDiceCount = 2;
        ability.nDamageBonus = 1;
        ability.nSpeed = 5;
        // The third type gets the largest signed 16-bit bonus, where adding anything more in 16
        // bits would overflow.
        ability.nToHit = nDamageType == 9 ? 0x7FFF : 2;
        ability.nDamageType = nDamageType;
        // The weapon is used again for each type, so its ability list is replaced and not added
        // to; the count of effects beside it stays at one entry.
        weapon.aAbilities = {ability};
        weapon.aAbilityEffects = {0};
        const fixtures::Bytes file = fixtures::WriteAbilityFile(weapon);
        // The eight control bytes, for type 4: race 6, alignment 1, type 4, animation pick 4 & 1 =
        // 0, attacks 4 % 5 + 1 = 5, weapon 0, wear 0 and luck 0xFB, which is -5 as a signed byte.
        // The other two types have a luck of 2.
        fixtures::Bytes seed = {6, 1, (uint8_t)nDamageType, (uint8_t)(nDamageType & 1), (uint8_t)(nDamageType % 5 + 1),
                                0, 0, (uint8_t)(nDamageType == 4 ? 0xFB : 2)};
        // Takes the ability's 56 bytes from offset 116 of the item file. Building the whole file
        // first lets the writer lay out the record, so its format isn't repeated here.
        seed.insert(seed.end(), file.begin() + 116, file.begin() + 116 + 56);
        // A row of 101 characters: H at 3, 13, 23 and on, S at 7, 17, 27 and on, and 0 elsewhere,
        // ten of each letter.
        for (int i = 0; i < 101; ++i)
            seed.push_back((uint8_t)(i % 10 == 3 ? 'H' : i % 10 == 7 ? 'S' : '0'));
        // The bane is ORC for the first type and GOBLIN for the others, in the fixed eight bytes
        // of a name.
        fixtures::AppendText(seed, nDamageType == 1 ? "ORC" : "GOBLIN", 8);
        const std::string sName = "damage-type-" + std::to_string(nDamageType) + ".bin";
        // Written at once, because the name's string ends with this turn of the loop and a seed
        // kept for later would point to freed text.
        const ArchiveSeed one[] = {{"FuzzAttackRound", sName.c_str(), seed}};
        if (!WriteSeeds(pszRoot, one))
            return false;
    }

    // Ground maps: the lighting byte, the height map's length, the height map, the light map.
    // Heights at 4 and 8 bits, a day light map at 24 and 4 bits, a 24-bit height map (refused),
    // and a light map cut short.
    auto GroundSeed = [](uint8_t nLighting, const fixtures::Bytes& height, const fixtures::Bytes& light) {
        // The height map's length divides the two files; the light map takes what is left, so
        // cutting the end of the input shortens the light map and nothing else.
        fixtures::Bytes out{nLighting};
        fixtures::AppendU32(out, (uint32_t)height.size());
        out.insert(out.end(), height.begin(), height.end());
        out.insert(out.end(), light.begin(), light.end());
        return out;
    };
    fixtures::MapLayout heights;
    // A row has to be 16 wide like the last one, so the two short rows are filled up with 8. The
    // digits cover 0 to F, each depth value that four bits can hold.
    heights.grid = {"08F597", "888888", "0123456789ABCDEF"};
    heights.grid[0].resize(16, '8');
    heights.grid[1].resize(16, '8');
    heights.nBitCount = 4;
    // The same heights at eight bits a pixel, with the nibble's place changed, so the two files
    // describe one ground in two encodings.
    fixtures::MapLayout heights8 = heights;
    heights8.nBitCount = 8;
    heights8.bHighNibble = false;
    fixtures::MapLayout colours;
    colours.nBitCount = 24;
    colours.grid = {"abca", "cdab", "dcba"};
    // The letters of the grid stand for colours, and each letter used there needs its entry here.
    colours.mapColours = {{'a', 0x102030}, {'b', 0x506070}, {'c', 0x90A0B0}, {'d', 0xD0E0F0}};
    fixtures::MapLayout greys;
    greys.nBitCount = 4;
    greys.grid = {"0F", "F0"};
    // A colour picture given as the height map, which has to be one of indices; the name says what
    // part it plays.
    fixtures::MapLayout deepHeights = colours;
    // Encoded once and shared by the seeds with a day's light map, the night's and the cut one.
    const fixtures::Bytes light = fixtures::WriteMap(colours);
    // The lighting byte's low bits are 1 for day, 2 for night and 3 for both, as the names of
    // these seeds show.
    Add("FuzzCGameAreaGroundMaps", "day-4-bit-height.bin", GroundSeed(1, fixtures::WriteMap(heights), light));
    Add("FuzzCGameAreaGroundMaps", "night-8-bit-height.bin", GroundSeed(4 | 2, fixtures::WriteMap(heights8), light));
    Add("FuzzCGameAreaGroundMaps", "both-grey-light.bin", GroundSeed(4 | 3, fixtures::WriteMap(heights), fixtures::WriteMap(greys)));
    Add("FuzzCGameAreaGroundMaps", "24-bit-height.bin", GroundSeed(0, fixtures::WriteMap(deepHeights), light));
    // The height map is whole and its length right; the light map stops halfway, so the reader
    // must notice it in the second file and not in the first.
    Add("FuzzCGameAreaGroundMaps", "light-cut-short.bin",
        GroundSeed(1, fixtures::WriteMap(heights), fixtures::Bytes(light.begin(), light.begin() + (long)light.size() / 2)));

    // Map notes as a peer sends them: the byte that picks a request (1) or a host's note (0),
    // then the area's name, the place, flags and colour, the text and the strref.
    auto NoteSeed = [](uint8_t nPick, const std::string& sArea, uint16_t x, uint16_t y, const std::string& sText,
                       uint32_t nStrref) {
        // The length of the name in one byte, that of the text further on in two. With AR0100 the
        // place begins at offset 8.
        fixtures::Bytes out{nPick, (uint8_t)sArea.size()};
        out.insert(out.end(), sArea.begin(), sArea.end());
        fixtures::AppendU16(out, x);
        fixtures::AppendU16(out, y);
        // Flags and colour in one 32-bit value: its low word is 1 and its high word 3, in bytes 01
        // 00 03 00.
        fixtures::AppendU32(out, 0x00030001);
        fixtures::AppendU16(out, (uint16_t)sText.size());
        out.insert(out.end(), sText.begin(), sText.end());
        fixtures::AppendU32(out, nStrref);
        return out;
    };
    // A note with a text of its own has the strref 0xFFFFFFFF in the two requests, and those from
    // the host have a number.
    Add("FuzzCGameAreaNotes", "request.bin", NoteSeed(1, "AR0100", 300, 200, "A camp by the river", 0xFFFFFFFF));
    Add("FuzzCGameAreaNotes", "host-note.bin", NoteSeed(0, "AR0100", 1200, 900, "The old mill", 3000000));
    Add("FuzzCGameAreaNotes", "other-area.bin", NoteSeed(0, "AR0200", 10, 10, "", 3000001));
    Add("FuzzCGameAreaNotes", "outside-the-area.bin", NoteSeed(1, "AR0100", 2000, 1500, "Past the edge", 0xFFFFFFFF));
    Add("FuzzCGameAreaNotes", "no-such-area.bin", NoteSeed(0, "AR9999", 5, 5, "Nowhere", 12));
    fixtures::Bytes noteCut = NoteSeed(0, "AR0100", 5, 5, "Cut", 12);
    // Takes three bytes from the end, so one of the strref's four is left and the fields before it
    // are whole.
    noteCut.resize(noteCut.size() - 3);
    Add("FuzzCGameAreaNotes", "cut-short.bin", noteCut);

    // Container images: the area's name, the point and item counts, the container's record as
    // an area file holds it (its lists then start at 0), its points and its item records.
    fixtures::AreaFile chestArea;
    std::string sAreaError;
    // The area is described as text just to obtain one container's record in the layout of an area
    // file; nothing else of it is used.
    if (!fixtures::ParseAreaText("header wed=AR0100\ncontainer name=Chest x=200 y=150 vertices=3 items=2 type=1 "
                                 "box=180,130,220,170 lock=0 trapped=0 detected=0 detection=0 contents=ARROW,POTION\n",
                                 chestArea, &sAreaError)) {
        std::fprintf(stderr, "container seed area: %s\n", sAreaError.c_str());
        return false;
    }
    // The area is encoded once; the seeds below cut the same record out of it.
    const fixtures::Bytes areaFile = fixtures::WriteAreaFile(chestArea);
    // The containers' offset is read from the area's header at 0x80, low byte first, so the record
    // is found wherever the writer put it.
    const uint32_t nContainerAt =
        (uint32_t)areaFile[0x80] | areaFile[0x81] << 8 | areaFile[0x82] << 16 | (uint32_t)areaFile[0x83] << 24;
    // A record is 192 bytes. The check comes before any seed is built, because the lambda below
    // copies that range without testing it again.
    if (nContainerAt + 192 > areaFile.size()) {
        std::fprintf(stderr, "container seed area: no container record\n");
        return false;
    }
    auto ContainerSeed = [&](const std::string& sArea, uint16_t nPoints, uint16_t nItems, size_t nCut) {
        // A copy, since the counts in it are changed for each seed.
        fixtures::Bytes record(areaFile.begin() + nContainerAt, areaFile.begin() + nContainerAt + 192);
        // Writes a number of two or four bytes into the record, low byte first.
        auto put = [&record](size_t nAt, uint32_t nValue, int nBytes) {
            for (int i = 0; i < nBytes; ++i)
                record[nAt + i] = (uint8_t)(nValue >> (8 * i));
        };
        // In the area file the container's items and points have places in tables shared with
        // other objects. Here its lists stand alone, so both first positions are set to 0 and both
        // counts to the ones asked for. The points' count at 0x54 is two bytes wide, the others
        // four.
        put(0x40, 0, 4);
        put(0x44, nItems, 4);
        put(0x50, 0, 4);
        put(0x54, nPoints, 2);
        // The image in order: the name with its length, the two counts, the record, the points and
        // the items. The counts stand both before the record and inside it, and agree here.
        fixtures::Bytes out{(uint8_t)sArea.size()};
        out.insert(out.end(), sArea.begin(), sArea.end());
        fixtures::AppendU16(out, nPoints);
        fixtures::AppendU16(out, nItems);
        out.insert(out.end(), record.begin(), record.end());
        // Points alternate in both directions: (180, 130), (200, 150), (220, 130), (180, 150).
        // They stay inside the box given to the container above.
        for (uint16_t i = 0; i < nPoints; ++i) {
            fixtures::AppendU16(out, (uint16_t)(180 + 20 * (i % 3)));
            fixtures::AppendU16(out, (uint16_t)(130 + 20 * (i % 2)));
        }
        // Arrows and potions by turns with counts from 1 upwards, each a record of 20 bytes.
        for (uint16_t i = 0; i < nItems; ++i) {
            const fixtures::Bytes item = ItemRecordSeed(i % 2 == 0 ? "ARROW" : "POTION", (uint16_t)(i + 1), 0, 0);
            out.insert(out.end(), item.begin(), item.end());
        }
        // Cuts bytes from the end after all is written; the minimum keeps the unsigned subtraction
        // from wrapping. The chest with three points and two items is 7 + 4 + 192 + 12 + 40 = 255
        // bytes, so a cut of 7 leaves 13 bytes of its second item.
        out.resize(out.size() - std::min(nCut, out.size()));
        return out;
    };
    Add("FuzzCGameContainer", "chest.bin", ContainerSeed("AR0100", 3, 2, 0));
    Add("FuzzCGameContainer", "no-points-no-items.bin", ContainerSeed("AR0100", 0, 0, 0));
    // Forty items, 800 bytes of records, against the two of the other chest.
    Add("FuzzCGameContainer", "many-items.bin", ContainerSeed("AR0100", 4, 40, 0));
    Add("FuzzCGameContainer", "area-not-loaded.bin", ContainerSeed("AR9999", 3, 2, 0));
    Add("FuzzCGameContainer", "counts-past-the-end.bin", ContainerSeed("AR0100", 3, 2, 7));

    // The gathered seeds are written here, after every description has been accepted.
    for (const ArchiveSeed& seed : aSeeds) {
        const ArchiveSeed aOne[] = {seed};
        if (!WriteSeeds(pszRoot, aOne))
            return false;
    }
    return true;
}

// FuzzCMessageFireProjectile's input: the projectile number (16-bit), the point and height
// (32-bit each), the extra byte, whether it aims at the target creature and the extremes
// choice (0: the point as read), little-endian.
fixtures::Bytes FireSeed(uint16_t nNumber, int32_t x, int32_t y, int32_t nHeight, uint8_t nExtra, bool bAtTarget)
{
    // The input is 17 bytes: the number, three 32-bit values, the extra byte, the aim and the
    // extremes choice. Every field has a fixed place, so a mutated byte changes one field and
    // shifts none.
    fixtures::Bytes out;
    out.push_back((uint8_t)nNumber);
    out.push_back((uint8_t)(nNumber >> 8));
    // Converted to unsigned before the shift, so a negative coordinate such as -2000000000 gives
    // its two's complement bytes, low byte first.
    for (int32_t n : {x, y, nHeight})
        for (int i = 0; i < 4; ++i)
            out.push_back((uint8_t)((uint32_t)n >> (8 * i)));
    out.push_back(nExtra);
    out.push_back(bAtTarget ? 1 : 0);
    // The last byte is 0 in all of these seeds, so the point is used as written and the numbers in
    // the seed are the ones the projectile gets.
    out.push_back(0);
    return out;
}

} // namespace

// Two maps of areas and links, whole and with each fault.
bool WriteWorldMapSeeds(const char* pszRoot)
{
    // The text starts a map with each map line, and the area and link lines after it belong to
    // that map: three areas with three links in the first, one area without links in the second.
    fixtures::WorldMapDescription map;
    // The error text isn't asked for, so a failure here ends the program without a message of its
    // own.
    if (!fixtures::ParseWorldMap("map WMBACK 640 480 WMICONS\n"
                                 "area AR0100 0x7 10 10 Town\n"
                                 "area AR0200 0x5 20 20\n"
                                 "area AR0300 0x7 30 30\n"
                                 "link AR0100 AR0200 2 group 1\n"
                                 "link AR0100 AR0300 5 group 3\n"
                                 "link AR0200 AR0300 1 group 2\n"
                                 "map WMBACK2 320 200 WMICONS\n"
                                 "area AR9000 0x7 1 1\n",
                                 map, nullptr))
        return false;
    for (const char* pszFault : {"", "short", "zero-maps", "area-past-end", "link-group-past-end", "bad-destination",
                                 "size-overflow"}) {
        // The fault is set on the one description and replaced on each turn. The first turn has
        // the empty name, which writes the sound file.
        map.sFault = pszFault;
        // The string lives through this turn, which is long enough, as the seed that points to it
        // is written before the turn ends.
        const std::string sName = std::string(*pszFault != 0 ? pszFault : "valid") + ".wmp";
        const ArchiveSeed aOne[] = {{"FuzzCWorldMap", sName.c_str(), fixtures::WriteWorldMap(map)}};
        if (!WriteSeeds(pszRoot, aOne))
            return false;
    }
    return true;
}

// Seeds for the fuzzers whose inputs are records of their own: effect records, key and text
// streams, session frames of one kind, a saved game and its pictures.
// A record of the two frame fuzzers: the pick byte, the length byte, the payload.
void AppendFrameRecord(fixtures::Bytes& out, uint8_t nPick, const fixtures::Bytes& payload)
{
    // Builds up a run of records in the caller's buffer. The travel fuzzer uses the low six bits
    // of the length, so a payload past 63 bytes would be cut there and its rest read as the next
    // record; the pause and host-request seeds stay far below that.
    out.push_back(nPick);
    out.push_back((uint8_t)payload.size());
    out.insert(out.end(), payload.begin(), payload.end());
}

bool WriteEffectSeeds(const char* pszRoot)
{
    // Records back to back; a saving-throw bonus with bit 0 set names the other creature as
    // the source, a target type with bit 0 set applies it as equipped.
    auto record = [](uint32_t nOpcode, uint32_t nTiming, int32_t nParam1, uint32_t nParam2, uint32_t nDuration,
                     int32_t nSaveBonus) {
        // Sets the fields that vary between the seeds and leaves the others at the fixture's
        // defaults. The arguments are in the order opcode, timing, the two parameters, duration
        // and saving-throw bonus.
        fixtures::EffectFields effect;
        effect.nOpcode = nOpcode;
        effect.nTiming = nTiming;
        effect.nParam1 = nParam1;
        effect.nParam2 = nParam2;
        effect.nDuration = nDuration;
        effect.nSaveBonus = nSaveBonus;
        return fixtures::WriteItemEffectRecord(effect);
    };
    auto joined = [](std::initializer_list<fixtures::Bytes> aRecords) {
        // Nothing divides the records, so a reader finds them by their fixed size. A piece of
        // another length has to come last, as the 20 bytes of the short record do, or the records
        // after it would be read from the wrong place.
        fixtures::Bytes out;
        for (const fixtures::Bytes& one : aRecords)
            out.insert(out.end(), one.begin(), one.end());
        return out;
    };
    // A summoning of the fuzzer's creature file with counts from anywhere.
    auto summon = [](int32_t nParam1, int32_t nDice, int32_t nSides, uint32_t nParam2) {
        // The resource FUZZ is the name under which the fuzzer holds its creature. The dice and
        // the first parameter give the count of creatures, and the seed's extreme values must not
        // lead to that many being made.
        fixtures::EffectFields effect;
        effect.nOpcode = 67;
        effect.nParam1 = nParam1;
        effect.nParam2 = nParam2;
        effect.nDiceCount = nDice;
        effect.nDiceSides = nSides;
        effect.nDuration = 5;
        effect.sResource = "FUZZ";
        return fixtures::WriteItemEffectRecord(effect);
    };
    auto effectFile = [](uint32_t nOpcode, int32_t nParam1, uint32_t nParam2, const char* pszResource,
                         fixtures::EffectFileFault fault) {
        // Wraps one effect in a file of its own, with a fault of the file or of the record inside
        // it.
        fixtures::EffectFields effect;
        effect.nOpcode = nOpcode;
        effect.nParam1 = nParam1;
        effect.nParam2 = nParam2;
        effect.sResource = pszResource;
        return fixtures::WriteEffectFile(effect, fault, 3);
    };
    // A seed with several records applies them in order to the same creatures, so later ones meet
    // the state the earlier ones left. The effect file names-itself.eff refers to FUZZ, so
    // following its reference has to end somewhere.
    const ArchiveSeed aSeeds[] = {
        {"FuzzCGameEffect", "armour-class.bin", record(0, 0, 2, 0, 6, 0)},
        {"FuzzCGameEffect", "damage-from-the-other.bin", record(12, 1, 8, 0, 0, 1)},
        {"FuzzCGameEffect", "heal-and-strength.bin", joined({record(17, 1, 5, 0, 0, 0), record(44, 0, 3, 0, 12, 0)})},
        {"FuzzCGameEffect", "death-then-invisible.bin", joined({record(13, 1, 0, 4, 0, 1), record(20, 0, 0, 0, 30, 0)})},
        // The named states, one of each with the fields they read, twice where a second copy
        // must add nothing; then the same members at the extremes of param1 and param2.
        {"FuzzCGameEffect", "named-states.bin",
         joined({record(278, 0, 0, 0, 20, 1), record(404, 0, 0, 0, 20, 0), record(404, 0, 0, 1, 20, 0),
                 record(406, 0, 0, 1, 20, 1), record(415, 0, 0, 0, 20, 0), record(419, 0, 0, 1, 20, 0),
                 record(421, 0, 0, 0, 20, 0), record(421, 0, 0, 0, 20, 0), record(423, 0, 0, 0, 20, 0),
                 record(426, 0, 0, 0, 20, 0), record(427, 0, 0, 0, 20, 0), record(431, 0, 3, 0, 20, 1),
                 record(432, 0, 5, 0, 20, 0), record(444, 0, 0, 0, 20, 0), record(450, 0, 0, 1, 20, 0),
                 record(452, 0, 0, 0, 20, 0), record(452, 0, 0, 0, 20, 0)})},
        {"FuzzCGameEffect", "named-states-of-extreme-fields.bin",
         joined({record(431, 1, 0x7FFFFFFF, 0, 0, 1), record(431, 0, -0x7FFFFFFF, 0, 5, 0),
                 record(444, 1, -1, 0xFFFFFFFF, 0, 0), record(450, 0, 0, 0xFFFFFFFF, 5, 0),
                 record(406, 0, 0, 0x80000000, 5, 0), record(404, 0, 0, 7, 0, 0), record(419, 1, 0, 0, 0, 0),
                 record(432, 1, -0x7FFFFFFF, 0, 0, 0), record(426, 1, 0x7FFFFFFF, 0, 0, 0),
                 record(278, 1, 0, 0, 0xFFFFFFFF, 1)})},
        {"FuzzCGameEffect", "summon-of-extreme-counts.bin",
         joined({summon(0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 1), summon(-0x7FFFFFFF, -5, 0, 7), summon(3, 2, 0, 0x1000)})},
        {"FuzzCGameEffect", "opcode-300-and-a-short-record.bin",
         joined({record(300, 0, 1, 1, 1, 0), fixtures::Bytes(20, 0x11)})},
        {"FuzzCGameEffect", "ignored-spell-footprint-and-speed.bin",
         joined({record(258, 0, 0, 1, 30, 0), record(258, 0, 0, 7, 30, 0), record(260, 0, 0, 0, 30, 1),
                 record(266, 0, -100000, 0, 30, 0), record(266, 0, 0x7FFFFFFF, 2, 30, 0),
                 record(266, 0, 5, 9, 30, 0)})},
        {"FuzzCGameEffect", "frenzy-tracking-bane-and-records.bin",
         joined({record(279, 0, 0, 0, 30, 1), record(279, 0, 0, 1, 30, 0), record(286, 1, 0, 0, 0, 0),
                 record(291, 1, 0, 0, 0, 1), record(429, 0, 0, 0, 30, 1), record(293, 1, 0, 0, 0, 1),
                 record(296, 1, -1, 3, 0, 1)})},
        {"FuzzCResEffect", "strength.eff", effectFile(44, 2, 0, "", fixtures::EffectFileFault::None)},
        {"FuzzCResEffect", "names-itself.eff", effectFile(177, 0, 4, "FUZZ", fixtures::EffectFileFault::None)},
        {"FuzzCResEffect", "bad-signature.eff", effectFile(44, 2, 0, "", fixtures::EffectFileFault::BadSignatureByte)},
        {"FuzzCResEffect", "short.eff", effectFile(44, 2, 0, "", fixtures::EffectFileFault::Short)},
        {"FuzzCResEffect", "bad-record-signature.eff",
         effectFile(44, 2, 0, "", fixtures::EffectFileFault::BadRecordSignatureByte)},
    };
    return WriteSeeds(pszRoot, aSeeds);
}

bool WriteTextInputSeeds(const char* pszRoot)
{
    // The edit fuzzer: the double-byte flag, the clipboard and two input-method texts (a length
    // byte each), then keys: the low six bits pick the key (0x3F the input method's text),
    // 0x40 holds Ctrl, 0x80 Shift.
    auto edit = [](uint8_t nDouble, const std::string& sClipboard, const std::string& sFirst,
                   const std::string& sSecond, const fixtures::Bytes& aKeys) {
        // The flag, then three texts with a length byte each, then keys up to the end of the
        // input.
        fixtures::Bytes out{nDouble};
        // The order is the clipboard, the first input-method text and the second; a pointer to
        // each saves writing the same two lines three times.
        for (const std::string* p : {&sClipboard, &sFirst, &sSecond}) {
            out.push_back((uint8_t)p->size());
            out.insert(out.end(), p->begin(), p->end());
        }
        out.insert(out.end(), aKeys.begin(), aKeys.end());
        return out;
    };
    // These numbers are places in the fuzzer's own key list. They stay below 0x3F, which is kept
    // for the input method, and the two high bits are free to be added: SHIFT | KEY_HOME is 0x87
    // and CTRL | KEY_V is 0x58.
    constexpr uint8_t KEY_BACK = 0, KEY_RETURN = 1, KEY_SPACE = 3, KEY_END = 6, KEY_HOME = 7, KEY_LEFT = 8,
                      KEY_DELETE = 13, KEY_A = 14, KEY_Q = 15, KEY_ONE = 17, KEY_C = 23, KEY_V = 24, KEY_X = 25,
                      KEY_IME = 0x3F, CTRL = 0x40, SHIFT = 0x80;
    // The tooltip fuzzer: the scroll's width and height less one, the talk table's text, a zero,
    // the text set directly.
    auto tip = [](uint8_t nWidth, uint8_t nHeight, const std::string& sString, const std::string& sText) {
        // The first text ends at the zero byte, so it can't contain one; the second runs to the
        // end. Sizes are less one, so the 0, 0 of the last seed is a scroll of one pixel by one.
        fixtures::Bytes out{nWidth, nHeight};
        out.insert(out.end(), sString.begin(), sString.end());
        out.push_back(0);
        out.insert(out.end(), sText.begin(), sText.end());
        return out;
    };
    // In the select seed three letters are typed, then selected back to the start, copied and cut,
    // and pasted twice, with a paste after the return as well. The chat text with 0xFF is split
    // into two literals because the d after it would count as a hex digit of the escape.
    const ArchiveSeed aSeeds[] = {
        {"FuzzCUIControlEdit", "typing.bin",
         edit(0, "paste", "", "", {KEY_A, KEY_Q, KEY_SPACE, KEY_ONE, KEY_LEFT, KEY_BACK, KEY_HOME, KEY_DELETE, KEY_END,
                                   KEY_RETURN, KEY_A})},
        {"FuzzCUIControlEdit", "select-cut-paste.bin",
         edit(0, "clipboard text", "", "", {KEY_A, KEY_A, KEY_A, SHIFT | KEY_HOME, CTRL | KEY_C, CTRL | KEY_X,
                                            CTRL | KEY_V, CTRL | KEY_V, KEY_RETURN, CTRL | KEY_V})},
        {"FuzzCUIControlEdit", "double-byte-input-method.bin",
         edit(1, "\x82\xA0\x82\xA2", "\xE3\x81\x82", "\xE6\x97\xA5\xE6\x9C\xAC", {KEY_IME, KEY_LEFT, KEY_IME, KEY_BACK,
                                                                                 KEY_BACK, CTRL | KEY_V, KEY_END})},
        {"FuzzChatLine", "plain.txt", TextBytes("Hello, everyone")},
        {"FuzzChatLine", "command.txt", TextBytes("/who")},
        {"FuzzChatLine", "control-bytes.txt", TextBytes("tab\there\x01\x1B[0m end\r\n")},
        {"FuzzChatLine", "debug-dump.txt", TextBytes("\xFF" "dump this")},
        {"FuzzToolTipText", "short.bin", tip(80, 20, "Long sword", "")},
        {"FuzzToolTipText", "two-lines.bin", tip(60, 40, "A tooltip of a few words", "Shift-click to split\nthe stack")},
        {"FuzzToolTipText", "one-pixel-scroll.bin", tip(0, 0, "x", "y")},
    };
    return WriteSeeds(pszRoot, aSeeds);
}

bool WriteFrameKindSeeds(const char* pszRoot)
{
    // The dialogue fuzzer's records: kind 0 enters dialogue mode, 1 leaves it (game messages),
    // 2 asks the host for a movie, 3 announces one; bit 2 sends to the client, bit 3 from a
    // stranger.
    std::string sError;
    // The two game messages that the dialogue's records carry, encoded once and sent to both
    // machines.
    fixtures::Bytes enter, leave;
    // Both frames come from the fixture's text, so they have the same form as the messages in the
    // FuzzCMessage folder.
    if (!fixtures::WriteGameMessage("subtype 22\npair 4097 65537\ns32 250\n", enter, fixtures::GameMessageFault::None,
                                    &sError) ||
        !fixtures::WriteGameMessage("subtype 24\npair 4097 65537\nu8 1\nu8 0\n", leave,
                                    fixtures::GameMessageFault::None, &sError)) {
        std::fprintf(stderr, "dialogue frame seed: %s\n", sError.c_str());
        return false;
    }
    // The length byte of 6 and the letters INTRO1; a request and an announcement have the same
    // payload.
    const fixtures::Bytes movie{6, 'I', 'N', 'T', 'R', 'O', '1'};
    fixtures::Bytes talk, movies, strangers;
    // The records enter dialogue mode on the host and on the client first, 0 and 4, and then leave
    // it on both, 1 and 5. In the other order the leaving would find no dialogue to end.
    AppendFrameRecord(talk, 0, enter);
    AppendFrameRecord(talk, 4, enter);
    AppendFrameRecord(talk, 1, leave);
    AppendFrameRecord(talk, 5, leave);
    AppendFrameRecord(movies, 2, movie);
    // Kind 3 with bit 2: the host's announcement goes to the client, while the request before it
    // goes to the host.
    AppendFrameRecord(movies, 3 | 4, movie);
    AppendFrameRecord(strangers, 2 | 8, movie);
    // The payload says 40 letters and has one. The record's own length byte is right, so it is the
    // name inside that runs past its end.
    AppendFrameRecord(strangers, 3 | 8, fixtures::Bytes{40, 'X'});
    // The pause fuzzer's records: bit 0 an announcement, bit 1 to the client, bit 2 from a
    // stranger, the high five bits the time that passes first (64 ms each); at most 7 bytes.
    fixtures::Bytes pause, pauseLate, pauseStranger;
    // Two requests to the host, with the second byte 0 and then 1, and no time between them.
    AppendFrameRecord(pause, 0, {1, 0});
    AppendFrameRecord(pause, 0, {1, 1});
    AppendFrameRecord(pauseLate, 0, {1, 0});
    // The high five bits are 31, so 31 x 64 = 1984 ms pass before this record is delivered. The
    // next adds bit 1 and goes to the client after the same wait.
    AppendFrameRecord(pauseLate, 0xF8, {1, 1});
    AppendFrameRecord(pauseLate, 0xF8 | 2, {0, 1});
    AppendFrameRecord(pauseStranger, 4, {1, 0});
    // An announcement to the client from a stranger, 1 | 2 | 4 = 7, with the six bytes that the
    // kind takes.
    AppendFrameRecord(pauseStranger, 1 | 2 | 4, {1, 0, 0, 0, 0, 0});
    // The travel fuzzer's records: bits 0-2 the kind (s r c Q a R), bit 3 to the client, bit 4
    // from a stranger; at most 63 bytes. A request and the host's opening, then the chooser's
    // query to the north road and an encounter's announcement.
    const fixtures::Bytes travelQuery{6, 'A', 'R', '0', '2', '0', '0', 0xFF, 0xFF, 0xFF, 0xFF, 0, 4, 0, 0, 0x50, 0x46, 0, 0};
    // The same 19 bytes of layout as the query above: the area's name with its length, then twelve
    // bytes of fields.
    const fixtures::Bytes travelEncounter{6, 'A', 'R', '0', '9', '0', '0', 0, 0, 0, 0, 0, 10, 0, 1, 0x50, 0x46, 0, 0};
    fixtures::Bytes travel, travelStranger;
    // Kind 1 is r, to the host. The records follow the course of a journey: the request, the
    // opening at the client, the query to the host, and the two announcements back to the client.
    AppendFrameRecord(travel, 1, {4, 0, 0, 0});
    // Pick 8 is kind 0, the letter s, to the client: a flag of 1, the number 0x2002 and the side 4
    // that the request named.
    AppendFrameRecord(travel, 8, {1, 0x02, 0x20, 0, 0, 4, 0, 0, 0});
    AppendFrameRecord(travel, 3, travelQuery);
    AppendFrameRecord(travel, 4 | 8, travelEncounter);
    AppendFrameRecord(travel, 5 | 8, {6, 'A', 'R', '0', '2', '0', '0'});
    // Bit 4 makes the fuzzer send the frame from slot 5, which no player holds. The payload is the
    // same as in the sound run, so the sender is what makes it refused.
    AppendFrameRecord(travelStranger, 3 | 16, travelQuery);
    AppendFrameRecord(travelStranger, 2 | 16, {});
    // The object fuzzer takes an announcement's payload from the client: its player id, the
    // object's id, type and data.
    auto announce = [](uint8_t nType, const fixtures::Bytes& data, uint32_t nStated) {
        // The stated size is apart from the data, so the two can be made to differ. Its low two
        // bytes are written and the upper two are zero, which holds sizes to 65535.
        fixtures::Bytes out{0x02, 0x20, 0, 0, 9, 0, 0, 0, nType, (uint8_t)nStated, (uint8_t)(nStated >> 8), 0, 0};
        out.insert(out.end(), data.begin(), data.end());
        return out;
    };
    // 23 bytes: two names of six letters with their length bytes, two 32-bit numbers and one byte.
    const fixtures::Bytes creature{6, 'G', 'O', 'B', 'L', 'I', 'N', 6, 'A', 'R', '0', '1', '0', '0',
                                   20, 0, 0, 0, 20, 0, 0, 0, 3};
    // Four letters of the type's name, the area's name and one number, 16 bytes.
    const fixtures::Bytes container{4, 'B', 'A', 'R', 'L', 6, 'A', 'R', '0', '1', '0', '0', 0, 0, 0, 0};
    // The stranger's seeds repeat frames that are accepted in the others, so they test the sender
    // check and not the payload. In the last object seed 400 bytes are stated and 23 are there.
    const ArchiveSeed aSeeds[] = {
        {"FuzzDialogFrames", "enter-and-leave.bin", talk},
        {"FuzzDialogFrames", "movie-request-and-announcement.bin", movies},
        {"FuzzDialogFrames", "from-a-stranger.bin", strangers},
        {"FuzzPauseFrames", "request-and-resume.bin", pause},
        {"FuzzPauseFrames", "late-requests.bin", pauseLate},
        {"FuzzPauseFrames", "from-a-stranger.bin", pauseStranger},
        {"FuzzTravelFrames", "open-choose-and-announce.bin", travel},
        {"FuzzTravelFrames", "from-a-stranger.bin", travelStranger},
        {"FuzzObjectAdd", "creature.bin", announce(0x31, creature, (uint32_t)creature.size())},
        {"FuzzObjectAdd", "container.bin", announce(0x11, container, (uint32_t)container.size())},
        {"FuzzObjectAdd", "no-data.bin", announce(0x31, {}, 0)},
        {"FuzzObjectAdd", "size-past-the-data.bin", announce(0x31, creature, 400)},
    };
    return WriteSeeds(pszRoot, aSeeds);
}

bool WriteSaveFolderSeeds(const char* pszRoot)
{
    // The fuzzer puts the saved-game signature before an input whose first byte is odd; the
    // second half of the input stands as the screenshot and a portrait.
    fixtures::SaveFolderDescription save;
    // The game is encoded here without a fault; the fault is set further down for a seed of its
    // own.
    save.nGameTime = 1235;
    save.aVariables = {{"CHAPTER", 2}};
    const fixtures::Bytes game = fixtures::WriteSaveGameFile(save);
    // The game file without its first 8 bytes, the signature. The minimum covers a file shorter
    // than that.
    const fixtures::Bytes unsigned_(game.begin() + std::min<size_t>(8, game.size()), game.end());
    // The fuzzer adds the signature when the input's first byte is odd. If the shortened file
    // begins with an odd byte, it comes out of the fuzzer as the whole game; if not, the file is
    // given with the signature in place. The test is made on the real byte, so the seed stays
    // right when the game's description changes.
    const fixtures::Bytes body = !unsigned_.empty() && (unsigned_[0] & 1) != 0 ? unsigned_ : game;
    fixtures::BmpLayout layout;
    layout.nBitCount = 24;
    layout.grid = Stripes(4, 3, 2);
    const fixtures::Bytes picture = fixtures::WriteBmp(layout);
    // Padded so that the picture is the second half exactly.
    fixtures::Bytes withPicture = body;
    // The first half must be at least as long as the picture. This comes before the subtraction
    // below, which would otherwise wrap for a picture longer than the game.
    if (withPicture.size() < picture.size())
        withPicture.resize(picture.size(), 0);
    // Zeros in front make the second half as long as the first. With a body of 100 bytes and a
    // picture of 90 it is 10 zeros and the picture, 200 bytes in all, and the picture ends where
    // the input does.
    fixtures::Bytes paddedPicture(withPicture.size() - picture.size(), 0);
    paddedPicture.insert(paddedPicture.end(), picture.begin(), picture.end());
    withPicture.insert(withPicture.end(), paddedPicture.begin(), paddedPicture.end());
    // Set after the sound game was encoded, so the third seed alone has the short header.
    save.sFault = "short-header";
    const ArchiveSeed aSeeds[] = {
        {"FuzzSaveFolder", "game.bin", body},
        {"FuzzSaveFolder", "game-and-pictures.bin", withPicture},
        {"FuzzSaveFolder", "short-header.bin", fixtures::WriteSaveGameFile(save)},
    };
    return WriteSeeds(pszRoot, aSeeds);
}

// The console's lines: a first byte of 3 puts the object word and command word n (the
// second byte) before the rest, 1 the object word alone, 0 nothing.
bool WriteConsoleCommandSeeds(const char* pszRoot)
{
    // The command byte is written when it is not negative. Choice 3 needs it, since the fuzzer
    // takes the second byte as the command; with 1 or 0 the text follows the choice directly.
    auto line = [](uint8_t nChoice, int nCommand, const std::string& sRest) {
        fixtures::Bytes data{nChoice};
        if (nCommand >= 0)
            data.push_back((uint8_t)nCommand);
        data.insert(data.end(), sRest.begin(), sRest.end());
        return data;
    };
    // gold.bin is 03 03 and the letters (500). The unclosed quote and the missing bracket are
    // faults in the text behind the words, and the last line has no object word at all, so it is
    // no command.
    const ArchiveSeed aSeeds[] = {
        {"FuzzConsoleCommand", "gold.bin", line(3, 3, "(500)")},
        {"FuzzConsoleCommand", "item-counts.bin", line(3, 6, "(\"sword\", 2, 3) 4")},
        {"FuzzConsoleCommand", "set-variable.bin", line(3, 11, "(\"door\", \"global\", 7)")},
        {"FuzzConsoleCommand", "spells-all.bin", line(3, 4, "(\"ALL\")")},
        {"FuzzConsoleCommand", "unclosed-quote.bin", line(3, 5, "(\"door, \"global\")")},
        {"FuzzConsoleCommand", "no-bracket.bin", line(1, -1, "FROB")},
        {"FuzzConsoleCommand", "no-object-word.bin", line(0, -1, "frob(1)")},
    };
    return WriteSeeds(pszRoot, aSeeds);
}

// The expansion fuzzer builds each message itself: a form byte (bit 0 specific, bits 1-3 the
// form), a parameter byte, then the payload. One seed per form and parameter that matters.
bool WriteUncompressSeeds(const char* pszRoot)
{
    // 51 characters, the unit that the fuzzer repeats by the parameter's high four bits: 1 + 16
    // times those bits.
    const std::string sPayload = "The party rests at the inn until the morning bell; ";
    auto form = [&](uint8_t nForm, bool bSpecific, uint8_t nParameter, const std::string& sText) {
        // The form is shifted up by one to leave bit 0 for the specific kind: form 2 as a specific
        // message gives 2 << 1 | 1 = 5.
        fixtures::Bytes out{(uint8_t)(nForm << 1 | (bSpecific ? 1 : 0)), nParameter};
        out.insert(out.end(), sText.begin(), sText.end());
        return out;
    };
    // The same folder that the network seeds fill with raw messages; the prefixes specific- and
    // plain- keep these names apart from those.
    const std::filesystem::path folder = std::filesystem::path(pszRoot) / "FuzzUncompressMessage";
    std::filesystem::create_directories(folder);
    // Both kinds get the same list. They differ in the head, 7 bytes against 4, and so in what a
    // cut or a changed byte falls on.
    for (const bool bSpecific : {false, true}) {
        const std::string sKind = bSpecific ? "specific-" : "plain-";
        // One parameter sets several things. 0xF0 in the whole form means 1 + 15 x 16 = 241
        // copies, 12291 bytes, at level 240 % 10 = 0, which stores them uncompressed. 0x39 means
        // 49 copies at level 57 % 10 = 7, and 7 a single copy at level 7. For a length, 0xFF is
        // -1, so one byte less is declared than the stream holds.
        const std::pair<const char*, fixtures::Bytes> aForms[] = {
            {"whole-level-7", form(1, bSpecific, 7, sPayload)},
            {"whole-stored-long", form(1, bSpecific, 0xF0, sPayload)},
            {"whole-repeated", form(1, bSpecific, 0x39, sPayload)},
            {"whole-empty", form(1, bSpecific, 7, "")},
            {"length-one-more", form(2, bSpecific, 1, sPayload)},
            {"length-one-less", form(2, bSpecific, 0xFF, sPayload)},
            {"length-wraps", form(2, bSpecific, 0x80, "ab")},
            {"length-huge", form(3, bSpecific, 0, sPayload)},
            {"cut-checksum", form(4, bSpecific, 0, sPayload)},
            {"cut-blocks", form(4, bSpecific, 8, sPayload)},
            {"cut-whole-stream", form(4, bSpecific, 0xFF, sPayload)},
            {"changed-header", form(5, bSpecific, 0, sPayload)},
            {"changed-block", form(5, bSpecific, 5, sPayload)},
            {"short-none", form(6, bSpecific, 0, sPayload)},
            {"short-head", form(6, bSpecific, 5, sPayload)},
            {"trailing", form(7, bSpecific, 3, sPayload)},
        };
        // The cut forms take 1 + parameter bytes: 1 for the checksum's seed, 9 for the blocks' and
        // up to 256, or the whole stream if it is shorter, for the last. short-head keeps 5 % 7 =
        // 5 bytes of a specific head and 5 % 4 = 1 of a plain one. The trailing form adds 1 + 3
        // bytes.
        for (const auto& seed : aForms)
            if (!fixtures::WriteFile((folder / (sKind + seed.first + ".msg")).string(), seed.second))
                return false;
    }
    return true;
}

// The host requests' fuzzer: records of a pick byte (bits 0-2: Jr, XP, mr, qr, rR; bit 3 while a
// dialogue holds the host back), a length byte and the payload as the client's sender writes it.
bool WriteHostRequestSeeds(const char* pszRoot)
{
    // A length byte and the letters; names longer than a resource name can be written too, which
    // one of the refused records uses.
    auto name = [](const std::string& s) {
        fixtures::Bytes out{(uint8_t)s.size()};
        out.insert(out.end(), s.begin(), s.end());
        return out;
    };
    // The chapter's number in one byte and the text table's name.
    auto chapter = [&](uint8_t nChapter, const std::string& sTable) {
        fixtures::Bytes out{nChapter};
        const fixtures::Bytes table = name(sTable);
        out.insert(out.end(), table.begin(), table.end());
        return out;
    };
    // Two 32-bit coordinates, a 16-bit 4, the entrance and the area. An empty entrance is a single
    // zero byte, so the area's name still has its place.
    auto move = [&](uint32_t x, uint32_t y, const std::string& sEntrance, const std::string& sArea) {
        fixtures::Bytes out;
        fixtures::AppendU32(out, x);
        fixtures::AppendU32(out, y);
        fixtures::AppendU16(out, 4);
        const fixtures::Bytes entrance = name(sEntrance), area = name(sArea);
        out.insert(out.end(), entrance.begin(), entrance.end());
        out.insert(out.end(), area.begin(), area.end());
        return out;
    };
    // The side of the map as a 32-bit number, and nothing more.
    auto journey = [](uint32_t nSide) {
        fixtures::Bytes out;
        fixtures::AppendU32(out, nSide);
        return out;
    };
    // Six bytes: the rate in four, then two single ones.
    auto rest = [](int32_t nRate, uint8_t nQuiet, uint8_t nOption) {
        fixtures::Bytes out;
        fixtures::AppendU32(out, (uint32_t)nRate);
        out.push_back(nQuiet);
        out.push_back(nOption);
        return out;
    };
    // Bit 3 of the pick, added to the kind: 1 | HELD is an area move that arrives while a dialogue
    // is open.
    constexpr uint8_t HELD = 8;
    fixtures::Bytes each, held, refused;
    // The five kinds without a dialogue, each with values the host can take: the chapter, the
    // move, the journey, the rest and the kind without a payload.
    AppendFrameRecord(each, 0, chapter(2, "CHPTXT2"));
    AppendFrameRecord(each, 1, move(300, 400, "ExitNorth", "AR0200"));
    AppendFrameRecord(each, 2, journey(4));
    AppendFrameRecord(each, 4, rest(8, 1, 0));
    AppendFrameRecord(each, 3, {});
    // The same five kinds while held, then a chapter with bit 3 clear. With that last record the
    // dialogue no longer holds the host back, so what was held meets a new request of the first
    // kind.
    AppendFrameRecord(held, 0 | HELD, chapter(3, "CHPTXT3"));
    // The point (1999, 1499) is accepted here, while x of 2000 is among the refused ones: the two
    // lie on either side of the area's edge.
    AppendFrameRecord(held, 1 | HELD, move(1999, 1499, "", "AR0100"));
    AppendFrameRecord(held, 2 | HELD, journey(0));
    AppendFrameRecord(held, 4 | HELD, rest(1, 0, 1));
    AppendFrameRecord(held, 3 | HELD, {});
    AppendFrameRecord(held, 0, chapter(4, "CHPTXT4"));
    // These mix held and open records, because a request must be refused when it arrives and not
    // first when the dialogue ends. The values stand just past a limit or far beyond it, such as a
    // rate of 0 and a side of 0x10000.
    AppendFrameRecord(refused, 0 | HELD, chapter(200, "CHPTXT"));
    AppendFrameRecord(refused, 0, chapter(5, "BAD NAME"));
    AppendFrameRecord(refused, 1 | HELD, move(2000, 100, "ExitNorth", "AR0100"));
    AppendFrameRecord(refused, 1 | HELD, move(0xFFFFFFFF, 10, "ExitNorth", "AR0200"));
    // Thirteen letters, where a resource name has eight at most; the length byte is right, so the
    // name is read whole before it is refused.
    AppendFrameRecord(refused, 1, move(10, 10, "ExitNorth", "AR0100TOOLONG"));
    AppendFrameRecord(refused, 2 | HELD, journey(0x10000));
    AppendFrameRecord(refused, 2, journey(2));
    AppendFrameRecord(refused, 4 | HELD, rest(0, 0, 0));
    // Three bytes in place of the six that a rest has, so the end comes within the rate.
    AppendFrameRecord(refused, 4, fixtures::Bytes{8, 0, 0});
    const ArchiveSeed aSeeds[] = {
        {"FuzzHostRequests", "each-request.bin", each},
        {"FuzzHostRequests", "held-by-a-dialogue.bin", held},
        {"FuzzHostRequests", "refused.bin", refused},
    };
    return WriteSeeds(pszRoot, aSeeds);
}

// The movie fuzzer's described movies: six bytes of flags (bit 0 sound, 1 no video, 2 odd width,
// 3 odd height, 4 zero width, 5 too wide), width and height (2 + 2n), frames, frames a second
// and the share kept, then changes of three bytes each (a 16-bit offset, an XOR).
bool WriteMovieDescriptionSeeds(const char* pszRoot)
{
    // The size bytes mean 2 + 2n, so 15 and 7 give 32 x 16. The first seed is 32 x 16 with sound,
    // four frames at 30 a second and all of the file kept; the cut one keeps 60 of 100. In the
    // last, six more bytes are two changes to the finished file.
    const ArchiveSeed aSeeds[] = {
        {"FuzzMovieFile", "described-with-sound.bin", {1, 15, 7, 4, 30, 100}},
        {"FuzzMovieFile", "described-silent.bin", {0, 7, 7, 3, 30, 100}},
        {"FuzzMovieFile", "described-odd-width.bin", {4, 7, 7, 2, 30, 100}},
        {"FuzzMovieFile", "described-odd-height.bin", {8, 7, 7, 2, 30, 100}},
        {"FuzzMovieFile", "described-zero-width.bin", {16, 7, 7, 2, 30, 100}},
        {"FuzzMovieFile", "described-too-wide.bin", {32, 0, 0, 1, 30, 100}},
        {"FuzzMovieFile", "described-sound-only.bin", {3, 7, 7, 3, 30, 100}},
        {"FuzzMovieFile", "described-rate-241.bin", {0, 7, 7, 3, 241, 100}},
        {"FuzzMovieFile", "described-no-frames.bin", {0, 7, 7, 0, 30, 100}},
        {"FuzzMovieFile", "described-cut-short.bin", {0, 15, 7, 8, 30, 60}},
        {"FuzzMovieFile", "described-changed-frames.bin", {0, 15, 7, 6, 30, 100, 0x01, 0x00, 0xFF, 0x01, 0x40, 0x55}},
    };
    return WriteSeeds(pszRoot, aSeeds);
}

// Takes one argument, the root of the seed folders, and fills them in a fixed sequence of tables
// and writers. It returns 2 for wrong arguments and 1 at the first failure, with the files written
// so far left in place; 0 means that all of the seeds exist.
int main(int nArgs, char** ppArgs)
{
    if (nArgs != 2) {
        std::fprintf(stderr, "usage: MakeFuzzSeeds <seed folder>\n");
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(ppArgs[1]) / "FuzzCDimm";
    // The key files and the save archives are written directly in main, so their folders are
    // created here; the tables further down leave that to WriteSeeds.
    std::filesystem::create_directories(folder);
    fixtures::KeyManifest manifest;
    std::string sError;
    // One manifest with three archives, resources of different types, a tile set and a loose file
    // is the base of each key file below.
    if (!fixtures::ParseKeyManifest("archive data\\ARCH0.BIF size 1000 flags hd0\n"
                                    "archive data\\ARCH1.BIF size 2000 flags cd0,cd1\n"
                                    "archive sub\\ARCH2.BIF flags cd2\n"
                                    "resource AR0601 1010 0 1\n"
                                    "resource sword 1005 1 2\n"
                                    "resource TILES 1003 2 0 tileset 3\n"
                                    "loose HERO 1018 0\n",
                                    manifest, &sError)) {
        std::fprintf(stderr, "seed manifest: %s\n", sError.c_str());
        return 1;
    }
    // A name and a fault are enough here, as the folder and the manifest are the same for all of
    // them.
    struct Seed {
        const char* pszName;
        fixtures::KeyFault fault;
    };
    const Seed aSeeds[] = {
        {"valid.key", fixtures::KeyFault::None},
        {"bad-signature.key", fixtures::KeyFault::BadSignature},
        {"bad-version.key", fixtures::KeyFault::BadVersion},
        {"zero-counts.key", fixtures::KeyFault::ZeroCounts},
        {"archive-count-past-end.key", fixtures::KeyFault::ArchiveCountPastEnd},
        {"resource-count-past-end.key", fixtures::KeyFault::ResourceCountPastEnd},
        {"offset-past-end.key", fixtures::KeyFault::OffsetPastEnd},
        {"name-offset-past-end.key", fixtures::KeyFault::NameOffsetPastEnd},
        {"name-unterminated.key", fixtures::KeyFault::NameUnterminated},
        {"name-with-dotdot.key", fixtures::KeyFault::NameWithDotDot},
        {"name-absolute.key", fixtures::KeyFault::NameAbsolute},
        {"name-with-drive.key", fixtures::KeyFault::NameWithDrive},
        {"truncated.key", fixtures::KeyFault::Truncated},
    };
    // The file is encoded within the loop from the unchanged manifest, so the key files differ by
    // their fault alone.
    for (const Seed& seed : aSeeds) {
        if (!fixtures::WriteFile((folder / seed.pszName).string(), fixtures::WriteKeyFile(manifest, seed.fault))) {
            std::fprintf(stderr, "cannot write %s\n", seed.pszName);
            return 1;
        }
    }

    const std::filesystem::path saves = std::filesystem::path(ppArgs[1]) / "FuzzSaveArchive";
    std::filesystem::create_directories(saves);
    fixtures::Bytes area(3000);
    // The value mixes the index with its upper bits: index 32 gives 224 ^ 1 = 225. The pattern
    // shifts every 32 bytes, so the 3000 bytes don't compress to a trivial run.
    for (size_t i = 0; i < area.size(); ++i)
        area[i] = (uint8_t)((i * 7) ^ (i >> 5));
    // Three members of different character: a changing pattern, a run of one letter and one
    // without any data.
    const std::vector<fixtures::SaveMember> aMembers = {
        {"AR0100.ARE", area}, {"PARTY.DAT", fixtures::Bytes(500, 'p')}, {"EMPTY.TXT", {}}};
    // The archives' own table, since their faults are of another type than the key file's.
    struct SaveSeed {
        const char* pszName;
        fixtures::SaveFault fault;
    };
    const SaveSeed aSaveSeeds[] = {
        {"valid.sav", fixtures::SaveFault::None},
        {"bad-signature.sav", fixtures::SaveFault::BadSignature},
        {"lower-case-signature.sav", fixtures::SaveFault::LowerCaseSignature},
        {"name-with-dotdot.sav", fixtures::SaveFault::NameWithDotDot},
        {"name-with-separator.sav", fixtures::SaveFault::NameWithSeparator},
        {"name-with-drive.sav", fixtures::SaveFault::NameWithDrive},
        {"name-empty.sav", fixtures::SaveFault::NameEmpty},
        {"name-unterminated.sav", fixtures::SaveFault::NameUnterminated},
        {"name-length-past-end.sav", fixtures::SaveFault::NameLengthPastEnd},
        {"length-past-end.sav", fixtures::SaveFault::LengthPastEnd},
        {"data-length-huge.sav", fixtures::SaveFault::DataLengthHuge},
        {"data-length-short.sav", fixtures::SaveFault::DataLengthShort},
        {"corrupt-data.sav", fixtures::SaveFault::CorruptData},
        {"truncated.sav", fixtures::SaveFault::Truncated},
    };
    // The members are shared by all of the archives; the fault is put in by the writer.
    for (const SaveSeed& seed : aSaveSeeds) {
        if (!fixtures::WriteFile((saves / seed.pszName).string(), fixtures::WriteSaveArchive(aMembers, seed.fault))) {
            std::fprintf(stderr, "cannot write %s\n", seed.pszName);
            return 1;
        }
    }
    // Findings: an empty member that the packer reads first, alone or after a member whose name
    // only begins like the game file's, was once read and then could not be packed again.
    const std::pair<const char*, std::vector<fixtures::SaveMember>> aEmptySeeds[] = {
        {"one-empty-member.sav", {{"EMPTY.TXT", {}}}},
        {"empty-member-after-game-like-name.sav",
         {{"AR0100.ARE", area}, {"VELKARA2.", fixtures::Bytes(500, 'p')}, {"EMPT", {}}}},
    };
    // No fault is passed: these archives are sound, and what is special is which members they hold
    // and in what order.
    for (const auto& seed : aEmptySeeds) {
        if (!fixtures::WriteFile((saves / seed.first).string(), fixtures::WriteSaveArchive(seed.second))) {
            std::fprintf(stderr, "cannot write %s\n", seed.first);
            return 1;
        }
    }

    // Archives: a small one with entries and a tile set, each named fault, its compressed forms.
    fixtures::BiffManifest archive;
    // Six files numbered 0 to 5 with 40, 70, 100 and up to 190 bytes, each filled with its own
    // letter from a to f, so a file read from the wrong offset shows the wrong letter or length.
    for (uint32_t i = 0; i < 6; ++i)
        archive.aFiles.push_back({i, 1012, fixtures::Bytes(40 + i * 30, (uint8_t)('a' + i))});
    // The tile set's number is 1 shifted by 14, which is 16384 and so can't meet the files' low
    // numbers. 16 and 4 multiply to the 64 bytes of data given.
    archive.aTileSets.push_back({1u << 14, 1003, 16, 4, fixtures::Bytes(64, 7)});
    // The archive is encoded once; the compressed forms below wrap exactly these bytes, so
    // expanding them should give valid.bif again.
    const fixtures::Bytes biff = fixtures::WriteBiff(archive);
    // Three fuzzers share the table: the archive itself, its compressed forms in blocks of 100 and
    // single compressed resources.
    const ArchiveSeed aArchiveSeeds[] = {
        {"FuzzCResFile", "valid.bif", biff},
        {"FuzzCResFile", "table-past-end.bif", fixtures::WriteBiff(archive, fixtures::BiffFault::TablePastEnd)},
        {"FuzzCResFile", "entry-offset-past-end.bif", fixtures::WriteBiff(archive, fixtures::BiffFault::EntryOffsetPastEnd)},
        {"FuzzCResFile", "tile-set-past-end.bif", fixtures::WriteBiff(archive, fixtures::BiffFault::TileSetPastEnd)},
        {"FuzzResCacheExpand", "valid.cbf", fixtures::WriteBifc(biff, 100)},
        {"FuzzResCacheExpand", "truncated-last-block.cbf", fixtures::WriteBifc(biff, 100, fixtures::BifcFault::TruncatedLastBlock)},
        {"FuzzResCacheExpand", "block-length-past-end.cbf", fixtures::WriteBifc(biff, 100, fixtures::BifcFault::BlockLengthPastEnd)},
        {"FuzzResCacheExpand", "plain-copy.cbf", fixtures::WriteBifc(biff, 100, fixtures::BifcFault::BadVersion)},
        {"FuzzCompressedRes", "valid.res", fixtures::WriteCompressedResource(fixtures::Bytes(500, 'x'))},
        {"FuzzCompressedRes", "bad-stream.res", fixtures::WriteCompressedResource(fixtures::Bytes(500, 'x'), "TXTC", fixtures::CompressedResFault::BadStream)},
        {"FuzzCompressedRes", "size-too-large.res", fixtures::WriteCompressedResource(fixtures::Bytes(500, 'x'), "TXTC", fixtures::CompressedResFault::SizeTooLarge)},
    };
    if (!WriteSeeds(ppArgs[1], aArchiveSeeds))
        return 1;

    // Game file kinds: a valid file of each parsed kind and each named fault.
    fixtures::PanelFile panels;
    // A shown panel with two controls and a hidden one with a third, the base of the faults in
    // counts, entries and offsets.
    fixtures::ParsePanelDescription("panel 1 0 0 640 480 mosaic BG\ncontrol 10 1 2 3 4 0 extra 8\n"
                                    "control 11 5 6 7 8 2 hover\npanel 2 0 0 10 10 hidden\ncontrol 20 0 0 1 1 0\n",
                                    panels);
    // Text displays and scroll bars, with commands after the control table: texts of each
    // kind, scrolls, hover steps, removals and thumb drags.
    fixtures::PanelFile scrolling;
    fixtures::ParsePanelDescription("panel 0 0 0 400 300\ntextdisplay 1 10 10 200 60 TEXTFNT LABELFNT link 2\n"
                                    "scrollbar 2 220 10 10 84 SBAR 0 0 1 2 3 4 5 link 1\n"
                                    "textdisplay 3 10 100 200 120 TEXTFNT - link 4\n",
                                    scrolling);
    // The panel file comes first and the commands behind it, so the file's own tables stay valid
    // and the commands are what is left after them.
    fixtures::Bytes scrollingFile = fixtures::WritePanelFile(scrolling);
    // The two commands with a text have its length next and then the letters: 5 with five of them,
    // the line break included, and 3 with x, y, z. The remaining ones are a byte and its argument.
    // Changing a text means changing the length before it.
    const uint8_t aCommands[] = {0x00, 5,    'a', ' ', 'b', '\n', 'c', 0x0E, 3,    'x', 'y', 'z', 0x10, 3,
                                 0x20, 10,   0x31, 0,   0x40, 7,    0x50, 1,   0x61, 0,   0x70, 20,  0x01, 0};
    scrollingFile.insert(scrollingFile.end(), std::begin(aCommands), std::end(aCommands));
    // Controls of every kind, their art named as the fuzzer writes it.
    fixtures::PanelFile controls;
    fixtures::ParsePanelDescription("panel 0 0 0 400 300 mosaic M\n"
                                    "button 0 10 10 50 30 B 0 0 1 2 text 0x10 anchor 5 5\n"
                                    "label 0x10000000 0 40 100 20 -1 NORMAL colors 0xFFFFFF 0 flags 0x101\n"
                                    "slider 2 0 80 100 20 M K 0 0 1 0 0 10 5 0 20 0 100\n"
                                    "panel 1 100 100 100 100 mosaic M\nbutton 3 0 0 40 20 B 0 0 1 2 text 0x42\n",
                                    controls);
    fixtures::WedFile wed;
    wed.aOverlays = {{3, 2}, {1, 1}};
    wed.nDoors = 2;
    // One effect of the item's own and two abilities with 2 and 1 effects. The spell and the
    // weapon are copies of this item.
    fixtures::AbilityFile item;
    item.nOwnEffects = 1;
    item.aAbilityEffects = {2, 1};
    fixtures::AbilityFile spell = item;
    // The same counts in a spell's file, so the item's and the spell's reader are given equivalent
    // content.
    spell.bSpell = true;
    spell.dwFlags = 0x4000;
    spell.spell.nSchool = 4;
    spell.spell.nLevel = 3;
    // The weapon keeps the item's counts, 1 + 2 + 1, and its effect list below has the four
    // records these add up to. The two have to be changed together.
    fixtures::AbilityFile weapon = item;
    weapon.item.nType = 20;
    weapon.item.sAppearance = "SS";
    weapon.item.nMaxStack = 0;
    weapon.item.dwUsability = 0x4FF;
    weapon.aAbilities = {fixtures::AbilityRecord{}, fixtures::AbilityRecord{}};
    weapon.aEffects = {{10, 2, 2}, {11, 4, 1}, {12, 9, 0}, {13, 1, 2}};
    // The armour is the weapon with another type and appearance, so it also keeps the abilities
    // and the four effects.
    fixtures::AbilityFile armour = weapon;
    armour.item.nType = 64;
    armour.item.sAppearance = "2W";
    // A store with something in each of its lists: bought types, items, a drink and a spell. The
    // last item has a flag the first hasn't.
    fixtures::StoreFile store;
    store.aBuyTypes = {5, 35};
    store.aItems = {{"ARROW", 0, {15, 0, 0}, 1, 2, false}, {"WAND", 0, {3, 0, 0}, 1, 1, true}};
    store.aDrinks = {{10, 5, 50}};
    store.aSpells = {{"SPWI101", 100}};
    // The bag is the same store with another type and a capacity of 3, so its lists stay filled.
    fixtures::StoreFile bag = store;
    bag.nType = 4;
    bag.nCapacity = 3;
    // Several fuzzers read the same kind of file, so the store and the bag stand here for the
    // screen and for the store itself. The store messages use the picks 0 to 4 in the order add,
    // transaction, release, demand and refresh; the refresh carries 120, 30 and 5 as 32-bit
    // numbers.
    const ArchiveSeed aGameSeeds[] = {
        {"FuzzCResUI", "valid.snu", fixtures::WritePanelFile(panels)},
        {"FuzzCResUI", "scrolling.snu", scrollingFile},
        {"FuzzCResUI", "controls.snu", fixtures::WritePanelFile(controls)},
        {"FuzzCResUI", "record-shorter-than-kind.snu", fixtures::WritePanelFile(controls, fixtures::PanelFault::RecordShorterThanKind)},
        {"FuzzCResUI", "empty-font-name.snu", fixtures::WritePanelFile(controls, fixtures::PanelFault::EmptyFontName)},
        {"FuzzCResUI", "panel-count-past-end.snu", fixtures::WritePanelFile(panels, fixtures::PanelFault::PanelCountPastEnd)},
        {"FuzzCResUI", "control-entry-past-end.snu", fixtures::WritePanelFile(panels, fixtures::PanelFault::ControlEntryPastEnd)},
        {"FuzzCResUI", "control-offset-past-end.snu", fixtures::WritePanelFile(panels, fixtures::PanelFault::ControlOffsetPastEnd)},
        {"FuzzCResWED", "valid.wed", fixtures::WriteWedFile(wed)},
        {"FuzzCResWED", "tilemap-past-end.wed", fixtures::WriteWedFile(wed, fixtures::WedFault::TilemapPastEnd)},
        {"FuzzCResWED", "door-count-past-end.wed", fixtures::WriteWedFile(wed, fixtures::WedFault::DoorCountPastEnd)},
        {"FuzzCResItem", "valid.itm", fixtures::WriteAbilityFile(item)},
        {"FuzzCResItem", "weapon.itm", fixtures::WriteAbilityFile(weapon)},
        {"FuzzCResItem", "armour.itm", fixtures::WriteAbilityFile(armour)},
        {"FuzzCScreenStore", "valid.sto", fixtures::WriteStoreFile(store)},
        {"FuzzCScreenStore", "bag.sto", fixtures::WriteStoreFile(bag)},
        {"FuzzCScreenStore", "short-header.sto", fixtures::WriteStoreFile(store, fixtures::StoreFault::ShortHeader)},
        {"FuzzCScreenStore", "count-past-end.sto", fixtures::WriteStoreFile(store, fixtures::StoreFault::CountPastEnd)},
        {"FuzzCStore", "valid.sto", fixtures::WriteStoreFile(store)},
        {"FuzzCStore", "bag.sto", fixtures::WriteStoreFile(bag)},
        {"FuzzCStore", "one-byte-long.sto", fixtures::WriteStoreFile(store, fixtures::StoreFault::OneByteLong)},
        {"FuzzCStore", "count-overflow.sto", fixtures::WriteStoreFile(store, fixtures::StoreFault::CountOverflow)},
        {"FuzzCItem", "arrows.rec", ItemRecordSeed("ARROW", 15, 0, 1)},
        {"FuzzCMessageStoreAddItem", "add-item.msg", StoreMessageSeed(0, "BAG", ItemRecordSeed("ARROW", 5, 0, 1))},
        {"FuzzCMessageStoreAddItem", "transaction.msg", StoreMessageSeed(1, "BAG", StoreTransactionSeed())},
        {"FuzzCMessageStoreAddItem", "release.msg", StoreMessageSeed(2, "BAG", fixtures::Bytes{})},
        {"FuzzCMessageStoreAddItem", "demand.msg", StoreMessageSeed(3, "BAG", fixtures::Bytes{})},
        {"FuzzCMessageStoreAddItem", "refresh.msg", StoreMessageSeed(4, "BAG", fixtures::Bytes{120, 0, 0, 0, 30, 0, 0, 0, 5, 0, 0, 0})},
        {"FuzzCItem", "gold.rec", ItemRecordSeed("MISC07", 100, 50, 0)},
        {"FuzzCItem", "treasure.rec", ItemRecordSeed("RNDA", 0, 0, 0)},
        {"FuzzCItem", "random.rec", ItemRecordSeed("00RIITM5", 5, 10, 0)},
        {"FuzzCResItem", "ability-effects-past-end.itm", fixtures::WriteAbilityFile(item, fixtures::AbilityFault::AbilityEffectsPastEnd)},
        {"FuzzCResSpell", "valid.spl", fixtures::WriteAbilityFile(spell)},
        {"FuzzCResSpell", "own-effects-past-end.spl", fixtures::WriteAbilityFile(spell, fixtures::AbilityFault::OwnEffectsPastEnd)},
        {"FuzzCMessageFireProjectile", "fire-missile-at-creature.in", FireSeed(80, 700, 500, 30, 0, true)},
        {"FuzzCMessageFireProjectile", "arrow-at-point.in", FireSeed(2, 900, 100, 30, 0, false)},
        {"FuzzCMessageFireProjectile", "drop.in", FireSeed(189, 0, 0, 0, 0, true)},
        {"FuzzCMessageFireProjectile", "plain.in", FireSeed(1, 0, 0, 0, 0, true)},
        {"FuzzCMessageFireProjectile", "spawn-from-client.in", FireSeed(352, 0, 0, 0, 0, false)},
        {"FuzzCMessageFireProjectile", "visual-effect.in", FireSeed(4097, 10, 10, 0, 0, false)},
        {"FuzzCMessageFireProjectile", "point-far-outside.in", FireSeed(80, -2000000000, 2000000000, -5, 9, false)},
    };
    // Talk tables from a readable table, and the text tables as the game writes them.
    std::vector<fixtures::TlkEntry> aTlk;
    // Four entries, one of each kind: nothing, a text, a text with a sound, and a sound alone. The
    // markers and the bracketed note in the texts are there for the code that replaces or removes
    // them.
    if (!fixtures::ParseTlkTable("none - 0 0\n"
                                 "text - 0 0 Hello <CHARNAME>, [note]welcome\\n\n"
                                 "text+sound GREET 10 20 <<A>> and \\<B>\n"
                                 "sound SWORD 0 0\n",
                                 aTlk, &sError)) {
        std::fprintf(stderr, "seed talk table: %s\n", sError.c_str());
        return 1;
    }
    // Stops at the literal's closing zero, so it serves for texts without zero bytes inside.
    auto text = [](const char* psz) { return fixtures::Bytes(psz, psz + std::char_traits<char>::length(psz)); };
    // The first section's one line fills all but the last byte of FuzzProfile's 512-byte list.
    const std::string sFullSection = "[A]\nk=" + std::string(508, 'v') + "\nb=1\n";
    // The line of the full section is k= and 508 letters, 510 characters; with its closing zero
    // that is 511. A second section follows, so the reader has to stop at the right one.
    const ArchiveSeed aTextSeeds[] = {
        {"FuzzCTlkTable", "valid.tlk", fixtures::WriteTlkFile(aTlk)},
        {"FuzzCTlkTable", "text-runs-past-end.tlk", fixtures::WriteTlkFile(aTlk, fixtures::TlkFault::TextRunsPastEnd)},
        {"FuzzCTlkTable", "entry-cut.tlk", fixtures::WriteTlkFile(aTlk, fixtures::TlkFault::EntryCut)},
        {"FuzzC2daTable", "table.2da", text("2DA V1.0\r\n*\r\n   NAME  VALUE\r\nONE  A  1\r\nTWO  B\r\n")},
        // One text read as every rule table: names the look-ups ask for, rows naming rows.
        {"FuzzCRuleTables", "rules.2da",
         text("2DA V1.0\n-1\n1 2 3 SIDES ROLLS MODIFIER VALUE FORTITUDE TITLE DESCRIPTION\n"
              "1 0 10 -1 0 2 5 AR0100 2 -1 7\nFIGHTER 4 0 8 3 1 0 9 1 2 3\nCUSTOM 1 2 3 4 5 6 7 8 9 10\n"
              "AXE_L up UP2 RTB *\nRTB RTC AXE_L\nRTC RTB RTB\nHUMAN 2147483648 -2147483649 1 1 1 1 1 1 1\n")},
        {"FuzzCIdsTable", "list.ids", text("IDS V1.0\n3\n0 NONE\n1 MALE\n0x10 FEMALE\n-1 ANY\n")},
        {"FuzzCMemINI", "settings.ini", text("[first]\nkey=value\n; note\n[second]\nother = 2\n")},
        {"FuzzProfile", "section-fills-the-buffer.ini", text(sFullSection.c_str())},
    };
    // The texts are written before the game files, although their table was built later. The order
    // has no meaning for the files, as the folders are different.
    if (!WriteSeeds(ppArgs[1], aTextSeeds))
        return 1;
    if (!WriteSeeds(ppArgs[1], aGameSeeds))
        return 1;
    // Every visual effect a peer may name, and the first numbers past them, fired at the
    // target creature.
    for (uint16_t nNumber = 4097; nNumber <= 4097 + 111 + 2; ++nNumber) {
        // The loop runs from 4097 to 4210 and includes its end, which makes 114 files. The names
        // count from 0, so visual-effect-0.in is number 4097, and the last ones are numbers past
        // the known range.
        const std::filesystem::path folder = std::filesystem::path(ppArgs[1]) / "FuzzCMessageFireProjectile";
        std::filesystem::create_directories(folder);
        const std::string sName = "visual-effect-" + std::to_string(nNumber - 4097) + ".in";
        if (!fixtures::WriteFile((folder / sName).string(), FireSeed(nNumber, 700, 500, 0, 0, true)))
            return 1;
    }
    // The list owns its names, so it can be walked here directly, without an array of ArchiveSeed.
    for (const auto& seed : ItemInfoSeeds()) {
        const std::filesystem::path folder = std::filesystem::path(ppArgs[1]) / "FuzzItemInfo";
        std::filesystem::create_directories(folder);
        if (!fixtures::WriteFile((folder / seed.first).string(), seed.second))
            return 1;
    }

    // Cell sets for the cell drawing: run-length and plain frames, and a frame whose last run
    // reaches far past its end.
    fixtures::BamLayout cells;
    cells.aPalette = fixtures::RampPalette();
    std::vector<uint8_t> aFigure(6 * 5);
    // Index 0 at every third pixel, other values between; 6 x 5 makes 30 pixels, which both frames
    // share, once in runs and once plain.
    for (size_t i = 0; i < aFigure.size(); ++i)
        aFigure[i] = (uint8_t)(i % 3 == 0 ? 0 : i);
    cells.aFrames = {{6, 5, 3, 4, aFigure, true}, {6, 5, 0, 0, aFigure, false}};
    cells.aCycles = {{0, 1}, {1}};
    fixtures::BamLayout overlong = cells;
    // The frame says 4 x 2, eight pixels, and is given 308 of index 0. Written as runs, the last
    // one goes 300 pixels past the frame, which the drawing has to cut off.
    overlong.aFrames = {{4, 2, 0, 0, std::vector<uint8_t>(8 + 300, 0), true}};
    // The copied cycles name frame 1, which this set no longer has, so they are replaced by one
    // with frame 0.
    overlong.aCycles = {{0}};
    const ArchiveSeed aCellSeeds[] = {
        {"FuzzCVidCell", "valid.bam", fixtures::WriteBam(cells)},
        {"FuzzCVidCell", "run-past-frame.bam", fixtures::WriteBam(overlong)},
    };
    if (!WriteSeeds(ppArgs[1], aCellSeeds))
        return 1;

    // Search maps behind the area's size and its explored bytes: the room at both depths.
    auto MapSeed = [](int nBitCount, uint16_t nWidth, uint16_t nHeight, const fixtures::Bytes& explored) {
        // The size and the length of the explored bytes come first, six bytes in all; the map file
        // follows the explored bytes and needs no length.
        fixtures::Bytes seed;
        fixtures::AppendU16(seed, nWidth);
        fixtures::AppendU16(seed, nHeight);
        fixtures::AppendU16(seed, (uint16_t)explored.size());
        seed.insert(seed.end(), explored.begin(), explored.end());
        fixtures::MapLayout layout;
        // The same room for each call, so the two depths describe the same ground.
        layout.grid = fixtures::RoomGrid();
        layout.nBitCount = nBitCount;
        const fixtures::Bytes map = fixtures::WriteMap(layout);
        seed.insert(seed.end(), map.begin(), map.end());
        return seed;
    };
    // The second seed has a larger area and a single explored byte, fewer than the area needs, to
    // show what is taken for the missing ones.
    const ArchiveSeed aMapSeeds[] = {
        {"FuzzCSearchBitmap", "room-4.bin", MapSeed(4, 192, 96, fixtures::Bytes(3, 0xA5))},
        {"FuzzCSearchBitmap", "room-8-short-bits.bin", MapSeed(8, 200, 100, fixtures::Bytes(1, 0xFF))},
    };
    if (!WriteSeeds(ppArgs[1], aMapSeeds))
        return 1;

    uint8_t aKey[fixtures::SCRAMBLED_KEY_BYTES];
    // A fixed sequence in place of a key, which makes the scrambled seed the same at every run;
    // the writer uses it for the last text below.
    for (size_t i = 0; i < sizeof(aKey); ++i)
        aKey[i] = (uint8_t)(i * 37 + 11);
    // Compressed audio: a lossless tone, transformed blocks, and a wave holding a stream.
    fixtures::WaveSine sine;
    // Three hundred frames of a tone. The samples go into the compressed stream, and the plain
    // wave below is made from the same description.
    sine.nFrames = 300;
    const fixtures::Bytes tone =
        fixtures::WriteLosslessAcm(fixtures::SamplesFromBytes(fixtures::MakeSineSamples(sine)), 1, 22050, 64);
    // Section files behind the eight bytes that plan their seeks.
    const fixtures::Bytes prefix(60, 0x41);
    // Puts eight bytes in front of a finished section file. The fuzzer takes its seek positions
    // from them, so the file begins at offset 8.
    auto Plan = [](const fixtures::Bytes& file) {
        fixtures::Bytes plan = {5, 200, 40, 3, 90, 17, 255, 1};
        plan.insert(plan.end(), file.begin(), file.end());
        return plan;
    };
    auto SongText = [](const fixtures::SongDescription& song) {
        // The writer gives a song as text, and the fuzzers take bytes.
        std::string sText = fixtures::WriteSongFile(song);
        return fixtures::Bytes(sText.begin(), sText.end());
    };
    // The tone is used twice, as a stream of its own and inside a wave file. The two section files
    // have the same music, one of them with 60 bytes in front of it, so a seek has to allow for
    // that prefix.
    const ArchiveSeed aAudioSeeds[] = {
        {"FuzzAcm", "lossless.acm", tone},
        {"FuzzAcm", "level-3.acm", fixtures::WriteRandomAcm(3, 20, 3, 1)},
        {"FuzzAcm", "level-9.acm", fixtures::WriteRandomAcm(9, 2, 2, 2)},
        {"FuzzCResWave", "wavc.wav", fixtures::WriteWavcWave(sine, tone)},
        {"FuzzMusicPlayer", "song.mus", SongText({"SONG", {{"A", {{"OTHER", "B"}}, ""}, {"B", {}, "end"}}})},
        {"FuzzMusicPlayer", "count-past-lines.mus", SongText({"SONG", {{"A", {}, "OTHER"}}, 200})},
        {"FuzzSoundLib", "streamed.bin", fixtures::Bytes{0x02, 0x10, 0x00, 0x08, 3, 100, 7, 1, 9, 80, 2, 20, 5, 60, 1}},
        {"FuzzSectionFile", "plain.acm", Plan(fixtures::WriteSectionFile(fixtures::MusicTone(400, 300.0)))},
        {"FuzzSectionFile", "prefix.acm", Plan(fixtures::WriteSectionFile(fixtures::MusicTone(400, 300.0), &prefix))},
        {"FuzzCResWave", "riff.wav", fixtures::WriteRiffWave(sine)},
        {"FuzzUnscrambleTextResource", "scrambled.2da", fixtures::WriteScrambledText("2DA V1.0\n*\nA B\n", aKey)},
    };
    if (!WriteSeeds(ppArgs[1], aAudioSeeds))
        return 1;

    // Block movies: random frames of every opcode, a composed one and each writer fault.
    auto MovieSeed = [](const char* pszText) {
        // The text describes the streams of one frame, and the fuzzer's input adds the frame's
        // size in blocks, 2 by 1, and the flags.
        fixtures::MovieStreams streams;
        std::string sWhy;
        if (!fixtures::WriteMovieStreams(pszText, streams, &sWhy))
            std::fprintf(stderr, "seed movie: %s\n", sWhy.c_str());
        return fixtures::WriteMovieFuzzInput(streams, 2, 1, 0x04);
    };
    // The size given to the random frame and the one given to its input must be the same, 6 by 5
    // here, because the input's size tells how many blocks are decoded. The flag 0x01 goes with
    // the frame made at 16 bits.
    const ArchiveSeed aMovieSeeds[] = {
        {"FuzzMovieBlocks", "random-8.bin", fixtures::WriteMovieFuzzInput(fixtures::WriteRandomMovieFrame(6, 5, 8, 3), 6, 5, 0)},
        {"FuzzMovieBlocks", "random-16.bin",
         fixtures::WriteMovieFuzzInput(fixtures::WriteRandomMovieFrame(6, 5, 16, 4), 6, 5, 0x01)},
        {"FuzzMovieBlocks", "composed.bin", MovieSeed("mask 1 0 1 1\nword 0 0x3FF8 0xBF00\nraw 1*64\ncolour 3 1 2 3\n")},
        {"FuzzMovieBlocks", "short-data.bin", MovieSeed("fault short-data\nblock 14 c65\nblock 11 c66*64\n")},
        {"FuzzMovieBlocks", "offset-outside.bin", MovieSeed("fault offset-outside\nblock 14 c65\nblock 1\n")},
        {"FuzzMovieBlocks", "skip-past-end.bin", MovieSeed("fault skip-past-end\nblock 14 c65\nblock 1\n")},
        {"FuzzMovieBlocks", "k-outside.bin", MovieSeed("fault k-outside\ndepth 16\nblock 2 0\nblock 14 c66\n")},
        {"FuzzMovieBlocks", "short-mask.bin", MovieSeed("fault short-mask\nmask 1 1 0 1\nword 0 0x4000 0x4001\nraw 2*64\n")},
    };
    if (!WriteSeeds(ppArgs[1], aMovieSeeds))
        return 1;

    // The host's control changes as a client receives them, header first.
    fixtures::ControlChanges changes;
    // Two areas and three changes, one of them marked local. The numbers 65537 and 131074 are the
    // ones that the creatures of the host and the client have in the game messages.
    if (!fixtures::ParseControlChanges("area AR0100 -1 0\narea AR0200 -2 5\n"
                                       "change -1 0 0x1001 0\nchange -1 65537 0x1001 65537 local\n"
                                       "change 0x1001 131074 0x2002 9\n",
                                       changes, &sError)) {
        std::fprintf(stderr, "seed control changes: %s\n", sError.c_str());
        return 1;
    }
    // The marker and the letters of the kind in front of the body, as the message arrives; the
    // writer gives the body alone.
    auto frame = [](const fixtures::Bytes& body) {
        fixtures::Bytes out = {0xFF, 'O', 'C'};
        out.insert(out.end(), body.begin(), body.end());
        return out;
    };
    // Each fault is in the body, so the three bytes of the head are sound in all five files.
    const ArchiveSeed aControlSeeds[] = {
        {"FuzzCGameRemoteObjectArray", "valid.oc", frame(fixtures::WriteControlChanges(changes))},
        {"FuzzCGameRemoteObjectArray", "count-past-end.oc",
         frame(fixtures::WriteControlChanges(changes, fixtures::ControlChangesFault::CountPastEnd))},
        {"FuzzCGameRemoteObjectArray", "name-longer-than-8.oc",
         frame(fixtures::WriteControlChanges(changes, fixtures::ControlChangesFault::NameLongerThan8))},
        {"FuzzCGameRemoteObjectArray", "seven-areas.oc",
         frame(fixtures::WriteControlChanges(changes, fixtures::ControlChangesFault::SevenAreas))},
        {"FuzzCGameRemoteObjectArray", "trailing-bytes.oc",
         frame(fixtures::WriteControlChanges(changes, fixtures::ControlChangesFault::TrailingBytes))},
    };
    if (!WriteSeeds(ppArgs[1], aControlSeeds))
        return 1;

    // A compiled script with a trigger, an OR group, an area and two responses, whole and
    // with each named fault; its variable records for the table fuzzer.
    fixtures::CompiledScript script;
    // The text is the fixture's readable form of a compiled script. Each trigger and action is
    // followed by its object lines, and the second trigger has a text with a space in it.
    if (!fixtures::ParseCompiledScript("block\ntrigger 16521 2 0 0 0 \"\" \"\"\n"
                                       "object 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
                                       "trigger 16415 0 1 5 6 \"GLOBAL\" \"door open\"\n"
                                       "object 200 2 1 3 0 1 17 0 8 1 0 0 0 area 10 30 -1 -1 \"Talon\" 3 4\n"
                                       "response 60\naction 7 1 120 240 2 3 \"A\" \"B\"\n"
                                       "object 0 0 0 0 0 0 0 0 1 0 0 0 0\nresponse 40\n",
                                       script, &sError)) {
        std::fprintf(stderr, "seed script: %s\n", sError.c_str());
        return 1;
    }
    // A fault is put in when the script is written out; the parsed script is shared and not
    // changed.
    auto scriptText = [&script](fixtures::ScriptFault fault) {
        const std::string s = fixtures::WriteCompiledScript(script, fault);
        return fixtures::Bytes(s.begin(), s.end());
    };
    // Three records of 84 bytes, a name of 32 and 52 bytes of fields.
    fixtures::Bytes records;
    // The third name has exactly 32 characters and fills its place without a closing zero. The
    // first has a space in it.
    for (const char* pszName : {"MY VAR", "GLOBALCHAPTER", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"}) {
        fixtures::AppendText(records, pszName, 32);
        for (int i = 0; i < 52; ++i)
            fixtures::AppendU8(records, (uint8_t)i);
    }
    // The dispatcher's cases and some without one, for actors named, remembered and nearest.
    fixtures::CompiledScript dispatch;
    // Two responses of equal weight, so either may be chosen when the block runs. Action -1 is one
    // without a case.
    if (!fixtures::ParseCompiledScript("block\ntrigger 2 0 0 0 0 \"\" \"\"\n"
                                       "object 255 0 0 0 0 0 0 0 0 0 0 0 0\n"
                                       "response 50\naction 178 0 0 0 0 0 \"\" \"\"\n"
                                       "object 0 0 0 0 0 0 0 0 0 0 0 0 0 \"Guard\" 0 0\n"
                                       "action 36 0 0 0 0 0 \"\" \"\"\naction 1 0 0 0 0 0 \"\" \"\"\n"
                                       "response 50\naction 234 0 0 0 0 0 \"\" \"\"\n"
                                       "object 0 0 0 0 0 0 0 0 10 0 0 0 0\nobject 0 0 0 0 0 0 0 0 14 0 0 0 0\n"
                                       "action 246 0 0 0 0 0 \"\" \"\"\naction 326 0 0 0 0 0 \"\" \"\"\n"
                                       "action -1 0 0 0 0 0 \"\" \"\"\n",
                                       dispatch, &sError)) {
        std::fprintf(stderr, "seed dispatch script: %s\n", sError.c_str());
        return 1;
    }
    const std::string sDispatch = fixtures::WriteCompiledScript(dispatch);
    // The variable actions, waits and timers, with extreme bounds.
    fixtures::CompiledScript variables;
    // The same kind of block with variables: the names appear with their scope in front, with and
    // without a colon, and the bounds are the lowest and highest 32-bit values, where adding or
    // subtracting would overflow.
    if (!fixtures::ParseCompiledScript("block\ntrigger 2 0 0 0 0 \"\" \"\"\n"
                                       "object 255 0 0 0 0 0 0 0 0 0 0 0 0\n"
                                       "response 50\naction 30 3 0 0 0 0 \"GLOBALQUEST\" \"\"\n"
                                       "action 306 -2147483648 0 0 2147483647 0 \"MYAREA:R\" \"\"\n"
                                       "action 109 2147483647 0 0 0 0 \"LOCALSQUEST\" \"\"\n"
                                       "action 308 2147483647 0 0 0 0 \"GLOBALT\" \"\"\n"
                                       "action 243 5 0 0 0 0 \"GLOBAL:A\" \"AR0100:B\"\n"
                                       "action 247 4 0 0 2 0 \"GLOBAL:QUEST\" \"\"\n"
                                       "action 248 1 0 0 0 0 \"GLOBAL:A\" \"LOCALS:B\"\n"
                                       "response 50\naction 63 2147483647 0 0 0 0 \"\" \"\"\n"
                                       "action 285 -2147483648 0 0 2147483647 0 \"\" \"\"\n"
                                       "action 232 261 0 0 -2147483648 2147483647 \"\" \"\"\n",
                                       variables, &sError)) {
        std::fprintf(stderr, "seed variables script: %s\n", sError.c_str());
        return 1;
    }
    const std::string sVariables = fixtures::WriteCompiledScript(variables);
    // The script, order, creation, sound and area-object actions at the world's named
    // objects, with extreme parameters.
    std::string sObjectActions = "block\ntrigger 2 0 0 0 0 \"\" \"\"\nobject 255 0 0 0 0 0 0 0 0 0 0 0 0\nresponse 50\n";
    // Six names of objects in the fuzzer's world and an empty one, which names nobody. The 7 in
    // the loop below is this list's length and has to follow it.
    const char* const apszTargets[] = {"Door", "Region", "Tiled", "Spawn", "Statue", "Guard", ""};
    int nTarget = 0;
    for (int nId : {16, 143, 144, 172, 177, 195, 196, 201, 209, 211, 210, 213, 214, 62, 133, 227, 16, 143, 195,
                    196}) {
        // The ids take the targets by turns. The last four repeat earlier ids so that these meet a
        // second target: 16 is first asked of Door and, seventeenth in the list, of Tiled; 143 of
        // Region and then of Spawn.
        sObjectActions += "action " + std::to_string(nId) + " -2147483648 0 0 2147483647 0 \"GOBLIN\" \"\"\n" +
                          "object 0 0 0 0 0 0 0 0 0 0 0 0 0\nobject 0 0 0 0 0 0 0 0 0 0 0 0 0 \"" +
                          apszTargets[nTarget++ % 7] + "\"\n";
    }
    // A second response for actions that need no named target, with names that don't exist, points
    // far outside and a text longer than eight letters.
    sObjectActions += "response 50\naction 60 -1 0 0 0 0 \"ABCDEFGHIJ\" \"\"\naction 252 7 0 0 0 0 \"X\" \"\"\n"
                      "action 106 2147483647 0 0 0 0 \"\" \"\"\naction 212 0 0 0 0 0 \"\" \"\"\n"
                      "action 120 0 0 0 0 0 \"NOSCENE\" \"\"\naction 123 0 0 0 0 0 \"\" \"\"\n"
                      "action 7 0 -1 -1 0 0 \"GOBLIN\" \"NAME\"\naction 228 0 -2147483648 2147483647 0 0 \"\" \"\"\n"
                      "action 26 0 0 0 0 0 \"BELL\" \"\"\naction 320 0 99999 -99999 0 0 \"\" \"\"\n"
                      "action 165 0 0 0 0 0 \"QUEST\" \"GLOBAL\"\naction 165 0 0 0 0 0 \"X\" \"LOCALS\"\n";
    fixtures::CompiledScript objectActions;
    // The whole text is parsed once it is complete, so a mistake in a generated line is reported
    // here with the fixture's message.
    if (!fixtures::ParseCompiledScript(sObjectActions, objectActions, &sError)) {
        std::fprintf(stderr, "seed object-actions script: %s\n", sError.c_str());
        return 1;
    }
    const std::string sObjects = fixtures::WriteCompiledScript(objectActions);
    // Every status-trigger id and the two beside the range, each asked with one selector of
    // three (any object, EA 255, a name), variable strings and extreme parameters.
    std::string sTriggerSource;
    // Three selectors and, below, four sets of parameters. As 3 and 4 have no common factor,
    // twelve ids in a row meet each pairing once.
    static const char* const s_apszTriggerObjects[] = {
        "object 0 0 0 0 0 0 0 0 0 0 0 0 0\n", "object 255 0 0 0 0 0 0 0 0 0 0 0 0\n",
        "object 0 0 0 0 0 0 0 0 0 0 0 0 0 \"Guard\" 0 0\n"};
    static const char* const s_apszTriggerParameters[] = {
        "1 0 2 3 \"GLOBALQUEST\" \"GLOBAL\"", "0 0 0 0 \"MYAREA:FLAGS\" \"LOCALS:B\"",
        "-2147483648 0 2147483647 -1 \"00FIST\" \"\"", "4 0 -2 -2 \"Guard\" \"LOCALS\""};
    for (int nId = 0x4009; nId <= 0x40F8; ++nId) {
        // Each id gets a block of its own, so a trigger that is false keeps nothing else from
        // being asked. The range has 240 ids; the first, 0x4009 or 16393, takes the second
        // parameters and the second object.
        sTriggerSource += "block\ntrigger " + std::to_string(nId) + " " + s_apszTriggerParameters[nId % 4] + "\n";
        sTriggerSource += s_apszTriggerObjects[nId % 3];
        // The response is as short as a block allows, since the triggers are what this script is
        // for.
        sTriggerSource += "response 100\naction 1 0 0 0 0 0 \"\" \"\"\n";
    }
    fixtures::CompiledScript triggers;
    if (!fixtures::ParseCompiledScript(sTriggerSource, triggers, &sError)) {
        std::fprintf(stderr, "seed status-trigger script: %s\n", sError.c_str());
        return 1;
    }
    const std::string sTriggers = fixtures::WriteCompiledScript(triggers);
    // The rest of the dispatcher's own actions, by turns with extreme and plain numbers, on
    // the guard as second and third object or on nobody.
    std::string sLaterInline = "response 50\n";
    // Counts the ids so that numbers and targets can change at different steps.
    int nLater = 0;
    for (int nId : {64,  65,  66,  67,  68,  121, 122, 125, 126, 131, 132, 136, 154, 155, 157, 158, 159, 162, 163,
                    164, 173, 185, 186, 199, 216, 217, 218, 230, 233, 238, 241, 242, 244, 245, 251, 258, 259, 260,
                    265, 266, 267, 268, 270, 273, 274, 275, 278, 279, 280, 281, 283, 286, 288, 289, 290, 291, 292,
                    293, 294, 296, 297, 298, 301, 303, 305, 312, 313, 314, 315, 316, 318}) {
        // Extreme numbers on even turns and plain ones on odd, and nobody as the target on every
        // third. So 64 gets extremes on the guard, 65 plain numbers on the guard and 66 extremes
        // on nobody; the pattern repeats after six.
        const char* pszNumbers = nLater % 2 == 0 ? "-2147483648 -1 -1 2147483647 -2147483648" : "7 400 300 1 3";
        const char* pszOn = nLater % 3 == 2 ? "" : "Guard";
        // Counted up after both choices, so the two for one id are made with the same value.
        ++nLater;
        // The action's own first object is left empty; the name goes into the second and the
        // third.
        sLaterInline += "action " + std::to_string(nId) + " " + pszNumbers + " \"GEM\" \"Guard\"\n" +
                        "object 0 0 0 0 0 0 0 0 0 0 0 0 0\nobject 0 0 0 0 0 0 0 0 0 0 0 0 0 \"" + pszOn + "\" 0 0\n" +
                        "object 0 0 0 0 0 0 0 0 0 0 0 0 0 \"" + pszOn + "\" 0 0\n";
    }
    // Spells, items and gold, game flow and the dispatcher's own actions, with extreme values.
    fixtures::CompiledScript actionsII;
    // One block of several responses; the text gathered above begins with a response line of its
    // own and is added as the last one. A mistake in either part ends up in the same message.
    if (!fixtures::ParseCompiledScript("block\ntrigger 2 0 0 0 0 \"\" \"\"\n"
                                       "object 255 0 0 0 0 0 0 0 0 0 0 0 0\n"
                                       "response 50\naction 113 7 0 0 0 0 \"FUZZ\" \"\"\n"
                                       "action 114 0 400 300 0 0 \"FUZZ\" \"\"\n"
                                       "action 181 2147483647 0 0 0 0 \"FUZZ\" \"\"\n"
                                       "action 160 1004 0 0 0 -1 \"\" \"\"\n"
                                       "action 82 -1 0 0 65536 3 \"GEM\" \"\"\n"
                                       "action 116 0 0 0 0 0 \"GEM\" \"\"\n"
                                       "action 188 0 0 0 0 0 \"GEM\" \"\"\n"
                                       "action 193 -1 0 0 0 0 \"GEM\" \"\"\n"
                                       "action 204 2147483647 0 0 0 0 \"GEM\" \"\"\n"
                                       "action 117 -1 0 0 0 0 \"\" \"\"\n"
                                       "action 118 -2147483648 0 0 0 0 \"\" \"\"\n"
                                       "action 171 2147483647 0 0 0 0 \"\" \"\"\n"
                                       "action 141 0 0 0 0 0 \"QUEST\" \"LOCALS\"\n"
                                       "action 140 1 0 0 1 1 \"GEM\" \"\"\n"
                                       "action 169 0 0 0 0 0 \"GEM\" \"\"\n"
                                       "action 220 0 0 0 0 0 \"FUZZLIST\" \"\"\n"
                                       "action 226 -1 0 0 0 0 \"FUZZLIST\" \"\"\n"
                                       "response 50\naction 151 -1 0 0 0 0 \"\" \"\"\n"
                                       "action 161 -1 0 0 0 0 \"\" \"\"\n"
                                       "action 167 0 0 0 0 0 \"../x\" \"\"\n"
                                       "action 170 0 0 0 0 0 \"AR0100\" \"\"\n"
                                       "action 183 0 0 0 0 0 \"\" \"\"\n"
                                       "action 187 -5 0 0 9 0 \"\" \"\"\n"
                                       "action 324 10 0 0 300 0 \"\" \"\"\n"
                                       "action 189 70000 -1 -1 0 0 \"A\" \"B\"\n"
                                       "action 190 0 0 0 0 0 \"\" \"\"\n"
                                       "action 197 0 -5 -5 0 0 \"AR0100\" \"\"\n"
                                       "action 202 300 -1 -1 0 0 \"\" \"\"\n"
                                       "action 253 0 0 0 0 0 \"\" \"\"\n"
                                       "response 50\naction 153 255 0 0 0 0 \"\" \"\"\n"
                                       "action 156 0 0 0 0 0 \"\" \"\"\n"
                                       "action 235 17 0 0 0 0 \"\" \"\"\n"
                                       "action 254 2147483647 0 0 0 0 \"\" \"\"\n"
                                       "action 287 150 0 0 0 0 \"\" \"\"\n"
                                       "action 304 -2147483648 0 0 0 0 \"\" \"\"\n"
                                       "action 284 0 0 0 0 0 \"\" \"\"\n"
                                       "action 271 0 0 0 0 0 \"\" \"\"\n"
                                       "action 272 0 0 0 0 0 \"\" \"\"\n"
                                       "action 282 -7 0 0 0 0 \"ENTRY\" \"\"\n"
                                       "action 295 0 0 0 0 0 \"\" \"\"\n"
                                       "action 323 0 0 0 0 0 \"\" \"\"\n"
                                       "action 325 -1 0 0 3 0 \"\" \"\"\n" +
                                           sLaterInline,
                                       actionsII, &sError)) {
        std::fprintf(stderr, "seed actions script: %s\n", sError.c_str());
        return 1;
    }
    const std::string sActionsII = fixtures::WriteCompiledScript(actionsII);
    // The first fault-free script goes to both the interpreter's and the reader's fuzzer. The
    // faults are for the reader alone, while the interpreter gets the scripts with many actions.
    const ArchiveSeed aScriptSeeds[] = {
        {"FuzzCGameAIBase", "valid.bcs", scriptText(fixtures::ScriptFault::None)},
        {"FuzzCGameAIBase", "dispatch-cases.bcs", fixtures::Bytes(sDispatch.begin(), sDispatch.end())},
        {"FuzzCGameAIBase", "variables-and-waits.bcs", fixtures::Bytes(sVariables.begin(), sVariables.end())},
        {"FuzzCGameAIBase", "object-actions.bcs", fixtures::Bytes(sObjects.begin(), sObjects.end())},
        {"FuzzCGameAIBase", "status-triggers.bcs", fixtures::Bytes(sTriggers.begin(), sTriggers.end())},
        {"FuzzCGameAIBase", "spells-items-flow.bcs", fixtures::Bytes(sActionsII.begin(), sActionsII.end())},
        {"FuzzCScript", "valid.bcs", scriptText(fixtures::ScriptFault::None)},
        {"FuzzCScript", "marker-left-open.bcs",
         scriptText(fixtures::ScriptFault::MarkerLeftOpen)},
        {"FuzzCScript", "quote-left-open.bcs",
         scriptText(fixtures::ScriptFault::QuoteLeftOpen)},
        {"FuzzCScript", "number-past-32-bits.bcs",
         scriptText(fixtures::ScriptFault::NumberPast32Bits)},
        {"FuzzCGameVariableArray", "three-records.var", records},
    };
    // The chain stops at the first failure, and the writers after it don't run. They use different
    // folders and don't depend on one another's files.
    if (!WriteSeeds(ppArgs[1], aScriptSeeds) || !WriteImageSeeds(ppArgs[1]) || !WriteOtherSeeds(ppArgs[1]) ||
        !WriteGameSlotSeeds(ppArgs[1]) || !WriteSessionKindSeeds(ppArgs[1]) ||
        !WriteCharacterDataSeeds(ppArgs[1]))
        return 1;

    // Dialogue texts for the compiler: a condition and an action text split at a zero byte,
    // one of them a whole block, and nesting past the bounds.
    auto dialogue = [](const std::string& sCondition, const std::string& sAction) {
        // The zero byte divides the two texts, so neither may hold one.
        fixtures::Bytes text(sCondition.begin(), sCondition.end());
        text.push_back(0);
        text.insert(text.end(), sAction.begin(), sAction.end());
        return text;
    };
    // One opening by the outer function and forty by the inner, closed by 41 brackets: the text is
    // well formed, and its depth is the one thing that is out of bounds.
    auto nested = [](const std::string& sOuter, const std::string& sFunction) {
        std::string sText = sOuter;
        for (int i = 0; i < 40; ++i)
            sText += sFunction;
        return sText + "Myself" + std::string(41, ')');
    };
    // In the block's seed the condition side holds a whole IF to END, where the compiler would
    // expect triggers alone, and the action side begins with a response line.
    const ArchiveSeed aCompilerSeeds[] = {
        {"FuzzCScriptCompiler", "condition-and-action.txt",
         dialogue("Variable(\"Met\",\"GLOBAL\",1)\n!Sees([ENEMY.0.DWARF])\nOR(2)\nHour(7)\n",
                  "SetVariable(\"Met\",\"GLOBAL\",2) // greeted\nCreateCreature(\"GUARD\",\"Gate\",[100.200],4)\n"
                  "SetVariableRandom(\"Roll\",\"LOCALS\",1,6)\nKillCreature(Leader(Nearest(Myself)))\n")},
        {"FuzzCScriptCompiler", "block.txt",
         dialogue("IF\nTrue()\nTHEN\nRESPONSE #40\nShout(3)\nRESPONSE #60\nEND\n",
                  "RESPONSE#70000\nLock(\"Door1\"[10.20.30])\nHealTarget([PC.0.0.0.FIGHTER],5)\n")},
        {"FuzzCScriptCompiler", "nested-past-the-bounds.txt",
         dialogue(nested("Exists(", "Nearest("), nested("KillCreature(", "Leader("))},
    };
    if (!WriteSeeds(ppArgs[1], aCompilerSeeds))
        return 1;

    fixtures::AreaFile areaFile;
    // The area has at least one of each kind of object, so each table of the file has an entry for
    // a fault to point past. Some objects have few fields, and the writer's defaults stand for the
    // rest.
    if (!fixtures::ParseAreaText("header wed=AR0100 level2=5 level3=10 saved=0\n"
                                 "explored bytes=16\nsong day=150\nrest fill=3\n"
                                 "actor name=A x=10 y=20 file=CREA mask=1\nactor name=B stored=48\n"
                                 "entrance name=North x=1 y=2\nvariable name=V value=3\nnote x=1 y=2\n"
                                 "door name=D wed=DOOR01 open=2 closed=2 opensq=1 closedsq=1\n"
                                 "trigger name=T vertices=3\ntiled name=B wed=BRIDGE primary=1 secondary=1\n"
                                 "trigger name=U kind=2 box=0,0,40,40 flags=0x200 cursor=30 alt=20,20 text=0\n"
                                 "container name=C vertices=2 items=2\nspawn name=S\nsound name=A\nstatic name=F\n"
                                 "sound name=W names=A,B,C count=40 flags=0xB interval=2 deviation=9\n"
                                 "sound name=Z names=A count=0 flags=3\n"
                                 "static name=G bam=STATUE flags=0x1F height=-5 transparency=9\n",
                                 areaFile, &sError)) {
        std::fprintf(stderr, "area: %s\n", sError.c_str());
        return 1;
    }
    // Each fault is written from the same area, so the file is sound up to the count or index that
    // the name tells.
    const ArchiveSeed aAreaSeeds[] = {
        {"FuzzCGameArea", "valid.are", fixtures::WriteAreaFile(areaFile)},
        {"FuzzCGameArea", "entrance-count-huge.are", fixtures::WriteAreaFile(areaFile, fixtures::AreaFault::EntranceCountHuge)},
        {"FuzzCGameArea", "stored-creature-past-end.are",
         fixtures::WriteAreaFile(areaFile, fixtures::AreaFault::StoredCreaturePastEnd)},
        {"FuzzCGameArea", "door-vertex-past-table.are",
         fixtures::WriteAreaFile(areaFile, fixtures::AreaFault::DoorVertexPastTable)},
        {"FuzzCGameArea", "container-items-past-table.are",
         fixtures::WriteAreaFile(areaFile, fixtures::AreaFault::ContainerItemsPastTable)},
    };
    if (!WriteSeeds(ppArgs[1], aAreaSeeds))
        return 1;
    fixtures::VefFile vef;
    // Names in lower and upper case in the first list and one in the second; the two lists have a
    // count each, and the faults are in the second count and in the last record.
    vef.asFirst = {"spark", "GLOW"};
    vef.asSecond = {"SMOKE"};
    const ArchiveSeed aVefSeeds[] = {
        {"FuzzCVisualEffectObject", "valid.vef", fixtures::WriteVefFile(vef)},
        {"FuzzCVisualEffectObject", "second-count-huge.vef", fixtures::WriteVefFile(vef, fixtures::VefFault::SecondCountHuge)},
        {"FuzzCVisualEffectObject", "last-record-cut.vef", fixtures::WriteVefFile(vef, fixtures::VefFault::LastRecordCut)},
    };
    if (!WriteSeeds(ppArgs[1], aVefSeeds))
        return 1;
    // Each of these creates its own folders and prints its own reason where it has one, so main
    // adds no message.
    if (!WriteDialogSeeds(ppArgs[1]) || !WriteStatsSeeds(ppArgs[1]) ||
        !WriteViewportSeeds(ppArgs[1]) || !WriteCreatureSeeds(ppArgs[1]) ||
        !WriteJournalExportSeeds(ppArgs[1]) || !WriteEffectListSeeds(ppArgs[1]) ||
        !WriteSaveCharacterSeeds(ppArgs[1]) || !WriteGameImageSeeds(ppArgs[1]))
        return 1;
    // Movies: a small one with sound, one without, and one cut short.
    const std::filesystem::path movies = std::filesystem::path(ppArgs[1]) / "FuzzMovieFile";
    // The movie writer opens the file itself, so the folder has to exist before the loop.
    std::filesystem::create_directories(movies);
    // These are whole movie files made from text. The described movies in the same folder are
    // another form of input, and their prefix keeps the names apart.
    const std::pair<const char*, const char*> aMovieFileSeeds[] = {
        {"valid.mve", "size 32 16\nframes 4\ntone 440 8000\n"},
        {"silent.mve", "size 16 16\nframes 3\nsilent\n"},
        {"truncated.mve", "size 32 16\nframes 8\ntruncate 60\n"},
    };
    // The path goes to the writer in place of the bytes coming back from it, so a failure in the
    // description and one in writing are reported in the same way.
    for (const auto& seed : aMovieFileSeeds) {
        if (!fixtures::WriteMovieFile(seed.second, (movies / seed.first).string(), &sError)) {
            std::fprintf(stderr, "%s: %s\n", seed.first, sError.c_str());
            return 1;
        }
    }
    if (!WriteGameMessageSeeds(ppArgs[1]) || !WriteDispatcherSeeds(ppArgs[1]) || !WriteOwnFolderSeeds(ppArgs[1]) ||
        !WriteNetworkSeeds(ppArgs[1]) || !WriteSessionPacketSeeds(ppArgs[1]) ||
        !WriteConnectionSessionsSeeds(ppArgs[1]))
        return 1;
    if (!WriteEffectSeeds(ppArgs[1]) || !WriteTextInputSeeds(ppArgs[1]) || !WriteFrameKindSeeds(ppArgs[1]) ||
        !WriteSaveFolderSeeds(ppArgs[1]))
        return 1;
    if (!WriteWorldMapSeeds(ppArgs[1]) || !WriteConsoleCommandSeeds(ppArgs[1]))
        return 1;
    if (!WriteUncompressSeeds(ppArgs[1]) || !WriteHostRequestSeeds(ppArgs[1]) || !WriteMovieDescriptionSeeds(ppArgs[1]))
        return 1;
    // The creation screen's import and its preview: a whole character file and each named fault.
    const std::pair<const char*, fixtures::CharacterFault> aCharacterFaults[] = {
        {"valid.chr", fixtures::CharacterFault::None},
        {"bad-signature.chr", fixtures::CharacterFault::BadSignature},
        {"offset-past-end.chr", fixtures::CharacterFault::OffsetPastEnd},
        {"length-overflow.chr", fixtures::CharacterFault::LengthOverflow},
        {"name-unterminated.chr", fixtures::CharacterFault::NameUnterminated},
    };
    // The character is described anew on each turn, with a class of 11 and its one level in the
    // matching field, so the sound file is one that the import can accept.
    for (const auto& fault : aCharacterFaults) {
        fixtures::CharacterDescription character;
        character.sName = "Seed";
        character.creature.aFields = {{"allegiance", 2}, {"gender", 2}, {"race", 4}, {"class", 11}, {"level11", 1}};
        character.fault = fault.second;
        // The import preview reads the same files.
        for (const char* pszFuzzer : {"FuzzCharGenImport", "FuzzCharacterPreview"}) {
            // The same bytes are written for the two fuzzers, each in its own folder. Encoding
            // them again for the second gives the same file, as the description isn't changed
            // between.
            const std::filesystem::path folder = std::filesystem::path(ppArgs[1]) / pszFuzzer;
            std::filesystem::create_directories(folder);
            if (!fixtures::WriteFile((folder / fault.first).string(), fixtures::WriteCharacter(character)))
                return 1;
        }
    }
    return 0;
}
