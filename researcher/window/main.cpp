#include "ResultsMain.h"

int main(int argc, char** argv)
{
    return resultsMain(argc, argv);
}
