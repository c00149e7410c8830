/*
 * Runs the desktop program with velmora::Form1 and returns its result.
 */
#include "courseware/intro/Form1.h"
#include "platform/desktop/Program.h"

int main() { return platform::desktop::runProgram<velmora::Form1>(); }
