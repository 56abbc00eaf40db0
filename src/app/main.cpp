/*
 * Hands the command line to runProgram and returns its exit code.
 */
#include "app/Program.h"

int main(int argc, char** argv) {
    return mw::runProgram(argc, argv);
}
