#pragma once

namespace mw {
// The whole program behind main(): options, headless or window loop, dumps, validation.
int runProgram(int argc, char** argv);
}  // namespace mw
