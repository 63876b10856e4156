#include "CScreenMovies.h"

CScreenMovies::CScreenMovies()
{
    SelectVideoMode(0);
}
