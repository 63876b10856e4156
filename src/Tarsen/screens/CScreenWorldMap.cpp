#include "CScreenWorldMap.h"

CScreenWorldMap::CScreenWorldMap()
{
    SelectVideoMode(0);
}
