#include "Tarsen/screens/CTarsenProjector.h"

CTarsenProjector::CTarsenProjector()
{
    SelectVideoMode(0);
}
