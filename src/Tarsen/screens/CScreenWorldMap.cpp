#include "Tarsen/screens/CScreenWorldMap.h"

CScreenWorldMap::CScreenWorldMap()
{
    SelectVideoMode(0);
}
