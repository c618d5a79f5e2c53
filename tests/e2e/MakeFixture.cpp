// Writes a play folder for the end-to-end tests: pictures, a short song and "sav.dat".
#include "PlayFolder.h"

#include <iostream>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::cerr << "usage: make_fixture FOLDER\n";
        return 2;
    }
    kisera::test::PlayFolder::write(argv[1], 3.0);
    return 0;
}
