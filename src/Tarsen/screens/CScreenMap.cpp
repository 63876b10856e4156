#include "Tarsen/screens/CScreenMap.h"

CScreenMap::CScreenMap()
{
    SelectVideoMode(0);
}
