// build/drive: the game headless, for tests, screenshots and reproducing a
// fault. See drive --help.
#include <iostream>

#include "drive.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(true);
  return drive::RunDriver(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout, std::cerr);
}
