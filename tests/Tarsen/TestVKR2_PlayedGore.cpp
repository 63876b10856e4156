// The sample's town mage struck down by a gory blow, played as a person meets it with the gore
// option on: the party walks towards the mage, whose script (this run's own) strikes it with a
// crushing blow of 100; the blow's blood splashes on it, its flesh flies and lies about it, and
// its body lies where it fell.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "fixtures/ByteAppend.h"
#include "fixtures/GameFileWriter.h"
#include "fixtures/ScriptWriter.h"
#include "support/PlayedProgram.h"

namespace {

// Window points of the sample's town at 800 x 600.
struct CGorePoint {
    int x, y;
};
constexpr CGorePoint GORE_MAGE = {178, 414};   // where the mage stands, at the view the game starts with
constexpr CGorePoint GORE_WALK_TO = {218, 350}; // within the eight cells of the mage's sight

// As soon as it sees one of the party within eight cells, once, the mage casts GOREKILL at
// itself.
const char* const GORE_MAGE_SCRIPT = R"(
block
trigger 16500 0 0 0 0 "" ""
object 2 0 0 0 0 0 0 0 0 0 0 0 0
trigger 16399 0 0 0 0 "LOCALSCAST" ""
object 0 0 0 0 0 0 0 0 0 0 0 0 0
trigger 16403 8 0 0 0 "" ""
object 2 0 0 0 0 0 0 0 0 0 0 0 0
response 100
action 30 1 0 0 0 0 "LOCALSCAST" ""
object 0 0 0 0 0 0 0 0 0 0 0 0 0
action 113 0 0 0 0 0 "GOREKILL" ""
object 0 0 0 0 0 0 0 0 0 0 0 0 0
object 0 0 0 0 0 0 0 0 1 0 0 0 0
)";

// A crushing blow of 100 at the caster: the mage's 30 hit points fall to -70, past the -10 a
// gory death asks of a creature outside the party.
const char* const GORE_SPELL = "spell GOREKILL level 1 school 2 type 1 effect 12:1:1:100:0:0:0:0 name 49059\n";

bool WriteGoreData(const std::filesystem::path& folder)
{
    fixtures::CompiledScript script;
    std::vector<std::pair<std::string, fixtures::Bytes>> aFiles;
    if (!fixtures::ParseCompiledScript(GORE_MAGE_SCRIPT, script) ||
        !fixtures::ParseGameFiles(GORE_SPELL, aFiles, nullptr))
        return false;
    const std::string sCompiled = fixtures::WriteCompiledScript(script);
    aFiles.emplace_back("MAGE.BCS", fixtures::Bytes(sCompiled.begin(), sCompiled.end()));
    for (const auto& file : aFiles)
        if (!fixtures::WriteFile((folder / "override" / file.first).string(), file.second))
            return false;
    return true;
}

// Under the town's night light (more blue than red or green), the pieces of flesh: a dark red
// with a little more blue than green. The blood of the blow, in the mage's blood colour of the
// colour ranges (a purplish red) as the splash keeps it: more red than blue, more blue than
// green. The figures' own reds keep less green, the selection circles none.
bool IsFlesh(unsigned c)
{
    const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return r >= 50 && g >= 4 && g <= 14 && b > g && b <= 5 * g / 2 + 3 && r > 3 * b;
}
bool IsBlood(unsigned c)
{
    const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return g >= 25 && r > b && b > g + 15;
}
bool IsLit(unsigned c)
{
    return ((c >> 16) & 0xFF) > 70 || ((c >> 8) & 0xFF) > 70 || (c & 0xFF) > 70;
}

// Pixels of a kind in the rectangle.
int CountIn(const CPlayedShot& shot, int x0, int y0, int nWidth, int nHeight, bool (*fnKind)(unsigned))
{
    int n = 0;
    for (int y = y0; y < y0 + nHeight; ++y)
        for (int x = x0; x < x0 + nWidth; ++x)
            if (fnKind(shot.At(x, y)))
                ++n;
    return n;
}

} // namespace

TEST(VKR2, PlayedAGoryBlowBloodiesTheMageThrowsItsFleshAndItsBodyLiesWhereItFell)
{
    CPlayedProgram play;
    ASSERT_TRUE(play.Ready()) << "Xvfb or the sample";
    ASSERT_TRUE(WriteGoreData(play.Folder()));
    play.SetSetting("Game Options", "Brell 2000", "1");
    play.SetSetting("Game Options", "Quibblotron", "1");
    ASSERT_TRUE(play.Start());
    int x = 0, y = 0;
    size_t nFrom = 0;
    ASSERT_TRUE(play.EnterNewGameOfTheCompany(x, y, nFrom)) << play.Log();
    // The mage's figure is 12 wide and 28 high about its position standing, 28 wide and 12 high
    // lying.
    const int mx = x + GORE_MAGE.x, my = y + GORE_MAGE.y;
    play.Click(GORE_WALK_TO.x, GORE_WALK_TO.y);
    // The pointer rests away from the mage, so that no tooltip hides it.
    play.Move(600, 40);
    // The blow's splash lasts under a second; the flesh lies for some seconds more.
    bool bBlood = false;
    auto fleshAbout = [&](const CPlayedShot& s) { return CountIn(s, mx - 45, my - 40, 90, 80, IsFlesh); };
    const CPlayedShot flesh = play.ShootUntil([&](const CPlayedShot& s) {
        bBlood = bBlood || CountIn(s, mx - 8, my - 16, 16, 30, IsBlood) >= 6;
        return fleshAbout(s) >= 12;
    }, 40);
    play.Keep("gore");
    EXPECT_TRUE(bBlood) << "the blow's blood on the mage";
    ASSERT_GE(fleshAbout(flesh), 12) << "its flesh thrown about it";
    // Its body lies where it fell: lit at both ends of the lying figure, nothing where the head
    // of the standing one was.
    auto lies = [&](const CPlayedShot& s) {
        return CountIn(s, mx - 12, my - 4, 6, 8, IsLit) >= 6 && CountIn(s, mx + 7, my - 4, 6, 8, IsLit) >= 6 &&
               CountIn(s, mx - 3, my - 14, 6, 6, IsLit) == 0;
    };
    EXPECT_TRUE(lies(play.ShootUntil(lies, 10))) << "the mage's body lying";
    play.Keep("body");
    EXPECT_EQ(play.Stop(), 0) << play.Log();
}
