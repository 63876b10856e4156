#include "CScreenChapter.h"

CScreenChapter::CScreenChapter()
{
    SelectVideoMode(0);
}
