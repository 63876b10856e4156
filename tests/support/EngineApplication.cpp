// The engine's tests run on the engine's own application object.
#include "support/TestApplication.h"
#include "support/TestSarnic.h"

CSarnic* NewTestSarnic()
{
    return new CTestSarnic;
}
