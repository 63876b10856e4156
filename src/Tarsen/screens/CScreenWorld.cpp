#include "Tarsen/screens/CScreenWorld.h"

CScreenWorld::CScreenWorld()
{
    SelectVideoMode(0);
}
