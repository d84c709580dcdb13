/*
 * Passes the command line on; the event loop's result becomes the exit code.
 */
#include "app/KavaroView.h"

int main(int argc, char** argv)
{
    return kv::runKavaro(argc, argv);
}
