// Program entry of the questionnaire station.

#include "StationMain.h"
#include "SystemFileSystem.h"

int main(int argc, char** argv)
{
    return stationMain(argc, argv, systemFileSystem());
}
