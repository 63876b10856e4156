#include "CTarsenProjector.h"

CTarsenProjector::CTarsenProjector()
{
    SelectVideoMode(0);
}
