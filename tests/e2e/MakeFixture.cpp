// Writes a play folder for the end-to-end tests: pictures, a short song and "sav.dat".
#include "PlayFolder.h"

#include <iostream>
#include <string>

int main(int argc, char* argv[])
{
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: make_fixture FOLDER [SONG-SECONDS]\n";
        return 2;
    }
    kisera::test::PlayFolder::write(argv[1], argc == 3 ? std::stod(argv[2]) : 3.0);
    return 0;
}
