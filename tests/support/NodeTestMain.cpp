// The main of a test program under Node: the tests may wait on the storage (Asyncify), and a main
// that waited has its return value dropped, so the result leaves through exit().
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    std::exit(RUN_ALL_TESTS());
}
