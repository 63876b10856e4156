#include "CScreenMap.h"

CScreenMap::CScreenMap()
{
    SelectVideoMode(0);
}
