#include "Tarsen/screens/CScreenChapter.h"

CScreenChapter::CScreenChapter()
{
    SelectVideoMode(0);
}
