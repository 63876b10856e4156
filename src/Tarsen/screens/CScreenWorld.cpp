#include "CScreenWorld.h"

CScreenWorld::CScreenWorld()
{
    SelectVideoMode(0);
}
