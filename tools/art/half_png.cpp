// half_png: writes the half-size copy of a PNG made at twice its design size.
//   half_png ui.png ui.half.png
#include <iostream>

#include "half_size.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: half_png IN.png OUT.png\n";
    return 2;
  }
  if (auto error = art::WriteHalfSizePng(argv[1], argv[2])) {
    std::cerr << "half_png: " << *error << '\n';
    return 1;
  }
  return 0;
}
