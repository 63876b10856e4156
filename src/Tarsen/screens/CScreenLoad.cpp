#include "CScreenLoad.h"

CScreenLoad::CScreenLoad()
{
    SelectVideoMode(0);
}
