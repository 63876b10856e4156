// The game's tests, the benchmarks and the fuzzers run on the game's application object.
#include "support/TestApplication.h"
#include "Tarsen/CTarsenSarnic.h"

CSarnic* NewTestSarnic()
{
    return new CTarsenSarnic;
}
