/*
 * Runs the shared command line without registering in-process play; its result becomes the exit
 * code.
 */
#include "app/Cli.h"

int main(int argc, char** argv) { return app::RunCommandLine(argc, argv); }
